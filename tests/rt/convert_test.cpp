// convert_test.cpp: Str, NTrim, FormatNumber, Val and AsString under the number settings.
#include "host/rt/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/rt/array.h"
#include "host/rt/codeblock.h"
#include "host/rt/dates.h"
#include "host/rt/object.h"
#include "tests/support/expect_error.h"
#include "tests/rt/settings_scope.h"

namespace tabrix {
namespace {

using namespace literals;

// Checks the conversion of values to text and back, with tables run under different number
// settings. Str, NTrim, FormatNumber and AsString write text, Val reads it, and one test feeds the
// output of NTrim to Val to show that the two agree. The settings outlive a call, so a test
// creates its SettingsScope before it changes any. A row here holds the arguments of one Str call
// and the text expected with two and with four decimals set; a NIL length or decimals leaves the
// choice to the value and the settings.
struct StrCase {
  Usual value;
  Usual length;
  Usual decimals;
  const char* withTwo;   // SetDecimal(2)
  const char* withFour;  // SetDecimal(4)
};

// Without a length, a LONG takes ten places, and a number with decimals takes ten plus the
// separator and the decimals: 10 + 1 + 2 = 13 and 10 + 1 + 4 = 15, which is also how many
// asterisks NaN gives. A larger number widens the text, but one that exceeds a given length
// becomes asterisks. A length without decimals means none, so 3.25 in 6 gives 3. Halves round away
// from zero, and a negative value that rounds to zero loses its sign.
const StrCase kStrCases[] = {
    {5, {}, {}, "         5", "         5"},
    {-5, {}, {}, "        -5", "        -5"},
    {3.25, {}, {}, "         3.25", "         3.2500"},
    {1.0 / 3, {}, {}, "         0.33", "         0.3333"},
    {2.675, {}, {}, "         2.68", "         2.6750"},
    {-0.001, {}, {}, "         0.00", "        -0.0010"},
    {-0.00001, {}, {}, "         0.00", "         0.0000"},
    {12345678901.0, {}, {}, "12345678901.00", "12345678901.0000"},
    {Usual::Float(3.25, 8, 2), {}, {}, "    3.25", "    3.25"},
    {Usual::Float(1.5, -1, 1), {}, {}, "         1.5", "         1.5"},
    {std::numeric_limits<double>::quiet_NaN(), {}, {}, "*************", "***************"},
    {5, 3, {}, "  5", "  5"},
    {12345, 3, {}, "***", "***"},
    {3.25, 6, {}, "     3", "     3"},
    {3.25, 6, 1, "   3.3", "   3.3"},
    {-3.25, 5, 2, "-3.25", "-3.25"},
    {-3.25, 4, 2, "****", "****"},
    {5, 6, 2, "  5.00", "  5.00"},
    {0.5, 1, {}, "1", "1"},
    {-0.5, 2, {}, "-1", "-1"},
    {3.25, {}, 1, "         3.3", "         3.3"},
    {7, 4.9, {}, "   7", "   7"},
};

TEST(Str, TableUnderTwoDecimalSettings) {
  SettingsScope restore;
  for (int decimals : {2, 4}) {
    SetDecimal(decimals);
    for (const StrCase& c : kStrCases) {
      SCOPED_TRACE(AsString(c.value) + " decimals " + std::to_string(decimals));
      // Rows whose decimals come from the call or from the FLOAT itself have the same text in both
      // columns, since the setting must not override them.
      const char* expected = decimals == 2 ? c.withTwo : c.withFour;
      EXPECT_EQ(Str(c.value, c.length, c.decimals), expected);
    }
  }
}

TEST(Str, UsesTheDecimalSeparatorAndTheDigitSetting) {
  SettingsScope restore;
  UseGermanSeparators();
  EXPECT_EQ(Str(3.25), "         3,25");
  EXPECT_EQ(Str(1234567.5, 12, 1), "   1234567,5");  // no thousands separator
  // Replaces the ten places of the default width: 5 now takes 4 characters, and 3.25 takes 4 + 1 +
  // 2 = 7.
  SetDigit(4);
  EXPECT_EQ(Str(5), "   5");
  EXPECT_EQ(Str(3.25), "   3,25");
  EXPECT_EQ(Str(123456), "123456");  // grows without a length
}

TEST(NTrim, TableUnderTwoDecimalSettings) {
  SettingsScope restore;
  struct Case {
    Usual value;
    const char* withTwo;
    const char* withFour;
  };
  // No padding is written, but decimals follow the same rule as in Str: a FLOAT made with its own
  // count keeps it, so 7.0 with none gives 7 under both settings.
  const Case cases[] = {
      {5, "5", "5"},
      {-42, "-42", "-42"},
      {3.25, "3.25", "3.2500"},
      {-0.001, "0.00", "-0.0010"},
      {Usual::Float(3.25, 8, 2), "3.25", "3.25"},
      {Usual::Float(7.0, 5, 0), "7", "7"},
  };
  for (int decimals : {2, 4}) {
    SetDecimal(decimals);
    for (const Case& c : cases) {
      EXPECT_EQ(NTrim(c.value), decimals == 2 ? c.withTwo : c.withFour) << AsString(c.value);
    }
  }
  UseGermanSeparators();
  // The loop above ended with four decimals set, hence the two added zeros.
  EXPECT_EQ(NTrim(-2.5), "-2,5000");
}

TEST(FormatNumber, RightAlignedToLengthWithDecimals) {
  SettingsScope restore;
  EXPECT_EQ(FormatNumber(3.14159, 8, 2), "    3.14");
  EXPECT_EQ(FormatNumber(-1.5, 6, 1), "  -1.5");
  // Six digits do not fit in five places, so the whole field is filled with asterisks instead of
  // showing a cut number.
  EXPECT_EQ(FormatNumber(123456, 5, 0), "*****");
  EXPECT_EQ(FormatNumber(99.999, 5, 2), "*****");  // rounds to 100.00
  // A length of 0 means neither padding nor a limit.
  EXPECT_EQ(FormatNumber(5, 0, 2), "5.00");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), 4, 0), "****");
  UseGermanSeparators();
  EXPECT_EQ(FormatNumber(-1.5, 6, 1), "  -1,5");
}

