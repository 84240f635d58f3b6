// expr_test_util.h: helpers the expression compiler tests share: compiling a body every way,
// reading a compile error and describing values.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/rt/array.h"
#include "host/rt/codeblock.h"
#include "host/rt/compare.h"
#include "host/rt/expr/compiled_block.h"
#include "host/rt/expr/compiler.h"
#include "host/rt/host_error.h"

namespace tabrix::exprtest {

// A value as a test message shows it.
inline std::string Show(const Usual& v) {
  switch (v.Type()) {
    case UsualType::Nil: return "NIL";
    case UsualType::Long: return "LONG " + std::to_string(v.AsLong());
    case UsualType::Float:
      return "FLOAT " + std::to_string(v.AsFloat()) + " dec " + std::to_string(v.FloatDecimals());
    case UsualType::Date: return "DATE " + std::to_string(v.AsDate().julian);
    case UsualType::String: return "\"" + std::string(v.AsText()) + "\"";
    case UsualType::Logic: return v.AsLogic() ? ".T." : ".F.";
    case UsualType::Symbol: return "#" + v.AsSymbol().Name();
    default: return std::string("value of type ") + ValType(v);
  }
}

// Same type (LONG and FLOAT apart), same value, same decimals for a FLOAT.
inline bool Same(const Usual& a, const Usual& b) {
  if (a.Type() != b.Type()) return false;
  if (a.IsFloat() && a.FloatDecimals() != b.FloatDecimals()) return false;
  return ExactEquals(a, b);
}

inline std::vector<std::string_view> Views(const std::vector<std::string>& names) {
  return {names.begin(), names.end()};
}

// Evaluates body with params and args in every way a block can be had: compiled from the body,
// compiled from a literal around it, from a copy of the compiled block, and twice over. Each
// result is checked with check (the literal form is built here from trusted test texts).
inline void ForEachWay(const std::string& body, const std::vector<std::string>& params,
                       Args args, const std::function<void(const Usual&, const char*)>& check) {
  const std::vector<std::string_view> names = Views(params);
  Ref<CodeBlock> fresh = CompileBody(body, std::span<const std::string_view>(names));
  std::string literal = "{|";
  for (std::size_t i = 0; i < params.size(); ++i) literal += (i ? ", " : "") + params[i];
  literal += "| " + body + "}";
  Ref<CodeBlock> fromLiteral = Evaluate(literal);
  const auto* compiled = dynamic_cast<const CompiledBlock*>(fresh.get());
  ASSERT_NE(compiled, nullptr);
  Ref<CodeBlock> copy = MakeRef<CompiledBlock>(*compiled);

  check(fresh->Eval(args), "fresh");
  check(fromLiteral->Eval(args), "from the literal");
  check(copy->Eval(args), "copy");
  check(fresh->Eval(args), "fresh, again");
  check(copy->Eval(args), "copy, again");
  EXPECT_EQ(fresh->PCount(), static_cast<int>(params.size()));
  EXPECT_EQ(fromLiteral->PCount(), static_cast<int>(params.size()));
}

// The HostError that compiling body (no parameters) raises; fails the test when it compiles.
inline HostError CompileFailure(std::string_view body) {
  try {
    CompileBody(body, {});
  } catch (const HostError& e) {
    return e;
  }
  ADD_FAILURE() << "compiled: " << body;
  return HostError(ErrorKind::Argument, "compiled");
}

inline HostError LiteralFailure(std::string_view text) {
  try {
    Evaluate(text);
  } catch (const HostError& e) {
    return e;
  }
  ADD_FAILURE() << "compiled: " << text;
  return HostError(ErrorKind::Argument, "compiled");
}

// The reason and the 1-based position a compile error names.
inline std::string Reason(const HostError& e) {
  if (e.Arguments()->Size() < 1 || !e.Arguments()->Get(1).IsString()) return {};
  return std::string(e.Arguments()->Get(1).AsText());
}

inline int Position(const HostError& e) {
  return e.Arguments()->Size() >= 2 && e.Arguments()->Get(2).IsLong() ? e.Arguments()->Get(2).AsLong() : -1;
}

// The HostError that running body raises; fails the test when it runs through.
inline HostError RunFailure(std::string_view body, Args args = {}) {
  Ref<CodeBlock> block = CompileBody(body, {"A", "B"});
  try {
    block->Eval(args);
  } catch (const HostError& e) {
    return e;
  }
  ADD_FAILURE() << "ran: " << body;
  return HostError(ErrorKind::Argument, "ran");
}

}  // namespace tabrix::exprtest
