// tx_code_block.h: TxCodeBlock (class TXCODEBLOCK), a code block given as a block or as an
// expression text.
#pragma once

#include <string>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// A text is compiled once, when the object is made, as the body of a block with the parameters
// Server, Arg2, Arg3, Arg4, Arg5 (the parameters of column expressions): a text that does not
// compile raises HostError (compile error) there. Eval passes its arguments on to the block.
class TxCodeBlock : public Object {
 public:
  // A null block raises HostError (argument error).
  explicit TxCodeBlock(Ref<CodeBlock> block);
  explicit TxCodeBlock(std::string text);
  // TXCODEBLOCK{block or text}.
  explicit TxCodeBlock(Args args);
  // A TXCODEBLOCK as it is, or a new one made from a code block or a text; anything else raises
  // HostError (type mismatch) naming operation.
  static Ref<TxCodeBlock> From(const Usual& value, const char* operation);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual Usual EvalArgs(Args args) const;
  // The source text; "" for a block given as a block.
  const std::string& Text() const noexcept { return text_; }
  const Ref<CodeBlock>& Block() const noexcept { return block_; }

 private:
  void Init(const Usual& value, const char* operation);

  std::string text_;
  Ref<CodeBlock> block_;
};

}  // namespace tabrix
