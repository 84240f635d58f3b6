// scroll_values_test.cpp: what the two own scroll-bar children show, read back with
// GetScrollInfo: scales above 0xFFFF, pages, positions, and the three bar modes.
#include <gtest/gtest.h>
#include <windows.h>

#include <utility>

#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Binds probe grids to array servers, moves the window of rows or columns or changes a width or a
// mode, and then asks the bar's own window what it holds. The expected values are worked out from
// the grid's areas, row height and scale, so a test compares what was sent with the layout it came
// from. In UpdateVerticalScrollValues and UpdateHorizontalScrollValues the first argument asks for
// the range and the second for the position. After SetFirstRow these tests make that call
// themselves before they read the bar. Windows clamps a position to the range less the page, so
// some tests check VerticalPosition beside the bar.
SCROLLINFO Info(HWND bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(bar, SB_CTL, &info);
  return info;
}

using ScrollValues = BindingTest;

// The number of rows bound, the rows that one unit of the bar stands for, and the range the bar
// must then report. The count is the rows divided by the scale with the remainder dropped.
struct RowScaleCase {
  int rows;
  int scale;
  int count;
};

class VerticalScale : public BindingTest, public ::testing::WithParamInterface<RowScaleCase> {};

TEST_P(VerticalScale, RowsAboveTheLimitAreScaled) {
  const RowScaleCase& c = GetParam();
  Ref<LayoutProbe> grid = MakeProbeWithRows(10);
  // Binding lays the grid out and sends the range, page and position, so the bar can be read with
  // no further call.
  grid->Use(MakeRef<TxArrayServer>(WideStructure(1), WideRows(c.rows, 1)));
  EXPECT_EQ(grid->verticalScrollScale_, c.scale);
  const SCROLLINFO info = Info(grid->verticalScrollBarHandle_);
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, c.count);
  // Both divisions drop their remainder, and the order matters: whole rows first, then bar units.
  // Nine whole rows at scale 2 make a page of 4.
  const int page = (grid->dataArea_.bottom - grid->dataArea_.top) / grid->rowHeight_ / c.scale;
  EXPECT_EQ(static_cast<int>(info.nPage), page);
  EXPECT_EQ(info.nPos, 0) << "the first row";
  EXPECT_TRUE(IsWindowVisible(grid->verticalScrollBarHandle_));
  // Far enough down to show the scaling of the position too: at scale 2 row 40001 is sent as
  // 20000, at scale 1 as it stands.
  grid->SetFirstRow(40001);
  grid->UpdateVerticalScrollValues(false, true);
  EXPECT_EQ(Info(grid->verticalScrollBarHandle_).nPos, 40001 / c.scale);
}

// The scale steps up between 65536 and 65537 rows. 65537 / 2 gives 32768, so the odd row is lost
// from the range.
INSTANTIATE_TEST_SUITE_P(Rows, VerticalScale,
                         ::testing::Values(RowScaleCase{65535, 1, 65535}, RowScaleCase{65536, 1, 65536},
                                           RowScaleCase{65537, 2, 32768}));

struct PixelScaleCase {
  int first;   // width of the two scrolling columns
  int second;
  int scale;
  int count;
};

class HorizontalScale : public BindingTest, public ::testing::WithParamInterface<PixelScaleCase> {};

TEST_P(HorizontalScale, PixelsAboveTheLimitAreScaled) {
  const PixelScaleCase& c = GetParam();
  Ref<LayoutProbe> grid = MakeProbeWithRows(4, 300);
  grid->Use(MakeRef<TxArrayServer>(WideStructure(3), WideRows(3, 3)));
  // The first column will be frozen, so its 30 pixels must not show up in the range: 32768 + 32768
  // at scale 2 gives 32768. The widths are set before Freeze, whose layout then takes them in.
  grid->ColumnList()[0]->Width(30);
  grid->ColumnList()[1]->Width(c.first);
  grid->ColumnList()[2]->Width(c.second);
  grid->Freeze(1);
  EXPECT_EQ(grid->horizontalScrollScale_, c.scale);
  const SCROLLINFO info = Info(grid->horizontalScrollBarHandle_);
  EXPECT_EQ(info.nMax, c.count);
  EXPECT_EQ(static_cast<int>(info.nPage), (grid->dynamicDataArea_.right - grid->dynamicDataArea_.left) / c.scale);
  EXPECT_TRUE(IsWindowVisible(grid->horizontalScrollBarHandle_));
  // The position of a column is the width of the scrolling columns before it, here just column 2:
  // 32768 / 2 gives 16384. Unlike the row tests, no update call is needed between the move and the
  // reading.
  grid->SetFirstColumn(3);
  EXPECT_EQ(Info(grid->horizontalScrollBarHandle_).nPos, c.first / c.scale);
}

