// layout_test.cpp: the client-area split, the count of visible rows, RECALCULATE with its guard,
// and the real window being resized: which columns and rows come into view and what is repainted.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;


// Resizes the grid's window without painting afterwards, so that the update region stays.
void Resize(LayoutProbe& grid, int width, int height) {
  // SWP_NOMOVE and SWP_NOZORDER make the zero position and the null window argument count for
  // nothing, so only the size changes.
  SetWindowPos(grid.Handle(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

// PtInRect leaves out the right and bottom edges, so a rectangle that ends at x = 300 still covers
// 299 but not 300.
bool Covers(const std::vector<RECT>& rects, int x, int y) {
  const POINT p{x, y};
  return std::any_of(rects.begin(), rects.end(), [&](const RECT& r) { return PtInRect(&r, p) != 0; });
}

struct SplitCase {
  const char* name;
  int height;          // of the 300 pixels wide client area
  bool selector;
  int selectorWidth;
  int caption;
  int footer;
  int freeze;
  int columnWidth;     // of each of the three columns
  RECT selectorArea, captionArea, dataArea, frozenArea, dynamicArea, footerArea;
};

class Split : public BindingTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(Split, DividesTheClientArea) {
  const SplitCase& c = GetParam();
  Ref<LayoutProbe> grid = MakeProbe(300, c.height);
  // A scroll bar would take its share out of the client area, and the expected rectangles count on
  // all 300 pixels.
  grid->horizontalScrollBarMode_ = "NONE"_sym;
  grid->verticalScrollBarMode_ = "NONE"_sym;
  grid->Use(MakeRef<TxArrayServer>(WideStructure(3), WideRows(3, 3)));
  for (const Ref<TxDataColumn>& column : grid->ColumnList()) column->Width(c.columnWidth);
  grid->selectorEnabled_ = c.selector;
  grid->selectorWidth_ = c.selectorWidth;
  grid->captionHeight_ = c.caption;
  grid->footerHeight_ = c.footer;
  grid->Freeze(c.freeze);
  EXPECT_TRUE(grid->SplitClientArea());
  EXPECT_PRED2(Same, grid->selectorArea_, c.selectorArea) << Text(grid->selectorArea_);
  EXPECT_PRED2(Same, grid->captionArea_, c.captionArea) << Text(grid->captionArea_);
  EXPECT_PRED2(Same, grid->dataArea_, c.dataArea) << Text(grid->dataArea_);
  EXPECT_PRED2(Same, grid->frozenDataArea_, c.frozenArea) << Text(grid->frozenDataArea_);
  EXPECT_PRED2(Same, grid->dynamicDataArea_, c.dynamicArea) << Text(grid->dynamicDataArea_);
  EXPECT_PRED2(Same, grid->footerArea_, c.footerArea) << Text(grid->footerArea_);
  const Ref<BoundingBox> box = grid->DataArea();
  EXPECT_PRED2(Same, box->ToRect(), c.dataArea);
  // DataArea hands out a new box on each call. The first box is still held here, so its address
  // can't have been reused.
  EXPECT_NE(grid->DataArea().get(), box.get());
}

// Selector and data area end where the footer begins, 200 - 30 = 170, and one frozen column of 50
// ends at 20 + 50 = 70. Freezing 5 of 3 columns freezes all three, up to 20 + 3 * 50 = 170. Two
// frozen columns of 200 are cut at the right edge, 300, which leaves the dynamic area without
// width. With a client height of 20 under a caption of 25 the data area runs from 20 to 25, its
// edges in ascending order, while the footer area keeps top 25 and bottom 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    ::testing::Values(
        SplitCase{"Everything", 200, true, 20, 25, 30, 1, 50,
                  {0, 0, 20, 170}, {20, 0, 300, 25}, {20, 25, 300, 170}, {20, 25, 70, 170},
                  {70, 25, 300, 170}, {20, 170, 300, 200}},
        SplitCase{"NoSelector", 200, false, 20, 25, 30, 1, 50,
                  {0, 0, 0, 170}, {0, 0, 300, 25}, {0, 25, 300, 170}, {0, 25, 50, 170},
                  {50, 25, 300, 170}, {0, 170, 300, 200}},
        SplitCase{"NoCaptionNoFooter", 200, true, 20, 0, 0, 0, 50,
                  {0, 0, 20, 200}, {20, 0, 300, 0}, {20, 0, 300, 200}, {20, 0, 20, 200},
                  {20, 0, 300, 200}, {20, 200, 300, 200}},
        SplitCase{"FreezeBeyondTheColumns", 200, true, 20, 25, 30, 5, 50,
                  {0, 0, 20, 170}, {20, 0, 300, 25}, {20, 25, 300, 170}, {20, 25, 170, 170},
                  {170, 25, 300, 170}, {20, 170, 300, 200}},
        SplitCase{"FrozenWiderThanTheData", 200, true, 20, 25, 30, 2, 200,
                  {0, 0, 20, 170}, {20, 0, 300, 25}, {20, 25, 300, 170}, {20, 25, 300, 170},
                  {300, 25, 300, 170}, {20, 170, 300, 200}},
        SplitCase{"ClientShorterThanTheCaption", 20, true, 20, 25, 0, 0, 50,
                  {0, 0, 20, 20}, {20, 0, 300, 25}, {20, 20, 300, 25}, {20, 20, 20, 25},
                  {20, 20, 300, 25}, {20, 25, 300, 20}},
        // A negative selector width counts as none.
        SplitCase{"NegativeSelectorWidth", 200, true, -10, 25, 30, 0, 50,
                  {0, 0, 0, 170}, {0, 0, 300, 25}, {0, 25, 300, 170}, {0, 25, 0, 170},
                  {0, 25, 300, 170}, {0, 170, 300, 200}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

struct RowCountCase {
  int dataHeight;
  int rowHeight;
  int rows;
};

class VisibleRows : public BindingTest, public ::testing::WithParamInterface<RowCountCase> {};

// A partly visible last row counts, and an exact fit one more. A row height of 0 or less counts
// as 1 (the stored height stays).
TEST_P(VisibleRows, CountsTheRowsThatFit) {
  const RowCountCase& c = GetParam();
  Ref<LayoutProbe> grid = MakeProbe(200, c.dataHeight);
  grid->captionHeight_ = 0;
  grid->rowHeight_ = c.rowHeight;
  grid->Recalculate();
  EXPECT_EQ(grid->dataArea_.bottom - grid->dataArea_.top, c.dataHeight);
  // Whole rows plus one: 99 / 20 + 1 = 5 and 100 / 20 + 1 = 6. An empty area still gives 1, and
  // for a row height of 0 or -7 the count is 50 / 1 + 1 = 51.
  EXPECT_EQ(grid->GetCountOfVisibleRows(0), c.rows);
  EXPECT_EQ(grid->visibleRowCount_, c.rows);
  EXPECT_EQ(grid->RowHeight(), c.rowHeight);
}

INSTANTIATE_TEST_SUITE_P(Heights, VisibleRows,
                         ::testing::Values(RowCountCase{99, 20, 5}, RowCountCase{100, 20, 6},
                                           RowCountCase{0, 20, 1}, RowCountCase{19, 20, 1},
                                           RowCountCase{50, 0, 51}, RowCountCase{50, -7, 51}));

// Rows of their own height: the measured walk ends on a row without height and on a server that
// does not move on.
class MeasuredGrid : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  // Answers for the grid that rows differ in height, which sends the count through GetRowHeight
  // row by row.
  bool ExistRowsWithVariableHeight() override { return true; }
  int32_t GetRowHeight() override { return height; }
  int32_t height = 0;
};

class StuckServer : public TxArrayServer {
 public:
  using TxArrayServer::TxArrayServer;
  // Claims success without moving, so a loop that waits for the end of the table would never
  // finish.
  bool Skip(int32_t) override { return true; }
};

TEST_F(BindingTest, TheMeasuredRowWalkAlwaysEnds) {
  auto grid = MakeRef<MeasuredGrid>(owner_, Usual(100), Point(0, 0), Dimension(200, 100),
                                    Usual(static_cast<int32_t>(WS_CHILD)));
  grid->captionHeight_ = 0;
  grid->rowHeight_ = 20;
  grid->Recalculate();
  grid->Use(MakeArrayServer(50));
  grid->height = 0;
  // A measured height of 0 would never use up the 100 pixels, so the stored row height of 20 takes
  // over: 5 + 1 = 6.
  EXPECT_EQ(grid->GetCountOfVisibleRows(1), 100 / 20 + 1);
  grid->height = 30;
  EXPECT_EQ(grid->GetCountOfVisibleRows(1), 100 / 30 + 1);  // 4 rows cover 120 pixels: partly
  auto stuck = MakeRef<StuckServer>(NumberedStructure(), NumberedRows(50));
  grid->Use(stuck);
  grid->height = 10;
  // The first row is measured at 10. As the server then doesn't move, the other 90 pixels are
  // counted at the stored height: 90 / 20 = 4, and 1 + 4 + 1 = 6.
  EXPECT_EQ(grid->GetCountOfVisibleRows(1), 1 + 90 / 20 + 1);
  grid->Destroy();
}

// A relayout asked for while one runs (here from the scroll-bar update inside it) does nothing.
class NestingGrid : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  bool UpdateVerticalScrollValues(bool range, bool position) override {
    // Calls back into the relayout that is running and keeps its answer. Only the guard in
    // Recalculate ends this, as the call would otherwise come back here without end.
    if (range) nested.push_back(Recalculate().AsLogic());
    return LayoutProbe::UpdateVerticalScrollValues(range, position);
  }
  std::vector<bool> nested;
};

TEST_F(BindingTest, RecalculateDoesNotNest) {
  auto grid = MakeRef<NestingGrid>(owner_, Usual(100), Point(0, 0), Dimension(200, 100),
                                   Usual(static_cast<int32_t>(WS_CHILD)));
  grid->nested.clear();
  EXPECT_TRUE(grid->Recalculate().AsLogic());
  // Without this check the next one would also hold for an empty list, that is, when no nested
  // call was made at all.
  ASSERT_FALSE(grid->nested.empty());
  EXPECT_TRUE(std::none_of(grid->nested.begin(), grid->nested.end(), [](bool b) { return b; }));
  grid->autoRefreshActive_ = true;
  EXPECT_FALSE(grid->Recalculate().AsLogic());
  grid->autoRefreshActive_ = false;
  grid->Destroy();
}

TEST_F(BindingTest, CaptionHeightLaysOutAtOnceFooterHeightLater) {
  Ref<LayoutProbe> grid = MakeProbe(200, 150);
  const Usual self{Ref<Object>(grid)};
  // Set through the property and not the member, since the immediate relayout belongs to the
  // property.
  IVarPut(self, "CAPTIONHEIGHT"_sym, 30);
  EXPECT_EQ(grid->dataArea_.top, 30);
  IVarPut(self, "FOOTERHEIGHT"_sym, 20);
  EXPECT_EQ(grid->dataArea_.bottom, 150);
  EXPECT_EQ(IVarGet(self, "FOOTERHEIGHT"_sym).AsLong(), 20);
  // The resize brings the stored footer height into the layout: 140 - 20 = 120.
  SizeGrid(*grid, 200, 140);
  EXPECT_EQ(grid->dataArea_.bottom, 120);
  // The assignment is accepted and has no effect: the value read back is 0.
  IVarPut(self, "ROWHEIGHTMAX"_sym, 40);
  EXPECT_EQ(IVarGet(self, "ROWHEIGHTMAX"_sym).AsLong(), 0);
  EXPECT_FALSE(Send(self, "ENABLEROWHEIGHTVARIABLE"_sym, true).AsLogic());
  EXPECT_FALSE(Send(self, "ISROWHEIGHTVARIABLE"_sym).AsLogic());
  EXPECT_FALSE(Send(self, "EXISTROWSWITHVARIABLEHEIGHT"_sym).AsLogic());
}

// Twelve columns of 40 pixels; the current column is the right-most visible one.
class Resizing : public BindingTest {
 protected:
  // Binds records whose values are record * 100 + column, so record 3 has 301 to 312. The twelve
  // columns take 480 pixels: at a width of 200 some are out of view, at 600 they all fit.
  Ref<LayoutProbe> Wide(int width, int rows = 5, int records = 30) {
    Ref<LayoutProbe> grid = MakeProbeWithRows(rows, width);
    grid->horizontalScrollBarMode_ = "NONE"_sym;
    server_ = MakeRef<LoggingServer>(WideStructure(12), WideRows(records, 12));
    grid->Use(server_);
    for (const Ref<TxDataColumn>& column : grid->ColumnList()) column->Width(40);
    grid->Recalculate();
    return grid;
  }
  Ref<LoggingServer> server_;
};

TEST_F(Resizing, WideningAtTheRightEndPullsTheFirstColumnBack) {
  Ref<LayoutProbe> grid = Wide(200);
  grid->SetLastColumn(12);
  const int first = grid->firstVisibleColumn_;
  ASSERT_GT(first, 1);
  SizeGrid(*grid, 400, grid->captionHeight_ + 5 * grid->rowHeight_);
  EXPECT_LT(grid->firstVisibleColumn_, first);
  EXPECT_EQ(grid->lastVisibleColumn_, 12);
  // GetFirstVisibleColumn(12) names the first column with which column 12 still fits, so the
  // window has gone back as far as it can.
  EXPECT_EQ(grid->firstVisibleColumn_, grid->GetFirstVisibleColumn(12));
  EXPECT_TRUE(grid->IsColumnVisible(12, false));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Resizing, WideningWithColumnsLeftOnlyExtendsTheLastColumn) {
  Ref<LayoutProbe> grid = Wide(200);
  const int last = grid->lastVisibleColumn_;
  SizeGrid(*grid, 300, grid->captionHeight_ + 5 * grid->rowHeight_);
  EXPECT_EQ(grid->firstVisibleColumn_, 1);
  EXPECT_GT(grid->lastVisibleColumn_, last);
  // The buffer is ordered by column and then by row. The first cell of the last column must hold
  // that column's value: with record 1 on top and column 8 last it is 108.
  EXPECT_EQ(grid->dynamicCellBuffer_.back()[0].value.AsLong(),
            grid->firstVisibleRecNo_ * 100 + grid->lastVisibleColumn_);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Resizing, NarrowingKeepsTheCurrentColumnVisible) {
  Ref<LayoutProbe> grid = Wide(400);
  grid->SetFirstColumn(3);
  // The last visible column may be cut by the right edge; then the one before it is taken, since
  // the test needs a current column that is wholly in view.
  const int current = grid->lastVisibleColumn_ - (grid->IsColumnVisible(grid->lastVisibleColumn_, false) ? 0 : 1);
  grid->currentColumn_ = current;
  SizeGrid(*grid, 200, grid->captionHeight_ + 5 * grid->rowHeight_);
  EXPECT_TRUE(grid->IsColumnVisible(current, false));
  EXPECT_EQ(grid->firstVisibleColumn_, grid->GetFirstVisibleColumn(current));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Resizing, NarrowingWithAFrozenCurrentColumnLeavesTheWindow) {
  Ref<LayoutProbe> grid = Wide(400);
  grid->Freeze(1);
  grid->currentColumn_ = 1;
  const int first = grid->firstVisibleColumn_;
  // Column 1 is frozen and stays in view at the new width, so there is no reason to scroll.
  SizeGrid(*grid, 200, grid->captionHeight_ + 5 * grid->rowHeight_);
  EXPECT_EQ(grid->firstVisibleColumn_, first);
}

TEST_F(Resizing, GrowingTallerAtTheEndBringsEarlierRecordsIn) {
  Ref<LayoutProbe> grid = Wide(600, 5, 30);
  // The server is moved while unbound, so the grid meets record 30 only when it is bound again and
  // places its window around it.
  grid->Use(Usual());
  server_->GoTo(30);
  grid->Use(server_);
  ASSERT_EQ(grid->firstVisibleRecNo_, 28);
  SizeGrid(*grid, 600, HeightForRows(*grid, 10));
  // 9.5 rows of data height less the three record rows above the phantom row: six whole
  // records more fit; the seventh would only partly.
  EXPECT_EQ(grid->firstVisibleRecNo_, 22);
  // Nine records and the phantom row, which is buffered under number 31, one past the last record.
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{22, 23, 24, 25, 26, 27, 28, 29, 30, 31}));
  EXPECT_EQ(server_->RecNo(), 30);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// Records below the old window fill the new rows first: only the room left after the last
// record brings earlier records in, and the last record never leaves the view.
TEST_F(Resizing, GrowingTallerShowsTheRecordsBelowFirst) {
  struct Case {
    int first;  // the first visible record of the 5-row window, of 30 records
    int grownFirst;
  };
  // From 10 the records 10 to 19 fill all ten rows. From 24 the seven records left and the phantom
  // row fill eight, so the window moves up by two to 22; from 25 it moves up by three.
  for (const Case& c : {Case{10, 10}, Case{24, 22}, Case{25, 22}}) {
    SCOPED_TRACE(c.first);
    Ref<LayoutProbe> grid = Wide(600, 5, 30);
    grid->SetFirstRow(c.first);
    ASSERT_EQ(grid->firstVisibleRecNo_, c.first);
    SizeGrid(*grid, 600, HeightForRows(*grid, 10));
    EXPECT_EQ(grid->firstVisibleRecNo_, c.grownFirst);
    std::vector<int32_t> shown;
    for (int r = c.grownFirst; r < c.grownFirst + 10; ++r) shown.push_back(std::min(r, 31));
    EXPECT_EQ(grid->BufferedRecNos(), shown);
    EXPECT_EQ(server_->RecNo(), 1);
    EXPECT_EQ(grid->CheckBuffers(), "");
    grid->Destroy();
  }
}

// The window's first record moves back no further than the first record the server can stand
// on, also when FIRSTRECNO is stale.
TEST_F(Resizing, GrowingTallerStopsAtTheFirstRecord) {
  Ref<LayoutProbe> grid = Wide(600, 5, 8);
  grid->Use(Usual());
  server_->GoTo(8);
  grid->Use(server_);
  ASSERT_EQ(grid->firstVisibleRecNo_, 6);
  // F1 is record * 100 + 1: record 3 has 301 and drops out, record 4 has 401 and stays.
  server_->SetFilter(Usual("F1 > 400"));  // records 1 to 3 are gone; FIRSTRECNO still says 1
  SizeGrid(*grid, 600, HeightForRows(*grid, 10));
  EXPECT_EQ(grid->firstVisibleRecNo_, 4);
}

TEST_F(Resizing, ShrinkingKeepsTheCurrentRowOnTheLastFullRow) {
  Ref<LayoutProbe> grid = Wide(600, 10, 30);
  grid->Use(Usual());
  server_->GoTo(15);
  grid->Use(server_);
  ASSERT_EQ(grid->firstVisibleRecNo_, 8);
  ASSERT_EQ(grid->currentRow_, 15);
  SizeGrid(*grid, 600, HeightForRows(*grid, 5));
  EXPECT_EQ(grid->firstVisibleRecNo_, 12);
  // 15 - 12 + 1 = 4. The fifth row is only half in view, since HeightForRows gives half a row less
  // than asked.
  EXPECT_EQ(grid->currentRow_ - grid->firstVisibleRowNo_ + 1, 4);
  EXPECT_TRUE(grid->IsRecordVisible(15, false));
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{12, 13, 14, 15, 16}));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Resizing, ShrinkingNeverPassesTheLastRecord) {
  Ref<LayoutProbe> grid = Wide(600, 10, 12);
  grid->Use(Usual());
  server_->GoTo(12);
  grid->Use(server_);
  grid->currentRow_ = grid->firstVisibleRowNo_ + 8;  // the row past the last record
  SizeGrid(*grid, 600, HeightForRows(*grid, 3));
  // A current row beyond the table must not pull the window past record 12; how far before it the
  // window ends is left open.
  EXPECT_LE(grid->firstVisibleRecNo_, 12);
}

