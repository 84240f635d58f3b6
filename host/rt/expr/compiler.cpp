// compiler.cpp: the compiler's entry points, from a text to a CompiledBlock.
#include "host/rt/expr/compiler.h"

#include "host/rt/expr/compiled_block.h"
#include "host/rt/expr/parser.h"

namespace tabrix {

Ref<CodeBlock> Evaluate(std::string_view text) {
  return MakeRef<CompiledBlock>(Parser::ParseBlock(text), Ref<Frame>());
}

Ref<CodeBlock> CompileBody(std::string_view body, std::span<const std::string_view> params) {
  return MakeRef<CompiledBlock>(Parser::ParseBody(body, params), Ref<Frame>());
}

Ref<CodeBlock> CompileBody(std::string_view body, std::initializer_list<std::string_view> params) {
  return CompileBody(body, std::span<const std::string_view>(params.begin(), params.size()));
}

}  // namespace tabrix
