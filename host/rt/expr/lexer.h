// lexer.h: Lexer, which cuts an expression text into tokens on demand, with one token of lookahead.
#pragma once

#include <cstddef>
#include <string_view>

#include "host/rt/usual.h"

namespace tabrix {

enum class TokenKind {
  End,
  Number,      // value holds a LONG, or a FLOAT that keeps its decimals
  Text,        // text: the characters between the quotes
  Logic,       // .T. .F. .Y. .N.; value holds the logic
  Name,        // text: the name as written
  Plus, Minus, Star, Slash, Percent, Power,            // + - * / % ** ^
  Equal, ExactEqual, NotEqual, Less, LessEqual,        // = == != <> < <=
  Greater, GreaterEqual, Dollar,                       // > >= $
  Hash,                                                // # (not equal, or a symbol's start)
  Not, And, Or,                                        // ! .NOT.  .AND.  .OR.
  Assign, Colon, Arrow,                                // := : ->
  LParen, RParen, LBracket, RBracket, LBrace, RBrace, Pipe, Comma,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::size_t pos = 0;    // byte offset in the text
  std::string_view text;  // the token as written (the inside of a quoted text)
  Usual value;            // Number and Logic tokens
};

// Raises HostError (compile error) for a character outside the language, an unterminated text
// and a number out of range.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  const Token& Peek();
  Token Next();
  std::size_t Length() const noexcept { return text_.size(); }

 private:
  Token Scan();
  Token ScanNumber(std::size_t start);
  Token ScanDotWord(std::size_t start);

  std::string_view text_;
  std::size_t pos_ = 0;
  Token peeked_;
  bool hasPeeked_ = false;
};

}  // namespace tabrix
