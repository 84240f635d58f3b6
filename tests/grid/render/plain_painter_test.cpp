// plain_painter_test.cpp: a full paint of the grid gives the same pixels as a painting in which
// every value is clipped to its rectangle by a saved context and gets its font selected anew, for
// texts that overflow their cells in fonts, alignments, colours and selections of every sort.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host/dadar/tx_color_condition.h"
#include "host/dadar/tx_view_style.h"
#include "host/gui/font.h"
#include "host/txsystem/tx_code_block.h"
#include "tests/grid/render/data_painting_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

struct PaintCase {
  const char* name;
  const char* face;  // the column font; "" keeps the grid's
  int points;
  int flags;           // FONTFLAG_...
  int32_t alignment;   // of the columns' data views
  bool wordBreak;      // WORDBREAKINMEMO
  bool colours;        // a colour condition on record 2 and a selected record 3
};

const PaintCase kPaintCases[] = {
    {"grid font", "", 0, 0, 0, false, false},
    {"bold right", "MS Sans Serif", 8, FONTFLAG_BOLD, 2, false, false},
    {"italic centred", "Tahoma", 10, FONTFLAG_ITALIC, 3 | (3 << 8), false, false},
    {"underlined at the bottom", "MS Sans Serif", 8, FONTFLAG_UNDERLINE, 2 << 8, false, false},
    {"struck out", "Tahoma", 8, FONTFLAG_STRIKEOUT, 0, false, false},
    {"taller than the row", "Tahoma", 18, 0, 3 << 8, false, false},
    {"word break", "", 0, 0, 0, true, false},
    {"colours and selection", "Tahoma", 9, 0, 2, false, true},
};

class PlainPainter : public DataPaintingTest, public ::testing::WithParamInterface<PaintCase> {
 protected:
  // Caption, background, lines and data as the paint entry draws them.
  Capture FullPaint() {
    return Paint([&](HDC dc) {
      const RECT all{0, 0, kWidth, kHeight};
      grid_->DrawBackground(dc, all);
      grid_->DrawCaption(dc, grid_->captionArea_);
      grid_->DrawGrid(dc, all);
      grid_->DrawData(dc, grid_->dataArea_);
    });
  }
};

TEST_P(PlainPainter, AFullPaintHasThePixelsOfAPlainPainter) {
  const PaintCase& c = GetParam();
  grid_->Font(Usual(MakeRef<tabrix::Font>("MS Sans Serif", 8)), Usual(false));
  grid_->WordBreakInMemo(c.wordBreak);
  for (const Ref<TxDataColumn>& column : grid_->ColumnList()) {
    const Ref<tabrix::Font> font = c.face[0] ? MakeRef<tabrix::Font>(c.face, c.points, c.flags) : nullptr;
    column->DataView(MakeRef<TxViewStyle>(nullptr, nullptr, c.alignment, font, nullptr));
  }
  if (c.colours) {
    grid_->ColorCondition()->Server(Usual(Ref<Object>(server_)));
    grid_->ColorCondition()->Add(Usual(MakeRef<TxColorCondition>(
        MakeRef<TxCodeBlock>("Server:NUM = 2"), MakeRef<Color>(200, 0, 0),
        MakeRef<Brush>(Color(GetRValue(kStripe1), GetGValue(kStripe1), GetBValue(kStripe1))))));
    grid_->selectionList_ = {SelectionEntry{3, 3, false, {}}};
  }
  grid_->Recalculate();
  grid_->FillBuffer();
  // Texts wider and (in memos) longer than their cells.
  for (int32_t recNo = 1; recNo <= kRecords; ++recNo) {
    for (int column : {1, 3, 4}) {
      if (CellEntry* cell = CellOf(column, recNo)) {
        cell->text = column == 3 ? "A memo of several words that wraps past the bottom of its cell"
                                 : "Wider than its cell " + std::to_string(recNo);
      }
    }
  }
  grid_->drawValues = true;
  Capture fast = FullPaint();
  ASSERT_FALSE(grid_->calls.empty());
  grid_->plainPainter = true;
  Capture plain = FullPaint();
  int differ = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) differ += fast.Pixel(x, y) != plain.Pixel(x, y) ? 1 : 0;
  }
  EXPECT_EQ(differ, 0) << c.name;
  fast.SaveIfFailed("plain_painter_grid");
  plain.SaveIfFailed("plain_painter_reference");
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainPainter, ::testing::ValuesIn(kPaintCases));

}  // namespace
}  // namespace tabrix::test
