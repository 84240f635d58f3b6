// numbers.cpp: numeric functions of the run time and their registration for expressions.
#include "host/rt/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "host/rt/arguments.h"
#include "host/rt/compare.h"
#include "host/rt/function_registry.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// |v| as 0.d1d2... x 10^point, rounded half away from zero to `decimals` places after the decimal
// point (negative: before it). digits may come out empty (zero).
void RoundedDigits(double magnitude, int decimals, std::string& digits, int& point) {
  char buf[40];
  // Fifteen digits hide the binary error of the double: 2.675 is stored slightly below that value
  // but prints as 2.67500000000000e+00, so the rounding below sees a true 5.
  std::snprintf(buf, sizeof buf, "%.14e", magnitude);  // d.dddddddddddddde+xx: 15 digits
  digits.assign(1, buf[0]);
  digits.append(buf + 2, 14);
  // One more than the printed exponent, because the digits are read as 0.d1d2...: 2.675 has point
  // 1.
  point = std::atoi(std::strchr(buf, 'e') + 1) + 1;
  int64_t keep = int64_t{point} + decimals;
  // The rounding position lies more than one place before the first digit, so the value is under
  // half a unit: 0.04 to 0 decimals has point -1 and keep -1, giving zero. With keep 0 the first
  // digit still decides: 0.6 becomes 1.
  if (keep < 0) {
    digits.clear();
    return;
  }
  if (keep >= static_cast<int64_t>(digits.size())) return;
  bool up = digits[static_cast<std::size_t>(keep)] >= '5';
  digits.resize(static_cast<std::size_t>(keep));
  if (!up) return;
  // Carries through trailing nines. For 9.996 to 2 decimals, "999" turns into "000", then gains a
  // leading 1 and point goes from 1 to 2, giving 10.00.
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i > 0) {
    ++digits[i - 1];
  } else {
    digits.insert(0, 1, '1');
    ++point;
  }
}

// A double's decimal exponents stay well inside this range, so the clamp does not change a rounded
// value; it keeps the narrowing to int and the later negation from overflowing.
int ClampedDecimals(int64_t decimals) {
  return static_cast<int>(std::clamp<int64_t>(decimals, -400, 400));
}

// Signed and unsigned spellings of the same bits give the same result: -1 and 4294967295 both
// answer -1.
int32_t Word32(const Usual& n, const char* operation) {
  int64_t w = WholeArg(n, operation);
  if (w < std::numeric_limits<int32_t>::min() || w > std::numeric_limits<uint32_t>::max()) {
    throw HostError(ErrorKind::ConversionOverflow, "not a 32-bit value", operation, {n});
  }
  return static_cast<int32_t>(static_cast<uint32_t>(w));
}

// A LONG and a FLOAT may be mixed, but a date or a text pairs only with its own type.
bool Orderable(const Usual& a, const Usual& b) {
  if (a.IsNumeric()) return b.IsNumeric();
  return (a.IsDate() || a.IsString()) && a.Type() == b.Type();
}

void CheckOrderable(const Usual& a, const Usual& b, const char* operation) {
  if (!Orderable(a, b)) {
    throw HostError(ErrorKind::TypeMismatch,
                    std::string("cannot order ") + ValType(a) + " and " + ValType(b), operation,
                    {a, b});
  }
}

}  // namespace

// A non-finite v returns before out is touched, so out then keeps its old content.
bool ToDecimalText(double v, int decimals, DecimalText& out) {
  if (!std::isfinite(v)) return false;
  std::string digits;
  int point = 0;
  RoundedDigits(std::fabs(v), decimals, digits, point);
  // Positions outside the stored digits read as zero. This fills the gap after the decimal point
  // (0.05 to 2 decimals has point -1 and digits "5", giving fraction "05") and the tail of numbers
  // longer than 15 digits.
  auto digitAt = [&](int64_t i) {
    return i >= 0 && i < static_cast<int64_t>(digits.size()) ? digits[static_cast<std::size_t>(i)]
                                                             : '0';
  };
  out.integer.clear();
  for (int64_t i = 0; i < point; ++i) {
    char d = digitAt(i);
    if (d != '0' || !out.integer.empty()) out.integer += d;
  }
  if (out.integer.empty()) out.integer.assign(1, '0');
  out.fraction.clear();
  for (int j = 0; j < decimals; ++j) out.fraction += digitAt(int64_t{point} + j);
  // The sign is judged after rounding: -0.004 to 2 decimals is a plain zero, not a negative one.
  out.negative = v < 0 && digits.find_first_not_of('0') != std::string::npos;
  return true;
}

Usual Integer(const Usual& n) {
  if (n.IsLong()) return n;
  double t = std::trunc(NumberArg(n, "INTEGER"));
  // Tested before the cast, since converting an out-of-range double to an integer is undefined.
  // NaN fails both comparisons and leaves as a FLOAT.
  if (t >= -2147483648.0 && t <= 2147483647.0) return Usual(static_cast<int32_t>(t));
  return Usual::Float(t, -1, 0);
}

