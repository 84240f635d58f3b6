// rectangles_test.cpp: cell, row, caption, column and footer rectangles (in view and out of
// it), the column loops, hit tests and visibility tests, on a laid-out grid with fixed heights.
#include <gtest/gtest.h>
#include <windows.h>

#include "host/gui/point.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;


// A 300 x 200 client area: selector 20 wide, caption 25 and footer 15 high, rows of 20 pixels,
// no scroll bars; six columns of 50 pixels over 30 records, the first frozen; grid lines that do
// not overlap.
class Rectangles : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    grid_ = MakeProbe(300, 200);
    FixLayout(*grid_, {.selector = 20, .caption = 25, .footer = 15, .row = 20});
    grid_->dataView_->Grid()->Overlapped(false);
    grid_->Use(MakeRef<TxArrayServer>(WideStructure(6), WideRows(30, 6)));
    for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(50);
    grid_->Freeze(1);
    grid_->Recalculate();
  }
  RECT Cell(int column, int row, int recNo) {
    RECT r{-1, -1, -1, -1};
    EXPECT_TRUE(grid_->GetCellRect(column, row, recNo, r));
    return r;
  }
  Ref<LayoutProbe> grid_;
};

TEST_F(Rectangles, TheLayoutTheTablesBuildOn) {
  EXPECT_PRED2(Same, grid_->dataArea_, (RECT{20, 25, 300, 185}));
  EXPECT_EQ(grid_->visibleRowCount_, 9);  // 160 / 20 + 1: an exact fit counts one more
  EXPECT_EQ(grid_->firstVisibleColumn_, 2);
  EXPECT_EQ(grid_->lastVisibleColumn_, 6);
  EXPECT_EQ(grid_->BufferedRecNos().front(), 1);
}

TEST_F(Rectangles, CellsInView) {
  EXPECT_PRED2(Same, Cell(1, 1, 1), (RECT{20, 25, 70, 45}));
  EXPECT_PRED2(Same, Cell(2, 1, 1), (RECT{70, 25, 120, 45})) << "from the frozen area's width on";
  EXPECT_PRED2(Same, Cell(3, 4, 4), (RECT{120, 85, 170, 105}));
  EXPECT_PRED2(Same, Cell(6, 9, 9), (RECT{270, 185, 320, 205})) << "the partly visible column and row";
  RECT row{};
  EXPECT_TRUE(grid_->GetRowRect(2, 2, row));
  EXPECT_PRED2(Same, row, (RECT{20, 45, 300, 65}));
  RECT caption{};
  EXPECT_TRUE(grid_->GetCaptionRect(3, caption));
  EXPECT_PRED2(Same, caption, (RECT{120, 0, 170, 25}));
  RECT strip{};
  EXPECT_TRUE(grid_->GetColumnRect(2, strip));
  EXPECT_PRED2(Same, strip, (RECT{70, 25, 120, 185}));
  RECT footer{};
  EXPECT_TRUE(grid_->GetFooterRect(2, footer));
  EXPECT_PRED2(Same, footer, (RECT{70, 185, 120, 200}));
}

