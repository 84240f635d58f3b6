// error_block.cpp: error block storage and the guarded evaluation.
#include "host/rt/error_block.h"

#include "host/rt/error_object.h"

namespace tabrix {
namespace {

Ref<CodeBlock>& Current() {
  static Ref<CodeBlock>* current = new Ref<CodeBlock>;  // never destroyed: read during teardown
  return *current;
}

// Puts the previous error block back when the scope ends, however it ends.
class HandlerScope {
 public:
  explicit HandlerScope(Ref<CodeBlock> handler) : previous_(ErrorBlock(std::move(handler))) {}
  ~HandlerScope() { Restore(); }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
  void Restore() {
    if (!restored_) ErrorBlock(previous_);
    restored_ = true;
  }

 private:
  Ref<CodeBlock> previous_;
  bool restored_ = false;
};

}  // namespace

Ref<CodeBlock> ErrorBlock() { return Current(); }

Ref<CodeBlock> ErrorBlock(Ref<CodeBlock> handler) {
  Ref<CodeBlock> previous = std::move(Current());
  Current() = std::move(handler);
  return previous;
}

Usual GuardedEval(const std::function<Usual()>& body, const Ref<CodeBlock>& handler) {
  if (!handler) throw HostError(ErrorKind::Argument, "error handler required", "GUARDEDEVAL");
  HandlerScope scope(handler);
  try {
    return body();
  } catch (const HostError& e) {
    scope.Restore();
    return Eval(handler, MakeRef<Error>(e));
  }
}

}  // namespace tabrix
