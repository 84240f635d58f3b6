// row_resize.cpp: GETROWFRAMETOMOUSE and RESIZEROW, the height of all rows dragged at the border
// below a data row.
#include <windows.h>

#include <algorithm>

#include "grid/input/resize_tracking.h"
#include "grid/tabrix.h"
#include "host/dadar/text_metrics.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

int32_t Tabrix::GetRowFrameToMouse() {
  if (cachedRowCount_ <= 0) return 0;
  const LONG m = CursorInClient(Handle()).y;
  if (m < dataArea_.top || m > dataArea_.bottom) return 0;
  LONG border = dataArea_.top;  // the first pixel below the rows walked so far
  for (std::size_t i = 0; i < rowBuffer_.size(); ++i) {
    border += rowBuffer_[i].height;
    if (border - ROWFRAMETOLERANCE <= m && m <= border + ROWFRAMETOLERANCE) {
      return firstVisibleRowNo_ + static_cast<int32_t>(i);
    }
  }
  return 0;
}

bool Tabrix::ResizeRow(int32_t row, int32_t recNo) {
  const int32_t above = row - firstVisibleRowNo_;  // buffered rows above the dragged one
  if (above < 0 || static_cast<std::size_t>(above) >= rowBuffer_.size() || !Handle()) return false;
  Ref<Tabrix> self(this);
  const HWND hwnd = Handle();

  // Y is one pixel above the row's top edge: a cursor at client y stands for the height y - Y.
  LONG top = dataArea_.top - 1;
  for (int32_t i = 0; i < above; ++i) top += rowBuffer_[static_cast<std::size_t>(i)].height;
  const Ref<tabrix::Font> font = dataView_ ? dataView_->Font() : nullptr;
  const Ref<Dimension> text = txfntSizeText("J", font ? Usual(font) : Usual(), false, 0, 0);
  const LONG textHeight = text ? text->Height() : 0;
  const Ref<TxGrid> grid = dataView_ ? dataView_->Grid() : nullptr;
  const LONG gridExtra = grid ? (grid->Height() + 1) * 2 : 0;
  const LONG minimum = textHeight + gridExtra;
  const LONG maximum = dataArea_.bottom - dataArea_.top;
  const int32_t heightOld = rowBuffer_[static_cast<std::size_t>(above)].height;

  // Under Shift a height is the grid extra plus whole text lines (no usable font: no snapping).
  auto snapped = [&](LONG y) {
    if (textHeight <= 0) return y;
    return top + ((y - top - gridExtra) / textHeight) * textHeight + gridExtra;
  };
  auto shiftDown = [] { return GetKeyState(VK_SHIFT) < 0; };

  POINT cursor = CursorInClient(hwnd);
  LONG lastY = cursor.y;
  const HWND line = CreateResizeLine(hwnd, POINT{dataArea_.left, cursor.y},
                                     dataArea_.right - dataArea_.left, 1);
  bool shift = shiftDown();
  const bool accepted = TrackResizeLine(hwnd, line, cursor, [&](POINT at) {
    if (shiftDown() != shift) {
      shift = !shift;
    } else if (at.y == lastY) {
      return;
    }
    LONG m = std::min(at.y, top + maximum);
    const LONG y = m - top >= minimum ? (shift ? snapped(m) : m) : top + minimum;
    PlaceResizeLine(hwnd, line, POINT{dataArea_.left, y});
    lastY = m;
  });
  if (!accepted) return false;

  // The Shift state of the release itself decides, also when no message followed its change.
  LONG m = std::min(cursor.y, top + maximum);
  if (shiftDown()) m = snapped(m);
  const int32_t heightNew = static_cast<int32_t>(std::max(minimum, m - top));

  rowHeight_ = heightNew;
  for (RowEntry& entry : rowBuffer_) entry.height = heightNew;
  Recalculate();
  Redraw(Usual("DATA"_sym));
  if (InEdit()) EditRecalculate();
  RowResize(row, recNo, heightOld, heightNew);
  return true;
}

void Tabrix::RegisterRowResizeMembers(ClassInfo& c) {
  c.Method("GETROWFRAMETOMOUSE",
           [](Object& o, Args) { return Usual(static_cast<Tabrix&>(o).GetRowFrameToMouse()); })
      .Method("RESIZEROW", [](Object& o, Args a) {
        return Usual(static_cast<Tabrix&>(o).ResizeRow(LongArg(Arg(a, 0), 0, "TABRIX:RESIZEROW"),
                                                       LongArg(Arg(a, 1), 0, "TABRIX:RESIZEROW")));
      });
}

}  // namespace tabrix
