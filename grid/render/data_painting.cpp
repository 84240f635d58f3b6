// data_painting.cpp: the data rows painted from the buffers, as a whole, row by row or cell by
// cell, and the current cell's focus mark. Nothing here reads the server.
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "columns/arrayscan.h"
#include "grid/tabrix.h"
#include "host/dadar/color_spec.h"
#include "host/dadar/window_functions.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

namespace {

// Saves the context and limits painting to the data area; the context is restored on leaving.
class ClipScope {
 public:
  ClipScope(HDC dc, const RECT& area) : dc_(dc) {
    SaveDC(dc_);
    IntersectClipRect(dc_, area.left, area.top, area.right, area.bottom);
  }
  ~ClipScope() { RestoreDC(dc_, -1); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  HDC dc_;
};

// Cell backgrounds filled by PatBlt with the cell's brush selected, which stays selected for the
// next cell: FillRect selects its brush and the previous one back for every cell. The selected
// brush is asked for each time (a value drawn in between may select another); the original goes
// back, and the last brush is held until then, when the painter ends.
class CellFills {
 public:
  explicit CellFills(HDC dc) : dc_(dc), original_(GetCurrentObject(dc, OBJ_BRUSH)) {}
  ~CellFills() {
    if (held_) SelectObject(dc_, original_);
  }
  CellFills(const CellFills&) = delete;
  CellFills& operator=(const CellFills&) = delete;

  void Fill(const RECT& box, const Ref<Brush>& brush) {
    const HBRUSH handle = brush->Handle();
    // Empty or inverted boxes and system colour numbers (COLOR_x + 1) keep FillRect's own handling.
    if (box.right <= box.left || box.bottom <= box.top || reinterpret_cast<UINT_PTR>(handle) <= 0xFF) {
      FillRect(dc_, &box, handle);
      return;
    }
    if (GetCurrentObject(dc_, OBJ_BRUSH) != handle) {
      SelectObject(dc_, handle);
      held_ = brush;
    }
    PatBlt(dc_, box.left, box.top, box.right - box.left, box.bottom - box.top, PATCOPY);
  }

