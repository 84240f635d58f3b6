// rectangles.cpp: the rectangles of cells, rows, captions, column strips and footer cells.
// Rows and columns out of view still get a rectangle, outside the visible data area.
#include <windows.h>

#include <algorithm>

#include "grid/tabrix.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

// Turns 1-based column numbers, row numbers and record numbers into rectangles by adding column
// widths and row heights to the edges of the layout areas. ColumnWidths sums an inclusive range,
// cut to the open columns, and gives 0 for an empty one; RowSpan finds a row's top and height. The
// getters answer FALSE for a column out of range (GetRowRect for a row below 1) and then leave the
// caller's rectangle untouched. The areas, the row buffer and the first visible column must be
// current before a call, since nothing here recalculates them.
int32_t Tabrix::ColumnWidths(int32_t from, int32_t to) {
  int32_t sum = 0;
  for (int32_t c = std::max(1, from); c <= to && c <= columnOpenCount_; ++c) sum += ColumnWidth(c);
  return sum;
}

// A buffered record's row lies where the buffered heights put it; any other row lies above the
// caption row (rows before the window) or far below the buffered rows (rows after it).
void Tabrix::RowSpan(int32_t row, int32_t recNo, int32_t& top, int32_t& height) {
  // The record number alone decides a match; row counts only when no read entry holds the record.
  // Entries not yet read still add their height, so the tops of the rows below them stay right.
  int32_t y = dataArea_.top;
  for (const RowEntry& entry : rowBuffer_) {
    if (entry.read && entry.recNo == recNo) {
      top = y;
      height = entry.height;
      return;
    }
    y += entry.height;
  }
  height = rowHeight_;
  if (row < firstVisibleRowNo_) {
    // With rowHeight_ 20, a caption 25 high, dataArea_.top 25 and first visible row 5, row 4 gets
    // the top 25 - 20 - 25 = -20 and ends at 0.
    top = dataArea_.top + (row - firstVisibleRowNo_) * rowHeight_ -
          (captionArea_.bottom - captionArea_.top);
    return;
  }
  int32_t buffered = 0;
  // A negative visibleRowCount_ would become a huge size_t, so it is raised to 0 before the cast.
  const std::size_t counted = std::min(rowBuffer_.size(), static_cast<std::size_t>(std::max(0, visibleRowCount_)));
  for (std::size_t i = 0; i < counted; ++i) buffered += rowBuffer_[i].height;
  // With dataArea_.top 25, 10 visible rows of 20 and first visible row 5, row 15 lands at 25 + 200
  // + (10 + 10) * 20 = 625.
  top = dataArea_.top + buffered + (row - firstVisibleRowNo_ + visibleRowCount_) * rowHeight_;
}

bool Tabrix::GetCellRect(int32_t column, int32_t row, int32_t recNo, RECT& rect) {
  if (column < 1 || column > columnOpenCount_) return false;
  const int32_t width = ColumnWidth(column);
  int32_t x = 0;
  if (column <= freeze_) {
    x = ColumnWidths(1, column - 1);
  } else if (column < firstVisibleColumn_) {
    // Taking off dataArea_.left here cancels the one added to the rectangle below, so the cell
    // ends at or left of client x 0. With columns 50 wide and first visible column 5, column 3
    // runs from -150 to -100.
    x = -ColumnWidths(column, firstVisibleColumn_ - 1) - width - dataArea_.left;
  } else {
    // Scrolled columns start after the frozen strip. With a strip of 100, first visible column 5
    // and columns 50 wide, column 7 gets x = 100 + 50 + 50 = 200. Columns past the right edge are
    // not clipped.
    if (freeze_ > 0) x = frozenDataArea_.right - frozenDataArea_.left;
    if (firstVisibleColumn_ > 0 && column > firstVisibleColumn_) {
      x += ColumnWidths(firstVisibleColumn_, column - 1);
    }
  }
  int32_t top = 0;
  int32_t height = 0;
  RowSpan(row, recNo, top, height);
  rect = RECT{dataArea_.left + x, top, dataArea_.left + x + width, top + height};
  // An overlapped grid widens the cell to the left and upwards by the grid's own width and height,
  // so the rectangle can start outside the data area. The open list is 0-based, column numbers are
  // 1-based.
  if (const Ref<TxGrid> grid = GetColumnGrid("DATA"_sym, columnOpenList_[column - 1])) {
    if (grid->Overlapped()) {
      rect.left -= grid->Width();
      rect.top -= grid->Height();
    }
  }
  return true;
}

bool Tabrix::GetRowRect(int32_t row, int32_t recNo, RECT& rect) {
  // A row below 1 is refused even if recNo is in the buffer, unlike in GetCellRect, which leaves
  // the row number unchecked.
  if (row < 1) return false;
  int32_t top = 0;
  int32_t height = 0;
  RowSpan(row, recNo, top, height);
  rect = RECT{dataArea_.left, top, dataArea_.right, top + height};
  if (const Ref<TxGrid> grid = dataView_ ? dataView_->Grid() : nullptr) {
    if (grid->Overlapped()) {
      rect.left -= grid->Width();
      rect.top -= grid->Height();
    }
  }
  return true;
}

