// cell_movement.cpp: SKIPTOCELL, the current cell moved to a neighbouring selectable or editable
// cell (wrapping to the neighbour record, scrolling the column view), GETNEWEDITABLECOLUMN, and
// the settings TABKEYMODE and AUTOSKIP.
#include <algorithm>

#include "grid/core/member_args.h"
#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/input/selection_flags.h"
#include "grid/tabrix.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

namespace {

// Moves the current cell along the columns of its row and, when asked, over the row's end into the
// neighbouring record. SkipToCell looks for a target column, closes an open edit, and then either
// selects within the row or lets the server skip. The edit has to close before the current column
// changes: the close writes back to the edit's cell, and a refused close must leave the user
// there. The registration at the end offers the same calls by name.
Tabrix& Self(Object& o) { return static_cast<Tabrix&>(o); }

// An optional logic argument: NIL gives fallback, otherwise only the logic TRUE is on.
bool FlagArg(const Usual& value, bool fallback) {
  if (value.IsNil()) return fallback;
  return value.IsLogic() && value.AsLogic();
}

}  // namespace

int32_t Tabrix::GetNewEditableColumn(int32_t column, Symbol direction) {
  // The column's own EDITABLE is asked only of a selectable cell.
  return FindColumn(column, direction, [&](int32_t c) {
    if (!IsCellSelectable(c, currentRow_, currentRecNo_)) return false;
    // Column numbers start at 1 and the list at 0, so column 3 reads entry 2. A null entry counts
    // as not editable.
    const Ref<TxDataColumn> open = columnOpenList_[c - 1];
    return open && open->Editable();
  });
}

