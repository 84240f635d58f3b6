// dates.cpp: date functions of the run time and their registration for expressions.
#include "host/rt/dates.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "host/rt/arguments.h"
#include "host/rt/function_registry.h"
#include "host/rt/settings.h"

namespace tabrix {
namespace {

// Division rounding toward minus infinity, for days before the epoch of the formulas.
// a / B rounded toward minus infinity, for a positive constant B.
template <int64_t B>
constexpr int64_t FloorDiv(int64_t a) {
  static_assert(B > 0);
  // C++ division cuts toward zero, so a negative remainder means that the quotient is one too
  // high. For -1 and B = 4 the quotient is 0 and the remainder -1, which gives -1.
  return a / B - (a % B < 0);
}

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// One run of the date format: 'D', 'M' or 'Y' with its width, or a literal character.
struct FormatPart {
  char kind;
  int width;
};

std::vector<FormatPart> FormatParts(std::string_view format) {
  std::vector<FormatPart> parts;
  for (char c : format) {
    bool field = c == 'D' || c == 'M' || c == 'Y';
    // Only field letters are merged into runs. "DD/MM/YYYY" gives D of width 2, "/", M of width 2,
    // "/" and Y of width 4, while a repeated literal stays as separate parts of width 1.
    if (field && !parts.empty() && parts.back().kind == c) {
      ++parts.back().width;
    } else {
      parts.push_back({c, 1});
    }
  }
  return parts;
}

bool IsField(const FormatPart& p) { return p.kind == 'D' || p.kind == 'M' || p.kind == 'Y'; }

std::string Digits(int64_t value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
  return buf;
}

// A valid calendar day as a date, else the empty date.
Date DateOf(int64_t year, int64_t month, int64_t day) {
  // The order of the tests matters: year and month are known to be in range before they are
  // narrowed to int32_t for DaysInMonth. A day such as February 30 gives the empty date and does
  // not roll over into March.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(static_cast<int32_t>(year), static_cast<int32_t>(month))) {
    return Date{};
  }
  return Date{JulianDay(static_cast<int32_t>(year), static_cast<int32_t>(month),
                        static_cast<int32_t>(day))};
}

// A year written with one or two digits lies in 1950..2049.
int64_t FullYear(int64_t year, std::size_t digits) {
  // The count of digits decides, not the value: "49" becomes 2049 and "50" becomes 1950, but
  // "0049" stays the year 49.
  if (digits > 2) return year;
  return year < 50 ? 2000 + year : 1900 + year;
}

}  // namespace

int32_t JulianDay(int32_t year, int32_t month, int32_t day) noexcept {
  // The year is counted from March, so that the leap day falls at its end. a is 1 for January and
  // February, which then belong to the year before as months 10 and 11, and 0 for the other
  // months.
  int64_t a = FloorDiv<12>(14 - int64_t{month});
  int64_t y = int64_t{year} + 4800 - a;
  int64_t m = int64_t{month} + 12 * a - 3;
  // (153 * m + 2) / 5 is the number of days before month m, as five months from March have 153
  // days. For 2000-01-01, y is 6799 and m is 10: 1 + 306 + 2481635 + 1699 - 67 + 16 - 32045 =
  // 2451545.
  int64_t j = day + FloorDiv<5>(153 * m + 2) + 365 * y + FloorDiv<4>(y) - FloorDiv<100>(y) +
              FloorDiv<400>(y) - 32045;
  return static_cast<int32_t>(j);
}

CalendarDay CalendarDayOf(int32_t julian) noexcept {
  // This undoes JulianDay by taking off whole centuries (b), then years (d), then months from
  // March (m). 146097 is the days in 400 years and 1461 the days in 4. For 2451545, b is 67, d is
  // 99, e is 306 and m is 10, which leads back to 2000-01-01.
  int64_t a = int64_t{julian} + 32044;
  int64_t b = FloorDiv<146097>(4 * a + 3);
  int64_t c = a - FloorDiv<4>(146097 * b);
  int64_t d = FloorDiv<1461>(4 * c + 3);
  int64_t e = c - FloorDiv<4>(1461 * d);
  int64_t m = FloorDiv<153>(5 * e + 2);
  CalendarDay out;
  out.day = static_cast<int32_t>(e - FloorDiv<5>(153 * m + 2) + 1);
  // m / 10 is 1 for January and February only. It brings months 10 and 11 back to 1 and 2 and, in
  // the next line, moves the year forward by one.
  out.month = static_cast<int32_t>(m + 3 - 12 * FloorDiv<10>(m));
  out.year = static_cast<int32_t>(100 * b + d - 4800 + FloorDiv<10>(m));
  return out;
}

