// date_time_picker.h: DateTimePicker ("DATETIMEPICKER"), the host's date and time picker over the
// Win32 SysDateTimePick32 class.
#pragma once

#include <string>
#include <string_view>

#include "host/gui/text_control.h"

namespace tabrix {

// DATETIMEPICKER{oOwner, xID, oPoint, oDimension[, kStyle]}: a NIL style gives a short-date
// picker that can also hold no date (WS_CHILD | WS_TABSTOP | DTS_SHOWNONE), so that an empty
// date stays empty. A style with both bits 0x0009 (DTS_TIMEFORMAT, which includes DTS_UPDOWN) makes
// a time picker: its VALUE is SELECTEDTIME, else VALUE is SELECTEDDATE. TEXTVALUE is the text shown.
class DateTimePicker : public TextControl {
 public:
  DateTimePicker(Ref<EventContext> owner, const Usual& id, const Point& origin,
                 const Dimension& size, const Usual& style = Usual());
  explicit DateTimePicker(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  bool IsTimePicker() const;

  // The date shown; the empty date when the picker holds none. Assigning the empty date clears
  // the picker; a picker without DTS_SHOWNONE cannot be cleared and a date outside its range
  // cannot be shown: both raise HostError (argument error) and leave the picker as it was. The
  // time of day is kept.
  virtual Date SelectedDate() const;
  virtual void SelectedDate(Date date);
  // The time of day shown as "HH:MM:SS"; "" when the picker holds no date. Assigned "HH:MM" or
  // "HH:MM:SS" (the date is kept, today's when there was none) or a blank text (none, as for
  // SelectedDate); any other text raises HostError (argument error).
  virtual std::string SelectedTime() const;
  virtual void SelectedTime(std::string_view time);

  // SELECTEDTIME for a time picker, else SELECTEDDATE. Assigned a date, a text or NIL (none).
  Usual Value() override;
  void Value(const Usual& value) override;
};

}  // namespace tabrix
