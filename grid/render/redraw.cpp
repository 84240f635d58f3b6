// redraw.cpp: REDRAW, the one entry through which the grid asks for a part of it to be painted,
// and INITDC, the drawing defaults of every device context the grid paints into.
#include <windows.h>

#include <algorithm>

#include "columns/arrayscan.h"
#include "grid/tabrix.h"
#include "host/dadar/window_functions.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

namespace {

// Repaints a named part of the grid in one of two ways: by invalidating a rectangle, which a later
// paint fills, or by drawing straight into the window's device context. Redraw picks the part by
// the area symbol, and updateNow decides between waiting and painting at once. Direct painting
// keeps one order: pending updates are flushed, a context is fetched, InitDC sets its defaults,
// and then the cell, row, selector, info or focus painter runs. The meaning of the arguments from
// the third on depends on the area, so each branch converts its own.
constexpr const char* kRedraw = "TABRIX:REDRAW";

// An optional flag of REDRAW: NIL takes the default; anything but a logic is a type mismatch.
bool Flag(const Usual& value, bool fallback) { return LogicArg(value, fallback, kRedraw); }
int32_t Number(const Usual& value, int32_t fallback = 0) { return LongArg(value, fallback, kRedraw); }

// UnionRect ignores an empty rectangle, so an all-zero RECT can start the sum: joined with {10,
// 20, 60, 40} it becomes exactly that.
void Unite(RECT& into, const RECT& rect) {
  RECT both;
  UnionRect(&both, &into, &rect);
  into = both;
}

// The old pixels are not erased (FALSE). UpdateWindow sends the paint message directly, so with
// now set the painting is done on return; the answer still tells only whether the invalidation
// worked.
bool Invalidate(HWND hwnd, const RECT& rect, bool now) {
  const bool answer = InvalidateRect(hwnd, &rect, FALSE) != 0;
  if (now) UpdateWindow(hwnd);
  return answer;
}

// Releases the window's device context however the painters leave.
class WindowDc {
 public:
  // The context must go back with the window it came from, so both are kept; copying is barred
  // because a copy would release it a second time.
  explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// Paints what is already invalid first, so the direct paint is not overpainted afterwards.
void PaintPendingUpdate(HWND hwnd) {
  // With a null rectangle GetUpdateRect only tells whether anything is invalid; it neither
  // validates nor erases.
  if (GetUpdateRect(hwnd, nullptr, FALSE)) UpdateWindow(hwnd);
}

}  // namespace

// Names the view kinds that CurrentRowViewColumns leaves out; without a stored property the list
// holds just CHECKBOX.
Usual Tabrix::ValueViewList() { return PropertyGet("VALUEVIEWLIST"_sym, Usual(MakeArray({Usual("CHECKBOX"_sym)}))); }

// Collects the columns whose look depends on their row being current, so that Redraw can repaint
// them along with the current cell. The current column is left out because Redraw handles it
// itself.
std::vector<int32_t> Tabrix::CurrentRowViewColumns() {
  std::vector<int32_t> columns;
  const Usual valueViewList = ValueViewList();
  std::vector<std::pair<int32_t, int32_t>> loops;
  GetColumnLoops(loops);
  for (const auto& [first, last] : loops) {
    for (int32_t c = first; c <= last && c <= columnOpenCount_; ++c) {
      // A range may start below 1, and the list index c - 1 would then be out of bounds.
      if (c == currentColumn_ || c < 1) continue;
      const Symbol kind = GetColumnViewValueAs(columnOpenList_[c - 1]);
      if (kind.IsNull() || kind.Name().empty()) continue;
      // ArrayScan counts from 1, so 0 means the kind is not in the list.
      if (ArrayScan(valueViewList, Usual(kind)) == 0) columns.push_back(c);
    }
  }
  return columns;
}

// Anything but a logic TRUE in updateNow counts as FALSE, without a type error. An area that is no
// symbol, or a name not handled below, repaints the whole window. The optional flags are stricter:
// a value of the wrong type is a mismatch, but only in a branch that reads it.
bool Tabrix::Redraw(const Usual& area, const Usual& updateNow, const Usual& a3, const Usual& a4,
                    const Usual& a5, const Usual& a6, const Usual& a7, const Usual& a8,
                    const Usual& a9) {
  const HWND hwnd = Handle();
  if (!hwnd || !IsWindow(hwnd)) return false;
  const bool now = updateNow.IsLogic() && updateNow.AsLogic();
  const Symbol name = area.IsSymbol() ? area.AsSymbol() : Symbol();
  const bool rowMode = currentMode_ == "ROW"_sym;

  if (name == "CAPTION"_sym) return Invalidate(hwnd, captionArea_, now);
  if (name == "FOOTER"_sym) return Invalidate(hwnd, footerArea_, now);
  if (name == "DATA"_sym) {
    // Both areas are invalidated before the single UpdateWindow, so one paint covers them. The
    // answer is that of the data area alone.
    const bool answer = InvalidateRect(hwnd, &dataArea_, FALSE) != 0;
    if (selectorEnabled_) InvalidateRect(hwnd, &selectorArea_, FALSE);
    if (now) UpdateWindow(hwnd);
    return answer;
  }
  if (name == "DYNAMICAREA"_sym) {
    // Covers only the scrolling columns, from the caption row down through the footer.
    const RECT r{dynamicDataArea_.left, captionArea_.top, dynamicDataArea_.right, footerArea_.bottom};
    return Invalidate(hwnd, r, now);
  }
  if (name == "FROMCOLUMN"_sym) {
    // Without a column number (NIL or anything that is no number) every column is repainted,
    // from the first one on.
    const int32_t n = std::min(a3.IsNumeric() ? Number(a3) : 1, columnOpenCount_);
    // Same sum as for a caption: with freeze_ 2, first visible column 5 and n = 7, x passes
    // columns 1, 2, 5 and 6. A column scrolled out to the left gives the start of the scrolling
    // part, so all of that is repainted.
    int32_t x = dataArea_.left;
    if (freeze_ > 0 && n > 1) x += ColumnWidths(1, std::min(freeze_, n - 1));
    if (firstVisibleColumn_ > 0 && n > firstVisibleColumn_) x += ColumnWidths(firstVisibleColumn_, n - 1);
    const RECT r{x, captionArea_.top, dataArea_.right, footerArea_.bottom};
    return Invalidate(hwnd, r, now);
  }
  if (name == "FROMLINE"_sym) {
    // The line is a position in the row buffer, not a row number: n = 3 skips the heights of the
    // first two buffered rows, and n = 1 skips none.
    const int32_t n = Number(a3, 1);
    const RECT r{selectorArea_.left, captionArea_.top + BufferedRowsHeight(n - 1), dataArea_.right,
                 footerArea_.bottom};
    return Invalidate(hwnd, r, now);
  }
  if (name == "SELECTION"_sym) {
    // One bounding rectangle is built for the whole selection, so unselected cells lying between
    // selected ones are repainted too. An entry without columns stands for the full row.
    RECT all{};
    for (const SelectionEntry& entry : selectionList_) {
      if (!IsRowVisible(entry.rowNo, entry.recNo, true)) continue;
      RECT r{};
      if (entry.columns.empty()) {
        if (GetRowRect(entry.rowNo, entry.recNo, r)) Unite(all, r);
        continue;
      }
      for (int32_t c : entry.columns) {
        if (IsColumnVisible(c, true) && GetCellRect(c, entry.rowNo, entry.recNo, r)) Unite(all, r);
      }
    }
    // With nothing selected in view this counts as success, and updateNow then flushes no pending
    // paint either.
    if (IsRectEmpty(&all)) return true;
    return Invalidate(hwnd, all, now);
  }
  if (name == "CURRENT"_sym) {
    // The deferred path reads only the marker flag, as it needs rectangles and no drawing state.
    // If no rectangle is found, all stays empty and the invalidation adds nothing.
    if (!now) {
      const bool marker = Flag(a5, false);
      RECT all{};
      RECT r{};
      if (rowMode ? GetRowRect(currentRow_, currentRecNo_, r)
                  : GetCellRect(currentColumn_, currentRow_, currentRecNo_, r)) {
        all = r;
      }
      if (marker && selectorEnabled_ && GetSelectorRect(currentRow_, currentRecNo_, r)) Unite(all, r);
      if (!rowMode) {
        for (int32_t c : CurrentRowViewColumns()) {
          if (GetCellRect(c, currentRow_, currentRecNo_, r)) Unite(all, r);
        }
      }
      return Invalidate(hwnd, all, false);
    }
    PaintPendingUpdate(hwnd);
    const bool selected = Flag(a3, true);
    // NIL asks the grid itself whether it is active; an explicit logic overrides that.
    const bool active = a4.IsNil() ? IsActive() : Flag(a4, false);
    const bool marker = Flag(a5, false);
    const bool shown = Flag(a6, false);
    WindowDc dc(hwnd);
    InitDC(dc.get());
    bool answer = false;
    if (rowMode) {
      answer = DrawRow(dc.get(), currentRow_, currentRecNo_, true, selected, active);
    } else {
      answer = DrawCell(dc.get(), currentColumn_, currentRow_, currentRecNo_, true, selected, active);
      // The other cells change only their view look with the current row: they keep their own
      // selection and get no focus mark.
      for (int32_t c : CurrentRowViewColumns()) {
        // A FALSE in selected clears the look of every cell drawn here; a TRUE still leaves each
        // of these cells to its own entry in the selection.
        const bool cellSelected = selected && IsCellSelected(c, currentRow_, currentRecNo_);
        answer = DrawCell(dc.get(), c, currentRow_, currentRecNo_, true, cellSelected, false);
      }
    }
    // The selector mark follows only when the draw call just before it succeeded, and shown tells
    // it which state to paint.
    if (answer && marker && selectorEnabled_) {
      answer = DrawSelectorState(dc.get(), currentRow_, currentRecNo_, shown);
    }
    return answer;
  }
  if (name == "CELL"_sym) {
    // A missing number becomes 0. GetCellRect refuses column 0, so the deferred path then
    // invalidates at most the selector cell.
    const int32_t column = Number(a3);
    const int32_t row = Number(a4);
    const int32_t recNo = Number(a5);
    if (!now) {
      const bool marker = Flag(a8, false);
      RECT all{};
      GetCellRect(column, row, recNo, all);
      RECT r{};
      if (marker && selectorEnabled_ && GetSelectorRect(row, recNo, r)) Unite(all, r);
      return Invalidate(hwnd, all, false);
    }
    PaintPendingUpdate(hwnd);
    const bool selected = Flag(a6, true);
    // The record number identifies the row here; the row number passed in plays no part in the
    // comparison.
    const bool current = a7.IsNil()
                             ? IsActive() && column == currentColumn_ && recNo == currentRecNo_
                             : Flag(a7, false);
    const bool marker = Flag(a8, false);
    const bool shown = Flag(a9, false);
    WindowDc dc(hwnd);
    InitDC(dc.get());
    bool answer = DrawCell(dc.get(), column, row, recNo, true, selected, current);
    if (answer && marker && selectorEnabled_) answer = DrawSelectorState(dc.get(), row, recNo, shown);
    return answer;
  }
  if (name == "ROW"_sym) {
    const int32_t row = Number(a3);
    const int32_t recNo = Number(a4);
    if (!now) {
      const bool marker = Flag(a7, false);
      RECT all{};
      GetRowRect(row, recNo, all);
      RECT r{};
      if (marker && selectorEnabled_ && GetSelectorRect(row, recNo, r)) Unite(all, r);
      return Invalidate(hwnd, all, false);
    }
    PaintPendingUpdate(hwnd);
    // The flags sit one place earlier than for CELL, since a row needs no column number: current,
    // focus, marker, shown are a5 to a8.
    const bool current = a5.IsNil() ? recNo == currentRecNo_ : Flag(a5, false);
    const bool focus = a6.IsNil() ? IsActive() : Flag(a6, false);
    const bool marker = Flag(a7, false);
    const bool shown = Flag(a8, false);
    WindowDc dc(hwnd);
    InitDC(dc.get());
    bool answer = DrawRow(dc.get(), row, recNo, true, current, focus);
    if (answer && marker && selectorEnabled_) answer = DrawSelectorState(dc.get(), row, recNo, shown);
    return answer;
  }
  if (name == "SELECTOR"_sym) return Invalidate(hwnd, selectorArea_, now);
  if (name == "SELECTORSTATE"_sym) {
    const int32_t row = Number(a3);
    const int32_t recNo = Number(a4);
    if (!now) {
      // Without a selector the answer is FALSE on both paths, but the direct one has by then
      // flushed pending paint and checked the type of a5.
      if (!selectorEnabled_) return false;
      RECT r{};
      GetSelectorRect(row, recNo, r);
      return Invalidate(hwnd, r, false);
    }
    PaintPendingUpdate(hwnd);
    const bool shown = Flag(a5, false);
    if (!selectorEnabled_) return false;
    WindowDc dc(hwnd);
    InitDC(dc.get());
    return DrawSelectorState(dc.get(), row, recNo, shown);
  }
  if (name == "INFO"_sym) {
    // The information area takes in the selector column as well as the data area, but neither
    // caption nor footer.
    const RECT r{selectorArea_.left, dataArea_.top, dataArea_.right, dataArea_.bottom};
    if (!now) return Invalidate(hwnd, r, false);
    PaintPendingUpdate(hwnd);
    const bool focus = a3.IsNil() ? IsActive() : Flag(a3, false);
    WindowDc dc(hwnd);
    InitDC(dc.get());
    const bool answer = DrawInfo(dc.get(), &r);
    // The focus mark goes on after the information, which would otherwise cover it; its result
    // does not change the answer.
    if (focus) DrawFocus(dc.get(), currentColumn_, currentRow_, currentRecNo_);
    return answer;
  }
  if (name == "FOCUS"_sym) {
    // This area does not look at updateNow: the mark is painted directly either way, on the
    // current cell unless numbers are given.
    PaintPendingUpdate(hwnd);
    const int32_t column = Number(a3, currentColumn_);
    const int32_t row = Number(a4, currentRow_);
    const int32_t recNo = Number(a5, currentRecNo_);
    WindowDc dc(hwnd);
    InitDC(dc.get());
    return DrawFocus(dc.get(), column, row, recNo);
  }

  const bool answer = InvalidateRect(hwnd, nullptr, FALSE) != 0;
  if (now) UpdateWindow(hwnd);
  // The scroll bars are windows of their own, so invalidating the grid does not reach them; hidden
  // or missing ones are skipped.
  for (HWND bar : {horizontalScrollBarHandle_, verticalScrollBarHandle_}) {
    if (bar && txwinIsVisible(bar)) {
      InvalidateRect(bar, nullptr, FALSE);
      if (now) UpdateWindow(bar);
    }
  }
  return answer;
}

// Transparent mode keeps text from painting over the background already drawn. The previous font
// is not handed back, so a caller that needs the old state must save the context first, as Draw
// does through PaintScope.
bool Tabrix::InitDC(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  const Ref<tabrix::Font> font = dataView_ ? dataView_->Font() : nullptr;
  SelectObject(dc, font ? static_cast<HGDIOBJ>(font->Handle()) : GetStockObject(ANSI_VAR_FONT));
  SetTextColor(dc, GetSysColor(txwinIsEnabled(Handle()) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  return true;
}

void Tabrix::RegisterRedrawMembers(ClassInfo& c) {
  // The arguments go through unconverted because their types depend on the area, which only Redraw
  // knows.
  c.Method("REDRAW",
           [](Object& o, Args a) {
             return Usual(static_cast<Tabrix&>(o).Redraw(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3),
                                                         Arg(a, 4), Arg(a, 5), Arg(a, 6), Arg(a, 7),
                                                         Arg(a, 8)));
           })
      .Method("INITDC", [](Object& o, Args a) {
        return Usual(static_cast<Tabrix&>(o).InitDC(static_cast<HDC>(PtrArg(Arg(a, 0), "TABRIX:INITDC"))));
      });
}

}  // namespace tabrix