 private:
  HDC dc_;
  HGDIOBJ original_;
  Ref<Brush> held_;
};

// What every cell of one column is drawn with, whatever its row.
struct ColumnLook {
  Ref<TxDataColumn> column;
  Ref<TxGrid> grid;  // GETCOLUMNGRID(#DATA)
  int32_t lineWidth = 0;
  int32_t lineHeight = 0;
  bool overlapped = false;
  bool striped = false;  // the grid has row stripes
  Symbol kind;           // GETCOLUMNVIEWVALUEAS
  bool kindInEveryRow = false;  // listed in VALUEVIEWLIST, or #ABSTRACT
  bool objectType = false;      // VALTYPE "O" or "U": outside the current row the empty kind
  DWORD lineMode = 0;
  bool suspendEmptyValues = false;
  Ref<tabrix::Font> font;  // GETCOLUMNFONT(#DATA)
  int32_t alignment = 0;   // GETCOLUMNALIGNMENT(#DATA)
};

ColumnLook LookOf(Tabrix& grid, const Ref<TxDataColumn>& column, const Usual& valueViewList) {
  ColumnLook look;
  look.column = column;
  look.grid = grid.GetColumnGrid("DATA"_sym, column);
  if (look.grid) {
    look.lineWidth = look.grid->Width();
    look.lineHeight = look.grid->Height();
    look.overlapped = look.grid->Overlapped();
    look.striped = look.grid->HasStripes();
  }
  look.kind = grid.GetColumnViewValueAs(column);
  look.kindInEveryRow = ArrayScan(valueViewList, Usual(look.kind)) > 0 || look.kind == "ABSTRACT"_sym;
  const std::string type = column->ValType();
  look.objectType = type == "O" || type == "U";
  if (type == "M") look.lineMode = grid.WordBreakInMemo() ? 3 : 1;
  look.suspendEmptyValues = column->SuspendEmptyValues();
  look.font = grid.GetColumnFont("DATA"_sym, column);
  look.alignment = grid.GetColumnAlignment("DATA"_sym, column);
  return look;
}

// The kind a cell is drawn as: the column's own in the current row and for kinds shown in every
// row; elsewhere text, or the empty kind for object columns (the value's class decides).
Symbol DrawnKind(const ColumnLook& look, bool currentRow) {
  if (look.kindInEveryRow || currentRow) return look.kind;
  return look.objectType ? Symbol() : "TEXT"_sym;
}

bool DrawsText(Symbol kind) {
  return kind == "TEXT"_sym || kind == "COMBOBOX"_sym || kind == "COMBOEDIT"_sym ||
         kind == "PUSHBUTTON"_sym;
}

// The outer rectangle of a cell whose column starts at x and whose row starts at y; overlapped
// lines put it a line width left of x and a line height above y.
RECT OuterRect(const ColumnLook& look, int32_t x, int32_t y, int32_t width, int32_t height) {
  RECT r{x, y, x + width, y + height};
  if (look.overlapped) {
    r.left -= look.lineWidth;
    r.top -= look.lineHeight;
  }
  return r;
}

RECT Shrunk(const RECT& r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return RECT{r.left + left, r.top + top, r.right - right, r.bottom - bottom};
}

// The cell rectangle: the outer one inside the cell's own lines.
RECT CellBox(const RECT& outer, int32_t lineWidth, int32_t lineHeight) {
  return Shrunk(outer, lineWidth, lineHeight, lineWidth, lineHeight);
}

// The number of data rows: the rows before the first end-of-file row.
int32_t DataRowCount(const std::vector<RowEntry>& rows) {
  const auto eof = std::find_if(rows.begin(), rows.end(), [](const RowEntry& e) { return e.read && e.eof; });
  return static_cast<int32_t>(eof - rows.begin());
}

Ref<Array> SpecOf(const Usual& spec) { return spec.IsArray() ? spec.AsArray() : nullptr; }

}  // namespace

// One cell as a painter hands it to PaintCell.
struct Tabrix::CellPaint {
  const ColumnLook* look = nullptr;
  int32_t position = 0;  // of the row in ROWBUFFER
  const RowEntry* row = nullptr;
  const CellEntry* cell = nullptr;
  RECT outer{};
  Symbol kind;
  bool fill = false;
  bool selected = false;
  bool current = false;
  bool backgroundActive = false;  // the active state the background chain is given
  bool textActive = false;        // the active state the text chain is given
  bool focus = false;             // the focus rectangle goes under the value
  bool eofTextHidden = false;     // an end-of-file row's display text does not count
  bool enabled = true;
  Ref<Array> spec;                // the painter's array the cell's merged colour spec goes into
  CellFills* fills = nullptr;     // the painter's background fills; null: FillRect
};

// The common steps of every painted cell: merged spec, font, background, focus mark, value.
void Tabrix::PaintCell(HDC dc, const CellPaint& p) {
  const ColumnLook& look = *p.look;
  const CellEntry& cell = *p.cell;
  const RowEntry& row = *p.row;
  const Ref<Array> spec = p.spec ? p.spec : ArrayNew();
  txMergeColorSpec(*spec, cell.colorSpec, row.colorSpec);
  const Ref<tabrix::Font> font = cell.fontSpec ? cell.fontSpec : row.fontSpec ? row.fontSpec : look.font;
  const RECT box = CellBox(p.outer, look.lineWidth, look.lineHeight);
  if (p.fill) {
    const Ref<Brush> brush = GetValueBackground(p.position, spec, look.grid, p.kind, p.backgroundActive,
                                                p.selected, cell.deleted, p.enabled, row.eof, p.current);
    if (brush && p.fills) {
      p.fills->Fill(box, brush);
    } else if (brush) {
      FillRect(dc, &box, brush->Handle());
    }
  }
  if (p.focus) DrawFocusRect(dc, &box);

  const bool textCounts = !cell.text.empty() && !(p.eofTextHidden && row.eof);
  const bool drawn = textCounts || p.kind == "COMBOBOX"_sym || p.kind == "COMBOEDIT"_sym ||
                     ((p.kind == "ABSTRACT"_sym || p.kind == "PUSHBUTTON"_sym) && !look.suspendEmptyValues);
  if (!drawn) return;
  const Ref<Color> color = GetValueForeground(p.position, spec, look.grid, p.kind, p.textActive, p.selected,
                                              cell.deleted, p.enabled, p.current);
  RECT valueRect = box;
  if (look.grid) {
    valueRect = Shrunk(box, look.grid->SpaceLeft(), look.grid->SpaceTop(), look.grid->SpaceRight(),
                       look.grid->SpaceBottom());
  }
  // A text kind draws the cell's text; a value that is that text already is passed as it is.
  const bool valueIsText = cell.value.IsString() && cell.value.AsText() == cell.text;
  const Usual value = DrawsText(p.kind) && !valueIsText ? Usual(cell.text) : cell.value;
  DrawValue(dc, p.kind, value, valueRect, look.grid, font, look.alignment, look.lineMode, color, p.selected,
            cell.deleted, p.enabled, p.current);
}

bool Tabrix::DrawData(HDC dc, const RECT& rect) {
  const int32_t dataRows = DataRowCount(rowBuffer_);
  if (dataRows == 0 && !IsMultipleColorInGrid()) return true;
  ClipScope clip(dc, dataArea_);
  const Usual valueViewList = ValueViewList();
  const bool active = IsActive();
  const bool enabled = txwinIsEnabled(Handle());
  const int32_t bufferedRows = static_cast<int32_t>(rowBuffer_.size());
  const CellEntry neverRead;
  const Ref<Array> spec = ArrayNew();
  CellFills fills(dc);

  std::vector<std::pair<int32_t, int32_t>> loops;
  GetColumnLoops(loops);
  int32_t x = dataArea_.left;
  for (const auto& [first, last] : loops) {
    const bool frozen = first <= freeze_;
    for (int32_t c = first; c <= last && c <= static_cast<int32_t>(columnOpenList_.size()); ++c) {
      const ColumnLook look = LookOf(*this, columnOpenList_[c - 1], valueViewList);
      const int32_t width = ColumnWidth(c);
      std::vector<CellEntry>* cells =
          frozen ? At(frozenCellBuffer_, c) : At(dynamicCellBuffer_, c - firstVisibleColumn_ + 1);
      const int32_t rows = look.striped ? bufferedRows : dataRows;
      const HGDIOBJ previousFont = look.font ? SelectObject(dc, look.font->Handle()) : nullptr;
      int32_t y = dataArea_.top;
      for (int32_t p = 1; p <= rows; ++p) {
        const RowEntry& row = rowBuffer_[p - 1];
        const RECT outer = OuterRect(look, x, y, width, row.height);
        y += row.height;
        RECT meet;
        if (!row.read || !IntersectRect(&meet, &outer, &rect)) continue;
        const bool dataRow = p <= dataRows;
        const CellEntry* cell = cells ? At(*cells, p) : nullptr;
        CellPaint paint;
        paint.look = &look;
        paint.position = p;
        paint.row = &row;
        paint.cell = cell ? cell : &neverRead;
        paint.outer = outer;
        paint.kind = DrawnKind(look, dataRow && row.recNo == currentRecNo_);
        paint.fill = true;
        paint.selected = dataRow && IsCellSelected(c, firstVisibleRowNo_ + p - 1, row.recNo);
        paint.current = dataRow && active && c == currentColumn_ && row.recNo == currentRecNo_;
        paint.backgroundActive = active;
        paint.textActive = active;
        paint.enabled = enabled;
        paint.spec = spec;
        paint.fills = &fills;
        PaintCell(dc, paint);
      }
      if (previousFont) SelectObject(dc, previousFont);
      x += width;
    }
  }

  // The strip right of the last column takes the row backgrounds of the grid's data view when
  // that view has stripes or the grid colours rows by conditions.
  const Ref<TxViewStyle> view = DataView();
  const Ref<TxGrid> grid = view ? view->Grid() : nullptr;
  if (GridInEmptyArea() && x < dataArea_.right && grid &&
      (grid->HasStripes() || (colorCondition_ && colorCondition_->Count() > 0))) {
    ColumnLook strip;
    strip.grid = grid;
    strip.lineWidth = grid->Width();
    strip.lineHeight = grid->Height();
    strip.overlapped = grid->Overlapped();
    const int32_t rows = grid->HasStripes() ? bufferedRows : dataRows;
    int32_t y = dataArea_.top;
    for (int32_t p = 1; p <= rows; ++p) {
      const RowEntry& row = rowBuffer_[p - 1];
      const RECT outer = OuterRect(strip, x, y, dataArea_.right - x, row.height);
      y += row.height;
      RECT meet;
      if (!row.read || !IntersectRect(&meet, &outer, &rect)) continue;
      const RECT box = CellBox(outer, strip.lineWidth, strip.lineHeight);
      const Ref<Brush> brush = GetValueBackground(p, SpecOf(row.colorSpec), grid, Symbol(), active, false,
                                                  row.deleted, enabled, row.eof, false);
      if (brush) FillRect(dc, &box, brush->Handle());
    }
  }
  return true;
}

bool Tabrix::DrawRow(HDC dc, int32_t rowNo, int32_t recNo, bool background, bool selection,
                     bool currentMark) {
  const int32_t position = BufferPositionOf(recNo);
  if (position == 0 || ColumnOpenCount() == 0) return true;
  ClipScope clip(dc, dataArea_);
  const bool enabled = txwinIsEnabled(Handle());
  const bool active = IsActive();
  const Usual valueViewList = ValueViewList();
  const int32_t top = dataArea_.top + BufferedRowsHeight(position - 1);
  const RowEntry& row = rowBuffer_[position - 1];
  const bool rowMode = CurrentMode() == "ROW"_sym;
  const CellEntry neverRead;
  const Ref<Array> spec = ArrayNew();
  CellFills fills(dc);

  std::vector<std::pair<int32_t, int32_t>> loops;
  GetColumnLoops(loops);
  int32_t x = dataArea_.left;
  for (const auto& [first, last] : loops) {
    const bool frozen = first <= freeze_;
    for (int32_t c = first; c <= last && c <= static_cast<int32_t>(columnOpenList_.size()); ++c) {
      const ColumnLook look = LookOf(*this, columnOpenList_[c - 1], valueViewList);
      const int32_t width = ColumnWidth(c);
      std::vector<CellEntry>* cells =
          frozen ? At(frozenCellBuffer_, c) : At(dynamicCellBuffer_, c - firstVisibleColumn_ + 1);
      const CellEntry* cell = cells ? At(*cells, position) : nullptr;
      CellPaint paint;
      paint.look = &look;
      paint.position = position;
      paint.row = &row;
      paint.cell = cell ? cell : &neverRead;
      paint.outer = OuterRect(look, x, top, width, row.height);
      paint.kind = DrawnKind(look, row.recNo == currentRecNo_);
      paint.fill = background || selection;
      paint.selected = selection && ((IsCellSelectable(c, rowNo, recNo) && (rowMode || c == currentColumn_)) ||
                                     IsCellSelected(c, rowNo, recNo));
      paint.current = currentMark && c == currentColumn_;
      paint.backgroundActive = currentMark;
      paint.textActive = active;
      paint.focus = paint.current;
      paint.enabled = enabled;
      paint.spec = spec;
      paint.fills = &fills;
      PaintCell(dc, paint);
      x += width;
    }
  }
  return true;
}

bool Tabrix::DrawCell(HDC dc, int32_t column, int32_t rowNo, int32_t recNo, bool background,
                      bool selected, bool current) {
  if (column < 1 || column > ColumnOpenCount() || column > static_cast<int32_t>(columnOpenList_.size())) {
    return true;
  }
  const int32_t position = BufferPositionOf(recNo);
  if (position == 0 || !IsColumnVisible(column, true)) return true;
  ClipScope clip(dc, dataArea_);
  const Usual valueViewList = ValueViewList();
  const ColumnLook look = LookOf(*this, columnOpenList_[column - 1], valueViewList);
  RECT outer{};
  GetCellRect(column, rowNo, recNo, outer);
  std::vector<CellEntry>* cells = column <= freeze_ ? At(frozenCellBuffer_, column)
                                                    : At(dynamicCellBuffer_, column - firstVisibleColumn_ + 1);
  const CellEntry* cell = cells ? At(*cells, position) : nullptr;
  const CellEntry neverRead;
  const RowEntry& row = rowBuffer_[position - 1];
  const bool active = IsActive();
  CellPaint paint;
  paint.look = &look;
  paint.position = position;
  paint.row = &row;
  paint.cell = cell ? cell : &neverRead;
  paint.outer = outer;
  paint.kind = DrawnKind(look, row.recNo == currentRecNo_);
  paint.fill = background || selected;
  paint.selected = selected;
  paint.current = current;
  paint.backgroundActive = active;
  paint.textActive = active;
  paint.focus = current;
  paint.eofTextHidden = true;
  paint.enabled = txwinIsEnabled(Handle());
  PaintCell(dc, paint);
  return true;
}

bool Tabrix::DrawFocus(HDC dc, int32_t column, int32_t rowNo, int32_t recNo) {
  if (column < 1 || column > ColumnOpenCount() || column > static_cast<int32_t>(columnOpenList_.size())) {
    return true;
  }
  if (!IsCellVisible(column, rowNo, recNo, true)) return true;
  ClipScope clip(dc, dataArea_);
  RECT outer{};
  GetCellRect(column, rowNo, recNo, outer);
  const Ref<TxGrid> grid = GetColumnGrid("DATA"_sym, columnOpenList_[column - 1]);
  const RECT box = grid ? CellBox(outer, grid->Width(), grid->Height()) : outer;
  DrawFocusRect(dc, &box);
  return true;
}

bool Tabrix::IsActive() {
  const HWND hwnd = Handle();
  const HWND focus = GetFocus();
  return hwnd && focus && (focus == hwnd || IsChild(hwnd, focus));
}

void Tabrix::RegisterDataPaintingMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  auto dc = [](const Usual& v, const char* op) { return static_cast<HDC>(PtrArg(v, op)); };
  auto whole = [](const Usual& v, const char* op) { return LongArg(v, 0, op); };
  auto logic = [](const Usual& v, const char* op) { return LogicArg(v, false, op); };
  c.Method("DRAWROW",
           [=](Object& o, Args a) {
             const char* op = "TABRIX:DRAWROW";
             return Usual(self(o).DrawRow(dc(Arg(a, 0), op), whole(Arg(a, 1), op), whole(Arg(a, 2), op),
                                          logic(Arg(a, 3), op), logic(Arg(a, 4), op), logic(Arg(a, 5), op)));
           })
      .Method("DRAWCELL",
              [=](Object& o, Args a) {
                const char* op = "TABRIX:DRAWCELL";
                return Usual(self(o).DrawCell(dc(Arg(a, 0), op), whole(Arg(a, 1), op), whole(Arg(a, 2), op),
                                              whole(Arg(a, 3), op), logic(Arg(a, 4), op), logic(Arg(a, 5), op),
                                              logic(Arg(a, 6), op)));
              })
      .Method("DRAWDATA",
              [=](Object& o, Args a) {
                const char* op = "TABRIX:DRAWDATA";
                const HDC hdc = dc(Arg(a, 0), op);
                // Without an update rectangle nothing is painted; the answer is TRUE all the same.
                const RECT* rect = static_cast<const RECT*>(PtrArg(Arg(a, 1), op));
                return Usual(rect ? self(o).DrawData(hdc, *rect) : true);
              })
      .Method("DRAWFOCUS",
              [=](Object& o, Args a) {
                const char* op = "TABRIX:DRAWFOCUS";
                return Usual(self(o).DrawFocus(dc(Arg(a, 0), op), whole(Arg(a, 1), op), whole(Arg(a, 2), op),
                                               whole(Arg(a, 3), op)));
              })
      .Method("ISACTIVE", [self](Object& o, Args) { return Usual(self(o).IsActive()); });
}

}  // namespace tabrix
