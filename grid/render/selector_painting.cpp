// selector_painting.cpp: the row selector column, its button faces and the row markers.
#include <windows.h>

#include <algorithm>
#include <cstddef>

#include "grid/render/rect_meets.h"
#include "grid/tabrix.h"
#include "host/dadar/window_functions.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

namespace {

void PushButtonFace(HDC dc, RECT face) { DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH); }

// The top of a marker n pixels high in the marker rectangle r by the data view's vertical
// alignment vv; s is the data grid's top spacing.
int32_t MarkerTop(const RECT& r, int32_t n, int32_t vv, int32_t s) {
  const int32_t h = r.bottom - r.top;
  if (vv == TXALIGN_BOTTOM) return std::max<int32_t>(r.top, r.bottom - n - n / 2);
  if (vv == TXALIGN_VCENTER) return r.top + std::max(0, (h - n) >> 1);
  return r.top + std::min(s, (h - n) >> 1);
}

// The odd marker height that fits a w x h rectangle below the top spacing s; 0 or less: none.
int32_t MarkerSize(int32_t w, int32_t h, int32_t s) {
  int32_t n = std::min(w - 2, h - 2 - s);
  if (n > 0 && n % 2 == 0) --n;
  return n;
}

}  // namespace

bool Tabrix::GetSelectorRect(int32_t row, int32_t recNo, RECT& rect) {
  const LONG left = selectorArea_.left + 2;
  const LONG right = selectorArea_.right - 2;
  if (const int32_t k = BufferPositionOf(recNo)) {
    const int32_t y = BufferedRowsHeight(k - 1);
    rect = RECT{left, captionArea_.bottom + y + 2, right, captionArea_.bottom + y + rowBuffer_[k - 1].height - 2};
    return true;
  }
  int32_t y = 0;
  if (row < firstVisibleRowNo_) {
    y = (row - firstVisibleRowNo_) * rowHeight_ - (captionArea_.bottom - captionArea_.top);
  } else {
    y = BufferedRowsHeight(visibleRowCount_) + (row - firstVisibleRowNo_ + visibleRowCount_) * rowHeight_;
  }
  rect = RECT{left, selectorArea_.top + y + 2, right, selectorArea_.top + y + rowHeight_ - 2};
  return true;
}

bool Tabrix::DrawSelector(HDC dc, const RECT& update) {
  if (!Meets(update, selectorArea_)) return true;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, selectorArea_.left, selectorArea_.top, selectorArea_.right, selectorArea_.bottom);

  if (Used() && captionHeight_ > 0) {
    const RECT corner{selectorArea_.left, selectorArea_.top, selectorArea_.right,
                      selectorArea_.top + captionHeight_};
    if (Meets(corner, update)) PushButtonFace(dc, corner);
  }

  // Faces for the record rows, and for the end-of-file row when it can become current; with
  // grid lines in the empty area, for every buffered row.
  std::size_t faces = 0;
  if (!IsInfoVisible()) {
    faces = rowBuffer_.size();
    if (!gridInEmptyArea_) {
      if (const int32_t eof = FirstEofRowPosition()) {
        faces = static_cast<std::size_t>(eof - 1) + (skipEofEnabled_ ? 1 : 0);
      }
    }
  }
  LONG top = selectorArea_.top + captionHeight_;
  for (std::size_t i = 0; i < faces; ++i) {
    const RECT face{selectorArea_.left, top, selectorArea_.right, top + rowBuffer_[i].height};
    if (Meets(face, update)) PushButtonFace(dc, face);
    top += rowBuffer_[i].height;
  }

  if (faces < static_cast<std::size_t>(std::max(0, visibleRowCount_))) {
    const RECT rest{selectorArea_.left, top, selectorArea_.right, selectorArea_.bottom};
    if (Meets(rest, update)) {
      HBRUSH brush = nullptr;
      if (dataView_ && dataView_->Background()) brush = dataView_->Background()->Handle();
      if (!brush && Background()) brush = Background()->Handle();
      if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
      FillRect(dc, &rest, brush);
    }
  }

  if (currentRow_ > 0) {
    RECT marker{};
    GetSelectorRect(currentRow_, currentRecNo_, marker);
    if (Meets(marker, update)) DrawSelectorState(dc, currentRow_, currentRecNo_, true);
  }
  RestoreDC(dc, saved);
  return true;
}

