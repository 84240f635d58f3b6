// operators.cpp: arithmetic, text, date, ordering and containment operators on Usual values.
#include "host/rt/expr/operators.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "host/rt/arguments.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Implements the operators the evaluator calls on one or two values, choosing the rule by the
// operands' types and raising a type mismatch for pairs that have none. LONG arithmetic is done in
// 64 bits and narrowed by WholeResult, so a result too large for a LONG turns into a FLOAT instead
// of wrapping. Other numeric pairs are computed as doubles, with helpers working out how many
// decimals the result shows. The ordering operators rest on Compare, with Equals consulted first
// for two strings.
[[noreturn]] void Mismatch(const char* op, const Usual& a, const Usual& b) {
  throw HostError(ErrorKind::TypeMismatch,
                  std::string("cannot apply ") + op + " to " + ValType(a) + " and " + ValType(b), op,
                  {a, b});
}

[[noreturn]] void Mismatch(const char* op, const Usual& a) {
  throw HostError(ErrorKind::TypeMismatch, std::string("cannot apply ") + op + " to " + ValType(a),
                  op, {a});
}

[[noreturn]] void DivisionByZero(const char* op, const Usual& a, const Usual& b) {
  throw HostError(ErrorKind::DivisionByZero, "division by zero", op, {a, b});
}

// The decimals a number is shown with: 0 for a LONG, -1 when a FLOAT does not say.
int Decimals(const Usual& u) noexcept { return u.IsLong() ? 0 : u.FloatDecimals(); }

Usual FloatResult(double v, int decimals) noexcept { return Usual::Float(v, -1, decimals); }

// A whole result: a LONG when it fits, else a FLOAT without decimals.
Usual WholeResult(int64_t v) noexcept {
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
    return Usual(static_cast<int32_t>(v));
  }
  return FloatResult(static_cast<double>(v), 0);
}

// base ** exponent for exponent >= 0 when it fits a LONG; false otherwise.
bool WholePower(int64_t base, int64_t exponent, int64_t& result) noexcept {
  constexpr int64_t kLimit = int64_t{1} << 32;
  result = 1;
  // The powers of 0, 1 and -1 never reach the limit, so the loop below would run exponent times
  // for them; they are answered directly. 0 ** 0 gives 1.
  if (base == 0 || base == 1) {
    result = exponent == 0 ? 1 : base;
    return true;
  }
  if (base == -1) {
    result = (exponent % 2 == 0) ? 1 : -1;
    return true;
  }
  for (int64_t i = 0; i < exponent; ++i) {  // |base| >= 2: at most 32 rounds before the limit
    result *= base;
    if (result > kLimit || result < -kLimit) return false;
  }
  // The limit in the loop is wider than a LONG, so the exact range is tested here: (-2) ** 31
  // fits, 2 ** 31 does not.
  return result >= std::numeric_limits<int32_t>::min() && result <= std::numeric_limits<int32_t>::max();
}

int MaxDecimals(const Usual& a, const Usual& b) noexcept {
  int x = Decimals(a), y = Decimals(b);
  // One operand with unstated decimals makes the result's unstated too. Otherwise the larger count
  // wins: 1.5 + 2.25 shows 2 decimals.
  return (x < 0 || y < 0) ? -1 : (x > y ? x : y);
}

int SumDecimals(const Usual& a, const Usual& b) noexcept {
  int x = Decimals(a), y = Decimals(b);
  // A product needs the decimals of both factors: 1.5 * 2.25 = 3.375 has 1 + 2 = 3.
  return (x < 0 || y < 0) ? -1 : x + y;
}

// A date moved by days; a day number outside the LONG range raises conversion overflow.
Usual ShiftDate(Date d, int64_t days, const char* op, const Usual& a, const Usual& b) {
  // Widened to 64 bits before adding, so the sum cannot wrap before the range is tested.
  const int64_t julian = static_cast<int64_t>(d.julian) + days;
  if (julian < std::numeric_limits<int32_t>::min() || julian > std::numeric_limits<int32_t>::max()) {
    throw HostError(ErrorKind::ConversionOverflow, "date out of range", op, {a, b});
  }
  return Usual(Date{static_cast<int32_t>(julian)});
}

}  // namespace

Usual Add(const Usual& a, const Usual& b) {
  // 2147483647 + 1 is exact in 64 bits and comes back as the FLOAT 2147483648.
  if (a.IsLong() && b.IsLong()) return WholeResult(int64_t{a.AsLong()} + b.AsLong());
  if (a.IsNumeric() && b.IsNumeric()) return FloatResult(a.AsFloat() + b.AsFloat(), MaxDecimals(a, b));
  if (a.IsString() && b.IsString()) {
    // With one side empty the other operand is the answer as it is, with no new text built and no
    // length check.
    if (b.AsText().empty()) return a;
    if (a.AsText().empty()) return b;
    CheckBuiltLength(static_cast<int64_t>(a.AsText().size() + b.AsText().size()), "+");
    std::string joined;
    joined.reserve(a.AsText().size() + b.AsText().size());
    joined.append(a.AsText()).append(b.AsText());
    return Usual(joined);
  }
  if (a.IsDate() && b.IsNumeric()) return ShiftDate(a.AsDate(), b.AsLong(), "+", a, b);
  if (a.IsNumeric() && b.IsDate()) return ShiftDate(b.AsDate(), a.AsLong(), "+", a, b);
  Mismatch("+", a, b);
}

