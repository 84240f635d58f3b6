// strings.h: the host's text functions on Usual values; texts are Windows-1252 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/rt/usual.h"

namespace tabrix {

// Case of one Windows-1252 byte: ASCII and the accented letters of 1252 (a-umlaut <-> A-umlaut,
// s-caron <-> S-caron, y-diaeresis <-> Y-diaeresis, ...); sharp s and other bytes stay.
char UpperChar(char c) noexcept;
char LowerChar(char c) noexcept;
// A letter of 1252: ASCII letters, the accented letters and sharp s.
bool IsLetterChar(char c) noexcept;

// A text argument that is not a STRING raises HostError (type mismatch) in every function below,
// as does a count or position that is not a number.

std::string Upper(const Usual& text);
std::string Lower(const Usual& text);
// Trim and RTrim remove trailing blanks, LTrim leading blanks, AllTrim both.
std::string Trim(const Usual& text);
std::string RTrim(const Usual& text);
std::string LTrim(const Usual& text);
std::string AllTrim(const Usual& text);

// count characters from start (1-based). A start of 0 reads as 1; a negative start counts from
// the end (-1 is the last character) and stops at the first; a start past the end gives "".
// count omitted (NIL): to the end; count <= 0: "".
std::string SubStr(const Usual& text, const Usual& start, const Usual& count = Usual());
// The first or last n characters; n <= 0 gives "", n beyond the length the whole text.
std::string Left(const Usual& text, const Usual& n);
std::string Right(const Usual& text, const Usual& n);

// The 1-based position of the first occurrence of part in text; 0 when absent or part is empty.
int32_t At(const Usual& part, const Usual& text);
// The host's a $ b: the text a occurs in the text b (never for an empty a).
bool Contains(const Usual& a, const Usual& b);

// Len: the length of a text in bytes or the element count of an array (0 for the null array).
// SLen: texts only.
int32_t Len(const Usual& value);
int32_t SLen(const Usual& text);

// Texts of `count` copies or blanks; count <= 0 gives "". A result longer than kMaxBuiltText
// raises HostError (argument error).
std::string Replicate(const Usual& text, const Usual& count);
std::string Space(const Usual& count);
// value (a text, a number as NTrim gives it, or a date as DToC gives it) padded to n characters
// with the first character of fill (a blank when NIL or empty): PadL on the left, PadR on the
// right. A longer value is cut to its first n characters by both.
std::string PadL(const Usual& value, const Usual& n, const Usual& fill = Usual());
std::string PadR(const Usual& value, const Usual& n, const Usual& fill = Usual());

// The one-byte text of code 0..255; another code raises HostError (argument error).
std::string Chr(const Usual& code);
// The code of the first byte (0..255); 0 for "".
int32_t Asc(const Usual& text);

}  // namespace tabrix
