// column_set.cpp: the column set: COLUMNLIST and COLUMNOPENLIST, lookups by object, number, name
// text and symbol, and ADDCOLUMN, OPENCOLUMN, CLOSECOLUMN, REMOVECOLUMN, CLEAR with their repairs.
#include <windows.h>

#include <algorithm>

#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

// Builds a new array on each call, so a caller that adds to or reorders the result leaves the
// grid's list as it was. The elements are the same column objects, not copies, and an empty list
// gives an empty array.
Ref<Array> Tabrix::ColumnArray(const std::vector<Ref<TxDataColumn>>& list) {
  Ref<Array> result = MakeRef<Array>();
  for (const Ref<TxDataColumn>& column : list) result->Add(column);
  return result;
}

// Answers a 1-based position in the given list, with 0 for not found, so callers subtract 1 before
// indexing. The kind of value picks the search: an object by identity, a number as a position, a
// string or symbol by name. Other kinds answer 0.
int32_t Tabrix::ColumnPosition(const std::vector<Ref<TxDataColumn>>& list, const Usual& column) {
  const int32_t count = static_cast<int32_t>(list.size());
  if (column.IsObject()) {
    const Ref<Object> object = column.AsObject();
    // A null object skips the loop and answers 0.
    for (int32_t i = 1; object && i <= count; ++i) {
      if (list[i - 1].get() == object.get()) return i;
    }
    return 0;
  }
  if (column.IsNumeric()) {
    const double n = column.AsFloat();
    // The range is tested on the float before the cast, so a huge value or NaN answers 0 and is
    // never converted. Fractions are cut off: with three columns 2.9 gives 2 and 3.9 gives 3,
    // while 4.0 and 0.5 give 0.
    return n >= 1 && n < count + 1.0 ? static_cast<int32_t>(n) : 0;
  }
  Symbol name;
  if (column.IsString()) {
    name = String2Symbol(column.AsText());
  } else if (column.IsSymbol()) {
    name = column.AsSymbol();
  } else {
    return 0;
  }
  for (int32_t i = 1; i <= count; ++i) {
    // A column without a HyperLabel cannot be found by name. When two columns share a name the
    // first in the list wins.
    const Ref<HyperLabel> label = list[i - 1]->HyperLabel();
    if (label && Equals(Usual(label->NameSym()), Usual(name))) return i;
  }
  return 0;
}

// Looks in the full list, open or not, so a number here is a position in COLUMNLIST.
Ref<TxDataColumn> Tabrix::GetColumn(const Usual& column) {
  const int32_t position = ColumnPosition(columnList_, column);
  return position > 0 ? columnList_[position - 1] : nullptr;
}

// Looks in the open columns only. A number counts open positions, so 2 can name another column
// here than in GetColumn.
Ref<TxDataColumn> Tabrix::GetOpenColumn(const Usual& column) {
  const int32_t position = ColumnPosition(columnOpenList_, column);
  return position > 0 ? columnOpenList_[position - 1] : nullptr;
}

// Refuses null and a column object that is already listed. The test is by identity, so two
// different columns with the same name are both accepted. The new column is not shown until
// OpenColumn puts it in the open list.
bool Tabrix::AddColumn(Ref<TxDataColumn> column) {
  if (!column || GetColumn(Usual(column))) return false;
  columnList_.push_back(std::move(column));
  // The count is kept beside the vector and has to change with it.
  ++columnCount_;
  return true;
}

// OpenColumn and CloseColumn hand this answer to FillBuffer as its last argument.
bool Tabrix::StableRefill() const {
  return fieldChangeMode_ == "STABLE"_sym && refreshPending_;
}

// The first selectable open column from `from` up to the last one, else from `down` down to 1,
// else 0.
int32_t Tabrix::SelectableColumnFrom(int32_t from, int32_t down) {
  for (int32_t c = from; c <= columnOpenCount_; ++c) {
    if (IsCellSelectable(c, currentRow_, currentRecNo_)) return c;
  }
  // The downward start is capped, since the caller's number may lie past the last open column.
  // With five open, from 4 and down 3, the order tried is 4, 5, 3, 2, 1.
  for (int32_t c = std::min(down, columnOpenCount_); c >= 1; --c) {
    if (IsCellSelectable(c, currentRow_, currentRecNo_)) return c;
  }
  return 0;
}

// An in-cell edit is closed before the open columns change: the edit would otherwise be
// written to the column that takes its place. TRUE when no edit stays open.
bool Tabrix::CloseEditForColumnChange() { return !InEdit() || EditClose(); }

