// selection.cpp: SELECTIONCHANGE with its flags and anchor rules, SELECTIONFLAGS, SELECTIONMODE,
// CURRENTMODE, and the check of the selection's invariants.
#include <windows.h>

#include <string>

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

// What a change does to SELECTIONANCHOR and SELECTIONEND once the list is changed.
enum class AnchorRule { None, Forget, Restart, From, To };

Tabrix& Self(Object& o) { return static_cast<Tabrix&>(o); }

// A DWORD argument: a whole number, or a FLOAT up to 0xFFFFFFFF (a LONG holds only 31 bits).
DWORD FlagsArg(const Usual& value, const char* operation) {
  // The range is tested before the cast because converting a float outside the DWORD range is
  // undefined in C++. A negative or larger float falls through to LongArg.
  if (value.IsFloat() && value.AsFloat() >= 0 && value.AsFloat() <= 4294967295.0) {
    return static_cast<DWORD>(value.AsFloat());
  }
  return static_cast<DWORD>(LongArg(value, 0, operation));
}

Usual CellOrNil(const Ref<TxCell>& cell) { return cell ? Usual(cell) : Usual(); }

}  // namespace

// Finds the row number of a record by standing the server on it and asking GetRowNo, which works
// from the current record. The server must exist, so callers test Used() first.
int32_t Tabrix::SelectionRowNo(int32_t recNo) {
  const Ref<Object> server = Server();
  WalkScope walk(*this);
  int32_t rowNo = 0;
  // When the server already stands on the record no move is needed, and the KeepingRecords round
  // trip is spared.
  if (ServerRecNo(*server) == recNo) {
    rowNo = GetRowNo();
  } else {
    KeepingRecords(*this, [&] {
      ServerGoTo(*server, recNo);
      rowNo = GetRowNo();
    });
  }
  walk.End();
  return rowNo;
}

