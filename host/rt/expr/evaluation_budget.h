// evaluation_budget.h: EvaluationBudget, a bound on the instructions compiled blocks may run.
#pragma once

#include <cstdint>

namespace tabrix {

// While it lives, blocks evaluated on this thread may run at most steps instructions in all
// (nested evaluations included); past that they raise HostError (argument error). For callers
// that evaluate texts from outside; budgets nest, the innermost applies.
class EvaluationBudget {
 public:
  explicit EvaluationBudget(std::uint64_t steps) noexcept;
  ~EvaluationBudget();
  EvaluationBudget(const EvaluationBudget&) = delete;
  EvaluationBudget& operator=(const EvaluationBudget&) = delete;

  std::uint64_t Remaining() const noexcept { return remaining_; }

 private:
  friend class Evaluator;
  std::uint64_t remaining_;
  EvaluationBudget* previous_;
};

}  // namespace tabrix