TEST_F(Rectangles, CellsOutOfView) {
  grid_->SetFirstRow(10);
  grid_->SetFirstColumn(4);
  ASSERT_EQ(grid_->firstVisibleRowNo_, 10);
  // Rows before the window lie above the caption row: row 9 ends at the caption's top edge.
  EXPECT_PRED2(Same, Cell(1, 9, 999), (RECT{20, -20, 70, 0}));
  EXPECT_PRED2(Same, Cell(1, 8, 999), (RECT{20, -40, 70, -20}));
  // Rows after the buffered ones: VISIBLEROWCOUNT rows further down than their number says.
  EXPECT_PRED2(Same, Cell(1, 19, 999), (RECT{20, 25 + 180 + 18 * 20, 70, 25 + 180 + 19 * 20}));
  // Columns scrolled out to the left lie wholly left of the client area.
  EXPECT_PRED2(Same, Cell(3, 10, 10), (RECT{-100, 25, -50, 45}));
  EXPECT_PRED2(Same, Cell(2, 10, 10), (RECT{-150, 25, -100, 45}));
  RECT strip{};
  grid_->GetColumnRect(3, strip);
  EXPECT_PRED2(Same, strip, (RECT{-100, 25, -50, 185}));
  RECT footer{};
  grid_->GetFooterRect(3, footer);
  EXPECT_PRED2(Same, footer, (RECT{-100, 185, -50, 200}));
  RECT caption{};
  grid_->GetCaptionRect(3, caption);
  EXPECT_PRED2(Same, caption, (RECT{70, 0, 120, 25})) << "at the first visible caption";
  // GETCELLRECT does not check the row: row 0 lies above the caption.
  EXPECT_TRUE(grid_->GetCellRect(1, 0, 999, strip));
  EXPECT_LT(strip.bottom, 0);
}

// FIRSTVISIBLEROWNO 10, VISIBLEROWCOUNT 5, rows of 20: the unbuffered row 15 starts 300 pixels
// below the data area's top, not 100.
TEST_F(Rectangles, TheRowAfterTheWindowIsOffsetByTheVisibleRows) {
  SizeGrid(*grid_, 300, 25 + 4 * 20 + 10 + 15);
  ASSERT_EQ(grid_->visibleRowCount_, 5);
  grid_->SetFirstRow(10);
  RECT r{};
  grid_->GetRowRect(15, 999, r);
  EXPECT_EQ(r.top, grid_->dataArea_.top + 300);
}

TEST_F(Rectangles, OverlappedGridLinesShiftCellsButNotCaptions) {
  const RECT plain = Cell(3, 2, 2);
  grid_->dataView_->Grid()->Overlapped(true);
  const RECT overlapped = Cell(3, 2, 2);
  EXPECT_PRED2(Same, overlapped, (RECT{plain.left - 1, plain.top - 1, plain.right, plain.bottom}));
  RECT caption{};
  grid_->GetCaptionRect(3, caption);
  EXPECT_PRED2(Same, caption, (RECT{120, 0, 170, 25}));
  RECT row{};
  grid_->GetRowRect(2, 2, row);
  EXPECT_PRED2(Same, row, (RECT{19, 44, 300, 65}));
}

TEST_F(Rectangles, OutOfRangeColumnsLeaveTheRectangle) {
  const RECT untouched{1, 2, 3, 4};
  RECT r = untouched;
  EXPECT_FALSE(grid_->GetCellRect(0, 1, 1, r));
  EXPECT_FALSE(grid_->GetCaptionRect(7, r));
  EXPECT_FALSE(grid_->GetRowRect(0, 1, r));
  EXPECT_FALSE(grid_->GetColumnRect(7, r));
  EXPECT_FALSE(grid_->GetFooterRect(0, r));
  EXPECT_PRED2(Same, r, untouched);
  // By name the rectangle is an address; a null one answers FALSE.
  const Usual self{Ref<Object>(grid_)};
  EXPECT_FALSE(Send(self, "GETCELLRECT"_sym, 1, 1, 1, Usual(Ptr{nullptr})).AsLogic());
  EXPECT_TRUE(Send(self, "GETCELLRECT"_sym, 1, 1, 1, Usual(Ptr{&r})).AsLogic());
  EXPECT_PRED2(Same, r, (RECT{20, 25, 70, 45}));
}

struct LoopCase {
  int freeze;
  int open;        // open columns kept (of six)
  int firstColumn; // SETFIRSTCOLUMN, 0 for none
  std::vector<std::pair<int32_t, int32_t>> loops;
};