// The limit for pixels is one lower than for rows: 65536 pixels already need scale 2, while 65536
// rows still go at scale 1. The last case, 30000 + 35535 = 65535, is the widest that stays
// unscaled.
INSTANTIATE_TEST_SUITE_P(Pixels, HorizontalScale,
                         ::testing::Values(PixelScaleCase{32768, 32768, 2, 32768},
                                           PixelScaleCase{65535, 65535, 2, 65535},
                                           PixelScaleCase{30000, 35535, 1, 65535}));

struct FrozenWidthCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold no spaces or
  // punctuation.
  const char* name;
  // The selector's width in pixels; 0 turns the selector off.
  int selector;
  int change;  // pixels added to the frozen column's width
};

class FrozenWidthChange : public BindingTest, public ::testing::WithParamInterface<FrozenWidthCase> {};

// A frozen column whose width changed behind the layout's back: the next range update splits the
// client area again, so the scrolling area starts where the frozen columns end.
TEST_P(FrozenWidthChange, TheRangeUpdateSplitsTheAreaAgain) {
  const FrozenWidthCase& c = GetParam();
  Ref<LayoutProbe> grid = MakeProbeWithRows(4, 300);
  // Set before Use, so that the first layout already makes room for the selector.
  grid->selectorEnabled_ = c.selector > 0;
  grid->selectorWidth_ = c.selector;
  grid->Use(MakeRef<TxArrayServer>(WideStructure(3), WideRows(3, 3)));
  for (const Ref<TxDataColumn>& column : grid->ColumnList()) column->Width(40);
  grid->Freeze(1);
  // The starting point: the gap between the two left edges is the frozen column alone, with or
  // without a selector.
  ASSERT_EQ(grid->dynamicDataArea_.left, grid->dataArea_.left + 40);
  const bool barShown = IsWindowVisible(grid->horizontalScrollBarHandle_);
  // The sum is made as a signed int and is positive in each case (50 or 30) before it is cast.
  // Setting the width does not move the areas by itself.
  grid->ColumnList()[0]->Width(static_cast<uint32_t>(40 + c.change));
  grid->UpdateHorizontalScrollValues(true, false);
  // Compared with the state before, not with a fixed value: changing the frozen width must not
  // show or hide the bar.
  EXPECT_EQ(IsWindowVisible(grid->horizontalScrollBarHandle_) != FALSE, barShown != FALSE);
  EXPECT_EQ(grid->dynamicDataArea_.left, grid->dataArea_.left + 40 + c.change);
  // The two parts must still meet without a gap or an overlap, also when the frozen part became
  // narrower.
  EXPECT_EQ(grid->frozenDataArea_.right, grid->dynamicDataArea_.left);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrozenWidthChange,
                         ::testing::Values(FrozenWidthCase{"WiderBesideASelector", 20, 10},
                                           FrozenWidthCase{"NarrowerBesideASelector", 20, -10},
                                           FrozenWidthCase{"NarrowerWithoutSelector", 0, -10}),
                         [](const ::testing::TestParamInfo<FrozenWidthCase>& info) {
                           return std::string(info.param.name);
                         });

// In the relative mode the bar gets the first visible row's number, except that row 1 is sent as
// 0. Row 2 is sent as 2, so the value 1 does not come up between them.
TEST_F(ScrollValues, RelativePositions) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  Ref<TxArrayServer> server = MakeArrayServer(40);
  grid->Use(server);
  EXPECT_EQ(Info(grid->verticalScrollBarHandle_).nPos, 0) << "row 1 gives 0";
  grid->SetFirstRow(2);
  grid->UpdateVerticalScrollValues(false, true);
  EXPECT_EQ(Info(grid->verticalScrollBarHandle_).nPos, 2);
  // All rows and the end-of-file row in view, the current row on the last record: the end.
  Ref<LayoutProbe> small = MakeProbeWithRows(8);
  Ref<TxArrayServer> five = MakeArrayServer(5);
  // The server is moved before it is bound, so the grid starts with its current row on record 5,
  // the last one.
  five->GoTo(5);
  small->Use(five);
  ASSERT_TRUE(small->eofRowInBuffer_);
  // Everything fits, so the bar's range is 0 and Windows keeps its thumb at 0; the row
  // position it is given is the end.
  EXPECT_EQ(small->VerticalPosition(), 5);
  // With the current row off the last record, the end-of-file row in view no longer counts as the
  // end: the position is 1, not 5.
  small->currentRow_ = 1;
  small->currentRecNo_ = 1;
  EXPECT_EQ(small->VerticalPosition(), 1);
}

