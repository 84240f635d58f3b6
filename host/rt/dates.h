// dates.h: the host's date functions: calendar days, Today, and dates as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/rt/usual.h"

namespace tabrix {

// A day of the proleptic Gregorian calendar.
struct CalendarDay {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

// The Julian day number of a calendar day (2000-01-01 is 2451545) and back. The arithmetic holds
// for every day; month and day must be valid for JulianDay to mean anything (see ConDate).
int32_t JulianDay(int32_t year, int32_t month, int32_t day) noexcept;
CalendarDay CalendarDayOf(int32_t julian) noexcept;
// 28 to 31; 0 for a month outside 1..12.
int32_t DaysInMonth(int32_t year, int32_t month) noexcept;

// The date of year (1..9999), month and day; the empty date when that day does not exist.
// Arguments that are not numbers raise HostError (type mismatch).
Date ConDate(const Usual& year, const Usual& month, const Usual& day);
// Year, month and day of a date; 0 for the empty date. A value that is not a date raises
// HostError (type mismatch).
int32_t Year(const Usual& date);
int32_t Month(const Usual& date);
int32_t Day(const Usual& date);

// The local date of the machine.
Date Today();

// The date by the date format (SetDateFormat); the empty date as the format with blanks for
// the digits ("  /  /    ").
std::string DToC(const Usual& date);
// The date by a format as SetDateFormat accepts it (letters upper case).
std::string FormatDate(Date date, std::string_view format);
// The date a text gives by the date format: its three numbers in the order of the format,
// separated by any other characters, or the digits alone at the format's widths ("01312024").
// Years of one or two digits lie in 1950..2049. A text without a valid date gives the empty date.
Date CToD(const Usual& text);
// "YYYYMMDD" whatever the format; eight blanks for the empty date.
std::string DToS(const Usual& date);
// The date of a "YYYYMMDD" text; the empty date for a blank or invalid one.
Date SToD(const Usual& text);

}  // namespace tabrix