int32_t DaysInMonth(int32_t year, int32_t month) noexcept {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // This test also protects the table index below.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

Date ConDate(const Usual& year, const Usual& month, const Usual& day) {
  return DateOf(WholeArg(year, "CONDATE"), WholeArg(month, "CONDATE"), WholeArg(day, "CONDATE"));
}

int32_t Year(const Usual& date) {
  Date d = DateArg(date, "YEAR");
  // The empty date stands for no calendar day, so it is answered before its number is converted.
  return d.IsEmpty() ? 0 : CalendarDayOf(d.julian).year;
}

int32_t Month(const Usual& date) {
  Date d = DateArg(date, "MONTH");
  return d.IsEmpty() ? 0 : CalendarDayOf(d.julian).month;
}

int32_t Day(const Usual& date) {
  Date d = DateArg(date, "DAY");
  return d.IsEmpty() ? 0 : CalendarDayOf(d.julian).day;
}

Date Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // The two platforms take the arguments in opposite order. Both calls fill the caller's own tm
  // rather than a shared one.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0.
  return DateOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string DToC(const Usual& date) { return FormatDate(DateArg(date, "DTOC"), SetDateFormat()); }

std::string FormatDate(Date d, std::string_view format) {
  CalendarDay cd = CalendarDayOf(d.julian);
  std::string out;
  for (const FormatPart& p : FormatParts(format)) {
    if (!IsField(p)) {
      out += p.kind;
    } else if (d.IsEmpty()) {
      out.append(static_cast<std::size_t>(p.width), ' ');
    } else if (p.kind == 'D') {
      out += Digits(cd.day, 2);
    } else if (p.kind == 'M') {
      out += Digits(cd.month, 2);
    } else {
      // Adding 100 before the second remainder keeps the two digits from going negative for a year
      // below 0: -1 gives 99.
      out += p.width == 4 ? Digits(cd.year, 4) : Digits((cd.year % 100 + 100) % 100, 2);
    }
  }
  return out;
}

Date CToD(const Usual& text) {
  const std::string_view s = TextArg(text, "CTOD");
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < s.size();) {
    // Every character that is not a digit separates, whatever the format's own literal is. With a
    // day-first format, "31.1.2024" and "31/1/2024" read the same.
    if (s[i] < '0' || s[i] > '9') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    runs.emplace_back(s.substr(i, j - i));
    i = j;
  }
  std::vector<FormatPart> fields;
  std::size_t total = 0;
  for (const FormatPart& p : FormatParts(SetDateFormat())) {
    if (IsField(p)) {
      fields.push_back(p);
      total += static_cast<std::size_t>(p.width);
    }
  }
  // A single run has no separators to split it, so its length must match the format exactly. With
  // "MM/DD/YYYY" the total is 8, and "01312024" splits into "01", "31" and "2024".
  if (runs.size() == 1 && runs[0].size() == total) {  // digits alone, at the format's widths
    // The copy is needed because runs is cleared and filled again from it.
    std::string all = runs[0];
    runs.clear();
    std::size_t at = 0;
    for (const FormatPart& p : fields) {
      runs.push_back(all.substr(at, static_cast<std::size_t>(p.width)));
      at += static_cast<std::size_t>(p.width);
    }
  }
  if (runs.size() != 3) return Date{};
  int64_t year = 0, month = 0, day = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    // Nine digits always fit the 64-bit result, so std::stoll cannot throw for a number too large.
    if (runs[k].size() > 9) return Date{};
    int64_t v = std::stoll(runs[k]);
    if (fields[k].kind == 'D') day = v;
    else if (fields[k].kind == 'M') month = v;
    else year = FullYear(v, runs[k].size());
  }
  return DateOf(year, month, day);
}

std::string DToS(const Usual& date) {
  Date d = DateArg(date, "DTOS");
  // Eight blanks keep the width of a real date, and SToD turns them back into the empty date.
  if (d.IsEmpty()) return std::string(8, ' ');
  CalendarDay cd = CalendarDayOf(d.julian);
  return Digits(cd.year, 4) + Digits(cd.month, 2) + Digits(cd.day, 2);
}

Date SToD(const Usual& text) {
  const std::string s(TextArg(text, "STOD"));
  // The digit test also rejects signs and blanks, which std::stoll would otherwise accept or throw
  // on. The year always has four digits here, so no century is added.
  if (s.size() != 8 || s.find_first_not_of("0123456789") != std::string::npos) return Date{};
  return DateOf(std::stoll(s.substr(0, 4)), std::stoll(s.substr(4, 2)), std::stoll(s.substr(6, 2)));
}

namespace {

Usual ConDateFn(Args a) { return ConDate(Arg(a, 0), Arg(a, 1), Arg(a, 2)); }
Usual YearFn(Args a) { return Year(Arg(a, 0)); }
Usual MonthFn(Args a) { return Month(Arg(a, 0)); }
Usual DayFn(Args a) { return Day(Arg(a, 0)); }
Usual TodayFn(Args) { return Today(); }
Usual DToCFn(Args a) { return DToC(Arg(a, 0)); }
Usual CToDFn(Args a) { return CToD(Arg(a, 0)); }
Usual DToSFn(Args a) { return DToS(Arg(a, 0)); }
Usual SToDFn(Args a) { return SToD(Arg(a, 0)); }

}  // namespace

void RegisterDateFunctions() {
  RegisterFunction({String2Symbol("CONDATE"), 3, 3, true, &ConDateFn});
  RegisterFunction({String2Symbol("YEAR"), 1, 1, true, &YearFn});
  RegisterFunction({String2Symbol("MONTH"), 1, 1, true, &MonthFn});
  RegisterFunction({String2Symbol("DAY"), 1, 1, true, &DayFn});
  // TODAY is not pure, since its answer changes with the clock though it has no arguments.
  RegisterFunction({String2Symbol("TODAY"), 0, 0, false, &TodayFn});
  // DToC and CToD follow the date format.
  RegisterFunction({String2Symbol("DTOC"), 1, 1, false, &DToCFn});
  RegisterFunction({String2Symbol("CTOD"), 1, 1, false, &CToDFn});
  // DTOS and STOD use a fixed layout and no setting, so unlike DTOC and CTOD they can be pure.
  RegisterFunction({String2Symbol("DTOS"), 1, 1, true, &DToSFn});
  RegisterFunction({String2Symbol("STOD"), 1, 1, true, &SToDFn});
}

}  // namespace tabrix
