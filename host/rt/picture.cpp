// picture.cpp: parsing of pictures and the per-character rules of their templates.
#include "host/rt/picture.h"

#include "host/rt/settings.h"
#include "host/rt/strings.h"

namespace tabrix {
namespace {

// An unknown letter gives 0, which leaves the mask unchanged when the constructor ORs it in.
uint16_t FunctionBit(char c) {
  PictureFunction f;
  switch (UpperChar(c)) {
    case '!': f = PictureFunction::Upper; break;
    case 'B': f = PictureFunction::LeftJustify; break;
    case 'Z': f = PictureFunction::BlankZero; break;
    case 'D': f = PictureFunction::Date; break;
    case 'E': f = PictureFunction::European; break;
    case 'R': f = PictureFunction::Insert; break;
    case '(': f = PictureFunction::Parens; break;
    case 'C': f = PictureFunction::Credit; break;
    case 'X': f = PictureFunction::Debit; break;
    default: return 0;
  }
  return static_cast<uint16_t>(f);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool OneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

}  // namespace

Picture::Picture(std::string_view text) {
  if (text.empty() || text[0] != '@') {
    template_ = text;
    return;
  }
  // Only the first blank separates; later ones belong to the template. For "@R! 99 99" blank is 3,
  // the letters are "R!" and the template is "99 99". Without a blank the template stays empty.
  std::size_t blank = text.find(' ');
  std::string_view letters =
      text.substr(1, blank == std::string_view::npos ? text.npos : blank - 1);
  for (char c : letters) functions_ |= FunctionBit(c);
  if (blank != std::string_view::npos) template_ = text.substr(blank + 1);
}

// This set must agree with the cases of Accepts. Template characters are case-sensitive, so a
// lower-case 'x' is a literal.
bool Picture::IsDataChar(char t) noexcept { return OneOf(t, "9#!ANXLY"); }

bool Picture::Accepts(char t, char c) noexcept {
  switch (t) {
    case '9': return IsDigit(c);
    case '#': return IsDigit(c) || c == '+' || c == '-' || c == ' ';
    case 'A': return IsLetterChar(c);
    case 'N': return IsLetterChar(c) || IsDigit(c);
    case 'X':
    case '!': return true;
    case 'L': return OneOf(c, "TFYNtfyn");
    case 'Y': return OneOf(c, "YNyn");
    default: return false;
  }
}

// Does not test c, so Accepts has to be asked separately.
char Picture::Convert(char t, char c) const noexcept {
  if (t == '!' || t == 'L' || t == 'Y' || Has(PictureFunction::Upper)) return UpperChar(c);
  return c;
}

// Looks the separator up on each call, so the answer follows a changed setting; the first match
// counts.
std::size_t Picture::DecimalPoint() const noexcept { return template_.find(SetDecimalSep()); }

std::string Picture::EditTemplate(char type) const {
  if (!template_.empty() || type != 'D') return template_;
  std::string t = Has(PictureFunction::European) ? EuropeanDateFormat() : SetDateFormat();
  // Replaces in place, so length and separators survive: "DD/MM/YY" becomes "99/99/99".
  for (char& c : t) {
    if (c == 'D' || c == 'M' || c == 'Y') c = '9';
  }
  return t;
}

std::string EuropeanDateFormat() { return SetCentury() ? "DD/MM/YYYY" : "DD/MM/YY"; }

}  // namespace tabrix
