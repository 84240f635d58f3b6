// operators.h: the expression operators on Usual values, as the host computes them.
#pragma once

#include "host/rt/usual.h"

namespace tabrix {

// Numbers: LONG with LONG stays LONG while the result fits (else FLOAT); with a FLOAT the result
// is FLOAT, keeping the larger count of decimals for + and -, their sum for *. Texts: + joins;
// a - b moves a's trailing blanks behind b; a result longer than kMaxBuiltText (arguments.h)
// raises HostError (argument error). Dates: date + number, number + date, date - number
// give a date (the number truncated); date - date gives the days between them as a LONG.
// Any other pair raises HostError (type mismatch); a zero divisor for / and % raises HostError
// (division by zero).
Usual Add(const Usual& a, const Usual& b);
Usual Subtract(const Usual& a, const Usual& b);
Usual Multiply(const Usual& a, const Usual& b);
// A LONG divided by a LONG is a LONG when the division has no remainder, else a FLOAT.
Usual Divide(const Usual& a, const Usual& b);
// The remainder takes the sign of a.
Usual Modulo(const Usual& a, const Usual& b);
// A LONG when both are LONG, the exponent is not negative and the result fits; else a FLOAT.
Usual Power(const Usual& a, const Usual& b);
Usual Negate(const Usual& a);
// Numbers only: the number unchanged.
Usual UnaryPlus(const Usual& a);
// Logic only.
Usual Not(const Usual& a);

// Ordering of numbers, texts, dates and logics (other pairs raise HostError, type mismatch). For
// two texts the equal part follows the ordinary equality (=) of compare.h, so "ABC" <= "AB" and
// "ABC" >= "AB" hold while "ABC" > "AB" does not, with the exact setting off.
bool Less(const Usual& a, const Usual& b);
bool LessEqual(const Usual& a, const Usual& b);
bool Greater(const Usual& a, const Usual& b);
bool GreaterEqual(const Usual& a, const Usual& b);

}  // namespace tabrix