bool Tabrix::GetCaptionRect(int32_t column, RECT& rect) {
  if (column < 1 || column > columnOpenCount_) return false;
  int32_t x = captionArea_.left;
  // A frozen column adds only the columns before it, a later one adds all frozen columns: with
  // freeze_ 2, column 2 adds column 1, and column 6 adds columns 1 and 2.
  if (freeze_ > 0 && column > 1) x += ColumnWidths(1, std::min(freeze_, column - 1));
  if (firstVisibleColumn_ > 0 && column > firstVisibleColumn_) {
    x += ColumnWidths(firstVisibleColumn_, column - 1);
  }
  rect = RECT{x, captionArea_.top, x + ColumnWidth(column), captionArea_.bottom};
  return true;
}

bool Tabrix::GetColumnRect(int32_t column, RECT& rect) {
  if (column < 1 || column > columnOpenCount_) return false;
  const int32_t width = ColumnWidth(column);
  int32_t x = 0;
  if (column <= freeze_) {
    x = ColumnWidths(1, column - 1);
  } else if (column < firstVisibleColumn_) {
    x = -ColumnWidths(column, firstVisibleColumn_ - 1);
  } else {
    if (freeze_ > 0) x = frozenDataArea_.right - frozenDataArea_.left;
    if (firstVisibleColumn_ > 0 && column > firstVisibleColumn_) {
      x += ColumnWidths(firstVisibleColumn_, column - 1);
    }
  }
  // Only columns scrolled out to the left have a negative x here. The shift moves them by their
  // own width and cancels dataArea_.left, which gives the same horizontal place as in GetCellRect.
  if (x < 0) x -= width + dataArea_.left;
  SetRect(&rect, dataArea_.left + x, dataArea_.top, dataArea_.left + x + width, dataArea_.bottom);
  return true;
}

bool Tabrix::GetFooterRect(int32_t column, RECT& rect) {
  if (column < 1 || column > columnOpenCount_) return false;
  const int32_t width = ColumnWidth(column);
  int32_t x = 0;
  if (column > freeze_ && column < firstVisibleColumn_) {
    // This x is already a client coordinate, as no area edge is added to it later; hence there is
    // no dataArea_.left to cancel, unlike in the cell and column getters.
    x = -(ColumnWidths(column, firstVisibleColumn_ - 1) + width);
  } else {
    x = footerArea_.left;
    if (freeze_ > 0 && column > 1) x += ColumnWidths(1, std::min(freeze_, column - 1));
    if (firstVisibleColumn_ > 0 && column > firstVisibleColumn_) {
      x += ColumnWidths(firstVisibleColumn_, column - 1);
    }
  }
  rect = RECT{x, footerArea_.top, x + width, footerArea_.bottom};
  return true;
}

namespace {

// The RECT a late-bound caller passes by address; null gives FALSE from the member.
RECT* RectArg(const Usual& value, const char* operation) {
  return static_cast<RECT*>(PtrArg(value, operation));
}

// The fallback is 0, which the column getters refuse as a column and GetRowRect refuses as a row.
int32_t Whole(const Usual& value, const char* operation) { return LongArg(value, 0, operation); }

}  // namespace

void Tabrix::RegisterRectangleMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("GETCELLRECT",
           [self](Object& o, Args a) {
             RECT* rect = RectArg(Arg(a, 3), "TABRIX:GETCELLRECT");
             // The test of rect comes first, so with a null address the numbers are not even
             // converted and cannot raise a type mismatch.
             return Usual(rect && self(o).GetCellRect(Whole(Arg(a, 0), "TABRIX:GETCELLRECT"),
                                                      Whole(Arg(a, 1), "TABRIX:GETCELLRECT"),
                                                      Whole(Arg(a, 2), "TABRIX:GETCELLRECT"), *rect));
           })
      .Method("GETROWRECT",
              [self](Object& o, Args a) {
                RECT* rect = RectArg(Arg(a, 2), "TABRIX:GETROWRECT");
                return Usual(rect && self(o).GetRowRect(Whole(Arg(a, 0), "TABRIX:GETROWRECT"),
                                                        Whole(Arg(a, 1), "TABRIX:GETROWRECT"), *rect));
              })
      .Method("GETCAPTIONRECT",
              [self](Object& o, Args a) {
                RECT* rect = RectArg(Arg(a, 1), "TABRIX:GETCAPTIONRECT");
                return Usual(rect && self(o).GetCaptionRect(Whole(Arg(a, 0), "TABRIX:GETCAPTIONRECT"), *rect));
              })
      .Method("GETCOLUMNRECT",
              [self](Object& o, Args a) {
                RECT* rect = RectArg(Arg(a, 1), "TABRIX:GETCOLUMNRECT");
                return Usual(rect && self(o).GetColumnRect(Whole(Arg(a, 0), "TABRIX:GETCOLUMNRECT"), *rect));
              })
      .Method("GETFOOTERRECT", [self](Object& o, Args a) {
        RECT* rect = RectArg(Arg(a, 1), "TABRIX:GETFOOTERRECT");
        return Usual(rect && self(o).GetFooterRect(Whole(Arg(a, 0), "TABRIX:GETFOOTERRECT"), *rect));
      });
}

}  // namespace tabrix
