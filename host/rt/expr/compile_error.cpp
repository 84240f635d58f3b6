// compile_error.cpp: the texts of the compile errors and the HostError that carries them.
#include "host/rt/expr/compile_error.h"

#include <string>

#include "host/rt/host_error.h"

namespace tabrix {

// Turns a compile error code into English text and throws it as a HostError. ThrowCompileError
// takes the reason from CompileErrorText, adds the name if there is one, then builds the full
// description with the position and the token. The error carries the reason, column and token as
// separate arguments too, so a handler need not take the description apart.
const char* CompileErrorText(CompileErrorCode code) noexcept {
  switch (code) {
    case CompileErrorCode::UnexpectedEnd: return "unexpected end";
    case CompileErrorCode::UnexpectedToken: return "unexpected token";
    case CompileErrorCode::MissingOperator: return "missing operator";
    case CompileErrorCode::UnknownOperator: return "unknown operator";
    case CompileErrorCode::UnbalancedParen: return "unbalanced parenthesis";
    case CompileErrorCode::UnbalancedBracket: return "unbalanced bracket";
    case CompileErrorCode::UnbalancedBrace: return "unbalanced brace";
    case CompileErrorCode::TrailingText: return "trailing text";
    case CompileErrorCode::BlockExpected: return "code block expected";
    case CompileErrorCode::TooDeeplyNested: return "too deeply nested";
    case CompileErrorCode::TooLong: return "text too long";
    case CompileErrorCode::UnterminatedText: return "unterminated text";
    case CompileErrorCode::BadNumber: return "bad number";
    case CompileErrorCode::NameExpected: return "name expected";
    case CompileErrorCode::BadParameterList: return "bad parameter list";
    case CompileErrorCode::DuplicateParameter: return "duplicate parameter";
    case CompileErrorCode::NotAssignable: return "cannot assign to this";
    case CompileErrorCode::UnknownFunction: return "unknown function";
    // This text is left open at the end: the name that ThrowCompileError appends completes it.
    case CompileErrorCode::WrongArgumentCount: return "wrong number of arguments for";
  }
  // Reached only for a value that is none of the listed codes, so the answer is never null.
  return "compile error";
}

void ThrowCompileError(CompileErrorCode code, std::size_t position, std::string_view token,
                       std::string_view name) {
  constexpr std::size_t kShownToken = 40;  // a long token (a text literal) is cut in the message
  std::string reason = CompileErrorText(code);
  if (!name.empty()) {
    reason += ' ';
    reason += name;
  }
  // Positions count from 0, columns from 1: an error at the first character is shown as position
  // 1.
  const int32_t column = static_cast<int32_t>(position + 1);
  std::string description = reason + " at position " + std::to_string(column);
  // Without a token, as may be the case at the end of the text, the quoted part is left out.
  if (!token.empty()) {
    description += " ('";
    description += token.substr(0, kShownToken);
    description += token.size() > kShownToken ? "...')" : "')";
  }
  // The token goes into the arguments at full length; only the description shows it cut.
  throw HostError(ErrorKind::Compile, std::move(description), "COMPILE",
                  {Usual(reason), Usual(column), Usual(token)});
}

}  // namespace tabrix
