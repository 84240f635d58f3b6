// auto_width.cpp: RESIZECOLUMNAUTO, a column's width fitted to its caption, footer and buffered
// cells.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "grid/tabrix.h"
#include "host/dadar/icon_drawing.h"
#include "host/dadar/text_metrics.h"
#include "host/gui/bitmap.h"
#include "host/rt/class_info.h"
#include "host/rt/convert.h"
#include "host/rt/late_binding.h"
#include "host/rt/strings.h"

namespace tabrix {

using namespace literals;

namespace {

// Fits a column to the widest of its caption, footer and buffered cells, each measured as text or
// as a picture and widened by the lines and spacing of its grid. Rows outside the cell buffers do
// not count. ResizeColumnAuto measures and sets the width, then passes the old one to
// ColumnWidthChanged, which brings the visible ranges, scroll bar, painting and editor into line
// before the resize is reported.
int32_t TextWidth(std::string_view text, const Ref<tabrix::Font>& font) {
  return txfntSizeText(text, font ? font->Handle() : nullptr)->Width();
}

// The width of a bitmap or an icon; nullopt for any other value.
std::optional<int32_t> PictureWidth(const Usual& value) {
  // A bitmap that yields no size counts as width 0, not as nullopt, so callers do not go on to
  // measure it as text.
  if (IsInstanceOf(value, "BITMAP"_sym)) {
    const Ref<Bitmap> bitmap = DynamicRefCast<Bitmap>(value.AsObject());
    const Ref<Dimension> size = bitmap ? bitmap->Size() : nullptr;
    return size ? size->Width() : 0;
  }
  if (IsInstanceOf(value, "ICON"_sym)) return txicoGetSize(value)->Width();
  return std::nullopt;
}

// A cell has a line on both sides plus its inner spacing: lines of 1 with spaces of 3 and 3 add 8.
int32_t GridAllowance(const Ref<TxGrid>& grid) {
  return grid ? 2 * grid->Width() + grid->SpaceLeft() + grid->SpaceRight() : 0;
}

}  // namespace

bool Tabrix::ResizeColumnAuto(int32_t n) {
  // This check has to pass before n - 1 is used as an index. Past it the answer is true even if
  // the width stays the same.
  if (!IsColumnVisible(n, true)) return false;
  Ref<Tabrix> self(this);
  const Ref<TxDataColumn> column = columnOpenList_[static_cast<std::size_t>(n - 1)];
  // Read before the new width is set, because the resize report needs both.
  const int32_t widthOld = static_cast<int32_t>(column->Width());

  const Ref<tabrix::Font> dataFont = GetColumnFont("DATA"_sym, column);
  Ref<tabrix::Font> captionFont = GetColumnFont("CAPTION"_sym, column);
  if (!captionFont) captionFont = dataFont;
  Ref<tabrix::Font> footerFont = GetColumnFont("FOOTER"_sym, column);
  if (!footerFont) footerFont = dataFont;

  const Usual caption = column->Caption();
  int32_t captionWidth = 0;
  // A caption that is neither text nor picture measures 0, yet the grid's allowance is still
  // added.
  if (caption.IsString()) {
    captionWidth = TextWidth(RTrim(caption), captionFont);
  } else if (auto picture = PictureWidth(caption)) {
    captionWidth = *picture;
  }
  captionWidth += GridAllowance(GetColumnGrid("CAPTION"_sym, column));

  const Usual footer = column->Footer();
  int32_t footerWidth = 0;
  // Numbers, dates and logic values are turned into text first. A text footer keeps its trailing
  // blanks in the measure, while a caption is trimmed.
  if (footer.IsString()) {
    footerWidth = TextWidth(footer.AsText(), footerFont);
  } else if (footer.IsNumeric()) {
    footerWidth = TextWidth(NTrim(footer), footerFont);
  } else if (footer.IsDate() || footer.IsLogic()) {
    footerWidth = TextWidth(AsString(footer), footerFont);
  } else if (auto picture = PictureWidth(footer)) {
    footerWidth = *picture;
  }
  footerWidth += GridAllowance(GetColumnGrid("FOOTER"_sym, column));

  // The column's buffered cells: a frozen column's own entry, else its place in the strip.
  const std::vector<CellEntry>* cells = nullptr;
  if (n <= freeze_) {
    if (static_cast<std::size_t>(n) <= frozenCellBuffer_.size()) cells = &frozenCellBuffer_[n - 1];
  } else if (firstVisibleColumn_ > 0) {
    // With column 5 first in the strip, column 7 is at index 2. A column left of the strip gives a
    // negative difference, which becomes a huge unsigned number and fails the size test, leaving
    // no cells to measure.
    const std::size_t k = static_cast<std::size_t>(n - firstVisibleColumn_);
    if (k < dynamicCellBuffer_.size()) cells = &dynamicCellBuffer_[k];
  }
  int32_t dataWidth = 0;
  if (cells) {
    for (const CellEntry& cell : *cells) {
      int32_t width = 0;
      // The order matters: pictures first, then objects that offer a SIZE, and only the rest by
      // their text. A SIZE that is no Dimension counts as 0.
      if (auto picture = PictureWidth(cell.value)) {
        width = *picture;
      } else if (cell.value.IsObject() && IsAccess(cell.value, "SIZE"_sym)) {
        const Usual size = IVarGet(cell.value, "SIZE"_sym);
        const Ref<Dimension> dimension =
            size.IsObject() ? DynamicRefCast<Dimension>(size.AsObject()) : nullptr;
        width = dimension ? dimension->Width() : 0;
      } else {
        width = TextWidth(RTrim(Usual(cell.text)), dataFont);
      }
      dataWidth = std::max(dataWidth, width);
    }
  }
  dataWidth += GridAllowance(GetColumnGrid("DATA"_sym, column));
  const Symbol view = GetColumnViewValueAs(column);
  // A combo box needs room for its drop-down button beside the text; logic columns get it too when
  // the grid shows them as combo boxes.
  if (view == "COMBOBOX"_sym || view == "COMBOEDIT"_sym ||
      (column->ValType() == "L" && viewLogicAs_ == "COMBOBOX"_sym)) {
    dataWidth += GetSystemMetrics(SM_CXVSCROLL) + 1;
  } else if (view == "PUSHBUTTON"_sym) {
    dataWidth += 4;
  }
  // The widest part wins: data 80, caption 95 and footer 40 give 95. The floor of 0 keeps a
  // negative sum from turning into a huge unsigned width.
  column->Width(static_cast<uint32_t>(std::max(0, std::max(dataWidth, std::max(captionWidth, footerWidth)))));

  ColumnWidthChanged(n, column, widthOld);
  return true;
}

// After open column n took a new width: the visible columns (earlier scrolling columns pulled
// back into view when the last one shows with room to spare), the scroll bar, the repaint, an
// open editor, and COLUMNRESIZE to the owner.
void Tabrix::ColumnWidthChanged(int32_t n, const Ref<TxDataColumn>& column, int32_t widthOld) {
  // The area to repaint starts at the changed column and is widened below if the first scrolling
  // column moves or row heights change.
  Symbol area = "FROMCOLUMN"_sym;
  if (n <= freeze_) {
    Recalculate();
    const int32_t last = GetLastVisibleColumn(firstVisibleColumn_);
    if (last == columnOpenCount_) {
      const int32_t first = GetFirstVisibleColumn(last);
      if (first < firstVisibleColumn_) {
        UpdateVisibleColumns(Range(firstVisibleColumn_, lastVisibleColumn_), Range(first, last));
        UpdateHorizontalScrollValues(true, true);
      }
    }
  } else {
    const int32_t last = GetLastVisibleColumn(firstVisibleColumn_);
    // Only when the last open column is in view can there be room to spare on the right. If
    // columns 4 to 9 show, 9 is the last and the space now holds 3 as well, the range becomes 3 to
    // 9.
    const int32_t first = last == columnOpenCount_ ? GetFirstVisibleColumn(last) : firstVisibleColumn_;
    if (first < firstVisibleColumn_) {
      UpdateVisibleColumns(Range(firstVisibleColumn_, lastVisibleColumn_), Range(first, last));
      area = "DYNAMICAREA"_sym;
    } else {
      UpdateVisibleColumns(Range(firstVisibleColumn_, lastVisibleColumn_),
                           Range(firstVisibleColumn_, last));
    }
    UpdateHorizontalScrollValues(true, true);
  }

  // Rows of their own height are measured again (only where a subclass offers them).
  if (ExistRowsWithVariableHeight() && column->IsHeightVariable()) {
    const int32_t eof = FirstEofRowPosition();
    // The end-of-file position counts from 1, with 0 for none: position 6 resets the five rows at
    // indexes 0 to 4.
    const std::size_t end = eof == 0 ? rowBuffer_.size() : static_cast<std::size_t>(eof - 1);
    for (std::size_t i = 0; i < end; ++i) rowBuffer_[i].height = 0;
    UpdateVisibleRows(Range(firstVisibleRowNo_, lastVisibleRowNo_), Range(firstVisibleRowNo_, 0));
    area = "ALL"_sym;
  }

  Redraw(Usual(area), Usual(), Usual(n));
  if (InEdit()) EditRecalculate();
  // The report comes last, after the visible ranges and an open editor have followed the new
  // width.
  ColumnResize(column, widthOld, static_cast<int32_t>(column->Width()));
}

void Tabrix::RegisterAutoWidthMembers(ClassInfo& c) {
  c.Method("RESIZECOLUMNAUTO", [](Object& o, Args a) {
    // A non-numeric argument is passed as 0, which is no column since they count from 1.
    return Usual(static_cast<Tabrix&>(o).ResizeColumnAuto(Arg(a, 0).IsNumeric() ? Arg(a, 0).AsLong() : 0));
  });
}

}  // namespace tabrix
