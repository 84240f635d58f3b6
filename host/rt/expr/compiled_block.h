// compiled_block.h: CompiledBlock, the code block that the expression compiler makes.
#pragma once

#include "host/rt/codeblock.h"
#include "host/rt/expr/evaluator.h"
#include "host/rt/expr/program.h"
#include "host/rt/ref.h"

namespace tabrix {

// Runs a compiled Program. Copies share the program (it is immutable) and the enclosing frame.
class CompiledBlock final : public CodeBlock {
 public:
  CompiledBlock(Ref<const Program> program, Ref<Frame> env)
      : CodeBlock(program->pcount), program_(std::move(program)), env_(std::move(env)) {}

  Usual Eval(Args args) const override { return Evaluator::Run(*program_, args, env_.get()); }

  const Program& Code() const noexcept { return *program_; }

 private:
  Ref<const Program> program_;
  Ref<Frame> env_;
};

}  // namespace tabrix
