// picture_typing.h: one character typed into a text that is edited under a picture.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/rt/picture.h"

namespace tabrix {

// The text after a keystroke and the caret position after the character.
struct TypedText {
  std::string text;
  std::size_t caret = 0;
};

// Types c into text in place of the characters from start to end (the selection; positions
// past the text count as its end), for a value of type letter type ('C', 'N', 'D' or 'L').
// Answers nothing when the picture refuses c.
// - No edit template: c goes in, converted by the picture's functions (@!).
// - A number ('N'): c goes in where it is typed when the digits left of the typed decimal point
//   still fit the template's positions left of its decimal point (right-aligned) and those right
//   of it the positions right of it (left-aligned), each accepted by its position. Blanks, the
//   thousands separators shown, parentheses of @( and a closing " CR" or " DB" are not counted.
// - Any other template is walked from the selection's start: literals of the template there are
//   taken over (the one typed itself only moves over it); c goes into the next data position
//   when that position accepts it, converted; a text as long as the template is overwritten
//   there, and the text never grows past the template.
std::optional<TypedText> TypeIntoPicture(const Picture& picture, char type, std::string_view text,
                                         std::size_t start, std::size_t end, char c);

}  // namespace tabrix