// In the absolute mode the bar tells just three places apart: 0 with the first record in view, the
// count with the end-of-file row in view, and half the count, 40 / 2 = 20, for all between. Row 10
// therefore gives 20, not 10.
TEST_F(ScrollValues, AbsolutePositions) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  Ref<TxArrayServer> server = MakeArrayServer(40);
  grid->Use(server);
  grid->RowMode("ABSOLUTE"_sym);
  grid->SetFirstRow(10);
  grid->UpdateVerticalScrollValues(false, true);
  EXPECT_FALSE(grid->eofRowInBuffer_);
  EXPECT_EQ(Info(grid->verticalScrollBarHandle_).nPos, 20) << "neither end in view: half the count";
  grid->SetFirstRow(1);
  grid->UpdateVerticalScrollValues(false, true);
  EXPECT_EQ(Info(grid->verticalScrollBarHandle_).nPos, 0);
  // Six rows from row 38 run past record 40, so the end-of-file row is in the window.
  grid->SetFirstRow(38);
  grid->UpdateVerticalScrollValues(false, true);
  const SCROLLINFO end = Info(grid->verticalScrollBarHandle_);
  EXPECT_EQ(grid->VerticalPosition(), 40) << "the end-of-file row in view: the count";
  // The grid sends 40, but with a page of 5 the highest position Windows keeps is 40 - 5 + 1 = 36.
  EXPECT_EQ(end.nPos, end.nMax - static_cast<int>(end.nPage) + 1) << "which Windows clamps to the end";
}

TEST_F(ScrollValues, ModesShowAndHideTheBars) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  const HWND bar = grid->verticalScrollBarHandle_;
  grid->Use(MakeArrayServer(40));
  EXPECT_TRUE(IsWindowVisible(bar)) << "#AUTO: more rows than fit";
  // The modes are set by name through the late-bound instance variable, so the assignment itself
  // has to show or hide the bar; no layout call follows.
  const Usual self{Ref<Object>(grid)};
  IVarPut(self, "VERTICALSCROLLBARMODE"_sym, Usual("NONE"_sym));
  EXPECT_FALSE(IsWindowVisible(bar));
  grid->SetFirstRow(7);
  grid->UpdateVerticalScrollValues(false, true);
  EXPECT_EQ(Info(bar).nPos, 7) << "the position still reaches the hidden bar";
  // Two records fit in the window, so from here on a visible bar can come from ALWAYS alone.
  grid->Use(MakeArrayServer(2));
  IVarPut(self, "VERTICALSCROLLBARMODE"_sym, Usual("ALWAYS"_sym));
  EXPECT_TRUE(IsWindowVisible(bar));
  IVarPut(self, "VERTICALSCROLLBARMODE"_sym, Usual("AUTO"_sym));
  EXPECT_FALSE(IsWindowVisible(bar)) << "#AUTO: everything fits";
  EXPECT_EQ(IVarGet(self, "VERTICALSCROLLBARMODE"_sym).AsSymbol(), "AUTO"_sym);

  const HWND hbar = grid->horizontalScrollBarHandle_;
  EXPECT_FALSE(IsWindowVisible(hbar));
  IVarPut(self, "HORIZONTALSCROLLBARMODE"_sym, Usual("ALWAYS"_sym));
  EXPECT_TRUE(IsWindowVisible(hbar));
  RECT place;
  GetWindowRect(hbar, &place);
  // GetWindowRect answers in screen coordinates. A RECT is two POINTs in a row, so mapping 2
  // points brings both corners into the grid's client area, where its own rectangles are.
  MapWindowPoints(nullptr, grid->Handle(), reinterpret_cast<POINT*>(&place), 2);
  // The bar starts at the scrolling columns, not under the frozen ones.
  EXPECT_EQ(place.left, grid->dynamicDataArea_.left);
  EXPECT_EQ(place.top, grid->footerArea_.bottom);
  EXPECT_EQ(place.right, grid->dataArea_.right);
  EXPECT_EQ(place.bottom - place.top, GetSystemMetrics(SM_CYHSCROLL));
  IVarPut(self, "HORIZONTALSCROLLBARMODE"_sym, Usual("AUTO"_sym));
  EXPECT_FALSE(IsWindowVisible(hbar)) << "nothing to scroll: hidden";
}