bool Tabrix::DrawSelectorState(HDC dc, int32_t row, int32_t recNo, bool show) {
  const int32_t k = BufferPositionOf(recNo);
  if (IsInfoVisible() || !selectorEnabled_ || k == 0) return true;
  const bool eofRow = rowBuffer_[k - 1].eof;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, selectorArea_.left, selectorArea_.top, selectorArea_.right, selectorArea_.bottom);
  const bool enabled = txwinIsEnabled(Handle());
  RECT r{};
  GetSelectorRect(row, recNo, r);
  const int32_t w = r.right - r.left;
  const int32_t h = r.bottom - r.top;
  int32_t s = 0;
  int32_t vv = 0;
  if (dataView_) {
    if (const Ref<TxGrid> grid = dataView_->Grid()) s = grid->SpaceTop();
    vv = dataView_->Alignment() & 0xFF00;
  }
  const int colour = enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;

  if (!show) {
    // The face's border outside r stays.
    if (!eofRow || skipEofEnabled_) FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  } else if (eofRow) {
    // The new-record mark: a square n - 1 pixels wide.
    const int32_t n = MarkerSize(w, h, s);
    if (skipEofEnabled_ && n > 0) {
      const int32_t x = r.left + ((w - n) >> 1);
      const int32_t y = MarkerTop(r, n, vv, s);
      const RECT square{x, y, x + n - 1, y + n - 1};
      FillRect(dc, &square, GetSysColorBrush(colour));
    }
  } else {
    // The current-row mark: a triangle pointing right, n high and (n + 1) / 2 wide, drawn as
    // columns of n, n - 2, ... pixels.
    const int32_t n = MarkerSize(w, h, s);
    if (n > 0) {
      const int32_t t = (n + 1) / 2;
      const int32_t x = r.left + static_cast<int32_t>((w - t) / 2.0 - 0.5);
      const int32_t y = MarkerTop(r, n, vv, s);
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colour));
      HGDIOBJ old = SelectObject(dc, pen);
      for (int32_t i = 0; i < t; ++i) {
        MoveToEx(dc, x + i, y + i, nullptr);
        LineTo(dc, x + i, y + n - i);
      }
      SelectObject(dc, old);
      DeleteObject(pen);
    }
  }
  RestoreDC(dc, saved);
  return true;
}

void Tabrix::RegisterSelectorPaintingMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  // The device context and the rectangles come by address; a null rectangle answers FALSE.
  c.Method("DRAWSELECTOR",
           [self](Object& o, Args a) {
             const auto* rect = static_cast<const RECT*>(PtrArg(Arg(a, 1), "TABRIX:DRAWSELECTOR"));
             HDC dc = static_cast<HDC>(PtrArg(Arg(a, 0), "TABRIX:DRAWSELECTOR"));
             return Usual(rect && self(o).DrawSelector(dc, *rect));
           })
      .Method("DRAWSELECTORSTATE",
              [self](Object& o, Args a) {
                const char* op = "TABRIX:DRAWSELECTORSTATE";
                return Usual(self(o).DrawSelectorState(static_cast<HDC>(PtrArg(Arg(a, 0), op)),
                                                       LongArg(Arg(a, 1), 0, op), LongArg(Arg(a, 2), 0, op),
                                                       LogicArg(Arg(a, 3), false, op)));
              })
      .Method("GETSELECTORRECT", [self](Object& o, Args a) {
        const char* op = "TABRIX:GETSELECTORRECT";
        auto* rect = static_cast<RECT*>(PtrArg(Arg(a, 2), op));
        return Usual(rect && self(o).GetSelectorRect(LongArg(Arg(a, 0), 0, op), LongArg(Arg(a, 1), 0, op), *rect));
      });
}

}  // namespace tabrix