// Resolves the request against the full column list, inserts the matches at one position, then
// repairs everything that stores an open column number: current column, selection, anchors and
// visible range. Items that match no column are skipped, and the answer is FALSE only if the grid
// is not in use, an edit stays open or nothing matched.
bool Tabrix::OpenColumn(const Usual& columns, const Usual& position, const Usual& notify) {
  if (!Used()) return false;
  if (!CloseEditForColumnChange()) return false;
  // Holds a reference so that the grid lives until the return, even if a call below drops the last
  // outside one.
  Ref<Tabrix> self(this);
  const bool savedInternalMove = internalMove_;
  internalMove_ = true;
  // Puts back the earlier value, not FALSE, so a call made inside another internal move leaves
  // that one marked. The scope guard also covers the early return when nothing is found.
  ScopeExit restoreInternalMove([&] { internalMove_ = savedInternalMove; });

  // The default is to append. NIL, zero, a non-number or a position past the last open column all
  // keep it.
  int32_t p = columnOpenCount_ + 1;
  if (position.IsNumeric() && position.AsFloat() >= 1 && position.AsFloat() <= columnOpenCount_) {
    p = position.AsLong();
  }
  // Matches are collected before the open list is touched, so a request without a match leaves the
  // columns unchanged. A column named twice, or open already, is inserted again.
  std::vector<Ref<TxDataColumn>> found;
  if (columns.IsArray()) {
    if (const Ref<Array> items = columns.AsArray()) {
      for (const Usual& item : *items) {
        if (Ref<TxDataColumn> column = GetColumn(item)) found.push_back(std::move(column));
      }
    }
  } else if (!columns.IsNil()) {
    if (Ref<TxDataColumn> column = GetColumn(columns)) found.push_back(std::move(column));
  }
  if (found.empty()) return false;
  const int32_t n = static_cast<int32_t>(found.size());
  // Position p is 1-based. Inserting X and Y at 2 into A, B, C gives A, X, Y, B, C.
  columnOpenList_.insert(columnOpenList_.begin() + (p - 1), found.begin(), found.end());
  columnOpenCount_ += n;

  const int32_t current = currentColumn_;
  int32_t candidate = current;
  bool resetSelection = false;
  if (current < 1 || current > columnOpenCount_) {
    candidate = 0;
    resetSelection = true;
  } else if (currentMode_ == "FIRSTCELL"_sym) {
    if (p <= current) {
      // In this mode an insertion at or before the current column asks again for the first
      // selectable column. The selection is reset instead of shifted only if that column lies to
      // the right of the old current number.
      candidate = GetNewSelectableColumn(0, "FIRST"_sym);
      resetSelection = candidate > current;
    } else {
      candidate = 0;
    }
  } else if (current >= p) {
    // The current column keeps its identity by taking its new number: current 3 with two columns
    // inserted at 2 becomes 5.
    candidate = current + n;
  }
  // The columns from p on moved right by n: so do the selected column numbers and the anchor
  // cells that name them.
  if (!resetSelection) {
    SelectionMove(p, Usual(), p + n, Usual(), columnOpenCount_);
    for (const Ref<TxCell>& cell : {selectionAnchor_, selectionEnd_}) {
      if (cell && cell->Column() >= p) cell->Column(cell->Column() + n);
    }
  }

  const int32_t chosen = SelectableColumnFrom(candidate, current);
  // This compares numbers, not columns, so a current column that was merely pushed right counts as
  // changed too.
  const bool changed = chosen != current;
  if (changed) currentColumn_ = chosen;

  if (p <= freeze_) SplitClientArea();
  // Zero means that no column was showing right of the frozen ones. With two frozen columns the
  // first one that can scroll is 3.
  if (firstVisibleColumn_ == 0 && columnOpenCount_ > freeze_) firstVisibleColumn_ = freeze_ + 1;
  if (p > freeze_ && p < firstVisibleColumn_) {
    // Columns inserted between the frozen part and the window push the window along, so the same
    // columns stay in view: first visible 4 with two inserted at 2 becomes 6.
    firstVisibleColumn_ += n;
    lastVisibleColumn_ += n;
  }
  if (firstVisibleColumn_ > freeze_) lastVisibleColumn_ = GetLastVisibleColumn(firstVisibleColumn_);
  // Columns left of p keep their numbers, so the buffer is refilled only from p on.
  if (IsColumnVisible(p, true)) FillBuffer(p, Usual(), Usual(), Usual(), Usual(), StableRefill());
  UpdateHorizontalScrollValues(true, true);
  if (resetSelection) SelectionChange(5, currentColumn_, currentRow_, currentRecNo_);
  Redraw("FROMCOLUMN"_sym, Usual(), p);
  // An omitted notify counts as yes. FALSE, or a value that is neither NIL nor logic, suppresses
  // the call.
  if (changed && (notify.IsNil() || (notify.IsLogic() && notify.AsLogic()))) CellSelect();
  // The handle is tested first because GetFocus can return null, which would equal the handle of a
  // grid without a window.
  if (changed && editable_ && autoEditMode_ == "PERMANENT"_sym && Handle() && GetFocus() == Handle()) {
    Edit();
  }
  return true;
}

