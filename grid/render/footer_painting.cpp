// footer_painting.cpp: the footer row's cells.
#include <windows.h>

#include <utility>
#include <vector>

#include "grid/render/rect_meets.h"
#include "grid/tabrix.h"
#include "host/dadar/cell_grid.h"
#include "host/dadar/window_functions.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

namespace {

// Paints the footer row and answers DRAWFOOTER. DrawFooter first gathers the defaults of the
// grid's footer view, then walks the column loops from left to right, letting a column's own view
// replace them piece by piece. One rectangle slides along the row, so its left edge is the running
// position for the columns and for the empty space after them. Saved device context states keep
// fonts and colours from leaking between cells or to the caller.
void SelectFont(HDC dc, const Ref<tabrix::Font>& font) {
  if (font) {
    if (HFONT handle = font->Handle()) SelectObject(dc, handle);
  }
}

}  // namespace

// Footer cells take the column's footer view style, else the grid's FOOTERVIEW; they do not go
// through the column-view members. A disabled grid keeps the caller's text colour and gets no
// backgrounds of the view styles.
bool Tabrix::DrawFooter(HDC dc, const RECT& update) {
  // Without open columns nothing is painted, not even the empty area, and the answer is still
  // success.
  if (columnOpenCount_ <= 0) return true;
  RECT c{footerArea_.left, footerArea_.top, footerArea_.left, footerArea_.bottom};
  const int saved = SaveDC(dc);
  const bool enabled = txwinIsEnabled(Handle());

  Ref<Brush> defaultBrush;
  Ref<TxGrid> defaultGrid;
  int32_t hg = 0;
  int32_t vg = 0;
  if (const Ref<TxViewStyle> view = footerView_) {
    SelectFont(dc, view->Font());
    if (enabled) {
      if (const Ref<Color> fg = view->Foreground()) SetTextColor(dc, fg->ColorRef());
      defaultBrush = view->Background();
    }
    // The low byte holds the horizontal part and the next byte the vertical one: 0x0201 splits
    // into 0x01 and 0x0200. Zero means not set.
    hg = view->Alignment() & 0xFF;
    vg = view->Alignment() & 0xFF00;
    defaultGrid = view->Grid();
  }

  std::vector<std::pair<int32_t, int32_t>> loops;
  GetColumnLoops(loops);
  for (const auto& [first, last] : loops) {
    for (int32_t n = first; n <= last; ++n) {
      const Ref<TxDataColumn>* slot = At(columnOpenList_, n);
      // An empty slot is skipped without moving c.left, so the next column takes its place.
      if (!slot || !*slot) continue;
      TxDataColumn& column = **slot;
      const int32_t width = static_cast<int32_t>(column.Width());
      c.right = c.left + width;
      if (Meets(c, update)) {
        if (!column.FooterVisible()) {
          // While disabled defaultBrush stays null, so a hidden footer then gets the button face
          // colour.
          FillRect(dc, &c, defaultBrush && defaultBrush->Handle() ? defaultBrush->Handle()
                                                                  : GetSysColorBrush(COLOR_BTNFACE));
        } else {
          const Ref<TxViewStyle> own = column.FooterView();
          Ref<TxGrid> g = own && own->Grid() ? own->Grid() : defaultGrid;
          Ref<Brush> b;
          // Only the brush depends on the enabled state; the grid is passed on either way.
          if (enabled) b = own && own->Background() ? own->Background() : defaultBrush;
          txgridDrawCellGrid(dc, g.get(), b.get(), &c);
          const Usual footer = column.Footer();
          if (!footer.IsNil()) {
            const int cellSaved = SaveDC(dc);
            int32_t h = hg;
            int32_t v = vg;
            if (own) {
              // Each half overrides by itself: an own alignment of 0x0100 over defaults 0x02 and
              // 0x0200 gives h 0x02 and v 0x0100.
              if (const int32_t oh = own->Alignment() & 0xFF) h = oh;
              if (const int32_t ov = own->Alignment() & 0xFF00) v = ov;
            }
            // Reached only when neither view sets a horizontal part.
            if (h == 0) h = column.ValType() == "N" ? TXALIGN_RIGHT : TXALIGN_LEFT;
            const RECT t = g ? g->TextRect(c) : c;
            if (own) {
              SelectFont(dc, own->Font());
              if (enabled) {
                if (const Ref<Color> fg = own->Foreground()) SetTextColor(dc, fg->ColorRef());
              }
            }
            DrawValue(dc, Symbol(), footer, t, nullptr, nullptr, h + v, 1, nullptr, false, false, enabled,
                      false);
            RestoreDC(dc, cellSaved);
          }
        }
      }
      // Columns outside the update rectangle advance too, else later cells would shift left.
      c.left += width;
    }
  }

  // c.left is now the right edge of the last column.
  if (gridInEmptyArea_ && c.left < footerArea_.right) {
    c = RECT{c.left, c.top, footerArea_.right, c.bottom};
    if (Meets(c, update)) txgridDrawCellGrid(dc, defaultGrid.get(), defaultBrush.get(), &c);
  }
  RestoreDC(dc, saved);
  return true;
}

void Tabrix::RegisterFooterPaintingMembers(ClassInfo& c) {
  // The device context and the update rectangle come by address; a null rectangle answers FALSE.
  c.Method("DRAWFOOTER", [](Object& o, Args a) {
    const auto* rect = static_cast<const RECT*>(PtrArg(Arg(a, 1), "TABRIX:DRAWFOOTER"));
    HDC dc = static_cast<HDC>(PtrArg(Arg(a, 0), "TABRIX:DRAWFOOTER"));
    return Usual(rect && static_cast<Tabrix&>(o).DrawFooter(dc, *rect));
  });
}

}  // namespace tabrix
