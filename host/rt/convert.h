// convert.h: the host's conversions between values and text: Str, NTrim, Val, AsString.
#pragma once

#include <string>

#include "host/rt/usual.h"

namespace tabrix {

// Number texts use the decimal separator setting (SetDecimalSep) and never a thousands separator.
// A number argument that is not a number raises HostError (type mismatch).

// The layout Str gives a number without a length: a FLOAT's own digits (its whole width, as a
// field's LENGTH) and decimals where it carries them; otherwise SetDigit() integer digits and, for
// a FLOAT, SetDecimal() decimals (width = digits + 1 + decimals when there are decimals).
struct NumberFormat {
  int width = 0;
  int decimals = 0;
};
NumberFormat DefaultNumberFormat(const Usual& n);

// n right-aligned to `length` characters with `decimals` decimals (rounded half away from zero);
// all asterisks when it does not fit, and for NaN or infinities. A length below 1 gives the text
// without padding.
std::string FormatNumber(const Usual& n, int length, int decimals);

// Str(n): by DefaultNumberFormat, growing when the integer part needs more room (no asterisks).
// Str(n, length): with no decimals; Str(n, length, decimals): as FormatNumber. Str(n, NIL,
// decimals): the default width for those decimals. A length below 1 or negative decimals raise
// HostError (argument error), as do results longer than kMaxBuiltText.
std::string Str(const Usual& n, const Usual& length = Usual(), const Usual& decimals = Usual());
// Str(n) without leading and trailing blanks.
std::string NTrim(const Usual& n);

// The number at the start of a text after blanks: sign, digits, the decimal separator, digits,
// an exponent (E); reading stops at the first other character. A LONG when there is no separator
// and no exponent and it fits, else a FLOAT with as many decimals as the text gives; 0 for a
// text without digits.
Usual Val(const Usual& text);

// The general text form of any value: texts as they are, numbers as Str, dates as DToC, logic
// ".T."/".F.", NIL "NIL", a symbol its name, an array "{[n]}" (n elements), an object
// "{CLASSNAME}", the null array "NULL_ARRAY", the null object "NULL_OBJECT", a code block
// "{||}", a pointer in hex ("0x1A2B").
std::string AsString(const Usual& value);

}  // namespace tabrix
