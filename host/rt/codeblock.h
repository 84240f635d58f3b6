// codeblock.h: CodeBlock, a callable host value, and Eval with any number of arguments.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>

#include "host/rt/ref.h"
#include "host/rt/usual.h"

namespace tabrix {

// The arguments a block, method or factory is called with: as many as the caller passed.
using Args = std::span<const Usual>;

// The NIL that Arg answers past the end.
extern const Usual kNil;

// Argument i (0-based); NIL when the caller passed fewer.
inline const Usual& Arg(Args args, std::size_t i) noexcept {
  return i < args.size() ? args[i] : kNil;
}

// A code block. Eval sees exactly the arguments given: missing parameters read as NIL through
// Arg, extra ones are ignored. The expression compiler derives its compiled blocks from this.
class CodeBlock : public RefCounted {
 public:
  explicit CodeBlock(int pcount = 0) : pcount_(pcount) {}
  virtual Usual Eval(Args args) const = 0;
  // The number of declared parameters.
  int PCount() const noexcept { return pcount_; }

 private:
  int pcount_;
};

using BlockFunction = std::function<Usual(Args)>;

// A block that runs a C++ callable.
Ref<CodeBlock> MakeBlock(BlockFunction fn, int pcount = 0);

// Evaluates block with args; a null block raises HostError (argument error).
Usual EvalArgs(const Ref<CodeBlock>& block, Args args);
// Evaluates a CODEBLOCK Usual; any other value raises HostError (type mismatch).
Usual EvalArgs(const Usual& block, Args args);

template <class B, class... A>
  requires std::is_base_of_v<CodeBlock, B>
Usual Eval(const Ref<B>& block, A&&... args) {
  const std::array<Usual, sizeof...(A)> values{Usual(std::forward<A>(args))...};
  return EvalArgs(block, Args(values));
}

template <class... A>
Usual Eval(const Usual& block, A&&... args) {
  const std::array<Usual, sizeof...(A)> values{Usual(std::forward<A>(args))...};
  return EvalArgs(block, Args(values));
}

}  // namespace tabrix
