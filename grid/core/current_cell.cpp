// current_cell.cpp: the current cell: SETCURRENTCOLUMN.
#include <windows.h>

#include "grid/tabrix.h"

namespace tabrix {

using namespace literals;

// The current cell is repainted by invalidation; the column is scrolled fully into view.
bool Tabrix::SetCurrentColumn(int32_t column) {
  if (column != 0 && (column < 1 || column > columnOpenCount_ ||
                      !IsCellSelectable(column, currentRow_, currentRecNo_) ||
                      (currentMode_ == "FIRSTCELL"_sym && column > 1))) {
    return false;
  }
  Ref<Tabrix> self(this);
  const bool focused = Handle() && GetFocus() == Handle();
  if (focused && IsCellVisible(currentColumn_, currentRow_, currentRecNo_, true)) Redraw("CELL"_sym);
  currentColumn_ = column;
  if (currentColumn_ > 0) {
    const bool scroll = firstVisibleColumn_ > 0 && !IsColumnVisible(currentColumn_, false);
    if (scroll && currentColumn_ > firstVisibleColumn_ && currentColumn_ >= lastVisibleColumn_) {
      SetLastColumn(currentColumn_);
    } else if (scroll && currentColumn_ != firstVisibleColumn_) {
      SetFirstColumn(currentColumn_);
    } else if (IsCellVisible(currentColumn_, currentRow_, currentRecNo_, true)) {
      Redraw("CELL"_sym);
    }
  }
  UpdateHorizontalScrollValues(false, true);
  return true;
}

// For now only the fields are set; the row is repainted by invalidation.
bool Tabrix::SetCurrentRow(int32_t row, int32_t recNo) {
  if (row < 1) return false;
  currentRow_ = row;
  currentRecNo_ = recNo;
  Redraw("DATA"_sym);
  return true;
}

}  // namespace tabrix