TEST_F(ScrollValues, TheVerticalBarSpansCaptionToFooter) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  // Written straight into the field, so it takes effect with the Recalculate below.
  grid->footerHeight_ = 12;
  grid->Use(MakeArrayServer(40));
  grid->Recalculate();
  const HWND bar = grid->verticalScrollBarHandle_;
  ASSERT_TRUE(IsWindowVisible(bar));
  RECT place;
  GetWindowRect(bar, &place);
  MapWindowPoints(nullptr, grid->Handle(), reinterpret_cast<POINT*>(&place), 2);
  RECT client;
  GetClientRect(grid->Handle(), &client);
  // The bar fills the strip between the data and the client's right edge, and runs from the top of
  // the caption to the bottom of the footer, not just beside the data rows.
  EXPECT_EQ(place.left, grid->dataArea_.right);
  EXPECT_EQ(place.right, client.right);
  EXPECT_EQ(place.top, grid->captionArea_.top);
  EXPECT_EQ(place.bottom, grid->footerArea_.bottom);
}

TEST_F(ScrollValues, NothingIsSentWithBothArgumentsFalse) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  grid->Use(MakeArrayServer(40));
  // A range and a position that a grid of 40 rows would not send, so any message from it would
  // overwrite them. The page is not in the mask and stays as it was; 77 lies far inside the range
  // and is not clamped.
  SCROLLINFO mark{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, 0, 12345, 0, 77, 0};
  SetScrollInfo(grid->verticalScrollBarHandle_, SB_CTL, &mark, FALSE);
  grid->UpdateVerticalScrollValues(false, false);
  grid->UpdateHorizontalScrollValues(false, false);
  const SCROLLINFO info = Info(grid->verticalScrollBarHandle_);
  EXPECT_EQ(info.nMax, 12345);
  EXPECT_EQ(info.nPos, 77);
}

// A bar is repainted when what it draws changes, not for every new position: on a large table most
// moves leave the thumb where it was. A mark painted into the bar shows whether it was repainted;
// once the thumb moves the bar looks as one drawn anew.
TEST_F(ScrollValues, TheBarIsRepaintedOnlyWhenItsThumbMoves) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(10);
  grid->Use(MakeArrayServer(20000));
  const HWND bar = grid->verticalScrollBarHandle_;
  ASSERT_TRUE(IsWindowVisible(bar));
  // Paints still waiting from the binding must be done first, or one of them would wipe the mark
  // and look like a repaint by the scroll.
  PumpUntilIdle();
  RECT client;
  GetClientRect(bar, &client);
  // A strip four pixels high at half the bar's height. The rows used stay in the first tenth of
  // the table, so the thumb does not reach the mark and cover it.
  const RECT mark{0, client.bottom / 2 - 2, client.right, client.bottom / 2 + 2};
  auto thumb = [bar] {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    // OBJID_CLIENT because the bar is a window of its own, not the border bar of another window.
    GetScrollBarInfo(bar, OBJID_CLIENT, &info);
    return std::make_pair(info.xyThumbTop, info.xyThumbBottom);
  };
  auto paintMark = [&] {
    HDC dc = GetDC(bar);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &mark, red);
    DeleteObject(red);
    ReleaseDC(bar, dc);
  };
  // Off the first row: at the top the bar has no page-up part, a change of its own.
  grid->SetFirstRow(5);
  grid->UpdateVerticalScrollValues(false, true);
  int still = 0;
  int moved = 0;
  // Steps of 7 rows are small against 20000, so some moves shift the thumb by a pixel and others
  // do not. The loop ends when both kinds were seen three times, or at row 2000 at the latest.
  for (int32_t row = 9; row < 2000 && (still < 3 || moved < 3); row += 7) {
    // The thumb is measured before the move, and the mark is painted afresh each round, since a
    // repaint in the round before has removed it.
    const auto before = thumb();
    paintMark();
    grid->SetFirstRow(row);
    grid->UpdateVerticalScrollValues(false, true);
    ASSERT_EQ(Info(bar).nPos, row) << "the position is sent every time";
    // Taken before the forced redraw below, so it holds what the scroll itself left on the screen.
    const Capture after = Capture::OfClient(bar);
    const bool markKept = after.CountColor(mark, RGB(255, 0, 0)) > 0;
    if (thumb() == before) {
      ++still;
      EXPECT_TRUE(markKept) << "row " << row << ": the thumb stays, the bar is not repainted";
    } else {
      ++moved;
      EXPECT_FALSE(markKept) << "row " << row << ": the thumb moved, the bar is repainted";
      // A full repaint gives the picture to compare with: a bar that drew just part of the change
      // would differ in some pixels.
      RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      const Capture anew = Capture::OfClient(bar);
      int differ = 0;
      for (int y = 0; y < anew.Height(); ++y) {
        for (int x = 0; x < anew.Width(); ++x) differ += anew.Pixel(x, y) != after.Pixel(x, y);
      }
      EXPECT_EQ(differ, 0) << "row " << row << ": the bar drawn anew looks the same";
      after.SaveIfFailed("ScrollBarRepaint");
    }
  }
  // Without these two checks the test would pass even if one of the branches had not run.
  EXPECT_GE(still, 3);
  EXPECT_GE(moved, 3);
  // A new range changes the thumb's size: repainted.
  paintMark();
  // The range comes from the cached count, so changing that is enough; the server still holds
  // 20000 records.
  grid->cachedRowCount_ = 200;
  grid->UpdateVerticalScrollValues(true, true);
  EXPECT_EQ(Capture::OfClient(bar).CountColor(mark, RGB(255, 0, 0)), 0);
}