// Works in three steps: it normalises the target, edits the list through SelectionSet and
// SelectionRemove, then applies one AnchorRule. The rule comes last because the branches still
// read the old anchor and end.
bool Tabrix::SelectionChange(DWORD flags, int32_t column, int32_t row, int32_t recNo) {
  if (Destructed()) return true;  // the grid holds no selection any more
  Ref<Tabrix> self(this);
  flags &= SELECTIONFLAG_ALL;
  const bool rowMode = currentMode_ == "ROW"_sym;
  if (rowMode) {
    column = 0;
  } else if (column == 0) {
    // Outside #ROW a column of 0 stands for the current column. If that is 0 too, cellGiven below
    // is FALSE and the RESET, ADD and default branches select nothing.
    column = currentColumn_;
  }
  bool eofTarget = false;
  if (Used()) {
    // With a server the caller's row is discarded and counted afresh from recNo, so the record
    // number alone decides the target.
    row = SelectionRowNo(recNo);
    eofTarget = recNo == 0 || recNo == eofRecNo_;
  }
  // The phantom end-of-file row is selected only while it may become current. Every flag that
  // adds the target keeps to this (toggle and extend too).
  const bool mayAdd = !eofTarget || skipEofEnabled_;
  const bool cellGiven = column > 0 || rowMode;
  const Symbol single = "SINGLE"_sym;
  // The lambdas capture by reference, so they use the values that column, row and recNo have when
  // called, including those the all-rows branch overwrites.
  auto select = [&] { SelectionSet(single, column, row, recNo); };
  // The clear of CLEAR and RESET; TRUE when it was the end-of-file case.
  auto clear = [&] {
    if (!mayAdd) {
      SelectionRemove("ALL"_sym);
      return true;
    }
    if (rowMode) {
      // In #ROW a target row that is already selected whole survives the clear, so it need not be
      // removed and added again.
      SelectionRemove("ALLWITHOUT"_sym, 0, row, recNo);
    } else {
      SelectionRemove("ALL"_sym);
    }
    return false;
  };
  auto block = [&](int32_t toColumn, const Usual& end) {
    SelectionSet("BLOCK"_sym, Usual(selectionAnchor_), Usual(MakeRef<TxCell>(toColumn, row, recNo)),
                 end);
  };

  AnchorRule rule = AnchorRule::None;
  // CLEAR stands outside the chain below and combines with one of its branches: 0x005 (CLEAR and
  // ADD) empties the list, then adds the target. Forget lasts only when REMOVE follows, the one
  // branch that sets no rule. CLEAR alone runs on into the final else, which selects the target.
  if (flags & SELECTIONFLAG_CLEAR) {
    clear();
    rule = AnchorRule::Forget;
  }
  // The order of the tests is the precedence of the flags: the first match wins, so RESET together
  // with ADD acts as RESET.
  if (flags & SELECTIONFLAG_RESET) {
    // A TRUE from clear means that the end-of-file row may not be selected, so the list stays
    // empty.
    if (!clear() && cellGiven) select();
    rule = AnchorRule::From;
  } else if (flags & SELECTIONFLAG_REMOVE) {
    SelectionRemove(single, column, row, recNo);
  } else if (flags & SELECTIONFLAG_TOGGLE) {
    if (IsCellSelected(column, row, recNo)) {
      SelectionRemove(single, column, row, recNo);
      rule = AnchorRule::Forget;
    } else {
      if (mayAdd) select();
      rule = AnchorRule::From;
    }
  } else if (flags & SELECTIONFLAG_ADD) {
    // An already selected target is not set again, but the anchor still follows it.
    if (cellGiven && !IsCellSelected(column, row, recNo) && mayAdd) select();
    rule = AnchorRule::From;
  } else if (flags & SELECTIONFLAG_EXTEND) {
    if (!selectionAnchor_) {
      if (mayAdd) select();
      rule = AnchorRule::From;
    } else {
      block(column, CellOrNil(selectionEnd_));
      rule = AnchorRule::To;
    }
  } else if (flags & (SELECTIONFLAG_ALLROWS | SELECTIONFLAG_ALLROWSANCHOR)) {
    // The block ends at the last record.
    if (Used()) {
      const Ref<Object> server = Server();
      WalkScope walk(*this);
      KeepingRecords(*this, [&] {
        ServerGoTo(*server, lastRecNo_);
        // The record number is read back from the server, so that recNo and row describe the
        // record it really reached. Both also feed the end cell set by the To rule.
        recNo = ServerRecNo(*server);
        row = GetRowNo();
      });
      walk.End();
    }
    // ALLROWS starts from the given column, while ALLROWSANCHOR keeps the column of an existing
    // anchor. Either way the anchor moves to the first row.
    const bool fromColumn = (flags & SELECTIONFLAG_ALLROWS) || !selectionAnchor_;
    const int32_t anchorColumn = fromColumn ? column : selectionAnchor_->Column();
    selectionAnchor_ = MakeRef<TxCell>(anchorColumn, firstRowNo_, firstRecNo_);
    block(column, CellOrNil(selectionEnd_));
    rule = AnchorRule::To;
  } else if (flags & SELECTIONFLAG_ROWBLOCK) {
    selectionAnchor_ = MakeRef<TxCell>(1, row, recNo);
    block(columnOpenCount_, Usual());
    rule = AnchorRule::From;
  } else if (flags & SELECTIONFLAG_EXTENDROWBLOCK) {
    if (!selectionAnchor_) {
      selectionAnchor_ = MakeRef<TxCell>(1, row, recNo);
    } else {
      // The existing anchor cell is changed in place: its row and record stay, and only the column
      // goes to 1.
      selectionAnchor_->Column(1);
    }
    block(columnOpenCount_, CellOrNil(selectionEnd_));
    rule = AnchorRule::To;
  } else {
    // Reached with no flag at all or with CLEAR alone: the target becomes the whole selection.
    SelectionRemove("ALL"_sym);
    if (cellGiven && mayAdd) select();
    rule = AnchorRule::Restart;
  }

  switch (rule) {
    case AnchorRule::Forget:
      selectionAnchor_.reset();
      selectionEnd_.reset();
      break;
    case AnchorRule::Restart:
      selectionAnchor_ = MakeRef<TxCell>(column, row, recNo);
      selectionEnd_.reset();
      break;
    case AnchorRule::From: {
      const Ref<TxCell>& a = selectionAnchor_;
      // An anchor in the same row and record stays if it is at most one column away. With the
      // anchor in column 3, targets in columns 2 to 4 keep it, and column 5 replaces it.
      const bool keep = a && a->Row() == row && a->RecNo() == recNo && column >= a->Column() - 1 &&
                        column <= a->Column() + 1;
      if (!keep) selectionAnchor_ = MakeRef<TxCell>(column, row, recNo);
      selectionEnd_.reset();
      break;
    }
    case AnchorRule::To:
      selectionEnd_ = MakeRef<TxCell>(column, row, recNo);
      break;
    case AnchorRule::None:
      break;
  }
  return true;
}

