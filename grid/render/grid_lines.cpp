// grid_lines.cpp: DRAWGRID, the lines between the data cells, the push-button frames of
// button-style columns and, when the empty area is ruled, the rows below the records and the space
// right of the last column, filled and ruled like data rows.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "grid/tabrix.h"
#include "host/dadar/color_spec.h"
#include "host/dadar/window_functions.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

namespace {

// A one-pixel pen of the grid's own colour, selected while it lives; none without a colour.
class ColumnPen {
 public:
  ColumnPen(HDC dc, const Ref<Color>& colour) : dc_(dc) {
    if (!colour) return;
    pen_ = CreatePen(PS_SOLID, 1, txRGB(*colour));
    previous_ = SelectObject(dc_, pen_);
  }
  ~ColumnPen() {
    if (!pen_) return;
    SelectObject(dc_, previous_);
    DeleteObject(pen_);
  }
  ColumnPen(const ColumnPen&) = delete;
  ColumnPen& operator=(const ColumnPen&) = delete;

 private:
  HDC dc_;
  HPEN pen_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

void FillClipped(HDC dc, const RECT& rect, const RECT& update, HBRUSH brush) {
  RECT part;
  if (IntersectRect(&part, &rect, &update)) FillRect(dc, &part, brush);
}

}  // namespace

void Tabrix::RuleColumn(HDC dc, const RECT& update, int32_t style, int32_t x, int32_t right,
                        int32_t rows, int32_t eofRow, HBRUSH fill) {
  const int32_t top = dataArea_.top;
  const int32_t bottom = top + BufferedRowsHeight(rows);
  if (style == 4) {
    RECT cell{x, top, right, top};
    for (int32_t i = 0; i < rows; ++i) {
      cell.bottom = cell.top + rowBuffer_[i].height;
      RECT part;
      if (IntersectRect(&part, &cell, &update)) DrawFrameControl(dc, &cell, DFC_BUTTON, DFCS_BUTTONPUSH);
      cell.top = cell.bottom;
    }
    return;
  }
  if (style < 0 || style > 3) return;
  // r is the column's last pixel column for the styles with a vertical line, where the line lies.
  const int32_t r = style == 1 || style == 3 ? right - 1 : right;
  if (eofRow > 0 && fill) {
    FillClipped(dc, RECT{x, top + BufferedRowsHeight(eofRow - 1), r, bottom}, update, fill);
  }
  // Every line of the column in one call: two points a line, the last point not drawn, as LineTo.
  std::vector<POINT> points;
  if (style == 1 || style == 3) {
    points.push_back(POINT{r, top});
    points.push_back(POINT{r, bottom});
  }
  if (style == 1 || style == 2) {
    int32_t y = top - 1;
    for (int32_t i = 0; i < rows; ++i) {
      y += rowBuffer_[i].height;
      if (y >= update.top && y <= update.bottom) {
        points.push_back(POINT{x, y});
        points.push_back(POINT{r, y});
      }
    }
  }
  if (points.empty()) return;
  const std::vector<DWORD> counts(points.size() / 2, 2);
  PolyPolyline(dc, points.data(), counts.data(), static_cast<DWORD>(counts.size()));
}

bool Tabrix::DrawGrid(HDC dc, const RECT& update) {
  if (columnOpenCount_ == 0) return true;
  const int32_t buffered = static_cast<int32_t>(rowBuffer_.size());
  const int32_t firstEof = FirstEofRowPosition();
  int32_t rows = 0;
  int32_t eofRow = 0;
  if (gridInEmptyArea_) {
    rows = std::min(visibleRowCount_, buffered);
    eofRow = firstEof;
  } else {
    rows = firstEof > 0 ? firstEof - 1 : buffered;
  }
  if (rows <= 0) return true;

  const int saved = SaveDC(dc);
  IntersectClipRect(dc, dataArea_.left, dataArea_.top, dataArea_.right, dataArea_.bottom);
  const bool enabled = txwinIsEnabled(Handle());
  const HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
  const Ref<TxGrid> defaultGrid = dataView_ ? dataView_->Grid() : nullptr;
  HPEN defaultPen = nullptr;
  if (defaultGrid && defaultGrid->Foreground()) {
    defaultPen = CreatePen(PS_SOLID, 1, txRGB(*defaultGrid->Foreground()));
    SelectObject(dc, defaultPen);
  } else {
    SelectObject(dc, GetStockObject(BLACK_PEN));
  }

  int32_t x = dataArea_.left;
  std::vector<std::pair<int32_t, int32_t>> loops;
  GetColumnLoops(loops);
  for (const auto& [first, last] : loops) {
    for (int32_t c = first; c <= last && c <= columnOpenCount_; ++c) {
      if (c < 1) continue;
      const Ref<TxDataColumn>& column = columnOpenList_[c - 1];
      const int32_t width = static_cast<int32_t>(column->Width());
      const Ref<TxGrid> grid = GetColumnGrid("DATA"_sym, column);
      const int32_t style = grid ? grid->Style() : 0;
      // Below the records: the window colour while disabled; the stripes are the data layer's.
      HBRUSH fill = nullptr;
      if (!enabled) {
        fill = window;
      } else if (!(grid && grid->HasStripes())) {
        if (const Ref<Brush> background = GetColumnBackground("DATA"_sym, column)) {
          fill = background->Handle();
        } else {
          fill = Background() ? Background()->Handle() : window;
        }
      }
      const bool ownPen = style >= 1 && style <= 3 && grid && grid != defaultGrid;
      ColumnPen pen(dc, ownPen ? grid->Foreground() : nullptr);
      RuleColumn(dc, update, style, x, x + width, rows, eofRow, fill);
      x += width;
    }
  }

  // The space right of the last column, as one more column of the default grid.
  if (gridInEmptyArea_ && x != 0 && x < dataArea_.right && defaultGrid) {
    HBRUSH fill = nullptr;
    if (!enabled) {
      fill = window;
    } else if (!defaultGrid->HasStripes()) {
      if (dataView_->Background()) {
        fill = dataView_->Background()->Handle();
      } else {
        fill = Background() ? Background()->Handle() : window;
      }
    }
    // No cell lies here: every ruled row is filled, from the top of the data area.
    RuleColumn(dc, update, defaultGrid->Style(), x, dataArea_.right, rows, 1, fill);
  }

  RestoreDC(dc, saved);
  if (defaultPen) DeleteObject(defaultPen);
  return true;
}

void Tabrix::RegisterGridLineMembers(ClassInfo& c) {
  c.Method("DRAWGRID", [](Object& o, Args a) {
    const char* op = "TABRIX:DRAWGRID";
    const HDC dc = static_cast<HDC>(PtrArg(Arg(a, 0), op));
    const RECT* update = static_cast<const RECT*>(PtrArg(Arg(a, 1), op));
    return Usual(update ? static_cast<Tabrix&>(o).DrawGrid(dc, *update) : true);
  });
}

}  // namespace tabrix
