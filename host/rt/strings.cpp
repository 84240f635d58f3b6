// strings.cpp: text functions of the run time and their registration for expressions.
#include "host/rt/strings.h"

#include <algorithm>

#include "host/rt/array.h"
#include "host/rt/arguments.h"
#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/function_registry.h"

namespace tabrix {
namespace {

// Implements byte-wise text functions over dynamically typed arguments. The public functions check
// and unwrap their arguments, mostly work on views of the argument's bytes, and return results of
// their own. Thin wrappers at the end adapt them to argument lists, and RegisterStringFunctions
// must run to bind those wrappers to their names for expressions. Bytes go through an unsigned
// conversion before they are compared or used as codes, since plain char may be negative above
// 0x7F.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// 1252 capitals outside ASCII whose small letter is not 0x20 above them.
constexpr unsigned char kCapitals[] = {0x8A, 0x8C, 0x8E, 0x9F};
// Paired with kCapitals by index, so both tables need the same length and order. The distance
// varies: 0x8A to 0x9A is 0x10, but 0x9F to 0xFF is 0x60.
constexpr unsigned char kSmalls[] = {0x9A, 0x9C, 0x9E, 0xFF};

// Only the blank is stripped; tabs and line ends stay. The result is a view into s and must not
// outlive its text, which is why the callers copy it into a string.
std::string_view TrimRight(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string_view() : s.substr(0, n + 1);
}

std::string_view TrimLeft(std::string_view s) {
  std::size_t n = s.find_first_not_of(' ');
  return n == std::string_view::npos ? std::string_view() : s.substr(n);
}

// A count argument as a length within 0..size.
std::size_t Length(const Usual& n, std::size_t size, const char* operation) {
  int64_t k = WholeArg(n, operation);
  // Limits the count in 64 bits before narrowing it, so a huge count cannot wrap. With size 5, -3
  // gives 0 and 9 gives 5.
  return k <= 0 ? 0 : static_cast<std::size_t>(std::min<int64_t>(k, static_cast<int64_t>(size)));
}

// The text PadL and PadR pad: texts as they are, numbers by NTrim, dates by DToC.
std::string PadText(const Usual& value, const char* operation) {
  if (value.IsString()) return std::string(value.AsText());
  if (value.IsNumeric()) return NTrim(value);
  if (value.IsDate()) return DToC(value);
  ArgumentTypeError(operation, value, "text, number or date");
}

std::string Pad(const Usual& value, const Usual& n, const Usual& fill, bool left,
                const char* operation) {
  std::string text = PadText(value, operation);
  // A negative width becomes 0, which the cut below turns into an empty text.
  int64_t width = std::max<int64_t>(WholeArg(n, operation), 0);
  char c = ' ';
  if (!fill.IsNil() && !TextArg(fill, operation).empty()) c = fill.AsText()[0];
  // Both sides cut at the end, so PadL also keeps the first characters: ABCDE padded to 3 is ABC.
  // A text that already has the exact width passes through here unchanged.
  if (static_cast<int64_t>(text.size()) >= width) {
    text.resize(static_cast<std::size_t>(width));
    return text;
  }
  // The limit is checked before the padding is allocated, so an excessive width is refused without
  // building the text.
  CheckBuiltLength(width, operation);
  std::size_t missing = static_cast<std::size_t>(width) - text.size();
  // PadL of 7 to width 3 with fill 0 inserts two characters and gives 007.
  if (left) text.insert(0, missing, c);
  else text.append(missing, c);
  return text;
}

}  // namespace

char UpperChar(char c) noexcept {
  unsigned char b = Byte(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  // 0xF7 is the division sign and would turn into the multiplication sign. 0xFF is left to the
  // table, because subtracting 0x20 would give 0xDF, the sharp s.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  for (std::size_t i = 0; i < std::size(kSmalls); ++i) {
    if (b == kSmalls[i]) return static_cast<char>(kCapitals[i]);
  }
  return c;
}

char LowerChar(char c) noexcept {
  unsigned char b = Byte(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
  // Stops at 0xDE because 0xDF is the sharp s, already a small letter; 0xD7 is the multiplication
  // sign and has no case.
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
  for (std::size_t i = 0; i < std::size(kCapitals); ++i) {
    if (b == kCapitals[i]) return static_cast<char>(kSmalls[i]);
  }
  return c;
}

bool IsLetterChar(char c) noexcept {
  unsigned char b = Byte(c);
  if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) return true;
  if (b >= 0xC0) return b != 0xD7 && b != 0xF7;
  // Below 0xC0 a letter with a case pair is recognised because one of the two conversions changes
  // it. The listed codes are letters of 1252 without a pair there, so they must be named.
  return UpperChar(c) != c || LowerChar(c) != c || b == 0x83 || b == 0xAA || b == 0xB5 ||
         b == 0xBA;
}

std::string Upper(const Usual& text) {
  std::string s(TextArg(text, "UPPER"));
  std::transform(s.begin(), s.end(), s.begin(), UpperChar);
  return s;
}

std::string Lower(const Usual& text) {
  std::string s(TextArg(text, "LOWER"));
  std::transform(s.begin(), s.end(), s.begin(), LowerChar);
  return s;
}

std::string Trim(const Usual& text) { return std::string(TrimRight(TextArg(text, "TRIM"))); }
std::string RTrim(const Usual& text) { return std::string(TrimRight(TextArg(text, "RTRIM"))); }
std::string LTrim(const Usual& text) { return std::string(TrimLeft(TextArg(text, "LTRIM"))); }

std::string AllTrim(const Usual& text) {
  return std::string(TrimLeft(TrimRight(TextArg(text, "ALLTRIM"))));
}

std::string SubStr(const Usual& text, const Usual& start, const Usual& count) {
  std::string_view s = TextArg(text, "SUBSTR");
  int64_t size = static_cast<int64_t>(s.size());
  int64_t from = WholeArg(start, "SUBSTR");  // 1-based
  // With 5 characters, -1 becomes 5 and -9 would become -3, which is raised to 1.
  if (from < 0) from = std::max<int64_t>(size + from + 1, 1);
  if (from == 0) from = 1;
  // Also covers the empty text, as from is at least 1 here; it keeps substr from throwing on a
  // position past the end.
  if (from > size) return {};
  std::string_view rest = s.substr(static_cast<std::size_t>(from - 1));
  if (count.IsNil()) return std::string(rest);
  // The count is limited by what is left after the start, not by the whole length: 9 characters
  // from position 4 of ABCDE give DE.
  return std::string(rest.substr(0, Length(count, rest.size(), "SUBSTR")));
}

std::string Left(const Usual& text, const Usual& n) {
  std::string_view s = TextArg(text, "LEFT");
  return std::string(s.substr(0, Length(n, s.size(), "LEFT")));
}

std::string Right(const Usual& text, const Usual& n) {
  std::string_view s = TextArg(text, "RIGHT");
  // Length never exceeds the size, so the unsigned subtraction cannot wrap; a count of 0 starts at
  // the end and yields an empty text.
  return std::string(s.substr(s.size() - Length(n, s.size(), "RIGHT")));
}

int32_t At(const Usual& part, const Usual& text) {
  std::string_view p = TextArg(part, "AT");
  std::string_view s = TextArg(text, "AT");
  // find would report an empty part at index 0, which would read as a match at position 1.
  if (p.empty()) return 0;
  std::size_t i = s.find(p);
  return i == std::string_view::npos ? 0 : static_cast<int32_t>(i + 1);
}

bool Contains(const Usual& a, const Usual& b) {
  std::string_view p = TextArg(a, "$");
  std::string_view s = TextArg(b, "$");
  return !p.empty() && s.find(p) != std::string_view::npos;
}

int32_t Len(const Usual& value) {
  if (value.IsArray()) {
    Ref<Array> a = value.AsArray();
    // The null array has no object to ask for its size, so it is tested before the call.
    return a ? static_cast<int32_t>(a->Size()) : 0;
  }
  return static_cast<int32_t>(TextArg(value, "LEN").size());
}

int32_t SLen(const Usual& text) { return static_cast<int32_t>(TextArg(text, "SLEN").size()); }

std::string Replicate(const Usual& text, const Usual& count) {
  std::string_view s = TextArg(text, "REPLICATE");
  int64_t n = WholeArg(count, "REPLICATE");
  // The empty test also protects the division below from a zero divisor.
  if (n <= 0 || s.empty()) return {};
  // Dividing the limit avoids overflow in n times the size. If the limit were 10, a text of 3
  // bytes could be repeated 3 times, and 4 copies would be refused.
  if (n > kMaxBuiltText / static_cast<int64_t>(s.size())) {
    ArgumentRangeError("REPLICATE", count, "text longer than " + std::to_string(kMaxBuiltText));
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(n) * s.size());
  for (int64_t i = 0; i < n; ++i) out += s;
  return out;
}

std::string Space(const Usual& count) {
  int64_t n = WholeArg(count, "SPACE");
  if (n <= 0) return {};
  CheckBuiltLength(n, "SPACE");
  return std::string(static_cast<std::size_t>(n), ' ');
}

std::string PadL(const Usual& value, const Usual& n, const Usual& fill) {
  return Pad(value, n, fill, true, "PADL");
}

std::string PadR(const Usual& value, const Usual& n, const Usual& fill) {
  return Pad(value, n, fill, false, "PADR");
}

std::string Chr(const Usual& code) {
  int64_t c = WholeArg(code, "CHR");
  // The range is tested before narrowing, since 256 would otherwise wrap to code 0.
  if (c < 0 || c > 255) ArgumentRangeError("CHR", code, "code outside 0..255");
  return std::string(1, static_cast<char>(static_cast<unsigned char>(c)));
}

int32_t Asc(const Usual& text) {
  const std::string_view s = TextArg(text, "ASC");
  // Without the unsigned conversion, byte 0xE4 could come out as -28 instead of 228.
  return s.empty() ? 0 : Byte(s[0]);
}

namespace {

Usual UpperFn(Args a) { return Upper(Arg(a, 0)); }
Usual LowerFn(Args a) { return Lower(Arg(a, 0)); }
Usual TrimFn(Args a) { return Trim(Arg(a, 0)); }
Usual RTrimFn(Args a) { return RTrim(Arg(a, 0)); }
Usual LTrimFn(Args a) { return LTrim(Arg(a, 0)); }
Usual AllTrimFn(Args a) { return AllTrim(Arg(a, 0)); }
// Index 2 is read even though SUBSTR may be called with two arguments; a NIL there means the rest
// of the text.
Usual SubStrFn(Args a) { return SubStr(Arg(a, 0), Arg(a, 1), Arg(a, 2)); }
Usual LeftFn(Args a) { return Left(Arg(a, 0), Arg(a, 1)); }
Usual RightFn(Args a) { return Right(Arg(a, 0), Arg(a, 1)); }
Usual AtFn(Args a) { return At(Arg(a, 0), Arg(a, 1)); }
Usual LenFn(Args a) { return Len(Arg(a, 0)); }
Usual SLenFn(Args a) { return SLen(Arg(a, 0)); }
Usual ReplicateFn(Args a) { return Replicate(Arg(a, 0), Arg(a, 1)); }
Usual SpaceFn(Args a) { return Space(Arg(a, 0)); }
Usual PadLFn(Args a) { return PadL(Arg(a, 0), Arg(a, 1), Arg(a, 2)); }
Usual PadRFn(Args a) { return PadR(Arg(a, 0), Arg(a, 1), Arg(a, 2)); }
Usual ChrFn(Args a) { return Chr(Arg(a, 0)); }
Usual AscFn(Args a) { return Asc(Arg(a, 0)); }

}  // namespace

void RegisterStringFunctions() {
  // Each entry gives the name, the least and most arguments, whether the result depends on the
  // arguments alone, and the wrapper. A function that reads settings or mutable data must pass
  // false.
  RegisterFunction({String2Symbol("UPPER"), 1, 1, true, &UpperFn});
  RegisterFunction({String2Symbol("LOWER"), 1, 1, true, &LowerFn});
  RegisterFunction({String2Symbol("TRIM"), 1, 1, true, &TrimFn});
  RegisterFunction({String2Symbol("RTRIM"), 1, 1, true, &RTrimFn});
  RegisterFunction({String2Symbol("LTRIM"), 1, 1, true, &LTrimFn});
  RegisterFunction({String2Symbol("ALLTRIM"), 1, 1, true, &AllTrimFn});
  RegisterFunction({String2Symbol("SUBSTR"), 2, 3, true, &SubStrFn});
  RegisterFunction({String2Symbol("LEFT"), 2, 2, true, &LeftFn});
  RegisterFunction({String2Symbol("RIGHT"), 2, 2, true, &RightFn});
  RegisterFunction({String2Symbol("AT"), 2, 2, true, &AtFn});
  RegisterFunction({String2Symbol("LEN"), 1, 1, false, &LenFn});  // an array may change
  RegisterFunction({String2Symbol("SLEN"), 1, 1, true, &SLenFn});
  RegisterFunction({String2Symbol("REPLICATE"), 2, 2, true, &ReplicateFn});
  RegisterFunction({String2Symbol("SPACE"), 1, 1, true, &SpaceFn});
  // PadL and PadR format numbers and dates by the settings.
  RegisterFunction({String2Symbol("PADL"), 2, 3, false, &PadLFn});
  RegisterFunction({String2Symbol("PADR"), 2, 3, false, &PadRFn});
  RegisterFunction({String2Symbol("CHR"), 1, 1, true, &ChrFn});
  RegisterFunction({String2Symbol("ASC"), 1, 1, true, &AscFn});
}

}  // namespace tabrix
