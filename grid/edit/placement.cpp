// placement.cpp: GETEDITRECT and EDITRECALCULATE, an editor kept over its cell, and the square
// of a check-box editor.
#include <windows.h>

#include "grid/tabrix.h"
#include "host/dadar/text_metrics.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

// The height of a combo box's dropped list (CB_GETDROPPEDCONTROLRECT), 0 when it has none.
int32_t DroppedHeight(HWND combo) {
  // It starts zeroed, so a window that does not answer the message leaves it empty and the result
  // is 0.
  RECT dropped{};
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  return dropped.bottom > dropped.top ? dropped.bottom - dropped.top : 0;
}

// Integer division rounded toward minus infinity.
int32_t FloorHalf(int32_t n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); }

}  // namespace

// Starts from the cell's rectangle and shrinks it to the part an editor may cover. False comes
// only from GetCellRect; a column without a data grid gets the whole cell and true. Columns count
// from 1.
bool Tabrix::GetEditRect(int32_t column, int32_t row, int32_t recNo, RECT& rect) {
  if (!GetCellRect(column, row, recNo, rect)) return false;
  const Ref<TxDataColumn>& col = columnOpenList_[static_cast<std::size_t>(column - 1)];
  Ref<TxGrid> grid = GetColumnGrid(Symbol::Intern("DATA"), col);
  if (!grid) return true;
  // The grid's lines come off both sides, so the editor does not paint over them: a cell from 100
  // to 200 with a line width of 1 becomes 101 to 199.
  rect.left += grid->Width();
  rect.top += grid->Height();
  rect.right -= grid->Width();
  rect.bottom -= grid->Height();
  // Only a PUSHBUTTON column loses the inner spacing here as well; other editors extend over it.
  if (GetColumnViewValueAs(col) == Symbol::Intern("PUSHBUTTON")) {
    rect.left += grid->SpaceLeft();
    rect.top += grid->SpaceTop();
    rect.right -= grid->SpaceRight();
    rect.bottom -= grid->SpaceBottom();
  }
  return true;
}

// Reduces rect to a square as high as the font. The horizontal and vertical alignment are looked
// up separately: the column's own view comes first, then dataView_ for whichever part is still 0.
void Tabrix::PlaceCheckBox(RECT& rect, TxDataColumn* column, TxGrid* grid, const std::string& type,
                           bool atCreation) {
  if (grid) {
    rect.left += grid->SpaceLeft();
    rect.top += grid->SpaceTop();
    rect.right -= grid->SpaceRight();
    rect.bottom -= grid->SpaceBottom();
  }
  int32_t h = 0;
  int32_t v = 0;
  if (column) {
    if (Ref<TxViewStyle> view = column->DataView()) {
      // The low byte is the horizontal part, the next byte the vertical one: 0x0302 gives h = 2
      // and v = 0x300.
      h = view->Alignment() & 0xFF;
      v = view->Alignment() & 0xFF00;
    }
  }
  if (dataView_) {
    if (h == 0) h = dataView_->Alignment() & 0xFF;
    if (v == 0) v = dataView_->Alignment() & 0xFF00;
  }
  // With no alignment set, a new editor follows the value type: N to the right, L in the centre,
  // others to the left.
  if (atCreation && h == 0) {
    h = Equals(Usual(type), Usual("N")) ? 2 : Equals(Usual(type), Usual("L")) ? 3 : 1;
  }
  TEXTMETRICA metric{};
  txfntGetTextMetric(Usual(), &metric, nullptr);
  const int32_t box = metric.tmHeight;
  if (h == 2) {
    rect.left = rect.right - box;
  } else if (h == 3 || (!atCreation && h == 0)) {
    // The right edge is derived from the new left edge, so the order matters. For 10 to 31 and a
    // box of 16, the spare 5 gives 2: 12 to 28. In a cell too narrow, 10 to 21, the spare -5 gives
    // -3: 7 to 23.
    rect.left = rect.left + FloorHalf(rect.right - rect.left - box);
    rect.right = rect.left + box;
  } else {
    rect.right = rect.left + box;
  }
  // 0x200 is the bottom and 0x300 the centre; anything else, unset included, goes to the top.
  if (v == 0x200) {
    rect.top = rect.bottom - box;
  } else if (v == 0x300) {
    rect.top = rect.top + FloorHalf(rect.bottom - rect.top - box);
    rect.bottom = rect.top + box;
  } else {
    rect.bottom = rect.top + box;
  }
}

