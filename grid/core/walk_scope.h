// walk_scope.h: WalkScope, one BEGINSEQUENCE/ENDSEQUENCE bracket of a server walk, and
// ScopeExit, a cleanup that also runs when an error leaves the scope.
#pragma once

#include <utility>

#include "grid/tabrix.h"

namespace tabrix {

// Opens a walk level now; End() closes it. When an error unwinds the walk first, the level is
// closed on the way out, so the server's suspension stays balanced.
class WalkScope {
 public:
  explicit WalkScope(Tabrix& grid) : grid_(grid) { grid_.BeginSequence(); }
  ~WalkScope() {
    if (open_) {
      try {
        grid_.EndSequence();
      } catch (...) {  // already unwinding: the first error is the one to report
      }
    }
  }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;

  void End() {
    open_ = false;
    grid_.EndSequence();
  }

 private:
  Tabrix& grid_;
  bool open_ = true;
};

// Runs fn when the scope ends, normally or by an error.
template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F fn) : fn_(std::move(fn)) {}
  ~ScopeExit() { fn_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F fn_;
};

}  // namespace tabrix