Usual Subtract(const Usual& a, const Usual& b) {
  if (a.IsLong() && b.IsLong()) return WholeResult(int64_t{a.AsLong()} - b.AsLong());
  if (a.IsNumeric() && b.IsNumeric()) return FloatResult(a.AsFloat() - b.AsFloat(), MaxDecimals(a, b));
  if (a.IsString() && b.IsString()) {
    const std::string_view left = a.AsText();
    CheckBuiltLength(static_cast<int64_t>(left.size() + b.AsText().size()), "-");
    // The left text's trailing blanks move to the end of the result, which keeps the full combined
    // length: "ab  " - "cd" keeps 2 characters and gives "abcd  ".
    const std::size_t kept = left.find_last_not_of(' ') + 1;  // npos + 1 == 0: all blanks
    std::string joined;
    joined.reserve(left.size() + b.AsText().size());
    joined.append(left, 0, kept).append(b.AsText()).append(left.size() - kept, ' ');
    return Usual(std::move(joined));
  }
  if (a.IsDate() && b.IsDate()) return WholeResult(int64_t{a.AsDate().julian} - b.AsDate().julian);
  // The day count is widened before it is negated, since the lowest LONG has no positive
  // counterpart in 32 bits.
  if (a.IsDate() && b.IsNumeric()) return ShiftDate(a.AsDate(), -int64_t{b.AsLong()}, "-", a, b);
  Mismatch("-", a, b);
}

Usual Multiply(const Usual& a, const Usual& b) {
  if (a.IsLong() && b.IsLong()) return WholeResult(int64_t{a.AsLong()} * b.AsLong());
  if (a.IsNumeric() && b.IsNumeric()) return FloatResult(a.AsFloat() * b.AsFloat(), SumDecimals(a, b));
  Mismatch("*", a, b);
}

Usual Divide(const Usual& a, const Usual& b) {
  if (!a.IsNumeric() || !b.IsNumeric()) Mismatch("/", a, b);
  if (a.IsLong() && b.IsLong()) {
    const int64_t x = a.AsLong(), y = b.AsLong();
    if (y == 0) DivisionByZero("/", a, b);
    // Two LONGs give a whole result only when the division leaves no remainder: 6 / 3 is 2, while
    // 7 / 2 is the FLOAT 3.5 with its decimals unstated.
    if (x % y == 0) return WholeResult(x / y);  // int64: INT32_MIN / -1 does not overflow
    return FloatResult(static_cast<double>(x) / static_cast<double>(y), -1);
  }
  const double y = b.AsFloat();
  if (y == 0.0) DivisionByZero("/", a, b);
  return FloatResult(a.AsFloat() / y, -1);
}

Usual Modulo(const Usual& a, const Usual& b) {
  if (!a.IsNumeric() || !b.IsNumeric()) Mismatch("%", a, b);
  if (a.IsLong() && b.IsLong()) {
    const int64_t x = a.AsLong(), y = b.AsLong();
    if (y == 0) DivisionByZero("%", a, b);
    // The remainder takes the sign of the left operand, so -7 % 3 is -1; fmod below follows the
    // same rule for FLOATs.
    return WholeResult(x % y);
  }
  const double y = b.AsFloat();
  if (y == 0.0) DivisionByZero("%", a, b);
  return FloatResult(std::fmod(a.AsFloat(), y), MaxDecimals(a, b));
}

Usual Power(const Usual& a, const Usual& b) {
  if (!a.IsNumeric() || !b.IsNumeric()) Mismatch("**", a, b);
  int64_t whole = 0;
  // The exponent's sign is tested before WholePower, which requires it to be at least 0. 2 ** -1,
  // or a power too large for a LONG, falls through to pow.
  if (a.IsLong() && b.IsLong() && b.AsLong() >= 0 && WholePower(a.AsLong(), b.AsLong(), whole)) {
    return WholeResult(whole);
  }
  return FloatResult(std::pow(a.AsFloat(), b.AsFloat()), -1);
}

Usual Negate(const Usual& a) {
  // Negating -2147483648 in 64 bits gives 2147483648, which WholeResult returns as a FLOAT.
  if (a.IsLong()) return WholeResult(-int64_t{a.AsLong()});
  if (a.IsFloat()) return Usual::Float(-a.AsFloat(), a.FloatDigits(), a.FloatDecimals());
  Mismatch("-", a);
}

Usual UnaryPlus(const Usual& a) {
  if (!a.IsNumeric()) Mismatch("+", a);
  return a;
}

Usual Not(const Usual& a) {
  if (!a.IsLogic()) Mismatch(".NOT.", a);
  return Usual(!a.AsLogic());
}

bool Less(const Usual& a, const Usual& b) {
  // Equals has the first word on two strings, so a pair it accepts is neither less nor greater,
  // even where Compare would order the two.
  if (a.IsString() && b.IsString()) return !Equals(a, b) && Compare(a, b) < 0;
  return Compare(a, b) < 0;
}

bool LessEqual(const Usual& a, const Usual& b) {
  // Accepts what Equals accepts, so that for strings <= agrees with < or =; GreaterEqual mirrors
  // this and must change together with it.
  if (a.IsString() && b.IsString()) return Equals(a, b) || Compare(a, b) < 0;
  return Compare(a, b) <= 0;
}

bool Greater(const Usual& a, const Usual& b) {
  if (a.IsString() && b.IsString()) return !Equals(a, b) && Compare(a, b) > 0;
  return Compare(a, b) > 0;
}

bool GreaterEqual(const Usual& a, const Usual& b) {
  if (a.IsString() && b.IsString()) return Equals(a, b) || Compare(a, b) > 0;
  return Compare(a, b) >= 0;
}

}  // namespace tabrix
