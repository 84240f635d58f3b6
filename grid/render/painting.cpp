// painting.cpp: DRAW, the grid's paint handler that paints the update region layer by layer from
// the buffers, and DRAWBACKGROUND, which fills what no cell covers.
#include <windows.h>

#include <algorithm>

#include "grid/tabrix.h"
#include "host/dadar/window_functions.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

namespace {

// Ends the paint however the layers leave: the device context restored, EndPaint, and
// INTERNALMOVE put back, so a layer's error cannot leave the window invalid for ever.
class PaintScope {
 public:
  PaintScope(HWND hwnd, bool& internalMove)
      : hwnd_(hwnd), internalMove_(internalMove), saved_(internalMove) {
    internalMove_ = true;
    dc_ = BeginPaint(hwnd_, &paint_);
    if (dc_) savedDc_ = SaveDC(dc_);
  }
  ~PaintScope() {
    if (dc_) {
      RestoreDC(dc_, savedDc_);
      EndPaint(hwnd_, &paint_);
    }
    internalMove_ = saved_;
  }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  HDC Dc() const { return dc_; }
  const RECT& Update() const { return paint_.rcPaint; }

 private:
  HWND hwnd_;
  bool& internalMove_;
  bool saved_;
  PAINTSTRUCT paint_{};
  HDC dc_ = nullptr;
  int savedDc_ = 0;
};

}  // namespace

int32_t Tabrix::BufferedRowsHeight(int32_t count) const {
  int32_t height = 0;
  const int32_t rows = std::min(count, static_cast<int32_t>(rowBuffer_.size()));
  for (int32_t i = 0; i < rows; ++i) height += rowBuffer_[i].height;
  return height;
}

int32_t Tabrix::FirstEofRowPosition() const {
  for (std::size_t i = 0; i < rowBuffer_.size(); ++i) {
    if (rowBuffer_[i].eof) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

bool Tabrix::Draw(const Usual&) {
  const HWND hwnd = Handle();
  if (!hwnd) return false;
  PaintScope paint(hwnd, internalMove_);
  const HDC dc = paint.Dc();
  if (!dc) return true;
  const RECT update = paint.Update();
  InitDC(dc);
  DrawBackground(dc, update);
  if (selectorEnabled_) DrawSelector(dc, update);
  RECT part{};
  if (columnOpenCount_ > 0 && captionHeight_ > 0 && IntersectRect(&part, &update, &captionArea_)) {
    DrawCaption(dc, part);
  }
  if (IsInfoVisible()) {
    // The information area stands in for the data and the footer.
    DrawInfo(dc, &update);
  } else {
    if (columnOpenCount_ > 0 && IntersectRect(&part, &update, &dataArea_)) {
      DrawGrid(dc, update);
      DrawData(dc, part);
    }
    if (columnOpenCount_ > 0 && footerHeight_ > 0 && IntersectRect(&part, &update, &footerArea_)) {
      DrawFooter(dc, part);
    }
  }
  // The focus mark goes last, over everything else; not while a child (the editor) has the focus.
  RECT cell{};
  if (GetFocus() == hwnd && GetCellRect(currentColumn_, currentRow_, currentRecNo_, cell) &&
      IntersectRect(&part, &cell, &update)) {
    DrawFocus(dc, currentColumn_, currentRow_, currentRecNo_);
  }
  return true;
}

bool Tabrix::DrawBackground(HDC dc, const RECT& update) {
  const HWND hwnd = Handle();
  const bool used = Used();
  if (!(used && gridInEmptyArea_) || IsInfoVisible()) {
    HBRUSH brush = nullptr;
    if (txwinIsEnabled(hwnd) && dataView_ && dataView_->Background()) {
      brush = dataView_->Background()->Handle();
    } else if (Background()) {
      brush = Background()->Handle();
    } else {
      brush = GetSysColorBrush(COLOR_WINDOW);
    }
    if (columnOpenCount_ == 0 || lastVisibleRowNo_ == 0) {
      FillRect(dc, &update, brush);
    } else {
      // Only what the selector, caption, record and footer cells leave uncovered: right of the
      // visible columns and below the record rows (the end-of-file row included).
      int32_t w = FrozenWidth();
      if (firstVisibleColumn_ > 0) w += ColumnWidths(firstVisibleColumn_, lastVisibleColumn_);
      const int32_t eof = FirstEofRowPosition();
      const int32_t h = BufferedRowsHeight(eof > 0 ? eof - 1 : static_cast<int32_t>(rowBuffer_.size()));
      const int saved = SaveDC(dc);
      ExcludeClipRect(dc, selectorArea_.left, captionArea_.top, dataArea_.left + w, dataArea_.top + h);
      ExcludeClipRect(dc, selectorArea_.left, footerArea_.top, dataArea_.left + w, footerArea_.bottom);
      FillRect(dc, &update, brush);
      RestoreDC(dc, saved);
    }
  }
  RECT client{};
  GetClientRect(hwnd, &client);
  const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  // The strip below the footer row, where the horizontal scroll bar stands.
  const RECT strip{client.left, footerArea_.bottom, client.right, client.bottom};
  FillRect(dc, &strip, face);
  if (used && footerHeight_ > 0) {
    const RECT corner{client.left, footerArea_.top, selectorArea_.right, footerArea_.bottom};
    FillRect(dc, &corner, face);
  }
  return true;
}

void Tabrix::RegisterPaintingMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("DRAW", [self](Object& o, Args a) { return Usual(self(o).Draw(Arg(a, 0))); })
      .Method("DRAWBACKGROUND", [self](Object& o, Args a) {
        const char* op = "TABRIX:DRAWBACKGROUND";
        const HDC dc = static_cast<HDC>(PtrArg(Arg(a, 0), op));
        const RECT* update = static_cast<const RECT*>(PtrArg(Arg(a, 1), op));
        return Usual(update ? self(o).DrawBackground(dc, *update) : true);
      });
}

}  // namespace tabrix
