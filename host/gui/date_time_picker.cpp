// date_time_picker.cpp: DateTimePicker and the class DATETIMEPICKER.
#include "host/gui/date_time_picker.h"

#include <commctrl.h>

#include <cstdio>

#include "host/gui/handle_values.h"
#include "host/rt/class_info.h"
#include "host/rt/dates.h"
#include "host/rt/host_error.h"
#include "host/rt/strings.h"

namespace tabrix {
namespace {

// Treats the picker's SYSTEMTIME as one value with a date half and a time half. A setter reads the
// current value through Shown, replaces its own half and writes the whole back through PutTime,
// which raises an error if the picker did not take it. Holding no date is a separate state: Shown
// returns false, the getters give an empty result and clearing passes a null time. Value picks a
// half by the picker's style when read, but by the argument's type when assigned.
constexpr DWORD kPickerStyle = WS_CHILD | WS_TABSTOP | DTS_SHOWNONE;

// Must run before Create, since the picker's window class has to be registered before a window of
// it can be made. Repeated calls do no harm.
void InitDateClasses() {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
  InitCommonControlsEx(&init);
}

// The picker's day and time; false when it holds none (or has no window).
bool Shown(HWND window, SYSTEMTIME& time) {
  // Cleared first, so a caller that goes on after a false result still has defined fields.
  time = SYSTEMTIME{};
  return window && SendMessageA(window, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) ==
                       GDT_VALID;
}

void PutTime(HWND window, const SYSTEMTIME* time, const char* operation) {
  if (!window) return;
  // Some comctl32 versions want a SYSTEMTIME with GDT_NONE as well.
  SYSTEMTIME none{};
  const WPARAM flag = time ? GDT_VALID : GDT_NONE;
  // A day outside the picker's range is refused, by some versions silently: it is read back.
  SYSTEMTIME shown{};
  // Clearing relies on the message result alone. A date is also read back: if 3 May was sent and
  // the picker still shows 2 May, done is false. The time of day is not compared.
  const bool done =
      SendMessageA(window, DTM_SETSYSTEMTIME, flag, reinterpret_cast<LPARAM>(time ? time : &none)) &&
      (!time || (Shown(window, shown) && shown.wYear == time->wYear &&
                 shown.wMonth == time->wMonth && shown.wDay == time->wDay));
  if (!done) {
    throw HostError(ErrorKind::Argument,
                    time ? "date outside the picker's range" : "the picker cannot hold no date",
                    operation);
  }
}

// Hours, minutes and optional seconds of "HH:MM[:SS]"; false for any other text.
bool ParseTime(std::string_view text, SYSTEMTIME& time) {
  int parts[3] = {0, 0, 0};
  int count = 0;
  std::size_t i = 0;
  while (count < 3) {
    const std::size_t start = i;
    int value = 0;
    while (i < text.size() && i - start < 2 && text[i] >= '0' && text[i] <= '9') {
      value = value * 10 + (text[i++] - '0');
    }
    // Each part needs exactly two digits, so "8:05" fails at its first part. "08:05" yields 8 and
    // 5, stops at the end of the text and leaves the seconds 0.
    if (i - start != 2) return false;
    parts[count++] = value;
    if (i == text.size()) break;
    if (text[i++] != ':') return false;
  }
  // A lone "08" has too few parts, and "24:00" is out of range.
  if (count < 2 || i != text.size() || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  // Written only after the checks above, so a failed parse leaves the caller's time untouched.
  time.wHour = static_cast<WORD>(parts[0]);
  time.wMinute = static_cast<WORD>(parts[1]);
  time.wSecond = static_cast<WORD>(parts[2]);
  time.wMilliseconds = 0;
  return true;
}

// Leaves the time fields alone, so a time of day read earlier survives a change of date.
void SetDay(SYSTEMTIME& time, Date date) {
  const CalendarDay day = CalendarDayOf(date.julian);
  time.wYear = static_cast<WORD>(day.year);
  time.wMonth = static_cast<WORD>(day.month);
  time.wDay = static_cast<WORD>(day.day);
  time.wDayOfWeek = 0;
}

}  // namespace

DateTimePicker::DateTimePicker(Ref<EventContext> owner, const Usual& id, const Point& origin,
                               const Dimension& size, const Usual& style) {
  InitDateClasses();
  const DWORD windowStyle =
      style.IsNil() ? kPickerStyle : static_cast<DWORD>(ParamArg(style, "DATETIMEPICKER"));
  Create(std::move(owner), id, origin, size, DATETIMEPICK_CLASSA, windowStyle);
}

DateTimePicker::DateTimePicker(Args args)
    : DateTimePicker(OwnerArg(Arg(args, 0), "DATETIMEPICKER"), Arg(args, 1),
                     *PointArgOrOrigin(Arg(args, 2), "DATETIMEPICKER"),
                     *DimensionArgOrEmpty(Arg(args, 3), "DATETIMEPICKER"), Arg(args, 4)) {}

// Reads the style from the live window, so a picker taken over from a dialog resource is judged by
// its real style. Without a window the answer is false.
bool DateTimePicker::IsTimePicker() const {
  // Both bits: DTS_UPDOWN alone is a date picker with arrows.
  return Handle() && (GetWindowLongA(Handle(), GWL_STYLE) & 0x0009) == 0x0009;
}

Date DateTimePicker::SelectedDate() const {
  SYSTEMTIME time;
  if (!Shown(Handle(), time)) return Date{};
  return Date{JulianDay(time.wYear, time.wMonth, time.wDay)};
}

void DateTimePicker::SelectedDate(Date date) {
  if (date.IsEmpty()) return PutTime(Handle(), nullptr, "SELECTEDDATE");
  SYSTEMTIME time;
  Shown(Handle(), time);  // keeps the time of day, midnight when there was none
  SetDay(time, date);
  PutTime(Handle(), &time, "SELECTEDDATE");
}

std::string DateTimePicker::SelectedTime() const {
  SYSTEMTIME time;
  if (!Shown(Handle(), time)) return {};
  char text[16];
  // Hour 9, minute 5 and second 0 give "09:05:00", a form that ParseTime accepts back.
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", time.wHour, time.wMinute, time.wSecond);
  return text;
}

void DateTimePicker::SelectedTime(std::string_view text) {
  // The trimmed copy only decides whether the text is blank. ParseTime gets the original, so
  // "08:05 " with a trailing space raises an error.
  if (RTrim(Usual(std::string(text))).empty()) return PutTime(Handle(), nullptr, "SELECTEDTIME");
  SYSTEMTIME time;
  // A time cannot be set without a valid day, and the cleared structure has month 0, so today's
  // date is filled in.
  if (!Shown(Handle(), time)) SetDay(time, Today());
  if (!ParseTime(text, time)) {
    throw HostError(ErrorKind::Argument, "time as HH:MM or HH:MM:SS required", "SELECTEDTIME",
                    {Usual(std::string(text))});
  }
  PutTime(Handle(), &time, "SELECTEDTIME");
}

Usual DateTimePicker::Value() {
  return IsTimePicker() ? Usual(SelectedTime()) : Usual(SelectedDate());
}

void DateTimePicker::Value(const Usual& value) {
  // Cleared here rather than through SelectedDate, so a refusal is reported under VALUE.
  if (value.IsNil() || (value.IsDate() && value.AsDate().IsEmpty())) {
    return PutTime(Handle(), nullptr, "VALUE");
  }
  // The picker's kind is not consulted: a date given to a time picker changes its day and keeps
  // the time.
  if (value.IsDate()) return SelectedDate(value.AsDate());
  if (value.IsString()) return SelectedTime(value.AsText());
  throw HostError(ErrorKind::TypeMismatch, "date or time text required", "VALUE", {value});
}

const ClassInfo& DateTimePicker::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<DateTimePicker, TextControl>("DATETIMEPICKER", [](ClassInfo& c) {
        auto self = [](Object& o) -> DateTimePicker& { return static_cast<DateTimePicker&>(o); };
        c.Access("SELECTEDDATE", [self](Object& o) { return Usual(self(o).SelectedDate()); })
            .Assign("SELECTEDDATE",
                    [self](Object& o, const Usual& v) {
                      // NIL goes through the same virtual setter as a date, so an override in a
                      // subclass sees clearing too.
                      if (v.IsNil()) return self(o).SelectedDate(Date{});
                      if (!v.IsDate()) {
                        throw HostError(ErrorKind::TypeMismatch, "date required", "SELECTEDDATE", {v});
                      }
                      self(o).SelectedDate(v.AsDate());
                    })
            .Access("SELECTEDTIME", [self](Object& o) { return Usual(self(o).SelectedTime()); })
            .Assign("SELECTEDTIME",
                    [self](Object& o, const Usual& v) {
                      // The empty text counts as blank in SelectedTime, so NIL clears the picker.
                      if (v.IsNil()) return self(o).SelectedTime("");
                      if (!v.IsString()) {
                        throw HostError(ErrorKind::TypeMismatch, "time text required", "SELECTEDTIME", {v});
                      }
                      self(o).SelectedTime(v.AsText());
                    });
      });
  return cls;
}

}  // namespace tabrix
