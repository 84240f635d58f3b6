// selection_list.cpp: SELECTIONSET, SELECTIONREMOVE and SELECTIONMOVE, the primitives that edit
// SELECTIONLIST and invalidate the rows and cells whose selection changed.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/settings.h"

namespace tabrix {

using namespace literals;

namespace {

Tabrix& Self(Object& o) { return static_cast<Tabrix&>(o); }

// The rectangles of one change, invalidated together. A region rather than their bounding
// rectangle, so that unchanged rows between two changed ones are not repainted.
class ChangedArea {
 public:
  ChangedArea() = default;
  ~ChangedArea() {
    if (region_) DeleteObject(region_);
  }
  ChangedArea(const ChangedArea&) = delete;
  ChangedArea& operator=(const ChangedArea&) = delete;

  void Add(const RECT& rect) {
    // Empty rectangles are skipped, so a change with nothing on screen leaves the region null.
    if (IsRectEmpty(&rect)) return;
    HRGN part = CreateRectRgnIndirect(&rect);
    if (!region_) {
      // The first part is adopted as the region itself; later parts are merged into it and
      // deleted.
      region_ = part;
      return;
    }
    CombineRgn(region_, region_, part, RGN_OR);
    DeleteObject(part);
  }
  HRGN Region() const noexcept { return region_; }