// Takes one occurrence out of the open list and returns the column, which stays in the full list
// and can be opened again. Null means it was not open or an edit refused to close. A number is a
// position among the open columns.
Ref<TxDataColumn> Tabrix::CloseColumn(const Usual& column, bool redraw) {
  const int32_t k = ColumnPosition(columnOpenList_, column);
  if (k == 0) return nullptr;
  if (!CloseEditForColumnChange()) return nullptr;
  Ref<Tabrix> self(this);
  // Keeps the column alive for the return value after the list lets go of it.
  Ref<TxDataColumn> closed = columnOpenList_[k - 1];
  SelectionMove(k, Usual(), 0, Usual(), 1);
  columnOpenList_.erase(columnOpenList_.begin() + (k - 1));
  --columnOpenCount_;
  // The anchor cells follow the columns right of k; one on the closed column stays in range.
  for (const Ref<TxCell>& cell : {selectionAnchor_, selectionEnd_}) {
    // With column 2 closed, an anchor on 3 moves to 2. With the last of four closed, an anchor on
    // 4 is pulled back to 3, and with no column left it becomes 0.
    if (cell && cell->Column() > k) cell->Column(cell->Column() - 1);
    if (cell && cell->Column() > columnOpenCount_) cell->Column(columnOpenCount_);
  }

  const bool stable = StableRefill();
  auto refillAll = [&] { FillBuffer(Usual(), Usual(), Usual(), Usual(), Usual(), stable); };
  auto fromLastOpen = [&] {
    firstVisibleColumn_ = GetFirstVisibleColumn(columnOpenCount_);
    lastVisibleColumn_ = GetLastVisibleColumn(firstVisibleColumn_);
  };
  if (k <= freeze_) {
    // Closing a frozen column draws the next one into the frozen part: with two frozen, closing A
    // in A, B, C, D freezes B and C. The split is therefore redone before the visible range is
    // measured, and the whole buffer is refilled.
    SplitClientArea();
    if (columnOpenCount_ > freeze_) {
      lastVisibleColumn_ = GetLastVisibleColumn(firstVisibleColumn_);
      // Scrolled to the end, the window can now start past the last open column.
      if (firstVisibleColumn_ > columnOpenCount_ || lastVisibleColumn_ > columnOpenCount_) {
        fromLastOpen();
      }
    } else {
      firstVisibleColumn_ = 0;
      lastVisibleColumn_ = 0;
    }
    refillAll();
  } else if (columnOpenCount_ <= freeze_) {
    // No column is left to the right of the frozen ones, which zero in both fields stands for.
    firstVisibleColumn_ = 0;
    lastVisibleColumn_ = 0;
    refillAll();
  } else if (lastVisibleColumn_ > columnOpenCount_) {
    // This case is tested before the plain shift below. With one frozen, six open and 4 to 6
    // visible, closing 2 leaves five columns, so the window is set again from column 5 backwards.
    fromLastOpen();
    refillAll();
  } else if (k < firstVisibleColumn_) {
    // The closed column lay left of the window. Both ends move down by one, the same columns stay
    // in view and no refill is needed.
    --firstVisibleColumn_;
    --lastVisibleColumn_;
  } else if (k <= lastVisibleColumn_) {
    // Columns right of k move up and may let another one into view, so the end is measured again
    // and the buffer refilled from k on.
    lastVisibleColumn_ = GetLastVisibleColumn(firstVisibleColumn_);
    FillBuffer(k, Usual(), Usual(), Usual(), Usual(), stable);
  }
  UpdateHorizontalScrollValues(true, true);
  UpdateVerticalScrollValues(true, true);
  if (redraw) Redraw();

  const int32_t current = currentColumn_;
  // A current column right of k is followed to its new number. If the current column itself was
  // closed, the same number now names its right neighbour, so the search starts there and turns
  // back from the last open column if nothing further right is selectable.
  const int32_t next = SelectableColumnFrom(current > k ? current - 1 : current, columnOpenCount_);
  if (next != current) {
    SelectionChange(SelectionFlags(false, true, false), next, currentRow_, currentRecNo_);
    SetCurrentColumn(next);
    CellSelect();
  }
  return closed;
}

