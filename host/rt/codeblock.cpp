// codeblock.cpp: blocks over C++ callables and the evaluation entry points.
#include "host/rt/codeblock.h"

#include "host/rt/host_error.h"

namespace tabrix {

const Usual kNil;

namespace {

class FunctionBlock final : public CodeBlock {
 public:
  FunctionBlock(BlockFunction fn, int pcount) : CodeBlock(pcount), fn_(std::move(fn)) {}
  Usual Eval(Args args) const override { return fn_(args); }

 private:
  BlockFunction fn_;
};

}  // namespace

Ref<CodeBlock> MakeBlock(BlockFunction fn, int pcount) {
  if (!fn) throw HostError(ErrorKind::Argument, "code block needs a function", "MAKEBLOCK");
  return MakeRef<FunctionBlock>(std::move(fn), pcount);
}

Usual EvalArgs(const Ref<CodeBlock>& block, Args args) {
  if (!block) throw HostError(ErrorKind::Argument, "code block required", "EVAL");
  Ref<CodeBlock> keep = block;  // the block may drop the caller's last reference to itself
  return keep->Eval(args);
}

Usual EvalArgs(const Usual& block, Args args) {
  if (!block.IsCodeBlock()) {
    throw HostError(ErrorKind::TypeMismatch, "code block required", "EVAL", {block});
  }
  return EvalArgs(block.AsCodeBlock(), args);
}

}  // namespace tabrix
