// lexer.cpp: scanning numbers, texts, names, dotted words and operators.
#include "host/rt/expr/lexer.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "host/rt/expr/compile_error.h"

namespace tabrix {
namespace {

// Cuts the text into tokens one at a time, moving pos_ past each token it accepts. Scan skips
// white space and chooses by the first character, handing numbers and dotted words to their own
// scanners, while Peek holds back one token that the next call of Next gives out. Token texts are
// views into the caller's text, which must therefore outlive them.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameWord(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Upper(word[i]) != upper[i]) return false;
  }
  return true;
}

}  // namespace

// The reference is to the stored token: a following Next moves it out, so copy what is still
// needed before calling Next.
const Token& Lexer::Peek() {
  if (!hasPeeked_) {
    peeked_ = Scan();
    hasPeeked_ = true;
  }
  return peeked_;
}

Token Lexer::Next() {
  if (hasPeeked_) {
    hasPeeked_ = false;
    return std::move(peeked_);
  }
  return Scan();
}

Token Lexer::Scan() {
  while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  const std::size_t start = pos_;
  Token t;
  t.pos = start;
  // pos_ stays at the end, so every further call answers End again.
  if (pos_ >= text_.size()) return t;  // End

  const char c = text_[pos_];
  const char next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
  if (IsDigit(c)) return ScanNumber(start);
  if (c == '.' && IsDigit(next)) return ScanNumber(start);
  if (c == '.') return ScanDotWord(start);
  if (IsLetter(c)) {
    while (pos_ < text_.size() && (IsLetter(text_[pos_]) || IsDigit(text_[pos_]))) ++pos_;
    t.kind = TokenKind::Name;
    t.text = text_.substr(start, pos_ - start);
    return t;
  }
  if (c == '"' || c == '\'') {
    // There is no escape character: a text runs to the next quote of the same kind and may contain
    // the other kind, as in "it's".
    const std::size_t close = text_.find(c, start + 1);
    if (close == std::string_view::npos) {
      ThrowCompileError(CompileErrorCode::UnterminatedText, start, text_.substr(start));
    }
    t.kind = TokenKind::Text;
    t.text = text_.substr(start + 1, close - start - 1);
    pos_ = close + 1;
    return t;
  }

  // Operators: the two-character ones first.
  struct Spelling {
    const char* text;
    TokenKind kind;
  };
  static constexpr Spelling kOperators[] = {
      {"**", TokenKind::Power},      {"==", TokenKind::ExactEqual}, {"!=", TokenKind::NotEqual},
      {"<>", TokenKind::NotEqual},   {"<=", TokenKind::LessEqual},  {">=", TokenKind::GreaterEqual},
      {":=", TokenKind::Assign},     {"->", TokenKind::Arrow},      {"+", TokenKind::Plus},
      {"-", TokenKind::Minus},       {"*", TokenKind::Star},        {"/", TokenKind::Slash},
      {"%", TokenKind::Percent},     {"^", TokenKind::Power},       {"=", TokenKind::Equal},
      {"<", TokenKind::Less},        {">", TokenKind::Greater},     {"$", TokenKind::Dollar},
      {"#", TokenKind::Hash},        {"!", TokenKind::Not},         {":", TokenKind::Colon},
      {"(", TokenKind::LParen},      {")", TokenKind::RParen},      {"[", TokenKind::LBracket},
      {"]", TokenKind::RBracket},    {"{", TokenKind::LBrace},      {"}", TokenKind::RBrace},
      {"|", TokenKind::Pipe},        {",", TokenKind::Comma},
  };
  const std::string_view rest = text_.substr(start);
  // The first match wins, so a longer spelling must stand before its own beginning: with "<" ahead
  // of "<=", a<=b would scan as Less and Equal.
  for (const Spelling& op : kOperators) {
    if (rest.starts_with(op.text)) {
      t.kind = op.kind;
      t.text = rest.substr(0, std::string_view(op.text).size());
      pos_ += t.text.size();
      return t;
    }
  }
  ThrowCompileError(CompileErrorCode::UnknownOperator, start, text_.substr(start, 1));
}

Token Lexer::ScanNumber(std::size_t start) {
  while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
  int decimals = -1;
  // The point belongs to the number only when a digit follows, so in 1.AND.2 the dot is left for
  // the dotted word. A number such as .5 has no leading digits and starts right here.
  if (pos_ + 1 < text_.size() && text_[pos_] == '.' && IsDigit(text_[pos_ + 1])) {
    const std::size_t point = pos_++;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    // For 3.25 the point is at offset 1 and pos_ ends at 4, giving 4 - 1 - 1 = 2 decimals.
    decimals = static_cast<int>(pos_ - point - 1);
  }
  Token t;
  t.kind = TokenKind::Number;
  t.pos = start;
  t.text = text_.substr(start, pos_ - start);
  const char* first = t.text.data();
  const char* last = first + t.text.size();
  if (decimals < 0) {
    int64_t whole = 0;
    auto [end, ec] = std::from_chars(first, last, whole);
    // Only the upper limit needs a test, because a minus sign is a token of its own. 2147483648,
    // or a number too long even for int64, goes on below and becomes a FLOAT with 0 decimals.
    if (ec == std::errc() && end == last && whole <= std::numeric_limits<int32_t>::max()) {
      t.value = Usual(static_cast<int32_t>(whole));
      return t;
    }
  }
  double v = 0;
  auto [end, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
  // Fails for a number beyond the range of double, such as a 1 followed by 400 zeros.
  if (ec != std::errc() || end != last) {
    ThrowCompileError(CompileErrorCode::BadNumber, start, t.text);
  }
  t.value = Usual::Float(v, -1, decimals < 0 ? 0 : decimals);
  return t;
}

Token Lexer::ScanDotWord(std::size_t start) {
  std::size_t end = start + 1;
  while (end < text_.size() && IsLetter(text_[end])) ++end;
  // Needs at least one letter and the closing dot. Without them the error names just the dot,
  // while a complete but unknown word such as .XOR. is reported whole.
  if (end < text_.size() && text_[end] == '.' && end > start + 1) {
    const std::string_view word = text_.substr(start + 1, end - start - 1);
    Token t;
    t.pos = start;
    t.text = text_.substr(start, end + 1 - start);
    if (SameWord(word, "T") || SameWord(word, "Y")) {
      t.kind = TokenKind::Logic;
      t.value = Usual(true);
    } else if (SameWord(word, "F") || SameWord(word, "N")) {
      t.kind = TokenKind::Logic;
      t.value = Usual(false);
    } else if (SameWord(word, "AND")) {
      t.kind = TokenKind::And;
    } else if (SameWord(word, "OR")) {
      t.kind = TokenKind::Or;
    } else if (SameWord(word, "NOT")) {
      t.kind = TokenKind::Not;
    } else {
      ThrowCompileError(CompileErrorCode::UnknownOperator, start, t.text);
    }
    pos_ = end + 1;
    return t;
  }
  ThrowCompileError(CompileErrorCode::UnknownOperator, start, text_.substr(start, 1));
}

}  // namespace tabrix