// Closes the column wherever it is open, then takes it off the full list. If an edit refuses to
// close, the result is null and the column stays listed, though occurrences closed before that
// stay closed.
Ref<TxDataColumn> Tabrix::RemoveColumn(const Usual& column, bool redraw) {
  const int32_t k = ColumnPosition(columnList_, column);
  if (k == 0) return nullptr;
  Ref<TxDataColumn> removed = columnList_[k - 1];
  // A column opened twice is closed at each occurrence: no open column may be missing from the list.
  for (int32_t open = ColumnPosition(columnOpenList_, Usual(removed)); open > 0;
       open = ColumnPosition(columnOpenList_, Usual(removed))) {
    if (!CloseColumn(open, redraw)) return nullptr;  // an open edit refused to close
  }
  // The position is looked up again instead of reusing k, as closing runs selection code in
  // between. The count drops only if the column is still there.
  const auto at = std::find(columnList_.begin(), columnList_.end(), removed);
  if (at != columnList_.end()) {
    columnList_.erase(at);
    --columnCount_;
  }
  return removed;
}

// Closes all columns at once but leaves the full list alone, so they can be opened again. FALSE
// means an edit stayed open and nothing was cleared.
bool Tabrix::Clear(bool redraw) {
  if (!CloseEditForColumnChange()) return false;
  columnOpenList_.clear();
  frozenCellBuffer_.clear();
  dynamicCellBuffer_.clear();
  selectionList_.clear();
  // These numbers are stored apart from the lists and must be zeroed with them, before the scroll
  // values are worked out from them.
  columnOpenCount_ = 0;
  firstVisibleColumn_ = 0;
  lastVisibleColumn_ = 0;
  currentColumn_ = 0;
  UpdateVerticalScrollValues(true, true);
  UpdateHorizontalScrollValues(true, true);
  if (redraw) Redraw();
  return true;
}

void Tabrix::RegisterColumnSetMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  auto column = [](const Ref<TxDataColumn>& col) { return ObjectOrNull(col); };
  c.Access("COLUMNLIST", [self](Object& o) { return Usual(ColumnArray(self(o).ColumnList())); })
      .Access("COLUMNOPENLIST", [self](Object& o) { return Usual(ColumnArray(self(o).ColumnOpenList())); })
      .Access("COLUMNCOUNT", [self](Object& o) { return Usual(self(o).ColumnCount()); })
      .Access("COLUMNOPENCOUNT", [self](Object& o) { return Usual(self(o).ColumnOpenCount()); })
      .Method("GETCOLUMN", [self, column](Object& o, Args a) { return column(self(o).GetColumn(Arg(a, 0))); })
      .Method("GETOPENCOLUMN",
              [self, column](Object& o, Args a) { return column(self(o).GetOpenColumn(Arg(a, 0))); })
      // Anything that is no TXDATACOLUMN is refused.
      .Method("ADDCOLUMN",
              [self](Object& o, Args a) {
                const Usual& arg = Arg(a, 0);
                Ref<TxDataColumn> col =
                    arg.IsObject() ? DynamicRefCast<TxDataColumn>(arg.AsObject()) : nullptr;
                return Usual(col && self(o).AddColumn(col));
              })
      .Method("OPENCOLUMN",
              [self](Object& o, Args a) { return Usual(self(o).OpenColumn(Arg(a, 0), Arg(a, 1), Arg(a, 2))); })
      .Method("CLOSECOLUMN",
              [self, column](Object& o, Args a) {
                return column(self(o).CloseColumn(Arg(a, 0), LogicArg(Arg(a, 1), false, "TABRIX:CLOSECOLUMN")));
              })
      .Method("REMOVECOLUMN",
              [self, column](Object& o, Args a) {
                return column(self(o).RemoveColumn(Arg(a, 0), LogicArg(Arg(a, 1), false, "TABRIX:REMOVECOLUMN")));
              })
      .Method("CLEAR", [self](Object& o, Args a) {
        return Usual(self(o).Clear(LogicArg(Arg(a, 0), false, "TABRIX:CLEAR")));
      });
}

}  // namespace tabrix
