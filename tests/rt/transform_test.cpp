// transform_test.cpp: Transform of texts, numbers, dates and logics through every template
// character and function, under both separator conventions.
#include "host/rt/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/rt/array.h"
#include "host/rt/dates.h"
#include "tests/support/expect_error.h"
#include "tests/rt/settings_scope.h"

namespace tabrix {
namespace {

// Formats values through templates and compares the exact text, blanks included. Each row of the
// table names a setup, a value, a picture and the expected result. The loop opens a settings
// scope, applies the setup and then formats twice, once from the picture as text and once from a
// Picture built from it, so both ways must agree. Two smaller tests cover a NIL picture and
// refused arguments.
enum class Setup { English, German, GermanDates, ShortYears };

// English changes nothing, so those rows depend on the settings already in force; the caller opens
// a SettingsScope first because the other setups change shared settings.
void Apply(Setup s) {
  switch (s) {
    case Setup::English: break;
    case Setup::German: UseGermanSeparators(); break;
    case Setup::GermanDates: SetDateFormat("DD.MM.YYYY"); break;
    case Setup::ShortYears: SetCentury(false); break;
  }
}

struct Case {
  Setup setup;
  Usual value;
  // Functions come first, led by @, and a blank parts them from the template: "@B 99999" is
  // function B with the template 99999. Without the @ the whole text is template.
  const char* picture;
  // Blanks count: a template fixes the width of the result, so 5 through "@Z 999" is "  5".
  const char* text;
};

// For real calendar dates; the rows for an empty date use Date{} directly.
Usual D(int y, int m, int d) { return Usual(Date{JulianDay(y, m, d)}); }

// A literal normally uses up a character, so "abcdef" through "XX-XX" loses the c, while @R
// inserts it and gives "ab-cd" from "abcd". A minus sign needs a digit position: -123 fits "#,###"
// as " -123", but -1234 fills "9,999" with asterisks. Separators before the first digit turn
// blank, so 1234.5 in "9,999,999.99" starts with four blanks. @Z looks at the rounded number,
// which is why 0.001 in "9.99" comes out blank. @E swaps point and comma in the result, whichever
// convention is set.
const Case kCases[] = {
    // Texts
    {Setup::English, "abc", "", "abc"},
    {Setup::English, "abc", "@!", "ABC"},
    {Setup::English, "h\xe4llo", "@!", "H\xc4LLO"},
    {Setup::English, "abcdef", "XXX", "abc"},
    {Setup::English, "ab", "XXXX", "ab  "},
    {Setup::English, "", "XX", "  "},
    {Setup::English, "abc", "!XX", "Abc"},
    {Setup::English, "abc", "@! XXX", "ABC"},
    {Setup::English, "a1b2", "AN9#", "a1b2"},
    {Setup::English, "xy", "LY", "XY"},
    {Setup::English, "abcdef", "XX-XX", "ab-de"},  // the literal takes the place of c
    {Setup::English, "abcd", "@R XX-XX", "ab-cd"},
    {Setup::English, "0301234567", "@R (999) 999-9999", "(030) 123-4567"},
    {Setup::English, "abc", "@R", "abc"},
    {Setup::English, "abc", "@Z", "abc"},
    // Numbers without a template lay out as Str
    {Setup::English, 5, "", "         5"},
    {Setup::English, 3.25, "", "         3.25"},
    {Setup::English, Usual::Float(3.25, 8, 2), "", "    3.25"},
    {Setup::English, 12345678901.0, "", "12345678901.00"},
    {Setup::English, 5, "@B", "5         "},
    {Setup::English, -5, "@(", "        (5)"},
    {Setup::English, 2.5, "@E", "         2,50"},
    // 9, #, decimal point, thousands positions, literals, overflow
    {Setup::English, 1234.5, "9999.99", "1234.50"},
    {Setup::English, 1234.5, "####.##", "1234.50"},
    {Setup::English, 2.675, "9.99", "2.68"},
    {Setup::English, 1234.5, "999.99", "***.**"},
    {Setup::English, -12.5, "999.99", "-12.50"},
    {Setup::English, -123.5, "999.99", "***.**"},  // no room for the sign
    {Setup::English, 1234567.891, "9,999,999.99", "1,234,567.89"},
    {Setup::English, 1234.5, "9,999,999.99", "    1,234.50"},
    {Setup::English, -5, "9,999", "   -5"},
    {Setup::English, -1234, "9,999", "*****"},
    {Setup::English, -123, "#,###", " -123"},
    {Setup::English, 0.5, "99.99", " 0.50"},
    {Setup::English, 0.5, ".99", ".50"},
    {Setup::English, -0.5, "9.99", "-.50"},
    {Setup::English, 5, "99-99", "  - 5"},
    {Setup::English, 12345, "99-999", "12-345"},
    {Setup::English, 5, "##.##", " 5.00"},
    {Setup::English, std::nan(""), "999", "***"},
    // Functions on numbers
    {Setup::English, 0, "@Z 999.99", "      "},
    {Setup::English, 0.001, "@Z 9.99", "    "},  // shows as zero
    {Setup::English, 5, "@Z 999", "  5"},
    {Setup::English, 42, "@B 99999", "42   "},
    {Setup::English, -42, "@( 9999", " (42)"},
    {Setup::English, 42, "@( 9999", "  42 "},
    {Setup::English, -4200, "@( 9999", "**** "},
    {Setup::English, -5, "@(B 999", "(5) "},
    {Setup::English, 42, "@C 999", " 42 CR"},
    {Setup::English, -42, "@C 999", "-42   "},
    {Setup::English, -42, "@X 999", " 42 DB"},
    {Setup::English, 42, "@X 999", " 42   "},
    {Setup::English, 0, "@CX 999", "  0   "},
    {Setup::English, 1234567.891, "@E 9,999,999.99", "1.234.567,89"},
    // The German convention: templates are written in it
    {Setup::German, 1234567.891, "9.999.999,99", "1.234.567,89"},
    {Setup::German, 1234.5, "9999,99", "1234,50"},
    {Setup::German, 1234.5, "999,99", "***,**"},
    {Setup::German, 2.5, "", "         2,50"},
    {Setup::German, 5, "###,##", "  5,00"},
    {Setup::German, 1234567.891, "@E 9.999.999,99", "1,234,567.89"},
    {Setup::German, -42, "@( 9.999", "  (42)"},
    // Dates
    {Setup::English, D(2024, 1, 31), "", "01/31/2024"},
    {Setup::English, D(2024, 1, 31), "@D", "01/31/2024"},
    {Setup::English, D(2024, 1, 31), "@E", "31/01/2024"},
    {Setup::English, Usual(Date{}), "", "  /  /    "},
    {Setup::English, Usual(Date{}), "@E", "  /  /    "},
    {Setup::English, D(2024, 1, 31), "99.99.9999", "01.31.2024"},
    {Setup::GermanDates, D(2024, 1, 31), "@D", "31.01.2024"},
    {Setup::GermanDates, D(2024, 1, 31), "", "31.01.2024"},
    {Setup::ShortYears, D(2024, 1, 31), "@D", "01/31/24"},
    {Setup::ShortYears, D(2024, 1, 31), "@E", "31/01/24"},
    // Logic
    {Setup::English, true, "", "T"},
    {Setup::English, false, "", "F"},
    {Setup::English, true, "L", "T"},
    {Setup::English, false, "L", "F"},
    {Setup::English, true, "Y", "Y"},
    {Setup::English, false, "Y", "N"},
    {Setup::English, true, "@R [L]", "[T]"},
    {Setup::English, false, "YY", "N "},
    {Setup::English, true, "!", "T"},
    // NIL
    {Setup::English, Usual(), "", ""},
    {Setup::English, Usual(), "999", ""},
};

TEST(Transform, PictureTable) {
  for (const Case& c : kCases) {
    // Declared inside the loop so that each row has its own scope and a German row does not set
    // the separators for the next one.
    SettingsScope restore;
    Apply(c.setup);
    // The setup appears as its number in the enum, from 0 for English to 3 for ShortYears.
    SCOPED_TRACE(std::string("picture \"") + c.picture + "\" setup " +
                 std::to_string(static_cast<int>(c.setup)));
    EXPECT_EQ(Transform(c.value, Usual(c.picture)), c.text);
    EXPECT_EQ(TransformBy(c.value, Picture(c.picture)), c.text);
  }
}

TEST(Transform, NilPictureFormatsByType) {
  SettingsScope restore;
  // Without a picture a whole number is laid out ten wide, while the text below keeps its own
  // blanks.
  EXPECT_EQ(Transform(5, Usual()), "         5");
  EXPECT_EQ(Transform(" ab ", Usual()), " ab ");
  EXPECT_EQ(Transform(true, Usual()), "T");
  EXPECT_EQ(Transform(D(2024, 1, 31), Usual()), "01/31/2024");
  // A NIL value gives an empty text with or without a template, not a row of blanks.
  EXPECT_EQ(Transform(Usual(), Usual()), "");
}

TEST(Transform, RefusedArguments) {
  // Arrays and null objects have no text form and are refused with or without a picture; the
  // picture itself must be text or NIL, so the number 5 is refused as well.
  EXPECT_EQ(RaisedKind([] { Transform(Usual(MakeArray({})), Usual()); }), ErrorKind::TypeMismatch);
  EXPECT_EQ(RaisedKind([] { Transform(Usual::NullObject(), Usual("X")); }),
            ErrorKind::TypeMismatch);
  EXPECT_EQ(RaisedKind([] { Transform("a", Usual(5)); }), ErrorKind::TypeMismatch);
}

}  // namespace
}  // namespace tabrix
