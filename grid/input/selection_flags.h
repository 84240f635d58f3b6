// selection_flags.h: the SELECTIONFLAG_* bits of SELECTIONCHANGE, the PENDING_* bits of
// PENDINGSELECTIONFLAGS, and PendingFlagsBracket, which lays flags in around a server move.
#pragma once

#include <windows.h>

#include "grid/tabrix.h"

namespace tabrix {

constexpr DWORD SELECTIONFLAG_CLEAR = 0x001;
constexpr DWORD SELECTIONFLAG_REMOVE = 0x002;
constexpr DWORD SELECTIONFLAG_ADD = 0x004;
constexpr DWORD SELECTIONFLAG_EXTEND = 0x008;
constexpr DWORD SELECTIONFLAG_TOGGLE = 0x010;
constexpr DWORD SELECTIONFLAG_RESET = 0x020;
constexpr DWORD SELECTIONFLAG_ALLROWS = 0x080;
constexpr DWORD SELECTIONFLAG_ALLROWSANCHOR = 0x100;
constexpr DWORD SELECTIONFLAG_ROWBLOCK = 0x200;
constexpr DWORD SELECTIONFLAG_EXTENDROWBLOCK = 0x400;
// Every bit SELECTIONCHANGE looks at (no flag has the value 0x040).
constexpr DWORD SELECTIONFLAG_ALL = 0x7BF;

constexpr DWORD PENDING_FOCUSBACKSELECTABLE = 0x10000;
constexpr DWORD PENDING_FOCUSFORWARDSELECTABLE = 0x20000;
constexpr DWORD PENDING_FOCUSBACKEDITABLE = 0x40000;
constexpr DWORD PENDING_FOCUSFORWARDEDITABLE = 0x80000;
constexpr DWORD PENDING_NOAUTOEDIT = 0x200000;

// Lays flags into the grid's PENDINGSELECTIONFLAGS for the length of one server move, whose
// notifications read them. At the end (also when the move raises) the bits it laid in get back
// the state they had before: a nested bracket with some of the same bits leaves the outer one's
// set, and a bit that the move itself changed outside these flags (a focus bit) stays changed.
//
//   { PendingFlagsBracket pending(grid, grid.SelectionFlags(shift, ctrl, true));
//     grid.Skip(1); }
class PendingFlagsBracket {
 public:
  PendingFlagsBracket(Tabrix& grid, DWORD flags)
      : grid_(&grid), flags_(flags), found_(grid.PendingSelectionFlags()) {
    grid_->PendingSelectionFlags(found_ | flags_);
  }
  ~PendingFlagsBracket() {
    grid_->PendingSelectionFlags((grid_->PendingSelectionFlags() & ~flags_) | (found_ & flags_));
  }
  PendingFlagsBracket(const PendingFlagsBracket&) = delete;
  PendingFlagsBracket& operator=(const PendingFlagsBracket&) = delete;

 private:
  Ref<Tabrix> grid_;  // the move may drop the last other reference
  DWORD flags_;
  DWORD found_;
};

}  // namespace tabrix