class Loops : public Rectangles, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, FrozenThenScrolling) {
  const LoopCase& c = GetParam();
  grid_->Freeze(c.freeze);
  while (grid_->ColumnOpenCount() > c.open) grid_->CloseColumn(grid_->ColumnOpenCount());
  if (c.firstColumn) grid_->SetFirstColumn(c.firstColumn);
  std::vector<std::pair<int32_t, int32_t>> loops{{9, 9}};
  EXPECT_EQ(grid_->GetColumnLoops(loops), static_cast<int32_t>(c.loops.size()));
  EXPECT_EQ(loops, c.loops);
  // Called by name, the given array receives the same pairs in place of what it held.
  Ref<Array> given = MakeRef<Array>(std::initializer_list<Usual>{Usual(9)});
  const Usual count = Send(Usual(Ref<Object>(grid_)), "GETCOLUMNLOOPS"_sym, Usual(given));
  ASSERT_TRUE(count.IsLong());
  EXPECT_EQ(count.AsLong(), static_cast<int32_t>(c.loops.size()));
  std::vector<std::pair<int32_t, int32_t>> named;
  for (const Usual& pair : *given) {
    ASSERT_TRUE(pair.IsArray());
    ASSERT_EQ(pair.AsArray()->Size(), 2u);
    named.emplace_back(pair.AsArray()->Get(1).AsLong(), pair.AsArray()->Get(2).AsLong());
  }
  EXPECT_EQ(named, c.loops);
}

INSTANTIATE_TEST_SUITE_P(Cases, Loops,
                         ::testing::Values(LoopCase{0, 0, 0, {}}, LoopCase{3, 2, 0, {{1, 2}}},
                                           LoopCase{2, 6, 5, {{1, 2}, {5, 6}}},
                                           LoopCase{0, 6, 0, {{1, 6}}}, LoopCase{1, 6, 0, {{1, 1}, {2, 6}}}));

TEST_F(Rectangles, VisibleColumnCountIsZeroWithoutScrollingColumns) {
  EXPECT_EQ(grid_->VisibleColumnCount(), 5);
  grid_->Freeze(6);
  EXPECT_EQ(grid_->firstVisibleColumn_, 0);
  EXPECT_EQ(grid_->VisibleColumnCount(), 0);
  EXPECT_EQ(IVarGet(Usual(Ref<Object>(grid_)), "VISIBLECOLUMNCOUNT"_sym).AsLong(), 0);
}

struct LastColumnCase {
  int width;
  int last;
};

class LastColumn : public BindingTest, public ::testing::WithParamInterface<LastColumnCase> {};

