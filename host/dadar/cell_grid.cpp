// cell_grid.cpp: drawing one cell's frame and background.
#include "host/dadar/cell_grid.h"

#include <algorithm>

#include "host/gui/typed_arg.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Paints one cell in layers: the background first, then strips of line colour over its edge
// pixels. Style 4 returns early, since its button frame takes the place of both layers. The
// overload for host values resolves them to objects and holds the references while the pointer
// version draws.
void Strip(HDC dc, HBRUSH brush, LONG left, LONG top, LONG right, LONG bottom) {
  const RECT r{left, top, right, bottom};
  FillRect(dc, &r, brush);
}

}  // namespace

bool txgridDrawCellGrid(HDC dc, const TxGrid* grid, Brush* brush, const RECT* rect) {
  if (!dc || !rect) {
    throw HostError(ErrorKind::Argument, "device context and rectangle required", "TXGRIDDRAWCELLGRID");
  }
  RECT r = *rect;
  if (IsRectEmpty(&r)) return true;
  const HBRUSH background = brush && brush->Handle() ? brush->Handle() : GetSysColorBrush(COLOR_BTNFACE);
  const int32_t style = grid ? grid->Style() : 0;

  if (style == 4) {
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (grid->Flat() ? DFCS_FLAT : 0));
    if (brush) {
      // A 20 x 10 cell leaves a 16 x 6 face, or 18 x 8 when flat; a cell 4 pixels wide leaves none
      // unless flat, and only the frame shows.
      const int edge = grid->Flat() ? 1 : 2;
      InflateRect(&r, -edge, -edge);
      if (!IsRectEmpty(&r)) FillRect(dc, &r, background);
    }
    return true;
  }

  FillRect(dc, &r, background);
  const bool vertical = style == 1 || style == 3;
  const bool horizontal = style == 1 || style == 2;
  if (!vertical && !horizontal) return true;

  // Lines need a non-zero style, which only a grid supplies, so grid is not null from here on.
  const Ref<Color> colour = grid->Foreground();
  const HBRUSH line = CreateSolidBrush(colour ? colour->ColorRef() : RGB(0, 0, 0));
  const LONG w = std::max<LONG>(1, grid->Width());
  const LONG h = std::max<LONG>(1, grid->Height());
  const bool all = !grid->Overlapped();
  if (vertical) {
    // FillRect leaves out the right and bottom edges: with right 100 and w 2 the strip covers
    // columns 98 and 99.
    Strip(dc, line, r.right - w, r.top, r.right, r.bottom);
    if (all) Strip(dc, line, r.left, r.top, r.left + w, r.bottom);
  }
  if (horizontal) {
    Strip(dc, line, r.left, r.bottom - h, r.right, r.bottom);
    if (all) Strip(dc, line, r.left, r.top, r.right, r.top + h);
  }
  DeleteObject(line);
  return true;
}

bool txgridDrawCellGrid(HDC dc, const Usual& grid, const Usual& brush, const RECT* rect) {
  const Ref<TxGrid> g = ObjectArg<TxGrid>(grid, "TXGRIDDRAWCELLGRID");
  const Ref<Brush> b = ObjectArg<Brush>(brush, "TXGRIDDRAWCELLGRID");
  return txgridDrawCellGrid(dc, g.get(), b.get(), rect);
}

}  // namespace tabrix
