// numbers_test.cpp: the numeric functions, their result types and 16-bit words.
#include "host/rt/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/rt/dates.h"
#include "tests/support/expect_error.h"

namespace tabrix {
namespace {

// One expected result: its value and whether it is a LONG. The value is a double so that one field
// holds both types and also 2147483648, which no LONG can. The results are computed while the
// table is built, so a call that raises ends the whole test and not just its row.
struct NumberCase {
  const char* name;
  Usual result;
  double value;
  bool isLong;
};

// The type is checked apart from the value because AsFloat also reads a LONG, so 7 and 7.0 would
// compare equal. The ASSERT leaves before AsFloat is asked of something that is not a number.
void Check(const NumberCase& c) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(c.result.IsLong(), c.isLong);
  ASSERT_TRUE(c.result.IsNumeric());
  EXPECT_DOUBLE_EQ(c.result.AsFloat(), c.value);
}

// Integer cuts toward zero (-2.9 gives -2) and stays FLOAT when the result exceeds a LONG. Round
// takes halves away from zero, so -2.5 gives -3. It rounds the number as written: 2.675 is stored
// slightly below that value, yet must give 2.68. Negative decimals round before the point: 1250 to
// -2 gives 1300, still a LONG.
TEST(Numbers, IntegerRoundAbsTable) {
  const NumberCase cases[] = {
      {"Integer 7", Integer(7), 7, true},
      {"Integer 2.9", Integer(2.9), 2, true},
      {"Integer -2.9", Integer(-2.9), -2, true},
      {"Integer 1e12+0.5", Integer(1e12 + 0.5), 1e12, false},
      {"Round 2.5", Round(2.5, 0), 3, false},
      {"Round -2.5", Round(-2.5, 0), -3, false},
      {"Round 2.675 to 2", Round(2.675, 2), 2.68, false},
      {"Round 1.005 to 2", Round(1.005, 2), 1.01, false},
      {"Round 0.125 to 2", Round(0.125, 2), 0.13, false},
      {"Round 1234.5 to -2", Round(1234.5, -2), 1200, false},
      {"Round 9.99 to 1", Round(9.99, 1), 10, false},
      {"Round 0.004 to 2", Round(0.004, 2), 0, false},
      {"Round long 1250 to -2", Round(1250, -2), 1300, true},
      {"Round long -1249 to -2", Round(-1249, -2), -1200, true},
      {"Round long 7 to 2", Round(7, 2), 7, true},
      {"Abs -3", Abs(-3), 3, true},
      {"Abs lowest long", Abs(std::numeric_limits<int32_t>::min()), 2147483648.0, false},
      {"Abs -2.5", Abs(-2.5), 2.5, false},
  };
  for (const NumberCase& c : cases) Check(c);
  // The display format travels with the value: Round notes the decimals asked for, and Abs keeps
  // the width of its operand.
  EXPECT_EQ(Round(2.675, 2).FloatDecimals(), 2);
  EXPECT_EQ(Abs(Usual::Float(-1.5, 8, 2)).FloatDigits(), 8);
}

// A nonzero result has the sign of the divisor, unlike C++ %. For -7 mod 3 the quotient is floored
// to -3, and -7 + 9 = 2, where % gives -1. The lowest long by -1 has its own row because that %
// overflows in C++.
TEST(Numbers, ModTakesTheSignOfTheDivisor) {
  const NumberCase cases[] = {
      {"7 mod 3", Mod(7, 3), 1, true},
      {"-7 mod 3", Mod(-7, 3), 2, true},
      {"7 mod -3", Mod(7, -3), -2, true},
      {"-7 mod -3", Mod(-7, -3), -1, true},
      {"6 mod 3", Mod(6, 3), 0, true},
      {"lowest long mod -1", Mod(std::numeric_limits<int32_t>::min(), -1), 0, true},
      {"7.5 mod 2", Mod(7.5, 2), 1.5, false},
      {"-7.5 mod 2", Mod(-7.5, 2), 0.5, false},
  };
  for (const NumberCase& c : cases) Check(c);
}

// The chosen operand comes back with its own type: Min(1, 2.5) is the LONG 1, Max(1, 2.5) the
// FLOAT 2.5. Texts and dates are compared in their own order.
TEST(Numbers, MinAndMaxKeepTheValueGiven) {
  EXPECT_TRUE(Min(1, 2.5).IsLong());
  EXPECT_EQ(Min(1, 2.5).AsLong(), 1);
  EXPECT_TRUE(Max(1, 2.5).IsFloat());
  EXPECT_EQ(Max(-1, -2).AsLong(), -1);
  EXPECT_EQ(Min("abc", "abd").AsText(), "abc");
  Date early{JulianDay(2020, 1, 1)};
  Date late{JulianDay(2021, 1, 1)};
  EXPECT_EQ(Max(Usual(early), Usual(late)).AsDate(), late);
  EXPECT_EQ(Min(Usual(late), Usual(early)).AsDate(), early);
}

// MakeLong takes the low word first and cuts each argument to 16 bits, so the ones of -1 do not
// spill into the high word. The words read back are unsigned: 0xFFFF, not -1.
TEST(Numbers, WordsOf32BitValues) {
  EXPECT_EQ(MakeLong(0x1234, 0x5678), 0x56781234);
  EXPECT_EQ(MakeLong(0xF001, 7), 0x0007F001);
  EXPECT_EQ(MakeLong(0x12345, 0xFFFF), static_cast<int32_t>(0xFFFF2345u));  // high bits dropped
  EXPECT_EQ(MakeLong(-1, 0), 0xFFFF);
  EXPECT_EQ(LoWord(0x56781234), 0x1234);
  EXPECT_EQ(HiWord(0x56781234), 0x5678);
  EXPECT_EQ(LoWord(-1), 0xFFFF);
  EXPECT_EQ(HiWord(-1), 0xFFFF);
  // 4294901760 is 0xFFFF0000, so the high word is 0xFFFF.
  EXPECT_EQ(HiWord(4294901760.0), 0xFFFF);  // an unsigned value beyond LONG
  EXPECT_EQ(LoWord(HiWord(MakeLong(1, 2))), 2);
}

// Rounding may carry into the integer part: 999.995 becomes "1000" and "00". A value that rounds
// to zero loses its minus sign, as -0.004 does, and zero decimals leave the fraction empty.
TEST(Numbers, DecimalTextRoundsAsWritten) {
  struct Case {
    double v;
    int decimals;
    const char* integer;
    const char* fraction;
    bool negative;
  };
  const Case cases[] = {
      {2.675, 2, "2", "68", false},
      {0.005, 2, "0", "01", false},
      {-0.004, 2, "0", "00", false},
      {999.995, 2, "1000", "00", false},
      {-12.5, 0, "13", "", true},
      {1e20, 1, "100000000000000000000", "0", false},
      {1.5e-7, 3, "0", "000", false},
      {123.456, 5, "123", "45600", false},
  };
  for (const Case& c : cases) {
    DecimalText t;
    ASSERT_TRUE(ToDecimalText(c.v, c.decimals, t));
    EXPECT_EQ(t.integer, c.integer) << c.v;
    EXPECT_EQ(t.fraction, c.fraction) << c.v;
    EXPECT_EQ(t.negative, c.negative) << c.v;
  }
  DecimalText t;
  // NaN and the infinities have no digits to write, so the function answers false instead of
  // filling the text.
  EXPECT_FALSE(ToDecimalText(std::nan(""), 2, t));
  EXPECT_FALSE(ToDecimalText(-std::numeric_limits<double>::infinity(), 2, t));
}

// A floating zero divisor raises just like the LONG zero, rather than yielding NaN. 1e10 lies
// above the largest unsigned 32-bit value and -3e9 below the lowest signed one, so neither has
// words to take.
TEST(Numbers, RefusedArguments) {
  struct Case {
    const char* name;
    void (*call)();
    ErrorKind kind;
  };
  const Case cases[] = {
      {"Integer of a text", [] { Integer("1"); }, ErrorKind::TypeMismatch},
      {"Round without decimals", [] { Round(1.5, Usual()); }, ErrorKind::TypeMismatch},
      {"Abs of NIL", [] { Abs(Usual()); }, ErrorKind::TypeMismatch},
      {"Min of number and text", [] { Min(1, "1"); }, ErrorKind::TypeMismatch},
      {"Max of logics", [] { Max(true, false); }, ErrorKind::TypeMismatch},
      {"Mod by zero", [] { Mod(1, 0); }, ErrorKind::DivisionByZero},
      {"Mod by 0.0", [] { Mod(1.5, 0.0); }, ErrorKind::DivisionByZero},
      {"MakeLong of a text", [] { MakeLong("1", 2); }, ErrorKind::TypeMismatch},
      {"LoWord beyond 32 bits", [] { LoWord(1e10); }, ErrorKind::ConversionOverflow},
      {"HiWord below 32 bits", [] { HiWord(-3e9); }, ErrorKind::ConversionOverflow},
  };
  for (const Case& c : cases) EXPECT_EQ(RaisedKind(c.call), c.kind) << c.name;
}

}  // namespace
}  // namespace tabrix