 private:
  HRGN region_ = nullptr;
};

bool Holds(const std::vector<int32_t>& columns, int32_t column) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

}  // namespace

void Tabrix::InvalidateSelection(const RECT& rect) {
  HWND hwnd = Handle();
  // FALSE leaves the background unerased before the repaint.
  if (hwnd && IsWindow(hwnd)) InvalidateRect(hwnd, &rect, FALSE);
}

void Tabrix::InvalidateSelection(HRGN region) {
  HWND hwnd = Handle();
  // The null test matters: InvalidateRgn takes a null region as the whole client area, so a change
  // with nothing on screen would repaint the entire grid. The system does not take over the
  // region, which stays with its ChangedArea.
  if (region && hwnd && IsWindow(hwnd)) InvalidateRgn(hwnd, region, FALSE);
}

// Finds or makes the entry of the row, then narrows it to cells or widens it to the whole row.
// Arguments that are not numeric are filled in from the server and the current column. An entry
// with an empty column list means the whole row, which is why the list must never become empty by
// accident.
bool Tabrix::SelectionSet(const Usual& mode, const Usual& column, const Usual& row,
                          const Usual& recNo) {
  if (!Equals(mode, Usual("SINGLE"_sym)) || Destructed()) return false;
  Ref<Tabrix> self(this);
  const bool used = Used();
  const int32_t rec = recNo.IsNumeric() ? recNo.AsLong() : used ? ServerRecNo(*Server()) : 0;
  const int32_t rowNo = row.IsNumeric() ? row.AsLong() : used ? SelectionRowNo(rec) : 0;
  const bool rowMode = currentMode_ == "ROW"_sym;
  const bool cellMode = currentMode_ == "CELL"_sym || currentMode_ == "FIRSTCELL"_sym;
  const int32_t col = column.IsNumeric() ? column.AsLong() : rowMode ? 0 : currentColumn_;
  const bool wholeRow = rowMode || col == 0;
  // Tested before the list is touched, so a refused column leaves no new entry behind.
  if (cellMode && (col < 0 || col > columnOpenCount_)) return false;  // no such open column

  // Entries ascend by row number, so the first one not below rowNo is either the row itself or the
  // place to insert. With rows 3 and 7 listed, row 5 goes in before 7.
  auto at = std::find_if(selectionList_.begin(), selectionList_.end(),
                         [&](const SelectionEntry& e) { return e.rowNo >= rowNo; });
  bool rowChanged = false;
  bool wasWholeRow = false;
  if (at == selectionList_.end() || at->rowNo > rowNo) {
    // The new entry starts with no columns, that is as a whole row; in the cell modes the column
    // is added further down. The SetDeleted() state is kept so that SelectionRemove can later hand
    // it to KeepingRecords.
    at = selectionList_.insert(at, SelectionEntry{rowNo, rec, SetDeleted(), {}});
    rowChanged = true;
  } else {
    at->recNo = rec;
    at->hideDeleted = SetDeleted();
    // Must be read before the column list changes. For a new entry it stays FALSE, so only the one
    // cell is repainted.
    wasWholeRow = at->columns.empty();
    if (wholeRow && !at->columns.empty()) {
      at->columns.clear();
      rowChanged = true;
    }
  }

  RECT rect{};
  if (wholeRow || !cellMode) {
    // Another mode than the three is stored unchecked; it selects rows, never columns.
    if (rowChanged && IsRowVisible(rowNo, rec, true) && GetRowRect(rowNo, rec, rect)) {
      InvalidateSelection(rect);
    }
    return true;
  }
  std::vector<int32_t>& columns = at->columns;
  // The columns stay sorted and unique: an already listed column returns TRUE without a repaint.
  const auto place = std::lower_bound(columns.begin(), columns.end(), col);
  if (place != columns.end() && *place == col) return true;
  columns.insert(place, col);
  if (wasWholeRow) {
    // The row was selected whole and keeps only this cell: every other cell of it changed.
    if (IsRowVisible(rowNo, rec, true) && GetRowRect(rowNo, rec, rect)) InvalidateSelection(rect);
  } else if (IsCellVisible(col, rowNo, rec, true) && GetCellRect(col, rowNo, rec, rect)) {
    InvalidateSelection(rect);
  }
  return true;
}

// Answers FALSE for an unknown mode, or when #SINGLE finds nothing to remove; #ALL and #ALLWITHOUT
// answer TRUE even if the list was empty.
bool Tabrix::SelectionRemove(const Usual& mode, const Usual& column, const Usual& row,
                             const Usual& recNo) {
  const char* op = "TABRIX:SELECTIONREMOVE";
  const bool all = Equals(mode, Usual("ALL"_sym));
  const bool allWithout = Equals(mode, Usual("ALLWITHOUT"_sym));
  const bool single = Equals(mode, Usual("SINGLE"_sym));
  if (!all && !allWithout && !single) return false;
  Ref<Tabrix> self(this);
  const int32_t col = LongArg(column, 0, op);
  const int32_t rowNo = LongArg(row, 0, op);
  const int32_t rec = LongArg(recNo, 0, op);
  const bool rowMode = currentMode_ == "ROW"_sym;

  // The area of an entry on screen: its row, or the listed cells of visible columns.
  auto addEntry = [&](ChangedArea& area, const SelectionEntry& e,
                      const std::vector<int32_t>& columns) {
    // The buffer position counts from 1, and 0 means the record is not in the buffer. With first
    // visible row 11 and position 3 the row is 13. The stored rowNo is not used here.
    const int32_t k = BufferPositionOf(e.recNo);
    if (k == 0) return;
    const int32_t visibleRow = firstVisibleRowNo_ + k - 1;
    RECT rect{};
    if (columns.empty()) {
      if (GetRowRect(visibleRow, e.recNo, rect)) area.Add(rect);
      return;
    }
    for (int32_t c : columns) {
      if (IsColumnVisible(c, true) && GetCellRect(c, visibleRow, e.recNo, rect)) area.Add(rect);
    }
  };

  if (all) {
    if (selectionList_.empty()) return true;
    std::vector<SelectionEntry> removed;
    // The entries are moved out first, so the rectangles are worked out from a local list while
    // the grid's own is already empty.
    removed.swap(selectionList_);
    ChangedArea area;
    for (const SelectionEntry& e : removed) addEntry(area, e, e.columns);
    InvalidateSelection(area.Region());
    return true;
  }

  if (allWithout) {
    ChangedArea area;
    if (rowMode) {
      // The kept row is invalidated too: it becomes the current row.
      for (size_t i = selectionList_.size(); i-- > 0;) {
        // A copy, because the entry may be erased below.
        const SelectionEntry e = selectionList_[i];
        addEntry(area, e, {});
        // Only a whole-row entry of rec stays. An entry of rec that lists columns goes too, as
        // cells have no place in #ROW.
        if (e.recNo != rec || !e.columns.empty()) {
          selectionList_.erase(selectionList_.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
    } else {
      // At most the cell (or the whole row) of rec stays; whatever else was selected goes.
      bool kept = false;
      std::vector<SelectionEntry> old;
      old.swap(selectionList_);
      for (SelectionEntry& e : old) {
        // A whole-row entry of rec is kept whole; an entry with columns is kept only if it holds
        // col, and is then cut down to it.
        if (!kept && e.recNo == rec && (e.columns.empty() || Holds(e.columns, col))) {
          kept = true;
          if (!e.columns.empty()) {
            std::vector<int32_t> lost;
            for (int32_t c : e.columns) {
              if (c != col) lost.push_back(c);
            }
            // The test is needed because addEntry takes an empty list as the whole row.
            if (!lost.empty()) addEntry(area, e, lost);
            e.columns = {col};
            e.hideDeleted = SetDeleted();
          }
          selectionList_.push_back(std::move(e));
        } else {
          addEntry(area, e, e.columns);
        }
      }
    }
    InvalidateSelection(area.Region());
    return true;
  }

  // #SINGLE
  const int32_t found = SelectionIndexOf(rec);
  if (found == 0) return false;
  const size_t i = static_cast<size_t>(found - 1);

  // Record number 0 of a neighbour stands for the record next to this one: it is resolved
  // before this entry, which it is counted from, goes.
  const bool previousOpen =
      i > 0 && selectionList_[i - 1].rowNo + 1 == rowNo && selectionList_[i - 1].recNo == 0;
  const bool nextOpen = i + 1 < selectionList_.size() &&
                        selectionList_[i + 1].rowNo - 1 == rowNo && selectionList_[i + 1].recNo == 0;
  if ((previousOpen || nextOpen) && Used()) {
    const Ref<Object> server = Server();
    WalkScope walk(*this);
    // The walk uses the deleted-records setting stored with this entry rather than the present
    // one.
    KeepingRecords(*this, selectionList_[i].hideDeleted, [&] {
      if (previousOpen) {
        ServerGoTo(*server, rec);
        ServerSkip(*server, -1);
        selectionList_[i - 1].recNo = ServerRecNo(*server);
      }
      if (nextOpen) {
        // The step to the previous record may have moved the server, so it returns to rec before
        // stepping forward.
        ServerGoTo(*server, rec);
        ServerSkip(*server, 1);
        selectionList_[i + 1].recNo = ServerRecNo(*server);
      }
    });
    walk.End();
  }

  // The screen position is fixed before the entry goes, so the invalidations below can run after
  // the erase.
  const int32_t k = BufferPositionOf(rec);
  const int32_t visibleRow = firstVisibleRowNo_ + k - 1;
  auto erase = [&] { selectionList_.erase(selectionList_.begin() + static_cast<std::ptrdiff_t>(i)); };
  auto invalidateRow = [&] {
    RECT rect{};
    if (k > 0 && GetRowRect(visibleRow, rec, rect)) InvalidateSelection(rect);
  };
  auto invalidateCell = [&] {
    RECT rect{};
    if (k > 0 && GetCellRect(col, visibleRow, rec, rect)) InvalidateSelection(rect);
  };

  // In #ROW the column is ignored; in the other modes column 0 removes the whole row.
  if (rowMode || col == 0) {
    erase();
    invalidateRow();
    return true;
  }
  SelectionEntry& entry = selectionList_[i];
  if (entry.columns.empty()) {
    // A whole row counts only its selectable cells as selected: what is left of it after
    // removing one of them is the other selectable cells.
    if (!IsCellSelectable(col, rowNo, rec)) return false;
    // The whole row is turned into an explicit list. With four open columns, of which 3 is not
    // selectable, removing 2 leaves 1 and 4.
    std::vector<int32_t> rest;
    for (int32_t c = 1; c <= columnOpenCount_; ++c) {
      if (c != col && IsCellSelectable(c, rowNo, rec)) rest.push_back(c);
    }
    // An empty list may not be stored, since it would select the whole row again; the entry goes
    // instead.
    if (rest.empty()) {
      erase();
      invalidateRow();
    } else {
      selectionList_[i].columns = std::move(rest);
      invalidateCell();
    }
    return true;
  }
  const auto at = std::find(entry.columns.begin(), entry.columns.end(), col);
  if (at == entry.columns.end()) return false;
  // The last listed column takes the entry with it, for the same reason. The reference entry is
  // dead after the erase and is not used again.
  if (entry.columns.size() == 1) {
    erase();
  } else {
    entry.columns.erase(at);
    entry.recNo = rec;
    entry.hideDeleted = SetDeleted();
  }
  invalidateCell();
  return true;
}

// Renumbers the selected columns after a block of count columns starting at first moves so that it
// starts at target. Target 0 takes the block out. A given row argument returns at once, so rows
// are not moved, and only the list is changed, with no invalidation.
bool Tabrix::SelectionMove(const Usual& first, const Usual& firstRow, const Usual& target,
                           const Usual&, const Usual& count, const Usual&) {
  if (!Empty(firstRow)) return true;
  const char* op = "TABRIX:SELECTIONMOVE";
  int32_t f = LongArg(first, 0, op);
  int32_t n = LongArg(count, 1, op);
  // First 0 stands for all open columns.
  if (f == 0) {
    f = 1;
    n = columnOpenCount_;
  }
  const int32_t t = LongArg(target, 0, op);
  if (n < 1) return true;  // a block of no columns moves nothing

  // These values are for target 0: the block's columns are dropped and those behind it close up by
  // n. Taking out column 2 alone turns the list 2, 3 into 2.
  int32_t lo = f;
  int32_t hi = columnOpenCount_;
  int32_t step = n;
  if (t != 0) {
    // Only columns between the two places change number. Moving columns 2 and 3 to 4 gives lo 2,
    // hi 5 and step 2: columns 4 and 5 become 2 and 3, while the block becomes 4 and 5. In the
    // other direction step is negative and the columns passed over move up.
    lo = std::min(f, t);
    hi = std::max(f, t) + n - 1;
    step = f < t ? n : f > t ? -n : 0;
  }
  const int32_t shift = f - t;
  for (size_t i = selectionList_.size(); i-- > 0;) {
    std::vector<int32_t>& columns = selectionList_[i].columns;
    if (columns.empty()) continue;  // a whole row stays whole
    auto it = std::lower_bound(columns.begin(), columns.end(), lo);
    if (it == columns.end() || *it > hi) continue;
    std::vector<int32_t> moved;
    // Block columns are set aside and the rest renumbered in place. The rest keep their order, so
    // the list is still sorted when the block goes back in by lower_bound.
    while (it != columns.end() && *it <= hi) {
      if (*it >= f && *it <= f + n - 1) {
        moved.push_back(*it - shift);
        it = columns.erase(it);
      } else {
        *it -= step;
        ++it;
      }
    }
    // With target 0 the columns set aside are simply dropped.
    if (t > 0) {
      for (int32_t c : moved) {
        const auto place = std::lower_bound(columns.begin(), columns.end(), c);
        if (place == columns.end() || *place != c) columns.insert(place, c);
      }
    }
    // An entry that lost its last column is erased, since an empty list would turn it into a whole
    // row.
    if (columns.empty()) {
      selectionList_.erase(selectionList_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return true;
}

void Tabrix::RegisterSelectionListMembers(ClassInfo& c) {
  c.Method("SELECTIONSET",
           [](Object& o, Args a) {
             return Usual(Self(o).SelectionSet(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3)));
           })
      .Method("SELECTIONREMOVE",
              [](Object& o, Args a) {
                return Usual(Self(o).SelectionRemove(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3)));
              })
      .Method("SELECTIONMOVE", [](Object& o, Args a) {
        return Usual(
            Self(o).SelectionMove(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Arg(a, 4), Arg(a, 5)));
      });
}

}  // namespace tabrix
