// cell_grid.h: txgridDrawCellGrid, the frame and background of one cell by its TXGRID.
#pragma once

#include <windows.h>

#include "host/dadar/tx_grid.h"
#include "host/gui/brush.h"
#include "host/rt/usual.h"

namespace tabrix {

// Covers the whole rectangle: the background is the brush, or the system COLOR_BTNFACE brush when
// there is none. Then by the grid's STYLE (no grid: style 0):
//   0 and unknown styles: the background only;
//   1: a vertical line WIDTH pixels wide along the right edge and a horizontal line HEIGHT pixels
//      high along the bottom; not OVERLAPPED, also along the left edge and the top;
//   2: the horizontal lines of style 1 only;  3: its vertical lines only;
//   4: a push-button frame (DrawFrameControl, flat with FLAT) whose face the brush, when given,
//      fills inside the button edge (2 pixels, 1 when flat).
// Lines are at least one pixel, in the grid's FOREGROUND or black. An empty rectangle draws
// nothing. Answers TRUE; a null device context or rectangle raises HostError (argument error).
bool txgridDrawCellGrid(HDC dc, const TxGrid* grid, Brush* brush, const RECT* rect);
// The same with the grid and the brush as host values: a TXGRID or BRUSH, NIL or the null object;
// another class raises HostError (type mismatch).
bool txgridDrawCellGrid(HDC dc, const Usual& grid, const Usual& brush, const RECT* rect);

}  // namespace tabrix
