// compile_error.h: the reasons a text fails to compile, and the HostError that reports them.
#pragma once

#include <cstddef>
#include <string_view>

namespace tabrix {

enum class CompileErrorCode {
  UnexpectedEnd,        // "unexpected end": the text stops inside an expression
  UnexpectedToken,      // "unexpected token": a token that cannot stand where it stands
  MissingOperator,      // "missing operator": two operands in a row
  UnknownOperator,      // "unknown operator": a character that is no part of the language
  UnbalancedParen,      // "unbalanced parenthesis"
  UnbalancedBracket,    // "unbalanced bracket"
  UnbalancedBrace,      // "unbalanced brace"
  TrailingText,         // "trailing text": text after the code block
  BlockExpected,        // "code block expected"
  TooDeeplyNested,      // "too deeply nested"
  TooLong,              // "text too long"
  UnterminatedText,     // "unterminated text": a quoted text without its closing quote
  BadNumber,            // "bad number": a number out of range
  NameExpected,         // "name expected": after ':', '->' or '#'
  BadParameterList,     // "bad parameter list"
  DuplicateParameter,   // "duplicate parameter"
  NotAssignable,        // "cannot assign to this"
  UnknownFunction,      // "unknown function": followed by the name
  WrongArgumentCount,   // "wrong number of arguments for": followed by the name
};

// The reason's text, as listed above.
const char* CompileErrorText(CompileErrorCode code) noexcept;

// Raises HostError (compile error) for the token at byte offset position (0-based) of the text:
// Arguments() are { reason, 1-based position, token }; the reason is the code's text, followed
// by " " + name when name is given.
[[noreturn]] void ThrowCompileError(CompileErrorCode code, std::size_t position,
                                    std::string_view token, std::string_view name = {});

}  // namespace tabrix