TEST_F(BindingTest, ResizeInvalidatesOnlyTheFooterStrips) {
  Ref<LayoutProbe> grid = MakeProbe(300, 200);
  grid->footerHeight_ = 20;
  grid->Use(MakeArrayServer(5));
  grid->Recalculate();
  // Clears what was still waiting to be painted, so the rectangles below stem from the resize
  // alone.
  Validate(grid->Handle());
  Resize(*grid, 300, 150);  // shorter: the new footer
  std::vector<RECT> rects = UpdateRects(grid->Handle());
  // The new footer begins at 150 - 20 = 130, and a bounding box that starts there means nothing
  // above it is repainted.
  EXPECT_PRED2(Same, UpdateBox(grid->Handle()), (RECT{0, 130, 300, 150}));
  Validate(grid->Handle());
  Resize(*grid, 300, 230);  // taller: where the footer was, and what Windows exposes below
  rects = UpdateRects(grid->Handle());
  // The footer was at 130 to 150 and moves to 210 to 230, so y = 135 is old footer and y = 225
  // new.
  EXPECT_TRUE(Covers(rects, 150, 135));
  EXPECT_TRUE(Covers(rects, 150, 225));
  EXPECT_FALSE(Covers(rects, 150, 100));
  EXPECT_FALSE(Covers(rects, 150, 125));
}

TEST_F(BindingTest, ResizeInvalidatesTheEmptyStripRightOfTheLastColumn) {
  Ref<LayoutProbe> grid = MakeProbe(300, 200);
  grid->gridInEmptyArea_ = true;
  grid->Use(MakeArrayServer(5));
  for (const Ref<TxDataColumn>& column : grid->ColumnList()) column->Width(60);
  grid->Recalculate();
  ASSERT_EQ(grid->lastVisibleColumn_, grid->ColumnOpenCount());
  Validate(grid->Handle());
  // Only the height shrinks, so Windows exposes nothing by itself and the strip must be
  // invalidated by the grid.
  Resize(*grid, 300, 190);
  const std::vector<RECT> rects = UpdateRects(grid->Handle());
  // The columns end at x = 120: 121 is already in the strip, while 119 still belongs to the last
  // column, which isn't repainted.
  EXPECT_TRUE(Covers(rects, 121, 5));
  EXPECT_TRUE(Covers(rects, 299, 180));
  EXPECT_FALSE(Covers(rects, 119, 50));
}

}  // namespace
}  // namespace tabrix::test
