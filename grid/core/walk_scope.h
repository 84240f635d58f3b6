// walk_scope.h: WalkScope, one BEGINSEQUENCE/ENDSEQUENCE bracket of a server walk, and
// KeepingRecords, a step of a walk that puts the records back (ScopeExit comes with it).
#pragma once

#include <exception>
#include <utility>

#include "grid/tabrix.h"
#include "host/rt/scope_exit.h"
#include "host/rt/settings.h"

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

// Runs fn, then puts the records of the grid's server back, also when fn raises an error (which
// then goes on to the caller).
template <class F>
void KeepingRecords(Tabrix& grid, F&& fn) {
  const RecordSnapshot saved = grid.RecordSave();
  try {
    fn();
  } catch (...) {
    grid.RecordRestore(saved);
    throw;
  }
  grid.RecordRestore(saved);
}

// The same under the deleted-records setting hideDeleted, put back before the records.
template <class F>
void KeepingRecords(Tabrix& grid, bool hideDeleted, F&& fn) {
  KeepingRecords(grid, [&] {
    const bool hidden = SetDeleted(hideDeleted);
    ScopeExit restore([&] { SetDeleted(hidden); });
    fn();
  });
}

}  // namespace tabrix
