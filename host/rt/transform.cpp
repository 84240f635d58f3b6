// transform.cpp: Transform of a value through a picture and its registration for expressions.
#include "host/rt/transform.h"

#include <algorithm>
#include <utility>

#include "host/rt/arguments.h"
#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/function_registry.h"
#include "host/rt/numbers.h"
#include "host/rt/settings.h"
#include "host/rt/strings.h"

namespace tabrix {
namespace {

// Renders a value as text by laying it over the picture's template. TransformBy picks the route by
// type: texts and formatted dates are placed from left to right, logic values fill one position,
// and numbers fill their integer part from right to left and their fraction from left to right.
// Numeric templates use the current separators, which are exchanged only in the output for
// European. A number without enough room shows asterisks instead of losing digits.
bool IsDigitSlot(char t) { return t == '9' || t == '#'; }

std::string LaidOver(std::string_view text, const Picture& picture) {
  const std::string& tpl = picture.Template();
  if (tpl.empty()) {
    std::string out(text);
    if (picture.Has(PictureFunction::Upper)) {
      std::transform(out.begin(), out.end(), out.begin(), UpperChar);
    }
    return out;
  }
  bool insert = picture.Has(PictureFunction::Insert);
  std::string out;
  out.reserve(tpl.size());
  std::size_t k = 0;  // next character of the value
  for (char t : tpl) {
    if (Picture::IsDataChar(t)) {
      // A short value is filled up with blanks, and characters beyond the last data position are
      // dropped.
      out += k < text.size() ? picture.Convert(t, text[k]) : ' ';
      ++k;
    } else {
      out += t;
      // Without Insert, a literal covers a character of the value: 12345 under 99-99 gives 12-45,
      // but with Insert it gives 12-34.
      if (!insert) ++k;
    }
  }
  return out;
}

// The template Str's layout of n amounts to: integer room for the width (or for the number when
// it needs more) and the decimals.
std::string DefaultNumberTemplate(const Usual& n, char decimalSep) {
  NumberFormat f = DefaultNumberFormat(n);
  // The width includes the point and the decimals, so width 10 with 2 decimals leaves 7 integer
  // positions.
  int room = f.width - (f.decimals > 0 ? f.decimals + 1 : 0);
  DecimalText t;
  if (ToDecimalText(n.AsFloat(), f.decimals, t)) {
    // Widens the template for a longer number and its minus sign, so the default layout does not
    // overflow into asterisks.
    room = std::max(room, static_cast<int>(t.integer.size()) + (t.negative ? 1 : 0));
  }
  std::string tpl(static_cast<std::size_t>(std::max(room, 1)), '#');
  if (f.decimals > 0) {
    tpl += decimalSep;
    tpl.append(static_cast<std::size_t>(f.decimals), '#');
  }
  return tpl;
}

// Fills the integer positions of tpl[0, end) right to left; false when digits or sign are left.
bool FillInteger(std::string& out, const std::string& tpl, std::size_t end,
                 const std::string& digits, char sign, char thousandIn, char thousandOut) {
  std::size_t k = digits.size();
  for (std::size_t i = end; i-- > 0;) {
    char t = tpl[i];
    if (!IsDigitSlot(t) && t != thousandIn) continue;  // a literal stays
    if (k > 0 && IsDigitSlot(t)) {
      out[i] = digits[--k];
    } else if (k > 0) {
      // Separators appear only while digits remain to their left, so 12 under 9,999 shows no stray
      // comma.
      out[i] = thousandOut;
    } else if (sign != 0) {
      // The sign takes the first free position, even a separator's, and is cleared so it appears
      // once: -123 under 9,999 gives a blank and then -123.
      out[i] = std::exchange(sign, '\0');
    } else {
      out[i] = ' ';
    }
  }
  return k == 0 && sign == 0;
}

std::string TransformNumber(const Usual& n, const Picture& picture) {
  const char decimalIn = SetDecimalSep();
  const char thousandIn = SetThousandSep();
  char decimalOut = decimalIn;
  char thousandOut = thousandIn;
  if (picture.Has(PictureFunction::European)) std::swap(decimalOut, thousandOut);
  const bool parens = picture.Has(PictureFunction::Parens);
  const bool credit = picture.Has(PictureFunction::Credit);
  const bool debit = picture.Has(PictureFunction::Debit);

  const std::string tpl = picture.Template().empty() ? DefaultNumberTemplate(n, decimalIn)
                                                     : picture.Template();
  const std::size_t point = tpl.find(decimalIn);
  const std::size_t end = point == std::string::npos ? tpl.size() : point;
  int decimals = 0;
  // Counting the digit slots after the point fixes how many decimals are requested, which the
  // fraction loop below then consumes one by one.
  for (std::size_t i = end; i < tpl.size(); ++i) decimals += IsDigitSlot(tpl[i]);

  DecimalText t;
  bool fits = ToDecimalText(n.AsFloat(), decimals, t);
  const bool negative = fits && t.negative;
  // Zero is judged by the digits shown, so 0.001 under two decimals counts as zero for BlankZero
  // and gets no CR.
  const bool zero =
      fits && t.integer == "0" && t.fraction.find_first_not_of('0') == std::string::npos;
  // Parentheses take precedence over the debit mark; with Debit alone the closing DB replaces the
  // minus sign.
  char sign = !negative ? '\0' : parens ? '(' : debit ? '\0' : '-';

  std::string out = tpl;
  if (fits) {
    fits = FillInteger(out, tpl, end, t.integer, sign, thousandIn, thousandOut);
    if (!fits && t.integer == "0") {  // no room for the zero: ".50"
      // The failed attempt may have written into out, so it starts again from the template. 0.5
      // under .99 then fits as .50, but -0.5 still fails because its sign has no room.
      out = tpl;
      fits = FillInteger(out, tpl, end, "", sign, thousandIn, thousandOut);
    }
  }
  if (fits) {
    std::size_t j = 0;
    for (std::size_t i = end; i < tpl.size(); ++i) {
      if (IsDigitSlot(tpl[i])) out[i] = t.fraction[j++];
      else if (tpl[i] == thousandIn) out[i] = thousandOut;
    }
  } else {
    // Marks are placed by the template, not by out, so digits left from a failed fill are
    // overwritten while literals stay.
    for (std::size_t i = 0; i < tpl.size(); ++i) {
      if (IsDigitSlot(tpl[i]) || tpl[i] == thousandIn) out[i] = '*';
    }
  }
  if (point != std::string::npos) out[point] = decimalOut;

  // A blank stands in for the closing parenthesis, as three blanks do for CR or DB below, so
  // results keep the same width whatever the sign.
  if (parens) out += fits && negative ? ')' : ' ';
  if (credit || debit) {
    if (fits && negative && debit) out += " DB";
    else if (fits && !negative && !zero && credit) out += " CR";
    else out += "   ";
  }
  if (fits && zero && picture.Has(PictureFunction::BlankZero)) return std::string(out.size(), ' ');
  if (picture.Has(PictureFunction::LeftJustify)) {
    std::size_t first = out.find_first_not_of(' ');
    if (first != std::string::npos && first > 0) {
      // The leading blanks move to the end, which keeps the width.
      out = out.substr(first) + std::string(first, ' ');
    }
  }
  return out;
}

std::string TransformLogic(bool value, const Picture& picture) {
  const std::string& tpl = picture.Template();
  if (tpl.empty()) return value ? "T" : "F";
  std::string out = tpl;
  bool shown = false;
  for (char& c : out) {
    if (!Picture::IsDataChar(c)) continue;
    if (shown) {
      // Only the first data position shows the value; later ones are blanked. Under a Y position
      // false gives N, under another data character F.
      c = ' ';
    } else {
      c = c == 'Y' ? (value ? 'Y' : 'N') : (value ? 'T' : 'F');
      shown = true;
    }
  }
  return out;
}

}  // namespace

std::string TransformBy(const Usual& value, const Picture& picture) {
  switch (value.Type()) {
    case UsualType::String: return LaidOver(value.AsText(), picture);
    case UsualType::Long:
    case UsualType::Float: return TransformNumber(value, picture);
    case UsualType::Date: {
      Date d = value.AsDate();
      return LaidOver(picture.Has(PictureFunction::European) ? FormatDate(d, EuropeanDateFormat())
                                                             : FormatDate(d, SetDateFormat()),
                      picture);
    }
    case UsualType::Logic: return TransformLogic(value.AsLogic(), picture);
    case UsualType::Nil: return {};
    default: ArgumentTypeError("TRANSFORM", value, "text, number, date, logic or NIL");
  }
}

std::string Transform(const Usual& value, const Usual& picture) {
  // NIL uses a default Picture, so it follows the same route by type as a given picture.
  if (picture.IsNil()) return TransformBy(value, Picture());
  return TransformBy(value, Picture(TextArg(picture, "TRANSFORM")));
}

namespace {

Usual TransformFn(Args a) { return Transform(Arg(a, 0), Arg(a, 1)); }

}  // namespace

// Transform follows the number and date settings, so it is not pure.
void RegisterTransformFunctions() {
  RegisterFunction({String2Symbol("TRANSFORM"), 2, 2, false, &TransformFn});
}

}  // namespace tabrix
