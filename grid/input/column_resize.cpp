// column_resize.cpp: GETCOLUMNFRAMETOMOUSE and RESIZECOLUMN, a column's width dragged at its
// right border in the caption row.
#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "grid/input/resize_tracking.h"
#include "grid/tabrix.h"
#include "host/gui/range.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

int32_t Tabrix::GetColumnFrameToMouse() {
  if (columnOpenCount_ <= 0) return 0;
  const LONG m = CursorInClient(Handle()).x;
  std::vector<std::pair<int32_t, int32_t>> loops;
  GetColumnLoops(loops);
  LONG x = dataArea_.left;
  for (const auto& [from, to] : loops) {
    for (int32_t n = from; n <= to; ++n) {
      const int32_t width = ColumnWidth(n);
      x += width;
      if (x - COLUMNFRAMETOLERANCE <= m && m <= x + COLUMNFRAMETOLERANCE) return n;
      // A column wider than its part of the data area is grabbed at the area's right edge.
      const RECT& part = n <= freeze_ ? frozenDataArea_ : dynamicDataArea_;
      if (m >= dataArea_.right - 4 && width > part.right - part.left) return n;
    }
  }
  return 0;
}

bool Tabrix::ResizeColumn(int32_t n) {
  if (n < 1 || n > columnOpenCount_ || !Handle()) return false;
  Ref<Tabrix> self(this);
  const HWND hwnd = Handle();
  const Ref<TxDataColumn> column = columnOpenList_[static_cast<std::size_t>(n - 1)];

  // The border's x at the start (the first pixel right of the column) and the old width.
  LONG border = dataArea_.left;
  if (freeze_ > 0) border += ColumnWidths(1, std::min(n, freeze_));
  if (firstVisibleColumn_ > 0 && n >= firstVisibleColumn_) {
    border += ColumnWidths(firstVisibleColumn_, n);
  }
  const int32_t widthOld = ColumnWidth(n);

  POINT cursor = CursorInClient(hwnd);
  const HWND line =
      CreateResizeLine(hwnd, POINT{cursor.x, dataArea_.top}, 1, dataArea_.bottom - dataArea_.top);
  LONG lastX = cursor.x;
  const bool accepted = TrackResizeLine(hwnd, line, cursor, [&](POINT at) {
    if (at.x == lastX) return;
    const LONG x = widthOld + at.x - border >= MINIMUMCOLUMNWIDTH
                       ? at.x
                       : border - widthOld - 1 + MINIMUMCOLUMNWIDTH;
    PlaceResizeLine(hwnd, line, POINT{x, dataArea_.top});
    lastX = at.x;
  });
  if (!accepted) return false;

  column->Width(static_cast<uint32_t>(
      std::max<LONG>(MINIMUMCOLUMNWIDTH, widthOld + cursor.x - border)));

  ColumnWidthChanged(n, column, widthOld);
  return true;
}

void Tabrix::RegisterColumnResizeMembers(ClassInfo& c) {
  c.Method("GETCOLUMNFRAMETOMOUSE",
           [](Object& o, Args) { return Usual(static_cast<Tabrix&>(o).GetColumnFrameToMouse()); })
      .Method("RESIZECOLUMN", [](Object& o, Args a) {
        return Usual(static_cast<Tabrix&>(o).ResizeColumn(LongArg(Arg(a, 0), 0, "TABRIX:RESIZECOLUMN")));
      });
}

}  // namespace tabrix
