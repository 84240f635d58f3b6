// convert.cpp: conversions between values and text and their registration for expressions.
#include "host/rt/convert.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "host/rt/array.h"
#include "host/rt/arguments.h"
#include "host/rt/dates.h"
#include "host/rt/function_registry.h"
#include "host/rt/late_binding.h"
#include "host/rt/numbers.h"
#include "host/rt/settings.h"

namespace tabrix {
namespace {

// "-123.45" with the decimal separator, or "" for NaN and infinities.
std::string FixedText(double v, int decimals) {
  // ToDecimalText answers false for a value without a decimal form, and the empty text then serves
  // as the failure signal: Str and FormatNumber test for it and put asterisks in its place.
  DecimalText t;
  if (!ToDecimalText(v, decimals, t)) return {};
  std::string out = t.negative ? "-" + t.integer : t.integer;
  // The separator appears only with decimals, so 7 with 0 decimals is "7", without a trailing
  // separator.
  if (decimals > 0) {
    out += SetDecimalSep();
    out += t.fraction;
  }
  return out;
}

// Texts already at or over the width come back whole. Str relies on this to grow beyond its
// default width instead of showing asterisks.
std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

// The range checks run on the 64-bit value, before the cast to int, so a huge argument raises an
// error instead of wrapping to a small or negative count.
int DecimalsArg(const Usual& decimals, const char* operation) {
  int64_t d = WholeArg(decimals, operation);
  if (d < 0) ArgumentRangeError(operation, decimals, "negative decimals");
  CheckBuiltLength(d, operation);
  return static_cast<int>(d);
}

}  // namespace

NumberFormat DefaultNumberFormat(const Usual& n) {
  NumberArg(n, "STR");
  NumberFormat f;
  // A negative FloatDecimals() or FloatDigits() means that the number carries no layout of its
  // own, and the settings decide. With SetDigit() 10 and SetDecimal() 2, such a FLOAT gets 2
  // decimals and width 10 + 1 + 2 = 13.
  f.decimals = n.IsFloat() ? (n.FloatDecimals() >= 0 ? n.FloatDecimals() : SetDecimal()) : 0;
  f.width = n.FloatDigits() >= 0 ? n.FloatDigits()
                                 : SetDigit() + (f.decimals > 0 ? f.decimals + 1 : 0);
  return f;
}

std::string FormatNumber(const Usual& n, int length, int decimals) {
  double v = NumberArg(n, "STR");
  std::string text = FixedText(v, decimals < 0 ? 0 : decimals);
  // Without a length there is no width to fill with asterisks, so NaN and infinities give a single
  // one.
  if (length < 1) return text.empty() ? "*" : text;
  // The sign and the separator count toward the length. With length 5 and 2 decimals, 3.14159
  // gives " 3.14", while 1234.5 needs the 7 characters of "1234.50" and gives "*****".
  if (text.empty() || static_cast<int>(text.size()) > length) {
    return std::string(static_cast<std::size_t>(length), '*');
  }
  return PadLeft(std::move(text), length);
}

std::string Str(const Usual& n, const Usual& length, const Usual& decimals) {
  double v = NumberArg(n, "STR");
  if (length.IsNil()) {
    NumberFormat f = DefaultNumberFormat(n);
    if (!decimals.IsNil()) {
      f.decimals = DecimalsArg(decimals, "STR");
      // Decimals given by the caller replace the number's own layout completely: the width is
      // worked out again from SetDigit(), even for a FLOAT that carries its own digits.
      f.width = SetDigit() + (f.decimals > 0 ? f.decimals + 1 : 0);
    }
    // FixedText is called directly here, not through FormatNumber, which would turn a number wider
    // than the default width into asterisks.
    std::string text = FixedText(v, f.decimals);
    if (text.empty()) return std::string(static_cast<std::size_t>(f.width), '*');
    return PadLeft(std::move(text), f.width);
  }
  int64_t len = WholeArg(length, "STR");
  if (len < 1) ArgumentRangeError("STR", length, "length below 1");
  CheckBuiltLength(len, "STR");
  int dec = decimals.IsNil() ? 0 : DecimalsArg(decimals, "STR");
  return FormatNumber(n, static_cast<int>(len), dec);
}

std::string NTrim(const Usual& n) {
  std::string s = Str(n);
  // Only leading blanks need cutting, since PadLeft puts blanks nowhere else. Asterisks for NaN or
  // infinities stay.
  std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

Usual Val(const Usual& text) {
  const std::string_view s = TextArg(text, "VAL");
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return Usual(0);
  std::string number;  // normalised for strtod: sign, digits, '.', digits, 'e', exponent
  // The bounds test comes first, so the scans below may ask about a position at or past the end of
  // the text.
  auto isDigit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  // Appends the digits from i on; answers how many.
  auto takeDigits = [&](std::size_t& k) {
    std::size_t from = k;
    while (isDigit(k)) ++k;
    number.append(s, from, k - from);
    return static_cast<int>(k - from);
  };
  if (s[i] == '+' || s[i] == '-') number += s[i++];
  int digits = takeDigits(i);
  // -1 means that no separator was seen, and 0 that one was seen without digits after it. The
  // difference decides the type at the end: "5" becomes a LONG, "5." a FLOAT with 0 decimals.
  int decimals = -1;
  if (i < s.size() && s[i] == SetDecimalSep()) {
    ++i;
    // The text may use another separator by setting, but strtod gets a point.
    number += '.';
    decimals = takeDigits(i);
  }
  // A lone sign or separator has no digits and counts as 0, while ".5" passes because it has one
  // decimal.
  if (digits == 0 && decimals <= 0) return Usual(0);
  bool exponent = false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    // The exponent is looked at through a copy of the position and taken only when a digit follows
    // the E and its optional sign. "12E" therefore reads as the LONG 12, and "12E3" as a FLOAT of
    // 12000.
    std::size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    if (isDigit(k)) {
      exponent = true;
      number += 'e';
      number.append(s, i + 1, k - i - 1);
      takeDigits(k);
    }
  }
  double v = std::strtod(number.c_str(), nullptr);
  // The range is tested before the cast, because casting a double outside the int32_t range is
  // undefined. "2147483648" is one too large and becomes a FLOAT with 0 decimals.
  if (decimals < 0 && !exponent && v >= -2147483648.0 && v <= 2147483647.0) {
    return Usual(static_cast<int32_t>(v));
  }
  return Usual::Float(v, -1, decimals < 0 ? 0 : decimals);
}

std::string AsString(const Usual& value) {
  switch (value.Type()) {
    case UsualType::String: return std::string(value.AsText());
    case UsualType::Long:
    // The padding of Str is kept: with SetDigit() at 10, a LONG 5 becomes nine blanks and "5".
    // NTrim gives the form without them.
    case UsualType::Float: return Str(value);
    case UsualType::Date: return DToC(value);
    case UsualType::Logic: return value.AsLogic() ? ".T." : ".F.";
    case UsualType::Nil: return "NIL";
    case UsualType::Symbol: return value.AsSymbol().Name();
    case UsualType::Array: {
      Ref<Array> a = value.AsArray();
      // The null reference is tested before Size() is read, so a null array and an empty one,
      // "{[0]}", stay distinct.
      return a ? "{[" + std::to_string(a->Size()) + "]}" : "NULL_ARRAY";
    }
    case UsualType::Object: {
      Ref<Object> o = value.AsObject();
      return o ? "{" + ClassName(*o).Name() + "}" : "NULL_OBJECT";
    }
    case UsualType::CodeBlock: return "{||}";
    case UsualType::Ptr: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "0x%" PRIXPTR, reinterpret_cast<uintptr_t>(value.AsPtr()));
      return buf;
    }
  }
  return {};
}

namespace {

Usual AsStringFn(Args a) { return AsString(Arg(a, 0)); }
// STR is registered for one to three arguments, and Str reads NIL in the last two as not given.
Usual StrFn(Args a) { return Str(Arg(a, 0), Arg(a, 1), Arg(a, 2)); }
Usual NTrimFn(Args a) { return NTrim(Arg(a, 0)); }
Usual ValFn(Args a) { return Val(Arg(a, 0)); }

}  // namespace

// These follow the number and date settings, so none is pure.
void RegisterConvertFunctions() {
  RegisterFunction({String2Symbol("ASSTRING"), 1, 1, false, &AsStringFn});
  RegisterFunction({String2Symbol("STR"), 1, 3, false, &StrFn});
  RegisterFunction({String2Symbol("NTRIM"), 1, 1, false, &NTrimFn});
  RegisterFunction({String2Symbol("VAL"), 1, 1, false, &ValFn});
}

}  // namespace tabrix
