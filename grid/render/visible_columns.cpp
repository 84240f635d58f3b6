// visible_columns.cpp: the frozen columns and the window of visible scrolling columns: FREEZE,
// UPDATEVISIBLECOLUMNS, SETFIRSTCOLUMN, SETLASTCOLUMN, GETFIRSTVISIBLECOLUMN, its counterpart
// GETLASTVISIBLECOLUMN and the column loops.
#include <windows.h>

#include <algorithm>

#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/gui/range.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"

namespace tabrix {

using namespace literals;

// Walks right from the left edge of the scrolling area and stops at the first column whose right
// edge reaches or passes the area's right edge, or at the last open column. With the area from 100
// to 400 and columns 120 wide, starting at 1, the right edges are 220, 340 and 460, so the answer
// is 3, a partly visible column. It answers 0 when no open column is left to scroll.
int32_t Tabrix::GetLastVisibleColumn(int32_t first) {
  if (columnOpenCount_ <= freeze_) return 0;
  int32_t n = first == 0 ? freeze_ + 1 : first;
  int32_t x = dynamicDataArea_.left;
  while (n < columnOpenCount_ && x + ColumnWidth(n) < dynamicDataArea_.right) {
    x += ColumnWidth(n);
    ++n;
  }
  return n;
}

// Lays column last flush against the right edge and adds columns to its left while they fit whole.
// With the area from 100 to 400, widths of 120 and last 5, column 5 starts at 280 and column 4 at
// 160; column 3 would start at 40, so the answer is 4. A column wider than the area answers
// itself.
int32_t Tabrix::GetFirstVisibleColumn(int32_t last) {
  if (columnOpenCount_ <= freeze_) return 0;
  int32_t x = dynamicDataArea_.right - ColumnWidth(last);
  for (int32_t k = last - 1; k >= freeze_ + 1; --k) {
    if (x - ColumnWidth(k) < dynamicDataArea_.left) return k + 1;
    x -= ColumnWidth(k);
  }
  return freeze_ + 1;
}

int32_t Tabrix::GetColumnLoops(std::vector<std::pair<int32_t, int32_t>>& loops) {
  loops.clear();
  // FREEZE may exceed the number of open columns, so the range ends at the frozen columns that
  // exist.
  if (freeze_ != 0 && columnOpenCount_ > 0) loops.emplace_back(1, FrozenColumnCount());
  if ((freeze_ == 0 || columnOpenCount_ > 0) && firstVisibleColumn_ > 0) {
    loops.emplace_back(firstVisibleColumn_, lastVisibleColumn_);
  }
  return static_cast<int32_t>(loops.size());
}

int32_t Tabrix::VisibleColumnCount() const {
  // A first column of 0 marks an empty window; without the test, 0..0 would count as one column.
  return firstVisibleColumn_ == 0 ? 0 : lastVisibleColumn_ - firstVisibleColumn_ + 1;
}

bool Tabrix::SetFirstColumn(int32_t column) {
  if (column < 1 || column > columnOpenCount_) return false;
  ScrollColumnsTo(column, GetLastVisibleColumn(column));
  return true;
}

bool Tabrix::SetLastColumn(int32_t column) {
  if (column < 1 || column > columnOpenCount_) return false;
  // Two passes are needed: the first finds the window that shows column whole at the right, the
  // second extends it to a following column that is only partly in view, so the stored last column
  // can be greater than the one asked for.
  const int32_t first = GetFirstVisibleColumn(column);
  ScrollColumnsTo(first, GetLastVisibleColumn(first));
  return true;
}

void Tabrix::ScrollColumnsTo(int32_t first, int32_t last) {
  if (first != firstVisibleColumn_ || last != lastVisibleColumn_) {
    if (UpdateVisibleColumns(Range(firstVisibleColumn_, lastVisibleColumn_), Range(first, last))) {
      Redraw("DYNAMICAREA"_sym);
    }
  }
  // The thumb is set even when the window did not change; the bar's range is left alone because
  // scrolling does not alter it.
  UpdateHorizontalScrollValues(false, true);
}

bool Tabrix::UpdateVisibleColumns(const Range& oldRange, const Range& newRange) {
  const int32_t oldFirst = oldRange.Min();
  const int32_t oldLast = oldRange.Max();
  const int32_t newFirst = newRange.Min();
  const int32_t newLast = newRange.Max();
  const int32_t oldCount = oldLast - oldFirst + 1;
  const int32_t newCount = newLast - newFirst + 1;
  // The new window is stored before any fetch, because FillBuffer clips its column range to the
  // visible window.
  firstVisibleColumn_ = newFirst;
  lastVisibleColumn_ = newLast;
  // The last argument makes the fetch use the record numbers the buffered rows already hold, so
  // new cells line up with the kept ones.
  auto fetch = [&](int32_t from, int32_t to) { FillBuffer(from, to, Usual(), Usual(), Usual(), true); };
  auto& buffer = dynamicCellBuffer_;
  if (newFirst < oldFirst) {
    // The windows overlap or touch, which also guarantees that d is at most newCount and keeps the
    // indexes below in range. A new window that reaches the old last column or beyond is read
    // whole instead.
    if (newLast + 1 >= oldFirst && newLast + 1 <= oldLast) {
      const int32_t d = oldFirst - newFirst;
      ResizeBuffer(newCount);
      // Runs from the end so that no column is overwritten before it has moved. From 5..9 to 3..7,
      // d is 2: columns 5 to 7 go to places 3 to 5, places 1 and 2 are cleared, and only columns 3
      // and 4 are read.
      for (int32_t i = newCount - d; i >= 1; --i) buffer[i + d - 1] = std::move(buffer[i - 1]);
      for (int32_t i = 1; i <= d; ++i) buffer[i - 1].clear();
      fetch(newFirst, newFirst + d - 1);
    } else {
      ResizeBuffer(newCount);
      fetch(newFirst, newLast);
    }
  } else if (newFirst <= oldLast) {
    const int32_t d = newFirst - oldFirst;
    // The shift below indexes oldCount columns, so a shorter buffer is lengthened first.
    if (static_cast<int32_t>(buffer.size()) < oldCount) buffer.resize(static_cast<std::size_t>(oldCount));
    // With the same first column nothing moves (a vector moved onto itself would be emptied).
    if (d > 0) {
      for (int32_t i = d + 1; i <= oldCount; ++i) buffer[i - d - 1] = std::move(buffer[i - 1]);
      for (int32_t i = std::max(1, oldCount - d + 1); i <= oldCount; ++i) buffer[i - 1].clear();
    }
    // Resized only after the shift, since shrinking earlier could cut off columns that are still
    // to be kept.
    ResizeBuffer(newCount);
    // From 3..7 to 5..10, oldCount is 5 and d is 2, so 3 columns are kept and the fetch covers
    // 8..10. When the kept columns already fill the new window, nothing is read.
    const int32_t kept = oldCount - d;
    if (kept < newCount) fetch(newFirst + kept, newLast);
  } else {
    ResizeBuffer(newCount);
    fetch(newFirst, newLast);
  }
  return true;
}

// A negative count is refused (HostError): the frozen range would end before the first column.
void Tabrix::Freeze(int32_t count) {
  if (count < 0) {
    throw HostError(ErrorKind::Argument, "FREEZE needs a count of 0 or more", "TABRIX:FREEZE", {count});
  }
  // Holds a reference so that the grid outlives the calls made below.
  Ref<Tabrix> self(this);
  const bool savedInternalMove = internalMove_;
  internalMove_ = true;
  ScopeExit restoreInternalMove([&] { internalMove_ = savedInternalMove; });
  if (count == freeze_) return;
  // Scrolls back to the first scrolling column, so that the front of the scrolling buffer is
  // column freeze_ + 1; the moves between the buffers below count on that.
  if (count > 0 && firstVisibleColumn_ > freeze_ + 1) SetFirstColumn(freeze_ + 1);
  const int32_t oldFreeze = freeze_;
  freeze_ = count;
  if (columnOpenCount_ == 0) return;
  // While a deferred field change waits for its refresh, rows are re-read by their buffered record
  // numbers rather than by walking the server.
  const bool stable = fieldChangeMode_ == "STABLE"_sym && refreshPending_;
  auto refillAll = [&] { FillBuffer(Usual(), Usual(), Usual(), Usual(), Usual(), stable); };
  // Needs freeze_ to hold the new count already, as GetLastVisibleColumn reads it. When every open
  // column is frozen, both ends become 0.
  auto newWindow = [&] {
    firstVisibleColumn_ = count >= columnOpenCount_ ? 0 : count + 1;
    lastVisibleColumn_ = GetLastVisibleColumn(firstVisibleColumn_);
  };
  // A frozen column that got no buffered cells to move (more frozen than were in view) is
  // fetched too: an empty column array must be read again.
  auto refillOnMismatch = [&] {
    const bool unread = std::any_of(frozenCellBuffer_.begin(), frozenCellBuffer_.end(),
                                    [&](const std::vector<CellEntry>& c) { return c.size() != rowBuffer_.size(); });
    if (unread || static_cast<int32_t>(dynamicCellBuffer_.size()) != VisibleColumnCount()) refillAll();
  };
  bool repairCurrent = false;
  if (count == 0) {
    dynamicCellBuffer_ = frozenCellBuffer_;
    frozenCellBuffer_.clear();
    firstVisibleColumn_ = 1;
    lastVisibleColumn_ = GetLastVisibleColumn(1);
    refillAll();
    repairCurrent = true;
  } else if (count > oldFreeze && firstVisibleColumn_ > count) {
    newWindow();
    FillBuffer(oldFreeze + 1, Usual(), Usual(), Usual(), Usual(), stable);
    repairCurrent = true;
  } else if (count > oldFreeze) {
    frozenCellBuffer_.resize(static_cast<std::size_t>(count));
    int32_t m = static_cast<int32_t>(dynamicCellBuffer_.size());
    for (int32_t k = oldFreeze + 1; k <= count; ++k) {
      // m counts the buffered columns still to hand over; once they run out, the remaining frozen
      // columns stay empty, which refillOnMismatch detects.
      if (m == 0) {
        frozenCellBuffer_[k - 1].clear();
        continue;
      }
      frozenCellBuffer_[k - 1] = std::move(dynamicCellBuffer_.front());
      dynamicCellBuffer_.erase(dynamicCellBuffer_.begin());
      dynamicCellBuffer_.emplace_back();
      --m;
    }
    dynamicCellBuffer_.resize(static_cast<std::size_t>(std::max(0, m - (count - oldFreeze))));
    // More frozen columns than open ones: the frozen buffer holds the open ones only.
    frozenCellBuffer_.resize(static_cast<std::size_t>(FrozenColumnCount()));
    newWindow();
    refillOnMismatch();
  } else {
    const int32_t p = std::min(oldFreeze, columnOpenCount_);
    // Goes from the highest column down, because each one is inserted at the front: from 3 frozen
    // to 1, column 3 goes in first and then 2, giving 2, 3, 4 and so on. The frozen buffer is cut
    // only afterwards, since it is the source.
    for (int32_t k = p; k >= count + 1; --k) {
      const std::vector<CellEntry>* column = At(frozenCellBuffer_, k);
      dynamicCellBuffer_.insert(dynamicCellBuffer_.begin(), column ? *column : std::vector<CellEntry>());
    }
    frozenCellBuffer_.resize(static_cast<std::size_t>(count));
    newWindow();
    refillOnMismatch();
  }
  Recalculate();
  // The window above was measured in the old scrolling area: the current column is checked
  // against the one the new layout gives.
  if (repairCurrent) RepairCurrentColumnAfterFreeze();
  Redraw();
}

// Keeps the current column while it lies in the scrolling window; otherwise takes a selectable
// one, searching from the first visible column. The selection is changed before currentColumn_ is
// stored, and nothing happens when the search answers the same column.
void Tabrix::RepairCurrentColumnAfterFreeze() {
  int32_t column = currentColumn_;
  if (column < firstVisibleColumn_ || column > lastVisibleColumn_) {
    column = GetNewSelectableColumn(firstVisibleColumn_, "AUTO"_sym);
  }
  if (column != currentColumn_) {
    SelectionChange(SelectionFlags(false, true, false), column, currentRow_, currentRecNo_);
    currentColumn_ = column;
  }
}

void Tabrix::RegisterVisibleColumnMembers(ClassInfo& c) {
  // The members are called through a Tabrix reference and are virtual, so an override in a
  // subclass is the one that runs.
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  auto whole = [](const Usual& v, const char* operation) { return LongArg(v, 0, operation); };
  auto range = [](const Usual& v) {
    Ref<Range> r = ObjectArg<Range>(v, "TABRIX:UPDATEVISIBLECOLUMNS");
    // A null range object is replaced by a default Range, so the reference taken by
    // UpdateVisibleColumns has something to bind to.
    return r ? *r : Range();
  };
  c.Access("FREEZE", [self](Object& o) { return Usual(self(o).Freeze()); })
      .Assign("FREEZE",
              [self, whole](Object& o, const Usual& v) { self(o).Freeze(whole(v, "TABRIX:FREEZE")); })
      .Method("UPDATEVISIBLECOLUMNS",
              [self, range](Object& o, Args a) {
                return Usual(self(o).UpdateVisibleColumns(range(Arg(a, 0)), range(Arg(a, 1))));
              })
      .Method("SETFIRSTCOLUMN",
              [self, whole](Object& o, Args a) {
                return Usual(self(o).SetFirstColumn(whole(Arg(a, 0), "TABRIX:SETFIRSTCOLUMN")));
              })
      .Method("SETLASTCOLUMN",
              [self, whole](Object& o, Args a) {
                return Usual(self(o).SetLastColumn(whole(Arg(a, 0), "TABRIX:SETLASTCOLUMN")));
              })
      .Method("GETFIRSTVISIBLECOLUMN",
              [self, whole](Object& o, Args a) {
                return Usual(self(o).GetFirstVisibleColumn(whole(Arg(a, 0), "TABRIX:GETFIRSTVISIBLECOLUMN")));
              })
      .Method("GETLASTVISIBLECOLUMN",
              [self, whole](Object& o, Args a) {
                return Usual(self(o).GetLastVisibleColumn(whole(Arg(a, 0), "TABRIX:GETLASTVISIBLECOLUMN")));
              })
      // An array given is filled with the pairs {first, last} in place of what it held.
      .Method("GETCOLUMNLOOPS",
              [self](Object& o, Args a) {
                std::vector<std::pair<int32_t, int32_t>> loops;
                const int32_t count = self(o).GetColumnLoops(loops);
                // The caller's own array is emptied and refilled in place, so the caller sees the
                // pairs; without an array only the count is answered.
                if (const Usual given = Arg(a, 0); given.IsArray() && given.AsArray()) {
                  const Ref<Array> target = given.AsArray();
                  target->Resize(0);
                  for (const auto& [first, last] : loops) {
                    target->Add(Usual(MakeRef<Array>(std::initializer_list<Usual>{Usual(first), Usual(last)})));
                  }
                }
                return Usual(count);
              })
      .Access("FIRSTVISIBLECOLUMN", [self](Object& o) { return Usual(self(o).FirstVisibleColumn()); })
      .Access("LASTVISIBLECOLUMN", [self](Object& o) { return Usual(self(o).LastVisibleColumn()); })
      .Access("VISIBLECOLUMNCOUNT", [self](Object& o) { return Usual(self(o).VisibleColumnCount()); });
}

}  // namespace tabrix
