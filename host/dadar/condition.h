// condition.h: evaluating the condition of a colour or font condition.
#pragma once

#include "host/rt/usual.h"
#include "host/txsystem/tx_code_block.h"

namespace tabrix {

// Evaluates condition with the arguments (server, column, row): met when it answers the logic
// TRUE. A condition that raises HostError, or answers anything else, is not met.
bool ConditionMet(const TxCodeBlock& condition, const Usual& server, const Usual& column,
                  const Usual& row);

}  // namespace tabrix