// The layout that runs before the bars exist (as at construction) leaves them alone.
TEST_F(ScrollValues, NoBarsYet) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  grid->Use(MakeArrayServer(40));
  const HWND h = grid->horizontalScrollBarHandle_;
  const HWND v = grid->verticalScrollBarHandle_;
  // The bars' windows go on existing; the grid just no longer knows them.
  grid->horizontalScrollBarHandle_ = nullptr;
  grid->verticalScrollBarHandle_ = nullptr;
  // Layout and update must still report success with no bar to talk to, and the two mode setters
  // below must cope with null handles as well.
  EXPECT_TRUE(grid->Recalculate().AsLogic());
  EXPECT_TRUE(grid->UpdateVerticalScrollValues(true, true));
  grid->VerticalScrollBarMode("ALWAYS"_sym);
  grid->HorizontalScrollBarMode("ALWAYS"_sym);
  // The grid gets its bars back before it goes away at the end of the test.
  grid->horizontalScrollBarHandle_ = h;
  grid->verticalScrollBarHandle_ = v;
}

// The split reads the horizontal bar's place whenever it is shown: the corner beside it is
// invalidated also when only the vertical bar is hidden.
TEST_F(ScrollValues, TheCornerBesideAKeptHorizontalBarIsRepainted) {
  Ref<LayoutProbe> grid = MakeProbe(300, 200);
  // Set before Use, so the horizontal bar is shown though the columns may not need it.
  grid->horizontalScrollBarMode_ = "ALWAYS"_sym;
  grid->Use(MakeArrayServer(40));
  grid->Recalculate();
  ASSERT_TRUE(IsWindowVisible(grid->verticalScrollBarHandle_));
  ASSERT_TRUE(IsWindowVisible(grid->horizontalScrollBarHandle_));
  RECT corner;
  // The bar's place is read before the split, while the vertical bar still stands beside it.
  GetWindowRect(grid->horizontalScrollBarHandle_, &corner);
  MapWindowPoints(nullptr, grid->Handle(), reinterpret_cast<POINT*>(&corner), 2);
  // Empties the update region, so what is found below was invalidated by the split alone.
  Validate(grid->Handle());
  grid->cachedRowCount_ = 2;  // now everything fits: the split hides the vertical bar
  grid->SplitClientArea();
  // Ten pixels from the right edge of the 300-pixel grid and just below the top of the horizontal
  // bar: inside the corner that the vertical bar's width leaves.
  const POINT inside{290, corner.top + 2};
  bool covered = false;
  // The update region may come in several pieces, and it is enough that one of them holds the
  // point.
  for (const RECT& r : UpdateRects(grid->Handle())) covered = covered || PtInRect(&r, inside);
  EXPECT_TRUE(covered);
  EXPECT_FALSE(IsWindowVisible(grid->verticalScrollBarHandle_));
}

}  // namespace
}  // namespace tabrix::test