Usual Round(const Usual& n, const Usual& decimals) {
  double v = NumberArg(n, "ROUND");
  int dec = ClampedDecimals(WholeArg(decimals, "ROUND"));
  if (n.IsLong()) {
    if (dec >= 0) return n;
    // Half of 10^11 already exceeds every LONG, so the result is zero; stopping here also keeps p
    // within 64 bits.
    if (dec < -10) return Usual(0);
    int64_t p = 1;
    for (int i = 0; i < -dec; ++i) p *= 10;
    int64_t m = std::llabs(int64_t{n.AsLong()});
    // Works on the magnitude, so that halves go away from zero: with -1 decimals 25 gives (25 + 5)
    // / 10 * 10 = 30, and -25 gives -30.
    m = (m + p / 2) / p * p;
    return Usual(n.AsLong() < 0 ? -m : m);
  }
  if (!std::isfinite(v)) return n;
  std::string digits;
  int point = 0;
  RoundedDigits(std::fabs(v), dec, digits, point);
  double r = 0.0;
  if (!digits.empty()) {
    // Places the digits as a whole number with an exponent, "268e-2" for 2.68. strtod then finds
    // the double for that decimal without the extra error of scaling by a power of ten.
    const int exponent = point - static_cast<int>(digits.size());
    digits += 'e';
    digits += std::to_string(exponent);
    r = std::strtod(digits.c_str(), nullptr);
  }
  if (v < 0 && r != 0.0) r = -r;
  return Usual::Float(r, -1, std::max(dec, 0));
}

Usual Abs(const Usual& n) {
  // Widened first, because the magnitude of -2147483648 does not fit in 32 bits.
  if (n.IsLong()) return Usual(std::llabs(int64_t{n.AsLong()}));
  double v = NumberArg(n, "ABS");
  return Usual::Float(std::fabs(v), n.FloatDigits(), n.FloatDecimals());
}

Usual Min(const Usual& a, const Usual& b) {
  CheckOrderable(a, b, "MIN");
  return Compare(a, b) <= 0 ? a : b;
}

Usual Max(const Usual& a, const Usual& b) {
  CheckOrderable(a, b, "MAX");
  return Compare(a, b) >= 0 ? a : b;
}

Usual Mod(const Usual& a, const Usual& b) {
  double x = NumberArg(a, "MOD");
  double y = NumberArg(b, "MOD");
  if (y == 0.0) throw HostError(ErrorKind::DivisionByZero, "modulus of zero", "MOD", {a, b});
  if (a.IsLong() && b.IsLong()) {
    // The 64-bit operands matter for -2147483648 % -1, which overflows in 32 bits.
    int64_t r = int64_t{a.AsLong()} % int64_t{b.AsLong()};
    // C++ gives the remainder the sign of a, so a non-zero one of the wrong sign moves by one b:
    // -1 % 3 is -1, plus 3 is 2; 7 % -3 is 1, minus 3 is -2.
    if (r != 0 && (r < 0) != (b.AsLong() < 0)) r += b.AsLong();
    return Usual(r);
  }
  double r = std::fmod(x, y);
  if (r != 0.0 && (r < 0) != (y < 0)) r += y;
  return Usual::Float(r, -1, std::max(a.FloatDecimals(), b.FloatDecimals()));
}

// Only the low 16 bits of each argument count: MakeLong(1, 2) is 2 * 65536 + 1 = 131073.
int32_t MakeLong(const Usual& low, const Usual& high) {
  uint32_t lo = static_cast<uint32_t>(Word32(low, "MAKELONG")) & 0xFFFFu;
  uint32_t hi = static_cast<uint32_t>(Word32(high, "MAKELONG")) & 0xFFFFu;
  return static_cast<int32_t>(hi << 16 | lo);
}

int32_t LoWord(const Usual& n) {
  return static_cast<int32_t>(static_cast<uint32_t>(Word32(n, "LOWORD")) & 0xFFFFu);
}

int32_t HiWord(const Usual& n) {
  // The shift is unsigned, so no sign bits come in: HiWord(-1) is 65535.
  return static_cast<int32_t>(static_cast<uint32_t>(Word32(n, "HIWORD")) >> 16);
}

namespace {

Usual IntegerFn(Args a) { return Integer(Arg(a, 0)); }
Usual RoundFn(Args a) { return Round(Arg(a, 0), Arg(a, 1)); }
Usual AbsFn(Args a) { return Abs(Arg(a, 0)); }
Usual MinFn(Args a) { return Min(Arg(a, 0), Arg(a, 1)); }
Usual MaxFn(Args a) { return Max(Arg(a, 0), Arg(a, 1)); }
Usual ModFn(Args a) { return Mod(Arg(a, 0), Arg(a, 1)); }
Usual MakeLongFn(Args a) { return MakeLong(Arg(a, 0), Arg(a, 1)); }
Usual LoWordFn(Args a) { return LoWord(Arg(a, 0)); }
Usual HiWordFn(Args a) { return HiWord(Arg(a, 0)); }

}  // namespace

// Both counts of an entry must match the arguments its adapter above reads. EnsureBuiltins calls
// this once, and a repeated name would throw.
void RegisterNumberFunctions() {
  RegisterFunction({String2Symbol("INTEGER"), 1, 1, true, &IntegerFn});
  RegisterFunction({String2Symbol("ROUND"), 2, 2, true, &RoundFn});
  RegisterFunction({String2Symbol("ABS"), 1, 1, true, &AbsFn});
  RegisterFunction({String2Symbol("MIN"), 2, 2, true, &MinFn});
  RegisterFunction({String2Symbol("MAX"), 2, 2, true, &MaxFn});
  RegisterFunction({String2Symbol("MOD"), 2, 2, true, &ModFn});
  RegisterFunction({String2Symbol("MAKELONG"), 2, 2, true, &MakeLongFn});
  RegisterFunction({String2Symbol("LOWORD"), 1, 1, true, &LoWordFn});
  RegisterFunction({String2Symbol("HIWORD"), 1, 1, true, &HiWordFn});
}

}  // namespace tabrix
