// error_block.h: the process-wide error block and the guard that runs code under a handler.
#pragma once

#include <functional>

#include "host/rt/codeblock.h"
#include "host/rt/ref.h"
#include "host/rt/usual.h"

namespace tabrix {

// The current error handler (null: none, the default); setting answers the previous one.
Ref<CodeBlock> ErrorBlock();
Ref<CodeBlock> ErrorBlock(Ref<CodeBlock> handler);

// Runs body with handler as the error block. When body raises a HostError, the previous error
// block is back in place and handler is evaluated with the ERROR object (see error_object.h);
// its value is the answer. The previous error block is restored on every path. A null handler
// raises HostError (argument error).
Usual GuardedEval(const std::function<Usual()>& body, const Ref<CodeBlock>& handler);

}  // namespace tabrix
