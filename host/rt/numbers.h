// numbers.h: the host's numeric functions on Usual values and exact decimal rounding.
#pragma once

#include <cstdint>
#include <string>

#include "host/rt/usual.h"

namespace tabrix {

// The decimal digits of |v| rounded half away from zero to `decimals` places (>= 0), read from
// v's 15 significant digits, so 2.675 rounds to 2.68 as written. integer has no leading zeros
// ("0" for none), fraction exactly `decimals` digits; negative is false for a zero result.
struct DecimalText {
  std::string integer;
  std::string fraction;
  bool negative = false;
};
// False for NaN and infinities.
bool ToDecimalText(double v, int decimals, DecimalText& out);

// Every function raises HostError (type mismatch) for an argument that is not a number.

// The whole part, toward zero: a LONG when it fits, else a FLOAT with no decimals.
Usual Integer(const Usual& n);
// n rounded half away from zero to `decimals` places (negative: to tens, hundreds, ...). A LONG
// stays a LONG; a FLOAT result keeps max(decimals, 0) decimals for display.
Usual Round(const Usual& n, const Usual& decimals);
// A LONG stays a LONG (its lowest value turns into a FLOAT); a FLOAT keeps its format.
Usual Abs(const Usual& n);
// The smaller or larger of two numbers, two dates or two texts, as given (the first when they are
// equal); other pairs raise HostError (type mismatch).
Usual Min(const Usual& a, const Usual& b);
Usual Max(const Usual& a, const Usual& b);
// The remainder of a / b with the sign of b (Mod(-1, 3) is 2), unlike the % operator. A LONG
// when both are LONG, else a FLOAT; b = 0 raises HostError (division by zero).
Usual Mod(const Usual& a, const Usual& b);

// 16-bit words. The numbers must lie within -2^31 .. 2^32 - 1 (a signed or an unsigned 32-bit
// value), else HostError (conversion overflow).
// low in the low word, high in the high word.
int32_t MakeLong(const Usual& low, const Usual& high);
int32_t LoWord(const Usual& n);
int32_t HiWord(const Usual& n);

}  // namespace tabrix