// A scrolling area 100 pixels wide: columns of 40 end in the third, columns of 50 exactly in the
// second.
TEST_P(LastColumn, IsWhereTheRightEdgeFalls) {
  Ref<LayoutProbe> grid = MakeProbe(100, 100);
  grid->horizontalScrollBarMode_ = "NONE"_sym;
  grid->verticalScrollBarMode_ = "NONE"_sym;
  grid->Use(MakeRef<TxArrayServer>(WideStructure(6), WideRows(3, 6)));
  for (const Ref<TxDataColumn>& column : grid->ColumnList()) column->Width(GetParam().width);
  grid->Recalculate();
  ASSERT_EQ(grid->dynamicDataArea_.right - grid->dynamicDataArea_.left, 100);
  EXPECT_EQ(grid->GetLastVisibleColumn(0), GetParam().last);
  EXPECT_EQ(grid->lastVisibleColumn_, GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Widths, LastColumn,
                         ::testing::Values(LastColumnCase{40, 3}, LastColumnCase{50, 2},
                                           LastColumnCase{150, 1}, LastColumnCase{10, 6}));

TEST_F(Rectangles, ColumnsUnderAPoint) {
  auto at = [&](int x, int y) { return grid_->GetColumnToPoint(Point(x, y)); };
  EXPECT_EQ(at(20, 30), 1);
  EXPECT_EQ(at(69, 30), 1) << "the last pixel of a column";
  EXPECT_EQ(at(70, 30), 2);
  EXPECT_EQ(at(10, 30), 0) << "the selector";
  EXPECT_EQ(at(100, 0), 2) << "the caption row takes part";
  EXPECT_EQ(at(100, 200), 2) << "the footer's bottom edge counts";
  EXPECT_EQ(at(100, 201), 0);
  EXPECT_EQ(at(100, -1), 0);
  grid_->CloseColumn(6);
  EXPECT_EQ(at(270, 30), 0) << "right of the last column";
}

TEST_F(Rectangles, CellsUnderAPoint) {
  auto at = [&](int x, int y) { return grid_->GetCellToPoint(Point(x, y)); };
  Ref<TxCell> cell = at(125, 50);
  EXPECT_EQ(cell->Column(), 3);
  EXPECT_EQ(cell->Row(), 2);
  EXPECT_EQ(cell->RecNo(), 2);
  cell = at(125, 185);  // the data area's bottom edge: the extra row of an exact fit
  EXPECT_EQ(cell->Row(), 9);
  EXPECT_EQ(cell->RecNo(), 9);
  cell = at(125, 10);
  EXPECT_EQ(cell->Column(), 3);
  EXPECT_EQ(cell->Row(), 0);
  EXPECT_EQ(cell->RecNo(), 0);
}

TEST_F(Rectangles, SelectorRowsUnderAPoint) {
  auto at = [&](int x, int y) { return grid_->GetSelectorToPoint(Point(x, y)); };
  EXPECT_EQ(at(5, 30), 1);
  EXPECT_EQ(at(5, 66), 3);
  EXPECT_EQ(at(5, 10), 0) << "the selector's caption cell";
  EXPECT_EQ(at(25, 30), 0) << "right of the selector";
  grid_->ResizeBuffer(Usual(), 2);  // fewer rows buffered than the window holds
  EXPECT_EQ(at(5, 150), grid_->lastVisibleRowNo_);
  grid_->selectorEnabled_ = false;
  EXPECT_EQ(at(5, 30), 0);
}

TEST_F(Rectangles, VisibilityOfRowsColumnsAndCells) {
  EXPECT_TRUE(grid_->IsRowVisible(99, 9, true)) << "only the record number counts";
  EXPECT_FALSE(grid_->IsRowVisible(9, 9, false)) << "the last buffered row is the partly visible one";
  EXPECT_TRUE(grid_->IsRecordVisible(8, false));
  EXPECT_FALSE(grid_->IsRecordVisible(10, true));
  EXPECT_TRUE(grid_->IsColumnVisible(5, false));
  EXPECT_TRUE(grid_->IsColumnVisible(6, true));
  EXPECT_FALSE(grid_->IsColumnVisible(6, false));
  EXPECT_FALSE(grid_->IsColumnVisible(7, true));
  EXPECT_TRUE(grid_->IsCellVisible(2, 3, 3, false));
  EXPECT_FALSE(grid_->IsCellVisible(6, 3, 3, false));
  grid_->SetFirstColumn(4);
  EXPECT_FALSE(grid_->IsColumnVisible(3, true));
  EXPECT_TRUE(grid_->IsColumnVisible(1, false));
  grid_->ResizeBuffer(Usual(), 1);
  EXPECT_FALSE(grid_->IsRowVisible(1, 1, false));
  EXPECT_TRUE(grid_->IsRowVisible(1, 1, true));
  grid_->ResizeBuffer(Usual(), 0);
  EXPECT_FALSE(grid_->IsRowVisible(1, 1, true));
}

TEST_F(Rectangles, FrozenColumnsWiderThanTheDataArea) {
  for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(200);
  grid_->Freeze(3);
  grid_->Recalculate();
  EXPECT_TRUE(grid_->IsColumnVisible(3, true));
  EXPECT_FALSE(grid_->IsColumnVisible(3, false));
  EXPECT_FALSE(grid_->IsColumnVisible(2, false));
  EXPECT_TRUE(grid_->IsColumnVisible(1, false));
  RECT footer{};
  grid_->GetFooterRect(3, footer);
  EXPECT_EQ(footer.left, 20 + 400) << "the plain sum of the frozen widths";
}

}  // namespace
}  // namespace tabrix::test
