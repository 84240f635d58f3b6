// dates_test.cpp: calendar days, ConDate, Today, and dates as text under two date formats.
#include "host/rt/dates.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "tests/support/expect_error.h"
#include "tests/rt/settings_scope.h"

namespace tabrix {
namespace {

// Checks the arithmetic between calendar days and day numbers, and the reading and writing of
// dates as text. This helper makes a date value through JulianDay, without the validity check of
// ConDate, so expectations built with it rest on the first test, which pins JulianDay to known day
// numbers. Numbers or text that name no real day give the empty date, Date{}, whereas an argument
// of the wrong type raises. Tests that set the date format hold a SettingsScope while they do.
Usual D(int y, int m, int d) { return Usual(Date{JulianDay(y, m, d)}); }

TEST(Dates, JulianDaysAndBack) {
  EXPECT_EQ(JulianDay(2000, 1, 1), 2451545);
  EXPECT_EQ(JulianDay(1970, 1, 1), 2440588);
  EXPECT_EQ(JulianDay(1, 1, 1), 1721426);
  EXPECT_EQ(JulianDay(2024, 3, 1) - JulianDay(2024, 2, 28), 2);  // leap year
  EXPECT_EQ(JulianDay(2100, 3, 1) - JulianDay(2100, 2, 28), 1);  // not a leap year
  // 2000 is divisible by 400 and so keeps its February 29, unlike 2100 above.
  EXPECT_EQ(JulianDay(2000, 3, 1) - JulianDay(2000, 2, 28), 2);
  // Samples the years 1 to 9999. The step is a prime, so the samples wander over months and days
  // instead of settling on the same ones.
  for (int32_t j = JulianDay(1, 1, 1); j <= JulianDay(9999, 12, 31); j += 997) {
    CalendarDay d = CalendarDayOf(j);
    // ASSERT leaves the test at the first bad day, where EXPECT could report thousands.
    ASSERT_EQ(JulianDay(d.year, d.month, d.day), j);
    ASSERT_GE(d.day, 1);
    // The round trip alone would also accept a day past the end of its month that JulianDay
    // carries over, so the range is checked as well.
    ASSERT_LE(d.day, DaysInMonth(d.year, d.month));
  }
  EXPECT_EQ(CalendarDayOf(2451545), (CalendarDay{2000, 1, 1}));
  // Far outside the calendar the arithmetic still holds.
  for (int32_t j : {-2000000000, -1, 0, 2000000000}) {
    CalendarDay d = CalendarDayOf(j);
    EXPECT_EQ(JulianDay(d.year, d.month, d.day), j);
  }
}

TEST(Dates, ConDateYearMonthDay) {
  EXPECT_EQ(ConDate(2024, 2, 29).julian, JulianDay(2024, 2, 29));
  // ConDate does not roll an impossible day over into the next month; it answers the empty date.
  // The same goes for years outside 1 to 9999.
  EXPECT_TRUE(ConDate(2023, 2, 29).IsEmpty());
  EXPECT_TRUE(ConDate(2024, 13, 1).IsEmpty());
  EXPECT_TRUE(ConDate(2024, 4, 31).IsEmpty());
  EXPECT_TRUE(ConDate(0, 1, 1).IsEmpty());
  EXPECT_TRUE(ConDate(10000, 1, 1).IsEmpty());
  EXPECT_TRUE(ConDate(2024, 1, 0).IsEmpty());
  Usual d = D(2024, 7, 15);
  EXPECT_EQ(Year(d), 2024);
  EXPECT_EQ(Month(d), 7);
  EXPECT_EQ(Day(d), 15);
  // The empty date has no parts, and each of the three functions answers 0 for it.
  EXPECT_EQ(Year(Usual(Date{})), 0);
  EXPECT_EQ(Month(Usual(Date{})), 0);
  EXPECT_EQ(Day(Usual(Date{})), 0);
}

TEST(Dates, TodayIsTheLocalDate) {
  // Read before Today is called, so Today can be the same day or the next one but not an earlier
  // one.
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // The two platform functions take their arguments in opposite order.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  Date today = Today();
  // tm_year counts from 1900 and tm_mon from 0, so July 2024 arrives as 124 and 6.
  Date expected{JulianDay(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)};
  EXPECT_LE(expected.julian, today.julian);
  EXPECT_LE(today.julian, expected.julian + 1);  // midnight may pass between the two readings
}

struct DateTextCase {
  Usual date;
  const char* american;  // MM/DD/YYYY
  const char* german;    // DD.MM.YY
};

TEST(Dates, DToCUnderTwoFormats) {
  SettingsScope restore;
  // A two-digit year keeps the last two digits, so year 1 and year 2001 would look alike. The
  // empty date keeps the separators and puts blanks where digits would stand.
  const DateTextCase cases[] = {
      {D(2024, 1, 31), "01/31/2024", "31.01.24"},
      {D(1999, 12, 5), "12/05/1999", "05.12.99"},
      {D(2000, 2, 29), "02/29/2000", "29.02.00"},
      {D(1, 1, 1), "01/01/0001", "01.01.01"},
      {Usual(Date{}), "  /  /    ", "  .  .  "},
  };
  for (const DateTextCase& c : cases) {
    // Set again for each row, because the previous row left the other format in force.
    SetDateFormat("MM/DD/YYYY");
    EXPECT_EQ(DToC(c.date), c.american);
    SetDateFormat("DD.MM.YY");
    EXPECT_EQ(DToC(c.date), c.german);
  }
}

TEST(Dates, CToDUnderTwoFormats) {
  SettingsScope restore;
  struct Case {
    const char* format;
    const char* text;
    Usual date;
  };
  // The format gives the order of the parts, but the text may use other separators, surrounding
  // blanks, single digits or another year length. Without separators the digits are cut at the
  // format's widths: "311224" under DD.MM.YY becomes 31, 12 and 24. Too few or too many parts, or
  // a number too large for a part, give the empty date.
  const Case cases[] = {
      {"MM/DD/YYYY", "01/31/2024", D(2024, 1, 31)},
      {"MM/DD/YYYY", "1/2/2024", D(2024, 1, 2)},
      {"MM/DD/YYYY", " 1-2-2024 ", D(2024, 1, 2)},
      {"MM/DD/YYYY", "01312024", D(2024, 1, 31)},    // digits at the format's widths
      {"MM/DD/YYYY", "1/2/24", D(2024, 1, 2)},       // two-digit years: 1950..2049
      {"MM/DD/YYYY", "1/2/50", D(1950, 1, 2)},
      {"MM/DD/YYYY", "1/2/49", D(2049, 1, 2)},
      {"MM/DD/YYYY", "02/30/2024", Usual(Date{})},   // no such day
      {"MM/DD/YYYY", "13/01/2024", Usual(Date{})},
      {"MM/DD/YYYY", "31/01/2024", Usual(Date{})},   // day first is not this format
      {"MM/DD/YYYY", "", Usual(Date{})},
      {"MM/DD/YYYY", "  /  /    ", Usual(Date{})},  // DToC of the empty date
      {"MM/DD/YYYY", "1/2", Usual(Date{})},
      {"MM/DD/YYYY", "1/2/3/4", Usual(Date{})},
      {"MM/DD/YYYY", "99999999999/1/1", Usual(Date{})},
      {"DD.MM.YY", "31.01.24", D(2024, 1, 31)},
      {"DD.MM.YY", "5.12.1999", D(1999, 12, 5)},
      {"DD.MM.YY", "311224", D(2024, 12, 31)},
      {"DD.MM.YY", "01/31/2024", Usual(Date{})},
      {"DD.MM.YY", "  .  .  ", Usual(Date{})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.text);
    SetDateFormat(c.format);
    EXPECT_EQ(CToD(c.text), c.date.AsDate());
  }
}

TEST(Dates, CToDReadsWhatDToCWrites) {
  SettingsScope restore;
  // YYYYMMDD has no separators, so its text can be read back by the widths alone.
  for (const char* format : {"MM/DD/YYYY", "DD.MM.YYYY", "YYYY-MM-DD", "DD/MM/YY", "YYYYMMDD"}) {
    SetDateFormat(format);
    // Stays within 1950 to 2049 because DD/MM/YY drops the century: a day in 1949 would be written
    // with 49 and come back as 2049.
    for (int32_t j = JulianDay(1950, 1, 1); j < JulianDay(2049, 12, 31); j += 101) {
      ASSERT_EQ(CToD(DToC(Usual(Date{j}))).julian, j) << format;
    }
  }
}

TEST(Dates, DToSAndSToDIgnoreTheFormat) {
  SettingsScope restore;
  // Chosen to differ from year-month-day order, so that any influence of the format would show.
  SetDateFormat("DD.MM.YY");
  EXPECT_EQ(DToS(D(2024, 1, 31)), "20240131");
  // Eight blanks, the same width as a filled date, and SToD reads them back as empty.
  EXPECT_EQ(DToS(Usual(Date{})), "        ");
  EXPECT_EQ(SToD("20240131"), D(2024, 1, 31).AsDate());
  EXPECT_TRUE(SToD("        ").IsEmpty());
  EXPECT_TRUE(SToD("").IsEmpty());
  EXPECT_TRUE(SToD("20240230").IsEmpty());
  // Exactly eight digits are needed: this text has seven, and the next has eight characters but
  // not all digits.
  EXPECT_TRUE(SToD("2024013").IsEmpty());
  EXPECT_TRUE(SToD("2024-1-3").IsEmpty());
}

TEST(Dates, RefusedArguments) {
  struct Case {
    const char* name;
    // Holds only lambdas without captures; D can still be called in them because it is a plain
    // function.
    void (*call)();
    ErrorKind kind;
  };
  // Nothing is converted on the way in: the number 20240101 is refused although its digits would
  // read as a date, and so is the year "2024" given as text.
  const Case cases[] = {
      {"DToC of a text", [] { DToC("01/01/2024"); }, ErrorKind::TypeMismatch},
      {"DToC of NIL", [] { DToC(Usual()); }, ErrorKind::TypeMismatch},
      {"CToD of a date", [] { CToD(D(2024, 1, 1)); }, ErrorKind::TypeMismatch},
      {"DToS of a number", [] { DToS(20240101); }, ErrorKind::TypeMismatch},
      {"SToD of a number", [] { SToD(20240101); }, ErrorKind::TypeMismatch},
      {"Year of a number", [] { Year(2024); }, ErrorKind::TypeMismatch},
      {"ConDate with a text", [] { ConDate("2024", 1, 1); }, ErrorKind::TypeMismatch},
  };
  for (const Case& c : cases) EXPECT_EQ(RaisedKind(c.call), c.kind) << c.name;
}

}  // namespace
}  // namespace tabrix
