// evaluator.h: Evaluator, which runs a Program over a value stack, and the Frame of shared parameters.
#pragma once

#include <cstddef>
#include <vector>

#include "host/rt/codeblock.h"
#include "host/rt/expr/program.h"
#include "host/rt/ref.h"
#include "host/rt/usual.h"

namespace tabrix {

// The parameters of one evaluation of a block whose nested blocks see them; parent is the frame
// the block itself was made in (null for an outermost block).
struct Frame final : RefCounted {
  Frame(Ref<Frame> outer, std::size_t n) : parent(std::move(outer)), slots(n) {}
  Ref<Frame> parent;
  std::vector<Usual> slots;
};

class Evaluator {
 public:
  // Runs program with args as its parameters (missing ones NIL, extra ones ignored); env is the
  // frame of the enclosing evaluation for nested blocks, null otherwise. Raises HostError for a
  // fault, for more nested evaluations than kMaxEvaluationDepth and past an EvaluationBudget.
  static Usual Run(const Program& program, Args args, Frame* env);

  static constexpr int kMaxEvaluationDepth = 200;
};

}  // namespace tabrix