// With NIL throughout it goes to the next selectable cell, with flags 5, no wrap, scrolling on and
// the editor reopened. FALSE means the cell stayed, though the view may have scrolled or an open
// edit been closed.
bool Tabrix::SkipToCell(const Usual& directionArg, const Usual& kindArg,
                        const Usual& selectionFlagsArg, const Usual& skipRowArg,
                        const Usual& scrollArg, const Usual& editArg) {
  constexpr const char* op = "TABRIX:SKIPTOCELL";
  const Symbol direction = directionArg.IsNil()      ? "NEXT"_sym
                           : directionArg.IsSymbol() ? directionArg.AsSymbol()
                                                     : Symbol();
  if (direction != "FIRST"_sym && direction != "LAST"_sym && direction != "PREVIOUS"_sym &&
      direction != "NEXT"_sym) {
    return false;
  }
  const bool editable = kindArg.IsSymbol() && kindArg.AsSymbol() == "EDITABLE"_sym;
  const DWORD flags = static_cast<DWORD>(LongArg(selectionFlagsArg, 5, op));
  const bool skipRow = FlagArg(skipRowArg, false);
  const bool scroll = FlagArg(scrollArg, true);
  const bool reopen = FlagArg(editArg, true);

  // Closing and reopening an edit call the owner's code, which could drop the last other reference
  // to the grid.
  Ref<Tabrix> self(this);
  auto find = [&](Symbol d) {
    return editable ? GetNewEditableColumn(currentColumn_, d)
                    : GetNewSelectableColumn(currentColumn_, d);
  };
  auto recalculateEdit = [&] {
    if (InEdit()) EditRecalculate();
  };
  // With freeze_ 2 the first column that scrolls is 3: a view starting at 5 goes back to 3, one
  // already at 3 is left alone.
  auto startScroll = [&] {
    if (firstVisibleColumn_ > freeze_ + 1) {
      SetFirstColumn(freeze_ + 1);
      recalculateEdit();
    }
  };
  auto endScroll = [&] {
    if (lastVisibleColumn_ > 0 &&
        (lastVisibleColumn_ < columnOpenCount_ || !IsColumnVisible(lastVisibleColumn_, false))) {
      SetLastColumn(columnOpenCount_);
      recalculateEdit();
    }
  };
  // A target of 0 means no column was found. In FIRSTCELL mode only column 1 passes.
  auto allowed = [&](int32_t target) {
    return target > 0 && !(currentMode_ == "FIRSTCELL"_sym && target > 1);
  };
  // The grid's own EDIT: the handlers that the editor's creation and focus change reach do nothing.
  auto reopenEdit = [&] {
    if (!reopen || autoEditMode_ != "PERMANENT"_sym) return;
    // The old value is put back, not FALSE, so that a call nested in another internal move does
    // not end that one.
    const bool savedInternalMove = internalMove_;
    internalMove_ = true;
    ScopeExit restore([&] { internalMove_ = savedInternalMove; });
    Edit();
  };
  auto sameRow = [&](int32_t column) {
    SelectionChange(flags, column, currentRow_, currentRecNo_);
    CellSelect();
    reopenEdit();
  };
  // The wrap tests read the bound server's record; without one nothing wraps.
  const Ref<Object> server = Server();
  const bool serverInUse = server && ServerUsed(*server);
  // The server moves by step; its record-change notification selects, notifies and reopens.
  // A move that was refused (the record stayed, nothing was appended) puts the column back: FALSE.
  auto rowMove = [&](int32_t step, int32_t column) {
    const int32_t recNo = ServerRecNo(*server);
    const int32_t current = currentRecNo_;
    const int32_t last = lastRecNo_;
    {
      // Skip takes only the step, so the flags wait here for the notification that it sets off.
      PendingFlagsBracket pending(*this, reopen ? flags : flags | PENDING_NOAUTOEDIT);
      Skip(Usual(step));
    }
    if (ServerRecNo(*server) != recNo || currentRecNo_ != current || lastRecNo_ != last) return true;
    // The caller has set the new column already: going from column 7 to column 1 of the next
    // record, a refused skip sets 7 again.
    SetCurrentColumn(column);
    return false;
  };

  if (direction == "FIRST"_sym || direction == "LAST"_sym) {
    const int32_t target = find(direction);
    // The view scrolls even if the cell then stays, and without asking scrollArg.
    if (direction == "FIRST"_sym) {
      startScroll();
    } else {
      endScroll();
    }
    if (!allowed(target) || target == currentColumn_) return false;
    if (InEdit() && !EditClose()) return false;
    SelectionChange(flags, target, currentRow_, currentRecNo_);
    SetCurrentColumn(target);
    CellSelect();
    reopenEdit();
    return true;
  }

  int32_t step = 0;
  if (direction == "PREVIOUS"_sym) {
    int32_t target = find("PREVIOUS"_sym);
    if (target == 0 && skipRow && serverInUse && ServerRecNo(*server) != firstRecNo_) {
      step = -1;
      // The server has not moved yet, so the column is looked up while the old record is still
      // current.
      target = find("LAST"_sym);
    }
    if (!allowed(target)) {
      // With no cell to go to, the view still slides back one column, so leading columns that
      // cannot be selected come into sight.
      if (firstVisibleColumn_ > freeze_ + 1 && scroll) {
        SetFirstColumn(firstVisibleColumn_ - 1);
        recalculateEdit();
      }
      return false;
    }
    if (target <= freeze_) startScroll();
    if (InEdit() && !EditClose()) return false;
    const int32_t from = currentColumn_;
    SetCurrentColumn(target);
    if (step != 0) return rowMove(step, from);
    sameRow(target);
    return true;
  }

  int32_t target = find("NEXT"_sym);
  if (target == 0 && skipRow && serverInUse) {
    const int32_t recNo = ServerRecNo(*server);
    // Leaving the last record needs skipEofEnabled_, and leaving record 0 or the end-of-file
    // record needs autoAppend_. Otherwise target stays 0 and the move ends below.
    if ((recNo != lastRecNo_ || skipEofEnabled_) &&
        ((recNo != 0 && recNo != eofRecNo_) || autoAppend_)) {
      step = 1;
      target = find("FIRST"_sym);
    }
  }
  if (!allowed(target)) {
    if (scroll) endScroll();
    return false;
  }
  if (InEdit() && !EditClose()) return false;
  const int32_t from = currentColumn_;
  SetCurrentColumn(target);
  if (step != 0) return rowMove(step, from);
  sameRow(currentColumn_);
  return true;
}

void Tabrix::RegisterCellMovementMembers(ClassInfo& c) {
  c.Method("SKIPTOCELL",
           [](Object& o, Args a) {
             return Usual(Self(o).SkipToCell(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Arg(a, 4),
                                             Arg(a, 5)));
           })
      .Method("GETNEWEDITABLECOLUMN",
              [](Object& o, Args a) {
                constexpr const char* op = "TABRIX:GETNEWEDITABLECOLUMN";
                return Usual(Self(o).GetNewEditableColumn(LongArg(Arg(a, 0), 0, op),
                                                          GridSymbolArg(Arg(a, 1), op)));
              })
      .Access("TABKEYMODE", [](Object& o) { return Usual(Self(o).TabKeyMode()); })
      .Assign("TABKEYMODE",
              [](Object& o, const Usual& v) {
                Self(o).TabKeyMode(GridSymbolArg(v, "TABRIX:TABKEYMODE"));
              })
      .Access("AUTOSKIP", [](Object& o) { return Self(o).AutoSkip(); })
      .Assign("AUTOSKIP", [](Object& o, const Usual& v) { Self(o).AutoSkip(v); });
}

}  // namespace tabrix
