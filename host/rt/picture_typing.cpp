// picture_typing.cpp: TypeIntoPicture.
#include "host/rt/picture_typing.h"

#include <algorithm>

#include "host/rt/settings.h"

namespace tabrix {
namespace {

// Applies one typed character by splitting the text around the selection and joining the part
// before, the character and the part after. A number is changed first and then checked as a whole
// by NumberFits; another template is walked position by position, with the length built so far
// serving as the template index. A refusal comes back as an empty result.
bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether the number text fits the template: its digits by the decimal point it shows.
bool NumberFits(const Picture& picture, std::string_view text) {
  const std::string& tmpl = picture.Template();
  const bool swapped = picture.Has(PictureFunction::European);
  const char decimal = swapped ? SetThousandSep() : SetDecimalSep();
  const char thousands = swapped ? SetDecimalSep() : SetThousandSep();
  const std::size_t point = picture.DecimalPoint();
  // The template is written with the unswapped separators even when European swaps those of the
  // text, so grouping is looked up with the plain thousands separator.
  const bool grouped = tmpl.find(SetThousandSep()) != std::string::npos;

  std::string wholePositions;
  std::string fractionPositions;
  for (std::size_t i = 0; i < tmpl.size(); ++i) {
    if (Picture::IsDataChar(tmpl[i])) (i < point ? wholePositions : fractionPositions) += tmpl[i];
  }
  std::string shown(text);
  if (picture.Has(PictureFunction::Credit) && EndsWith(shown, "CR")) shown.resize(shown.size() - 2);
  if (picture.Has(PictureFunction::Debit) && EndsWith(shown, "DB")) shown.resize(shown.size() - 2);
  std::string whole;
  std::string fraction;
  bool pointSeen = false;
  for (const char ch : shown) {
    if (ch == ' ') continue;
    if (ch == decimal && point != std::string::npos && !pointSeen) {
      pointSeen = true;
      continue;
    }
    if (grouped && ch == thousands) continue;
    if (picture.Has(PictureFunction::Parens) && (ch == '(' || ch == ')')) continue;
    (pointSeen ? fraction : whole) += ch;
  }
  if (whole.size() > wholePositions.size() || fraction.size() > fractionPositions.size()) return false;
  // Right-aligns the whole digits: 12.5 under 999.99 has offset 1, so 1 meets the second position
  // and 5 the first one after the point.
  const std::size_t offset = wholePositions.size() - whole.size();
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (!Picture::Accepts(wholePositions[offset + i], whole[i])) return false;
  }
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    if (!Picture::Accepts(fractionPositions[i], fraction[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<TypedText> TypeIntoPicture(const Picture& picture, char type, std::string_view text,
                                         std::size_t start, std::size_t end, char c) {
  start = std::min(start, text.size());
  // start is limited first because std::clamp needs its low bound at or below its high one; an end
  // before start becomes an empty selection.
  end = std::clamp(end, start, text.size());
  std::string typed(text.substr(0, start));
  std::string rest(text.substr(end));
  const std::string tmpl = picture.EditTemplate(type);

  if (tmpl.empty() || type == 'N') {
    typed += tmpl.empty() ? picture.Convert('X', c) : c;
    TypedText result{typed + rest, typed.size()};
    if (!tmpl.empty() && !NumberFits(picture, result.text)) return std::nullopt;
    return result;
  }

  // typed.size() is the template position reached.
  while (typed.size() < tmpl.size() && !Picture::IsDataChar(tmpl[typed.size()])) {
    const char literal = tmpl[typed.size()];
    // A literal already in the text is consumed so that it does not appear twice. Typing 3 after
    // 12 under 99/99 gives 12/3 with the caret at 4.
    if (!rest.empty() && rest.front() == literal) rest.erase(0, 1);
    typed += literal;
    if (c == literal) return TypedText{typed + rest, typed.size()};
  }
  if (typed.size() >= tmpl.size()) return std::nullopt;
  const char position = tmpl[typed.size()];
  if (!Picture::Accepts(position, c)) return std::nullopt;
  // A full text is overwritten at the position.
  if (!rest.empty() && typed.size() + 1 + rest.size() > tmpl.size()) rest.erase(0, 1);
  typed += picture.Convert(position, c);
  TypedText result{typed + rest, typed.size()};
  if (result.text.size() > tmpl.size()) return std::nullopt;
  return result;
}

}  // namespace tabrix
