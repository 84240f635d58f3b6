// compiler.h: compiling expression texts into code blocks (Evaluate, CompileBody).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "host/rt/codeblock.h"
#include "host/rt/expr/evaluation_budget.h"
#include "host/rt/ref.h"

namespace tabrix {

// The language, loosest binding first (binary operators of one level group to the left):
//   :=                assignment (to the right) of a parameter, a field, obj:NAME or a[i]
//   .OR.  .AND.       logic, evaluated left to right only as far as needed
//   .NOT.  !          logic negation, looser than comparisons: !a = b is !(a = b)
//   = == != <> # < <= > >= $
//   + -    * / %    ** ^    unary - +
//   postfix: f(args)  obj:NAME  obj:NAME(args)  a[i]  a[i, j]  ALIAS->NAME
// Operands: whole numbers (LONG when they fit), decimals (FLOAT keeping their decimals), "..."
// and '...' texts, .T. .F. .Y. .N., NIL, #SYMBOL, {a, b} arrays (an empty element is NIL),
// {|a, b| ...} blocks (seeing the parameters of the blocks around them), (a, b) lists. A name
// is a parameter of the block or of a block around it, else a field of the current work area
// (field_access.h); FIELD->NAME is the current work area too. Calls go to the function registry
// (function_registry.h), whose argument counts are checked here; IIF and IF run only the branch
// chosen. Names are case-insensitive. The operators' values are described in operators.h.
// A compiled block is immutable and may be evaluated any number of times, also re-entrantly;
// like every host value it belongs to one thread at a time (reference counts are not atomic).

// Limits on what compiles: the length of a text in bytes and how deeply parentheses, brackets,
// braces and calls may nest.
constexpr std::size_t kMaxExpressionLength = 65536;
constexpr int kMaxExpressionNesting = 256;

// The parameters a column's expression is compiled with.
constexpr std::array<std::string_view, 5> kColumnExpressionParameters{
    "Server", "Arg2", "Arg3", "Arg4", "Arg5"};

// Compiles a code-block literal "{|a, b| expr, expr}"; the whole text must be that one literal.
// A text that does not compile raises HostError (compile error) whose Arguments() are
// { reason, position, token }: the reason as listed in compile_error.h ("unexpected end",
// "trailing text", ...), the 1-based byte position in the text and the offending token text.
Ref<CodeBlock> Evaluate(std::string_view text);

// Compiles body, an expression list, as the body of a block with the given parameter names
// (names are case-insensitive). The body cannot close the block: a '}' that closes nothing is a
// compile error. Positions in errors count from the start of body.
Ref<CodeBlock> CompileBody(std::string_view body, std::span<const std::string_view> params);
Ref<CodeBlock> CompileBody(std::string_view body, std::initializer_list<std::string_view> params);

}  // namespace tabrix
