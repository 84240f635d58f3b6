// internal_move_scope.h: InternalMoveScope, the grid's INTERNALMOVE guard held for one phase.
#pragma once

namespace tabrix {

// Sets INTERNALMOVE for one phase; the grid's nested mouse, key and focus handlers then do
// nothing. The previous value comes back at the end, also when the phase raises.
class InternalMoveScope {
 public:
  explicit InternalMoveScope(bool& field) : field_(field), saved_(field) { field_ = true; }
  ~InternalMoveScope() { field_ = saved_; }
  InternalMoveScope(const InternalMoveScope&) = delete;
  InternalMoveScope& operator=(const InternalMoveScope&) = delete;

 private:
  bool& field_;
  bool saved_;
};

}  // namespace tabrix