// The key states are ignored and the answer is 0x005 in every case, so a Shift or Ctrl click
// selects just as a plain one does.
DWORD Tabrix::SelectionFlags(bool, bool, bool) { return SELECTIONFLAG_CLEAR | SELECTIONFLAG_ADD; }

Symbol Tabrix::SelectionMode() { return "SIMPLE"_sym; }

// The assigned value is not stored. The assignment only resets the selection to the current cell
// or row.
void Tabrix::SelectionMode(const Usual&) {
  SelectionChange(SELECTIONFLAG_RESET, currentColumn_, currentRow_, currentRecNo_);
}

void Tabrix::CurrentMode(Symbol mode) {
  Ref<Tabrix> self(this);
  // The mode is stored before SelectionChange runs, since that reads it to choose between whole
  // rows and cells. On a switch to #ROW, entries that list columns are dropped by the clear and
  // the current row is added whole.
  currentMode_ = mode;
  if (mode == "FIRSTCELL"_sym) currentColumn_ = GetNewSelectableColumn(0, "FIRST"_sym);
  SelectionChange(SELECTIONFLAG_CLEAR | SELECTIONFLAG_ADD, currentColumn_, currentRow_,
                  currentRecNo_);
  Redraw("CURRENT"_sym);
}

// Answers an empty string when the list is in order, else a text about the first violation. Rows,
// and columns within a row, must ascend strictly, so a duplicate such as columns 2, 2 is reported
// too. An entry without columns is a whole row and passes.
std::string Tabrix::CheckSelection() const {
  for (size_t i = 0; i < selectionList_.size(); ++i) {
    const SelectionEntry& e = selectionList_[i];
    const std::string where = "selection entry " + std::to_string(i + 1);
    if (i > 0 && e.rowNo <= selectionList_[i - 1].rowNo) {
      return where + ": row " + std::to_string(e.rowNo) + " does not follow row " +
             std::to_string(selectionList_[i - 1].rowNo);
    }
    for (size_t j = 0; j < e.columns.size(); ++j) {
      const int32_t c = e.columns[j];
      if (c < 1 || c > columnOpenCount_) {
        return where + ": column " + std::to_string(c) + " is no open column";
      }
      if (j > 0 && c <= e.columns[j - 1]) {
        return where + ": column " + std::to_string(c) + " does not follow column " +
               std::to_string(e.columns[j - 1]);
      }
    }
  }
  return std::string();
}

void Tabrix::RegisterSelectionMembers(ClassInfo& c) {
  c.Method("SELECTIONCHANGE",
           [](Object& o, Args a) {
             const char* op = "TABRIX:SELECTIONCHANGE";
             return Usual(Self(o).SelectionChange(FlagsArg(Arg(a, 0), op), LongArg(Arg(a, 1), 0, op),
                                                  LongArg(Arg(a, 2), 0, op),
                                                  LongArg(Arg(a, 3), 0, op)));
           })
      .Method("SELECTIONFLAGS",
              [](Object& o, Args a) {
                const char* op = "TABRIX:SELECTIONFLAGS";
                return Usual(static_cast<int32_t>(
                    Self(o).SelectionFlags(LogicArg(Arg(a, 0), false, op),
                                           LogicArg(Arg(a, 1), false, op),
                                           LogicArg(Arg(a, 2), false, op))));
              })
      .Access("SELECTIONMODE", [](Object& o) { return Usual(Self(o).SelectionMode()); })
      .Assign("SELECTIONMODE", [](Object& o, const Usual& v) { Self(o).SelectionMode(v); })
      .Access("CURRENTMODE", [](Object& o) { return Usual(Self(o).CurrentMode()); })
      .Assign("CURRENTMODE", [](Object& o, const Usual& v) {
        Self(o).CurrentMode(GridSymbolArg(v, "TABRIX:CURRENTMODE"));
      });
}

}  // namespace tabrix