// Takes either an editor followed by column, row and record number, or up to three numbers for the
// open edit.
bool Tabrix::EditRecalculate(const Usual& a1, const Usual& a2, const Usual& a3, const Usual& a4) {
  Ref<Control> editor;
  int32_t column = 0;
  int32_t row = 0;
  int32_t recNo = 0;
  if (a1.IsObject()) {
    editor = ObjectArg<Control>(a1, "TABRIX:EDITRECALCULATE");
    if (!editor) return false;
    column = LongArg(a2, 0, "TABRIX:EDITRECALCULATE");
    row = LongArg(a3, 0, "TABRIX:EDITRECALCULATE");
    recNo = LongArg(a4, 0, "TABRIX:EDITRECALCULATE");
  } else {
    if (!InEdit() || !editCell_) return false;
    editor = editControl_;
    // The numbers are stored in the open edit's cell, so later calls start from them; an argument
    // that is not numeric keeps its present value.
    if (a1.IsNumeric()) editCell_->Column(a1.AsLong());
    if (a2.IsNumeric()) editCell_->Row(a2.AsLong());
    if (a3.IsNumeric()) editCell_->RecNo(a3.AsLong());
    column = editCell_->Column();
    row = editCell_->Row();
    recNo = editCell_->RecNo();
  }
  // A column outside the open ones has no cell to go over: the editor stays where it is.
  if (column < 1 || column > columnOpenCount_) return false;
  RECT rect{};
  GetEditRect(column, row, recNo, rect);
  const Ref<TxDataColumn>& col = columnOpenList_[static_cast<std::size_t>(column - 1)];
  Ref<TxGrid> grid = GetColumnGrid(Symbol::Intern("DATA"), col);
  if (IsInstanceOf(*editor, Symbol::Intern("CHECKBOX"))) {
    PlaceCheckBox(rect, col.get(), grid.get(), col->ValType(), false);
  }
  const bool combo = IsInstanceOf(*editor, Symbol::Intern("COMBOBOX"));
  if (combo && grid) {
    // Takes back the line inset on the left, top and right, so a combo box covers those lines.
    rect = RECT{rect.left - grid->Width(), rect.top - grid->Height(), rect.right + grid->Width(),
                rect.bottom};
  }
  if (const HWND window = editor->Handle()) {
    const int32_t width = rect.right - rect.left;
    // A combo box's height is that of its dropped list, which keeps the one it was made with.
    // The height given and the list's height differ by the field on some systems: one step
    // corrects it.
    const int32_t listHeight = combo ? DroppedHeight(window) : 0;
    int32_t height = listHeight > 0 ? listHeight : rect.bottom - rect.top;
    SetWindowPos(window, nullptr, rect.left, rect.top, width, height, SWP_NOZORDER);
    if (listHeight > 0) {
      const int32_t now = DroppedHeight(window);
      if (now > 0 && now != listHeight) {
        // If the list was 120 high and measures 141 after being given 120, the second call asks
        // for 99.
        height += listHeight - now;
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
      }
    }
  }
  return true;
}

void Tabrix::RegisterPlacementMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("GETEDITRECT",
           [self](Object& o, Args a) {
             auto* rect = static_cast<RECT*>(PtrArg(Arg(a, 3), "TABRIX:GETEDITRECT"));
             // Without a rectangle pointer the result goes to this scratch one, and the caller
             // still gets the return value.
             RECT scratch{};
             return Usual(self(o).GetEditRect(LongArg(Arg(a, 0), 0, "TABRIX:GETEDITRECT"),
                                              LongArg(Arg(a, 1), 0, "TABRIX:GETEDITRECT"),
                                              LongArg(Arg(a, 2), 0, "TABRIX:GETEDITRECT"),
                                              rect ? *rect : scratch));
           })
      .Method("EDITRECALCULATE", [self](Object& o, Args a) {
        return Usual(self(o).EditRecalculate(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3)));
      });
}

}  // namespace tabrix
