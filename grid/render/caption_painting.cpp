// caption_painting.cpp: DRAWCAPTION, the caption row: one framed cell per visible column with its
// caption aligned inside, and an empty cell over the rest of the row when the empty area is ruled.
#include <windows.h>

#include "grid/render/rect_meets.h"
#include "grid/tabrix.h"
#include "host/dadar/cell_grid.h"
#include "host/dadar/color_spec.h"
#include "host/dadar/window_functions.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Paints the caption row from left to right, moving one cell rectangle along by each column's
// width. Font, colours, grid and alignment come from the grid's caption view first, and a column's
// own view replaces them one by one where it sets them. Changes to the device context are undone
// at two levels, per caption and for the whole row, so nothing carries over to the next cell or
// the caller. The answer is true even when no column is open.
bool Tabrix::DrawCaption(HDC dc, const RECT& update) {
  if (columnOpenCount_ == 0) return true;
  const int saved = SaveDC(dc);
  const bool enabled = txwinIsEnabled(Handle());

  // The grid's caption view gives the defaults; without one, INITDC's font and colour stay.
  Ref<Brush> defaultBrush;
  Ref<TxGrid> defaultGrid;
  int32_t defaultHorizontal = 0;
  int32_t defaultVertical = 0;
  if (captionView_) {
    if (const Ref<tabrix::Font> font = captionView_->Font()) SelectObject(dc, font->Handle());
    // A disabled grid takes neither text colour nor background from the views; DrawValue is told
    // of the state instead.
    if (enabled) {
      if (const Ref<Color> foreground = captionView_->Foreground()) SetTextColor(dc, txRGB(*foreground));
      defaultBrush = captionView_->Background();
    }
    // The low byte holds the horizontal alignment and the next byte the vertical one: 0x0102
    // splits into 0x02 and 0x0100. A column can therefore override one half and inherit the other.
    defaultHorizontal = captionView_->Alignment() & 0xFF;
    defaultVertical = captionView_->Alignment() & 0xFF00;
    defaultGrid = captionView_->Grid();
  }

  RECT cell{captionArea_.left, captionArea_.top, captionArea_.left, captionArea_.bottom};
  std::vector<std::pair<int32_t, int32_t>> loops;
  GetColumnLoops(loops);
  for (const auto& [first, last] : loops) {
    for (int32_t c = first; c <= last && c <= columnOpenCount_; ++c) {
      if (c < 1) continue;
      const Ref<TxDataColumn>& column = columnOpenList_[c - 1];
      const int32_t width = static_cast<int32_t>(column->Width());
      cell.right = cell.left + width;
      if (Meets(cell, update)) {
        // A hidden caption is filled without frame or text. On a disabled grid defaultBrush is
        // null, so the button face is used.
        if (!column->CaptionVisible()) {
          FillRect(dc, &cell, defaultBrush ? defaultBrush->Handle() : GetSysColorBrush(COLOR_BTNFACE));
        } else {
          const Ref<TxViewStyle> view = column->CaptionView();
          const Ref<TxGrid> grid = view && view->Grid() ? view->Grid() : defaultGrid;
          Ref<Brush> brush;
          if (enabled) brush = view && view->Background() ? view->Background() : defaultBrush;
          txgridDrawCellGrid(dc, grid.get(), brush.get(), &cell);
          const Usual caption = column->Caption();
          if (!Empty(caption)) {
            // This inner save keeps one column's font and text colour from reaching the next
            // column.
            const int inner = SaveDC(dc);
            const int32_t own = view ? view->Alignment() : 0;
            int32_t horizontal = (own & 0xFF) != 0 ? own & 0xFF : defaultHorizontal;
            const int32_t vertical = (own & 0xFF00) != 0 ? own & 0xFF00 : defaultVertical;
            // The caption row has no push-button rule: numbers right, everything else left.
            if (horizontal == 0) horizontal = column->ValType() == "N" ? TXALIGN_RIGHT : TXALIGN_LEFT;
            if (view) {
              if (const Ref<tabrix::Font> font = view->Font()) SelectObject(dc, font->Handle());
              if (enabled) {
                if (const Ref<Color> foreground = view->Foreground()) SetTextColor(dc, txRGB(*foreground));
              }
            }
            // The alignment halves share no bits, so adding them rebuilds the combined value.
            DrawValue(dc, Symbol(), caption, grid ? grid->TextRect(cell) : cell, nullptr, nullptr,
                      horizontal + vertical, 1, nullptr, false, false, enabled, false);
            RestoreDC(dc, inner);
          }
        }
      }
      // The advance also applies to cells outside the update rectangle; otherwise later captions
      // would shift left. After widths 50 and 80 the third cell starts 130 to the right, whether
      // or not the first two were painted.
      cell.left += width;
    }
  }

  if (gridInEmptyArea_ && cell.left < captionArea_.right) {
    const RECT rest{cell.left, captionArea_.top, captionArea_.right, captionArea_.bottom};
    if (Meets(rest, update)) txgridDrawCellGrid(dc, defaultGrid.get(), defaultBrush.get(), &rest);
  }
  RestoreDC(dc, saved);
  return true;
}

void Tabrix::RegisterCaptionPaintingMembers(ClassInfo& c) {
  c.Method("DRAWCAPTION", [](Object& o, Args a) {
    const char* op = "TABRIX:DRAWCAPTION";
    const HDC dc = static_cast<HDC>(PtrArg(Arg(a, 0), op));
    const RECT* update = static_cast<const RECT*>(PtrArg(Arg(a, 1), op));
    // Without an update rectangle nothing is painted and the answer is still true.
    return Usual(update ? static_cast<Tabrix&>(o).DrawCaption(dc, *update) : true);
  });
}

}  // namespace tabrix
