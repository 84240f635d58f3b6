// condition.cpp: condition evaluation under a guard.
#include "host/dadar/condition.h"

#include <array>

#include "host/rt/host_error.h"

namespace tabrix {

// Runs a condition block on three copied arguments and reduces the outcome to a bool, letting any
// exception other than HostError through to the caller.
bool ConditionMet(const TxCodeBlock& condition, const Usual& server, const Usual& column,
                  const Usual& row) {
  const std::array<Usual, 3> args{server, column, row};
  try {
    const Usual answer = condition.EvalArgs(Args(args));
    return answer.IsLogic() && answer.AsLogic();
  } catch (const HostError&) {
    return false;
  }
}

}  // namespace tabrix