TEST(Val, TableUnderBothDecimalSeparators) {
  SettingsScope restore;
  struct Case {
    const char* text;
    char separator;
    double value;
    // Tells whether a LONG or a FLOAT is expected, which the value alone cannot show: "1e3" and a
    // plain 1000 are equal numbers of different types.
    bool isLong;
    int decimals;  // of a FLOAT
  };
  // Reading stops at the first character that cannot continue the number, so "1,5" gives 1 while
  // the separator is a point, and text without a leading number gives 0. An exponent makes a FLOAT
  // even if the value is whole, but "1e" has no exponent digits and stays the LONG 1. Decimals
  // count the digits written after the separator, so "2.5E-1" has one although its value is 0.25.
  // Eleven nines exceed a 32-bit LONG and become a FLOAT.
  const Case cases[] = {
      {"12", '.', 12, true, 0},
      {"  -12.50xyz", '.', -12.5, false, 2},
      {"+7", '.', 7, true, 0},
      {".5", '.', 0.5, false, 1},
      {"1e3", '.', 1000, false, 0},
      {"2.5E-1", '.', 0.25, false, 1},
      {"1e", '.', 1, true, 0},
      {"abc", '.', 0, true, 0},
      {"", '.', 0, true, 0},
      {"-", '.', 0, true, 0},
      {"1,5", '.', 1, true, 0},
      {"99999999999", '.', 99999999999.0, false, 0},
      {"1,5", ',', 1.5, false, 1},
      {"-3,25", ',', -3.25, false, 2},
      {"1.5", ',', 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + c.separator);
    SetDecimalSep(c.separator);
    Usual v = Val(c.text);
    EXPECT_EQ(v.IsLong(), c.isLong);
    // AsFloat is used for LONG results too, so one comparison serves both types.
    EXPECT_DOUBLE_EQ(v.AsFloat(), c.value);
    if (!c.isLong) {
      EXPECT_EQ(v.FloatDecimals(), c.decimals);
    }
  }
}

TEST(Val, ReadsBackWhatNTrimWrites) {
  SettingsScope restore;
  for (char separator : {'.', ','}) {
    SetDecimalSep(separator);
    // None of these values has more than two decimals, because NTrim rounds to the decimals in
    // force and a digit lost there could not be read back.
    for (double v : {0.0, 1.25, -7.5, 123456.78}) {
      EXPECT_DOUBLE_EQ(Val(NTrim(v)).AsFloat(), v) << separator;
    }
  }
}

TEST(AsString, GeneralTextOfEveryType) {
  SettingsScope restore;
  Ref<Object> obj = MakeRef<Object>();
  struct Case {
    Usual value;
    const char* text;
  };
  // Numbers look as they do from Str, padding included, and text keeps its trailing blank. An
  // array shows its size and not its elements, and null references have texts of their own, except
  // the null symbol, which gives an empty one.
  const Case cases[] = {
      {"abc ", "abc "},
      {5, "         5"},
      {2.5, "         2.50"},
      {true, ".T."},
      {false, ".F."},
      {Usual(), "NIL"},
      {Usual(Date{JulianDay(2024, 1, 31)}), "01/31/2024"},
      {Usual(Date{}), "  /  /    "},
      {Usual("abc"_sym), "ABC"},
      {Usual::NullSymbol(), ""},
      {Usual(MakeArray({1, 2})), "{[2]}"},
      {Usual::NullArray(), "NULL_ARRAY"},
      {Usual(obj), "{OBJECT}"},
      {Usual::NullObject(), "NULL_OBJECT"},
      {Usual(MakeBlock([](Args) { return Usual(); })), "{||}"},
      {Usual(Ptr{nullptr}), "0x0"},
  };
  for (const Case& c : cases) EXPECT_EQ(AsString(c.value), c.text) << ValType(c.value);
}

TEST(Conversions, RefusedArguments) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so each one builds its own
    // arguments.
    void (*call)();
    ErrorKind kind;
  };
  // Two kinds are told apart: a value of the wrong type is a TypeMismatch, as with the length "3",
  // while a number outside the accepted range is an Argument error, as with length 0, decimals -1
  // or length 1e9.
  const Case cases[] = {
      {"Str of a text", [] { Str("5"); }, ErrorKind::TypeMismatch},
      {"Str of NIL", [] { Str(Usual()); }, ErrorKind::TypeMismatch},
      {"Str with a text length", [] { Str(5, "3"); }, ErrorKind::TypeMismatch},
      {"Str with length 0", [] { Str(5, 0); }, ErrorKind::Argument},
      {"Str with negative decimals", [] { Str(5, 3, -1); }, ErrorKind::Argument},
      {"Str far too long", [] { Str(5, 1e9); }, ErrorKind::Argument},
      {"NTrim of a date", [] { NTrim(Usual(Date{})); }, ErrorKind::TypeMismatch},
      {"Val of a number", [] { Val(5); }, ErrorKind::TypeMismatch},
      {"FormatNumber of a text", [] { FormatNumber("1", 5, 0); }, ErrorKind::TypeMismatch},
  };
  for (const Case& c : cases) EXPECT_EQ(RaisedKind(c.call), c.kind) << c.name;
}

}  // namespace
}  // namespace tabrix
