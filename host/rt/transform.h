// transform.h: Transform, a value as text through a picture.
#pragma once

#include <string>

#include "host/rt/picture.h"
#include "host/rt/usual.h"

namespace tabrix {

// The value as text through the picture (see picture.h):
// - Texts: without a template as they are (upper case with @!); with one, each data position
//   takes the next character of the value (blank when it has run out; a longer value is cut),
//   and a literal takes the place of a value character, or with @R is inserted.
// - Numbers: without a template as Str lays them out; with one, digits fill the 9 and #
//   positions from the decimal point outward, the sign stands next to the first digit, thousands
//   positions show the separator between digits and a blank elsewhere, literals are inserted; a
//   number that does not fit shows asterisks in its digit and thousands positions. @( puts
//   negative numbers in parentheses (positive ones get a trailing blank), @C and @X append " CR"
//   or " DB" (three blanks otherwise), @Z blanks a number that shows as zero, @B moves the
//   leading blanks to the end, @E swaps the two separators.
// - Dates: by the date format (@D), or day first with @E; a template is laid over that text as
//   over a text.
// - Logic: "T"/"F"; a template shows the letter at its first data position (Y/N when that is
//   a Y), blanks at the others and its literals.
// - NIL: "".
// Any other value raises HostError (type mismatch).
// picture: a text, or NIL (or {}) for none; another value raises HostError (type mismatch).
std::string Transform(const Usual& value, const Usual& picture);
// The same through a picture parsed once, for callers that format many values with it.
std::string TransformBy(const Usual& value, const Picture& picture);

}  // namespace tabrix
