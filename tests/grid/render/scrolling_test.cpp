// scrolling_test.cpp: real WM_VSCROLL and WM_HSCROLL messages sent to a grid: the window of rows
// and of scrolling columns, the buffers, the bars' positions, the pixels a bit-scroll moves and
// the strips it leaves invalid.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/gui/pointer.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Drives the grid with the messages a scroll bar would send and checks every trace a scroll
// leaves: the first and last visible numbers, the record numbers in the buffers, the bar, the
// screen and the update region. A typical test binds a server, validates the window, paints the
// rows in known shades, sends one message and compares. Validation has to come before the message,
// or older invalid areas would mix with those of the scroll. The messages are sent, not posted, so
// all effects are there when the call returns, while the repaint is still outstanding and the
// shades can be followed. CheckBuffers returns an empty text when the buffers agree.
SCROLLINFO Info(HWND bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(bar, SB_CTL, &info);
  return info;
}

// The code goes into the low word and the thumb's place into the high word, so a position has 16
// bits. Just the thumb codes are given one here; the others leave it at 0. SendMessage returns
// when the grid has handled the scroll.
void VScroll(LayoutProbe& grid, WORD code, WORD position = 0) {
  SendMessageA(grid.Handle(), WM_VSCROLL, MAKEWPARAM(code, position),
               reinterpret_cast<LPARAM>(grid.verticalScrollBarHandle_));
}

// The same for columns, where a thumb position counts pixels of the scrolling part divided by the
// scale, not columns.
void HScroll(LayoutProbe& grid, WORD code, WORD position = 0) {
  SendMessageA(grid.Handle(), WM_HSCROLL, MAKEWPARAM(code, position),
               reinterpret_cast<LPARAM>(grid.horizontalScrollBarHandle_));
}

// Both ends are included: Span(2, 7) holds six numbers. It is empty when to is below from.
std::vector<int32_t> Span(int32_t from, int32_t to) {
  std::vector<int32_t> r;
  for (int32_t i = from; i <= to; ++i) r.push_back(i);
  return r;
}

// The update region is exactly rect.
void ExpectUpdate(HWND hwnd, const RECT& rect) {
  // The count is asserted before the first element is read, so an empty region fails here instead
  // of indexing an empty list. An ASSERT leaves this helper alone, and the calling test goes on.
  const std::vector<RECT> rects = UpdateRects(hwnd);
  ASSERT_EQ(rects.size(), 1u) << "update box " << Text(UpdateBox(hwnd));
  EXPECT_TRUE(Same(rects[0], rect)) << Text(rects[0]) << " instead of " << Text(rect);
}

// The update region holds all of rect.
void ExpectCovered(HWND hwnd, const RECT& rect) {
  // GetUpdateRgn fills a region that must already exist, hence the empty one. FALSE keeps the
  // query from erasing the background.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(hwnd, region, FALSE);
  HRGN wanted = CreateRectRgnIndirect(&rect);
  HRGN missing = CreateRectRgn(0, 0, 0, 0);
  // The wanted rectangle less the update region: NULLREGION means that nothing of it is missing. A
  // larger update region passes too, unlike in ExpectUpdate.
  const int kind = CombineRgn(missing, wanted, region, RGN_DIFF);
  EXPECT_EQ(kind, NULLREGION) << "update box " << Text(UpdateBox(hwnd)) << " does not hold " << Text(rect);
  DeleteObject(region);
  DeleteObject(wanted);
  DeleteObject(missing);
}

// Gives each row a colour of its own: Shade(1) is 50, 185, 71. It works for n up to 11; at 12 the
// red part would be 270 and no longer fit in a byte.
COLORREF Shade(int n) { return RGB(30 + 20 * n, 200 - 15 * n, 60 + 11 * n); }

// Draws straight on the window outside WM_PAINT, which leaves the update region alone. A test can
// therefore paint after Validate and still read a clean region.
void Fill(HWND hwnd, const RECT& rect, COLORREF color) {
  HDC dc = GetDC(hwnd);
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  ReleaseDC(hwnd, dc);
}

// Keeps the bound server at hand for the tests and puts the global setting for hidden deleted
// records back after each of them.
class Scrolling : public BindingTest {
 protected:
  void TearDown() override {
    // SetDeleted changes a setting shared by the whole process, so a test that hides deleted
    // records would otherwise change the outcome of those after it.
    SetDeleted(hideDeleted_);
    BindingTest::TearDown();
  }

  // With the default of 6 rows the sixth is partly visible, so five whole rows are in view and the
  // last page of 40 records starts at 40 - 5 + 1 = 36. Many of the numbers below rest on this.
  Ref<LayoutProbe> Bound(int records, int rows = 6) {
    Ref<LayoutProbe> grid = MakeProbeWithRows(rows);
    server_ = MakeArrayServer(records);
    grid->Use(server_);
    return grid;
  }

  // The row at buffer position k (1-based) over the data width.
  static RECT RowBand(const LayoutProbe& grid, int k) {
    // Position k counts from 1 at the top of the data area. The bottom is cut at the area's edge,
    // so the band of a partly visible last row is as high as what is seen of it.
    const int top = grid.dataArea_.top + (k - 1) * grid.rowHeight_;
    return RECT{grid.dataArea_.left, top, grid.dataArea_.right, std::min<int>(top + grid.rowHeight_, grid.dataArea_.bottom)};
  }
  // Paints row k of the window in Shade(k), so that a bit-scroll can be followed.
  static void PaintRows(LayoutProbe& grid) {
    for (int k = 1; k <= grid.visibleRowCount_; ++k) Fill(grid.Handle(), RowBand(grid, k), Shade(k));
  }
  static COLORREF RowPixel(LayoutProbe& grid, int k) {
    const RECT band = RowBand(grid, k);
    // Read three pixels in from the left and at half the band's height, away from the row's
    // borders.
    return Capture::OfClient(grid.Handle()).Pixel(band.left + 3, (band.top + band.bottom) / 2);
  }
  static int FullRows(const LayoutProbe& grid) {
    // The division drops the partly visible row.
    return (grid.dataArea_.bottom - grid.dataArea_.top) / grid.rowHeight_;
  }

  // The server of the last Bound call. Tests with a server of their own leave it unset.
  Ref<TxArrayServer> server_;
  // Reads the setting when the fixture is built, before a test can change it, and so holds the
  // value for TearDown.
  bool hideDeleted_ = SetDeleted();
};

TEST_F(Scrolling, LineDownMovesThePixelsAndReadsOneRow) {
  Ref<LayoutProbe> grid = Bound(40);
  Validate(grid->Handle());
  PaintRows(*grid);
  VScroll(*grid, SB_LINEDOWN);
  EXPECT_EQ(grid->firstVisibleRowNo_, 2);
  EXPECT_EQ(grid->firstVisibleRecNo_, 2);
  EXPECT_EQ(grid->lastVisibleRowNo_, 7);
  EXPECT_EQ(grid->BufferedRecNos(), Span(2, 7));
  EXPECT_EQ(grid->CheckBuffers(), "");
  EXPECT_EQ(grid->currentRecNo_, 1) << "the current row stays";
  // Reading the new row moves the server, so it has to be put back on the record where it stood.
  EXPECT_EQ(server_->RecNo(), 1);
  EXPECT_EQ(Info(grid->verticalScrollBarHandle_).nPos, 2);
  EXPECT_FALSE(grid->internalMove_);
  EXPECT_TRUE(grid->scrollActive_) << "until the end event";
  const RECT& data = grid->dataArea_;
  // One row's height at the bottom is invalid, the strip that moved pixels could not fill. The
  // rest must stay valid, or the bit-scroll would save nothing.
  ExpectUpdate(grid->Handle(), RECT{data.left, data.bottom - grid->rowHeight_, data.right, data.bottom});
  // Position k now shows what stood at k + 1. Row 5 is left out, because its pixels come from the
  // sixth row, which was visible only in part.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(RowPixel(*grid, k), Shade(k + 1)) << "row " << k;
}

// A scroll inside another guarded move (the editor's page keys, a column move) leaves that move
// guarded: INTERNALMOVE comes back as it was, set or not.
TEST_F(Scrolling, AScrollPutsTheInternalMoveGuardBackAsItWas) {
  struct Case {
    const char* name;
    WORD code;
    WORD position;
  };
  // A line, a page, an end and a thumb move, so that the guard is checked for each kind of
  // vertical scroll.
  const Case cases[] = {{"line down", SB_LINEDOWN, 0}, {"page down", SB_PAGEDOWN, 0},
                        {"bottom", SB_BOTTOM, 0}, {"thumb", SB_THUMBTRACK, 12}};
  for (const Case& c : cases) {
    for (const bool outer : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (outer ? ", guarded" : ""));
      Ref<LayoutProbe> grid = Bound(40);
      grid->internalMove_ = outer;
      VScroll(*grid, c.code, c.position);
      // A scroll that did nothing would leave the guard alone as well, so the move itself is
      // checked first.
      EXPECT_GT(grid->firstVisibleRowNo_, 1) << "the rows scrolled";
      EXPECT_EQ(grid->internalMove_, outer);
      // In the guarded round the flag is still set as the test left it; it is taken off before the
      // grid is destroyed.
      grid->internalMove_ = false;
      grid->Destroy();
    }
  }
}

TEST_F(Scrolling, ALineMoveReadsOnlyTheRowThatCameIn) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  Ref<LoggingServer> server = MakeLoggingServer(40);
  grid->Use(server);
  // Binding has read the first window already; those reads must not count.
  server->ClearLog();
  VScroll(*grid, SB_LINEDOWN);
  std::vector<int32_t> read = server->RecordsRead();
  // all_of is true for an empty list, so the test first makes sure that something was read.
  EXPECT_FALSE(read.empty());
  // The window went from 1-6 to 2-7. Five rows are kept in the buffers, and record 7 is the one to
  // read, though perhaps more than once.
  EXPECT_TRUE(std::all_of(read.begin(), read.end(), [](int32_t r) { return r == 7; }));
  server->ClearLog();
  VScroll(*grid, SB_LINEUP);
  read = server->RecordsRead();
  EXPECT_FALSE(read.empty());
  // Back to 1-6: now record 1 is the new one.
  EXPECT_TRUE(std::all_of(read.begin(), read.end(), [](int32_t r) { return r == 1; }));
  // Each suspension of the server's notifications during the moves must have been lifted again.
  EXPECT_EQ(server->SuspendCount(), 0);
}

// The grid's own scroll messages (the wheel, the page commands) come without a bar.
TEST_F(Scrolling, MessagesWithoutABarScrollToo) {
  Ref<LayoutProbe> grid = Bound(40);
  SendMessageA(grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  // The line brings row 2 to the top and the page adds the five whole rows: 2 + 5 = 7.
  SendMessageA(grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  EXPECT_EQ(grid->firstVisibleRowNo_, 7);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Scrolling, LineUpMovesThePixelsDown) {
  Ref<LayoutProbe> grid = Bound(40);
  // With a selector the test can also see that it scrolls together with the data.
  grid->selectorWidth_ = 12;
  grid->EnableSelector(Usual(true));
  grid->Recalculate();
  grid->SetFirstRow(5);
  Validate(grid->Handle());
  PaintRows(*grid);
  VScroll(*grid, SB_LINEUP);
  EXPECT_EQ(grid->firstVisibleRowNo_, 4);
  EXPECT_EQ(grid->BufferedRecNos(), Span(4, 9));
  EXPECT_EQ(grid->CheckBuffers(), "");
  EXPECT_EQ(Info(grid->verticalScrollBarHandle_).nPos, 4);
  const RECT& data = grid->dataArea_;
  // The strip starts at the selector's left edge, not at the data's: the selector cell of the row
  // that came in has to be drawn too.
  ExpectUpdate(grid->Handle(),
               RECT{grid->selectorArea_.left, data.top, data.right, data.top + grid->rowHeight_});
  // Pixels move down here, so row 2 shows what was row 1. Row 5 can be checked as well, since it
  // was filled by the whole fourth row.
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(RowPixel(*grid, k), Shade(k - 1)) << "row " << k;
}

TEST_F(Scrolling, AlternatingRowColoursRepaintInsteadOfMoving) {
  Ref<LayoutProbe> grid = Bound(40);
  auto stripes = MakeRef<TxGrid>(1);
  // Two backgrounds in the view's grid make the rows alternate in colour.
  stripes->BackgroundList()->Add(Usual(MakeRef<Brush>(Color(200, 0, 0))));
  stripes->BackgroundList()->Add(Usual(MakeRef<Brush>(Color(0, 0, 200))));
  grid->dataView_->Grid(stripes);
  // The condition that turns bit-scrolling off; without it the rest would test the ordinary path.
  ASSERT_TRUE(grid->IsMultipleColorInGrid());
  Validate(grid->Handle());
  PaintRows(*grid);
  VScroll(*grid, SB_LINEDOWN);
  EXPECT_EQ(grid->firstVisibleRowNo_, 2);
  ExpectCovered(grid->Handle(), grid->dataArea_);
  // No paint has run since the message, so the shade painted at the first position must still be
  // there. A bit-scroll would have put Shade(2) in its place.
  EXPECT_EQ(RowPixel(*grid, 1), Shade(1)) << "no pixel moved";
}

// At the top the moves up do nothing; with the end-of-file row in view the moves down do
// nothing; the bar's position is sent all the same.
struct StillCase {
  // The first visible row: 1 for the top, 36 for the last page of 40 records, where the
  // end-of-file row takes the sixth place.
  int first;
  WORD code;
};

class StandsStill : public Scrolling, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StandsStill, NothingMovesAtTheEnds) {
  const StillCase& c = GetParam();
  Ref<LayoutProbe> grid = Bound(40);
  grid->SetFirstRow(c.first);
  const std::vector<int32_t> before = grid->BufferedRecNos();
  Validate(grid->Handle());
  // A false position planted in the bar. Neither end would be sent as 7, so it can vanish only if
  // the scroll sends the position though nothing moved.
  SetScrollPos(grid->verticalScrollBarHandle_, SB_CTL, 7, FALSE);
  VScroll(*grid, c.code);
  EXPECT_EQ(grid->firstVisibleRowNo_, c.first);
  EXPECT_EQ(grid->BufferedRecNos(), before);
  // A scroll that goes nowhere must not cause a repaint.
  EXPECT_TRUE(UpdateRects(grid->Handle()).empty()) << Text(UpdateBox(grid->Handle()));
  EXPECT_NE(Info(grid->verticalScrollBarHandle_).nPos, 7) << "the position is sent again";
}

INSTANTIATE_TEST_SUITE_P(Ends, StandsStill,
                         ::testing::Values(StillCase{1, SB_LINEUP}, StillCase{1, SB_PAGEUP}, StillCase{1, SB_TOP},
                                           StillCase{36, SB_LINEDOWN}, StillCase{36, SB_PAGEDOWN},
                                           StillCase{36, SB_BOTTOM}));

// A page is rows - 1. The target of a page down is the smaller of from plus a page and the last
// page's first row; that of a page up is not less than 1.
struct PageCase {
  int records;
  int rows;  // VISIBLEROWCOUNT, the last one partly visible
  int from;
  WORD code;
  int to;
};

class Pages : public Scrolling, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Pages, APageIsTheRowsInViewLessThePartOne) {
  const PageCase& c = GetParam();
  Ref<LayoutProbe> grid = Bound(c.records, c.rows);
  grid->SetFirstRow(c.from);
  Validate(grid->Handle());
  VScroll(*grid, c.code);
  EXPECT_EQ(grid->firstVisibleRowNo_, c.to);
  EXPECT_EQ(grid->firstVisibleRecNo_, c.to);
  // The number of the last position in the window, even where no record stands there: from row 36
  // it is 41, the end-of-file row.
  EXPECT_EQ(grid->lastVisibleRowNo_, c.to + c.rows - 1);
  const std::vector<int32_t> recs = grid->BufferedRecNos();
  ASSERT_FALSE(recs.empty());
  EXPECT_EQ(recs.front(), c.to);
  EXPECT_EQ(grid->CheckBuffers(), "");
  // Also for the move from 35 to 36, which is one row long, the first and the last band both have
  // to be repainted.
  ExpectCovered(grid->Handle(), RowBand(*grid, 1));
  ExpectCovered(grid->Handle(), RowBand(*grid, c.rows));
  EXPECT_FALSE(grid->internalMove_);
}

// Worked out with a page of 5: 30 + 5 = 35 still lies before row 36, while 33 + 5 = 38 and 35 + 5
// = 40 are held at 36. Upwards 20 - 5 = 15, and 4 - 5 falls below 1 and ends at 1.
INSTANTIATE_TEST_SUITE_P(
    Moves, Pages,
    ::testing::Values(PageCase{40, 11, 1, SB_PAGEDOWN, 11},   // ten whole rows: the first row moves by 10
                      PageCase{40, 6, 30, SB_PAGEDOWN, 35},   // a whole page is left
                      PageCase{40, 6, 33, SB_PAGEDOWN, 36},   // less than a page: the last page
                      PageCase{40, 6, 35, SB_PAGEDOWN, 36},   // the next page would run past the end
                      PageCase{40, 6, 20, SB_PAGEUP, 15},     // a page up
                      PageCase{40, 6, 4, SB_PAGEUP, 1}));     // fewer than a page above: row 1

TEST_F(Scrolling, PageDownNearTheEndPutsTheLastRecordInTheLastWholeRow) {
  Ref<LayoutProbe> grid = Bound(40);
  grid->SetFirstRow(33);
  VScroll(*grid, SB_PAGEDOWN);
  const std::vector<int32_t> recs = grid->BufferedRecNos();
  // Guards the index below: the buffer must reach at least to the last whole row.
  ASSERT_GE(static_cast<int>(recs.size()), FullRows(*grid));
  // With five whole rows the index is 4, and the buffer starts at record 36.
  EXPECT_EQ(recs[static_cast<std::size_t>(FullRows(*grid) - 1)], 40);
}

TEST_F(Scrolling, PageUpWithHiddenDeletedRecordsCountsTheRecordsAbove) {
  Ref<TxArrayServer> server = MakeArrayServer(40);
  // The records are deleted while they are still visible to the server. The setting that hides
  // them is switched on afterwards, before the grid reads anything.
  for (int r : {2, 4}) {
    server->GoTo(r);
    server->Delete();
  }
  server->GoTop();
  SetDeleted(true);
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  grid->Use(server);
  ASSERT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{1, 3, 5, 6, 7, 8}));
  grid->SetFirstRow(3);  // two records above: 1, 3 (rows follow record numbers)
  ASSERT_EQ(grid->firstVisibleRecNo_, 5);
  // A page would go up five rows, but just records 1 and 3 stand above record 5. The walk stops at
  // the first record, and the row number must end at 1 with it.
  VScroll(*grid, SB_PAGEUP);
  EXPECT_EQ(grid->firstVisibleRecNo_, 1);
  EXPECT_EQ(grid->firstVisibleRowNo_, 1);
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{1, 3, 5, 6, 7, 8}));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// In a filtered order the row numbers count the hidden records too, so a page back can ask for
// more rows than stand above the window: it ends at the first record with the window read anew.
TEST_F(Scrolling, PageUpInAFilteredOrderThatRunsOutEndsAtTheFirstRecord) {
  Ref<TxArrayServer> server = MakeArrayServer(40);
  server->SetFilter(Usual("ID % 3 <> 0"));
  // A descending order: the filter leaves 40, 38, 37, 35 and so on, so row order and record order
  // run against each other.
  server->CreateOrder("DOWN", Usual("-ID"));
  server->GoTop();
  Ref<LayoutProbe> grid = MakeProbeWithRows(7);
  grid->Use(server);
  grid->FirstVisibleRecNo(32);  // five records above the window: 40 38 37 35 34
  ASSERT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{32, 31, 29, 28, 26, 25, 23}));
  // Seven rows make a page of six, and five records are left above. The new window repeats 32 and
  // 31 after them, with no gap and no record twice.
  VScroll(*grid, SB_PAGEUP);
  EXPECT_EQ(grid->firstVisibleRecNo_, 40);
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{40, 38, 37, 35, 34, 32, 31}));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// The same with hidden deleted records: three records stand above row 7, a page asks for five.
TEST_F(Scrolling, PageUpOverHiddenDeletedRecordsThatRunOutEndsAtTheFirstRecord) {
  Ref<TxArrayServer> server = MakeArrayServer(40);
  for (int r : {2, 4, 6}) {
    server->GoTo(r);
    server->Delete();
  }
  server->GoTop();
  SetDeleted(true);
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  grid->Use(server);
  grid->FirstVisibleRecNo(7);
  ASSERT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{7, 8, 9, 10, 11, 12}));
  VScroll(*grid, SB_PAGEUP);
  EXPECT_EQ(grid->firstVisibleRecNo_, 1);
  // The three records above come in, and 7, 8 and 9 follow them.
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{1, 3, 5, 7, 8, 9}));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Scrolling, BottomAndTop) {
  Ref<LayoutProbe> grid = Bound(40);
  Validate(grid->Handle());
  VScroll(*grid, SB_BOTTOM);
  // 40 - 5 + 1 = 36, the same first row that a page down near the end comes to.
  const int first = 40 - FullRows(*grid) + 1;
  EXPECT_EQ(grid->firstVisibleRecNo_, first) << "the last record in the last whole row";
  EXPECT_EQ(grid->firstVisibleRowNo_, first);
  // 36 + 6 - 1 = 41: the sixth place belongs to the end-of-file row, which the next check expects
  // in the buffer.
  EXPECT_EQ(grid->lastVisibleRowNo_, first + grid->visibleRowCount_ - 1);
  EXPECT_TRUE(grid->eofRowInBuffer_);
  EXPECT_EQ(grid->CheckBuffers(), "");
  // SB_BOTTOM has to visit the last records to fill the buffers, yet the server ends where it was.
  EXPECT_EQ(server_->RecNo(), 1);
  ExpectCovered(grid->Handle(), RowBand(*grid, 1));
  Validate(grid->Handle());
  VScroll(*grid, SB_TOP);
  EXPECT_EQ(grid->firstVisibleRecNo_, 1);
  EXPECT_EQ(grid->firstVisibleRowNo_, 1);
  EXPECT_EQ(grid->BufferedRecNos(), Span(1, 6));
  ExpectCovered(grid->Handle(), RowBand(*grid, 1));
  // Row 1 is sent as position 0, so the thumb touches the upper end.
  EXPECT_EQ(Info(grid->verticalScrollBarHandle_).nPos, 0);
}

// With record 1 deleted and hidden the first record is record 2, whose row is 1.
TEST_F(Scrolling, TopGivesTheFirstRecordItsRowNumber) {
  Ref<TxArrayServer> server = MakeArrayServer(40);
  server->GoTo(1);
  server->Delete();
  server->GoTop();
  SetDeleted(true);
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  grid->Use(server);
  ASSERT_EQ(grid->firstRecNo_, 2);
  ASSERT_EQ(grid->firstVisibleRowNo_, 1);
  // Leaves the top first, so that SB_TOP has a way to go and must number the rows again.
  grid->SetFirstRow(10);
  VScroll(*grid, SB_TOP);
  EXPECT_EQ(grid->firstVisibleRecNo_, 2);
  EXPECT_EQ(grid->firstVisibleRowNo_, 1);
  // This depends on the row number: with row 2, taken from the record number, the bar would get 2
  // instead of 0.
  EXPECT_EQ(Info(grid->verticalScrollBarHandle_).nPos, 0);
}

TEST_F(Scrolling, TheEndEventSetsTheBarAndEndsTheAction) {
  Ref<LayoutProbe> grid = Bound(40);
  auto pointer = MakeRef<Pointer>(POINTERFOURARROW);
  grid->PropertyPut("SCROLLPOINTER"_sym, Usual(pointer));
  // A known cursor to begin with, so that the scroll pointer found below was set by the scroll.
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  VScroll(*grid, SB_LINEDOWN);
  EXPECT_TRUE(grid->scrollActive_);
  EXPECT_EQ(GetCursor(), pointer->Handle()) << "the scroll pointer is shown";
  grid->firstVisibleRowNo_ = 2;
  // Again a false position: the end event has to replace it with the first visible row, 2.
  SetScrollPos(grid->verticalScrollBarHandle_, SB_CTL, 9, FALSE);
  VScroll(*grid, SB_ENDSCROLL);
  EXPECT_FALSE(grid->scrollActive_);
  EXPECT_EQ(Info(grid->verticalScrollBarHandle_).nPos, 2);
  // SB_LINEDOWN has the same value as SB_LINERIGHT, so in WM_HSCROLL it means a step to the right.
  // The horizontal messages share the flag with the vertical ones.
  HScroll(*grid, SB_LINEDOWN);
  EXPECT_TRUE(grid->scrollActive_);
  HScroll(*grid, SB_ENDSCROLL);
  EXPECT_FALSE(grid->scrollActive_);
}

TEST_F(Scrolling, ThumbDragRefreshMovesOnlyOnRelease) {
  Ref<LayoutProbe> grid = Bound(40);
  grid->PropertyPut("SCROLLTHUMBDRAGREFRESH"_sym, Usual(true));
  // With the option on, the tracking messages of a drag leave the rows where they are, and the
  // release moves them once.
  for (WORD at : {5, 10, 15}) VScroll(*grid, SB_THUMBTRACK, at);
  EXPECT_EQ(grid->firstVisibleRowNo_, 1);
  VScroll(*grid, SB_THUMBPOSITION, 15);
  EXPECT_EQ(grid->firstVisibleRowNo_, 15);
  EXPECT_EQ(grid->BufferedRecNos(), Span(15, 20));
  grid->PropertyPut("SCROLLTHUMBDRAGREFRESH"_sym, Usual(false));
  VScroll(*grid, SB_THUMBTRACK, 8);
  EXPECT_EQ(grid->firstVisibleRowNo_, 8) << "by default the data follow the drag";
  // A real release would repeat the last tracked place. Another one is sent here, so that a grid
  // that acted on it would show.
  VScroll(*grid, SB_THUMBPOSITION, 20);
  EXPECT_EQ(grid->firstVisibleRowNo_, 8) << "and the release moves nothing";
}

TEST_F(Scrolling, ThumbBeyondTheLastPageShowsTheLastPage) {
  Ref<LayoutProbe> grid = Bound(1000, 20);
  // 20 rows hold 19 whole ones, so the last page starts at 1000 - 19 + 1 = 982, and 995 is held
  // there.
  VScroll(*grid, SB_THUMBTRACK, 995);
  EXPECT_EQ(grid->firstVisibleRowNo_, 982);
  EXPECT_EQ(grid->firstVisibleRecNo_, 982);
  EXPECT_EQ(grid->CheckBuffers(), "");
  VScroll(*grid, SB_THUMBTRACK, 982);
  EXPECT_EQ(grid->firstVisibleRowNo_, 982) << "the thumb on the first row does nothing";
}

// A grid too low for more than one or two rows: the thumb past the end shows the last record,
// never the end-of-file row alone at the top.
TEST_F(Scrolling, ThumbBeyondTheEndOfALowGridShowsTheLastRecord) {
  struct Case {
    int rows;
    // The row mode by name; each case runs with its own grid.
    const char* mode;
    bool skipEof;
    // The record numbers expected in the buffers; 41 stands for the end-of-file row after record
    // 40.
    std::vector<int32_t> shown;
  };
  // With a single, partly visible row there are no whole rows, and 40 - 0 + 1 would put the
  // end-of-file row at the top. The expected window starts at record 40 all the same.
  const Case cases[] = {{1, "RELATIVE", false, {40}},
                        {1, "ABSOLUTE", false, {40}},
                        {1, "ABSOLUTE", true, {40}},
                        {2, "ABSOLUTE", true, {40, 41}},
                        {2, "RELATIVE", false, {40, 41}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows " + c.mode + (c.skipEof ? " skipping eof" : ""));
    Ref<LayoutProbe> grid = Bound(40, c.rows);
    grid->skipEofEnabled_ = c.skipEof;
    grid->RowMode(Symbol::Intern(c.mode));
    // The bar was filled in the old row mode, so range and position are sent again before the
    // thumb is moved.
    grid->UpdateVerticalScrollValues(true, true);
    // Far beyond the 40 records, so each case runs into the end.
    VScroll(*grid, SB_THUMBTRACK, 1000);
    EXPECT_EQ(grid->BufferedRecNos(), c.shown);
    EXPECT_EQ(grid->firstVisibleRecNo_, 40);
    EXPECT_EQ(grid->CheckBuffers(), "");
    grid->Destroy();
  }
}

// On a grid of one partly visible row a page is still one row.
TEST_F(Scrolling, PageMovesOnAOneRowGridGoOneRow) {
  Ref<LayoutProbe> grid = Bound(40, 1);
  // The page less the partly visible row would be 0 here and the grid would stand still; at least
  // one row has to be moved.
  VScroll(*grid, SB_PAGEDOWN);
  EXPECT_EQ(grid->BufferedRecNos(), std::vector<int32_t>{2});
  VScroll(*grid, SB_PAGEDOWN);
  EXPECT_EQ(grid->BufferedRecNos(), std::vector<int32_t>{3});
  VScroll(*grid, SB_PAGEUP);
  EXPECT_EQ(grid->BufferedRecNos(), std::vector<int32_t>{2});
  // From record 2, 38 pages reach record 40. The remaining seven must change nothing.
  for (int i = 0; i < 45; ++i) VScroll(*grid, SB_PAGEDOWN);
  EXPECT_EQ(grid->BufferedRecNos(), std::vector<int32_t>{40}) << "the last page is the last record";
  EXPECT_EQ(grid->CheckBuffers(), "");
  // 39 pages lead back to record 1, and the rest are spare again.
  for (int i = 0; i < 45; ++i) VScroll(*grid, SB_PAGEUP);
  EXPECT_EQ(grid->BufferedRecNos(), std::vector<int32_t>{1});
  EXPECT_EQ(grid->firstVisibleRowNo_, 1);
}

TEST_F(Scrolling, ThumbUpBitScrollsTheRowsThatCameIn) {
  Ref<LayoutProbe> grid = Bound(40);
  grid->SetFirstRow(10);
  Validate(grid->Handle());
  PaintRows(*grid);
  // From row 10 to 7 three rows come in at the top. The others are moved down by three row heights
  // instead of being drawn again.
  VScroll(*grid, SB_THUMBTRACK, 7);
  EXPECT_EQ(grid->firstVisibleRowNo_, 7);
  EXPECT_EQ(grid->BufferedRecNos(), Span(7, 12));
  EXPECT_EQ(grid->CheckBuffers(), "");
  const RECT& data = grid->dataArea_;
  ExpectUpdate(grid->Handle(), RECT{data.left, data.top, data.right, data.top + 3 * grid->rowHeight_});
  // What stood first is now fourth: 1 + 3.
  EXPECT_EQ(RowPixel(*grid, 4), Shade(1));
  EXPECT_EQ(RowPixel(*grid, 5), Shade(2));
  EXPECT_FALSE(grid->internalMove_);
}

TEST_F(Scrolling, ThumbDownBitScrollsTheRowsThatLeft) {
  Ref<LayoutProbe> grid = Bound(40);
  Validate(grid->Handle());
  PaintRows(*grid);
  // From row 1 to 3 two rows leave at the top, so two row heights at the bottom become invalid.
  VScroll(*grid, SB_THUMBTRACK, 3);
  EXPECT_EQ(grid->firstVisibleRowNo_, 3);
  EXPECT_EQ(grid->BufferedRecNos(), Span(3, 8));
  const RECT& data = grid->dataArea_;
  ExpectUpdate(grid->Handle(), RECT{data.left, data.bottom - 2 * grid->rowHeight_, data.right, data.bottom});
  EXPECT_EQ(RowPixel(*grid, 1), Shade(3));
}

// Hidden deleted records: the walk up must reach the row number the thumb stands for.
TEST_F(Scrolling, ThumbUpOverHiddenDeletedRecords) {
  Ref<TxArrayServer> server = MakeArrayServer(40);
  server->GoTo(8);
  server->Delete();
  server->GoTop();
  SetDeleted(true);
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  grid->Use(server);
  // The eleventh visible record is record 12, because record 8 is hidden. The row number then
  // follows the record and becomes 12 too.
  grid->SetFirstRow(11);
  ASSERT_EQ(grid->firstVisibleRecNo_, 12);
  ASSERT_EQ(grid->firstVisibleRowNo_, 12);
  Validate(grid->Handle());
  VScroll(*grid, SB_THUMBTRACK, 8);
  EXPECT_EQ(grid->firstVisibleRecNo_, 12) << "row 8 is a hidden record: nothing moves";
  EXPECT_TRUE(UpdateRects(grid->Handle()).empty());
  // Row 9 exists, and the walk up from 12 passes 11 and 10 to reach it: three rows, which is also
  // the height of the invalid strip.
  VScroll(*grid, SB_THUMBTRACK, 9);
  EXPECT_EQ(grid->firstVisibleRecNo_, 9);
  EXPECT_EQ(grid->firstVisibleRowNo_, 9);
  EXPECT_EQ(grid->BufferedRecNos(), Span(9, 14));
  EXPECT_EQ(grid->CheckBuffers(), "");
  const RECT& data = grid->dataArea_;
  ExpectUpdate(grid->Handle(), RECT{data.left, data.top, data.right, data.top + 3 * grid->rowHeight_});
}

TEST_F(Scrolling, AbsoluteThumbSkipsScaledRecordsAndKeepsTheThumb) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  server_ = MakeRef<TxArrayServer>(WideStructure(1), WideRows(200000, 1));
  grid->Use(server_);
  grid->RowMode("ABSOLUTE"_sym);
  grid->UpdateVerticalScrollValues(true, true);
  // 200000 rows do not fit at scale 3, since 3 * 65536 is 196608. The bar counts 50000 units of
  // four records.
  ASSERT_EQ(grid->verticalScrollScale_, 4);
  // An absolute thumb move is measured from where the thumb stands, so the start at 0 is part of
  // the sum below.
  ASSERT_EQ(GetScrollPos(grid->verticalScrollBarHandle_, SB_CTL), 0);
  // 10 - 0 units of 4 records are a skip of 40, from record 1 to 41.
  VScroll(*grid, SB_THUMBTRACK, 10);
  EXPECT_EQ(grid->firstVisibleRecNo_, 41) << "10 units of 4 records";
  EXPECT_EQ(grid->BufferedRecNos(), Span(41, 46));
  // The thumb stays where it was dragged, though a position computed anew in this mode would be
  // half the count for a window between the ends.
  EXPECT_EQ(GetScrollPos(grid->verticalScrollBarHandle_, SB_CTL), 10);
  // Two units back are 8 records: 41 - 8 = 33.
  VScroll(*grid, SB_THUMBTRACK, 8);
  EXPECT_EQ(grid->firstVisibleRecNo_, 33) << "measured from where the thumb was left";
  VScroll(*grid, SB_THUMBTRACK, 60000);
  // The last page holds five whole rows: 199996 to 200000.
  EXPECT_EQ(grid->firstVisibleRecNo_, 200000 - 4) << "past the end: the last page";
  EXPECT_EQ(grid->CheckBuffers(), "");
  EXPECT_EQ(server_->RecNo(), 1);
}

TEST_F(Scrolling, AbsoluteThumbStepsOverAHiddenDeletedRecord) {
  Ref<TxArrayServer> server = MakeArrayServer(40);
  server->GoTo(11);
  server->Delete();
  server->GoTop();
  SetDeleted(true);
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  grid->Use(server);
  grid->RowMode("ABSOLUTE"_sym);
  grid->UpdateVerticalScrollValues(true, true);
  // Ten skips from record 1. The tenth would land on record 11, but the server passes over the
  // hidden one, so the window starts at 12.
  VScroll(*grid, SB_THUMBTRACK, 10);
  EXPECT_EQ(grid->firstVisibleRecNo_, 12) << "record 11 lies in the skip's way";
  EXPECT_EQ(grid->BufferedRecNos(), Span(12, 17));
}

TEST_F(Scrolling, FilteredThumbSettlesOnARecordThatPasses) {
  Ref<TxArrayServer> server = MakeArrayServer(40);
  server->SetFilter(Usual("ID % 2 = 0"));
  server->GoTop();
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  grid->Use(server);
  ASSERT_EQ(grid->firstVisibleRecNo_, 2);
  VScroll(*grid, SB_THUMBTRACK, 11);
  EXPECT_EQ(grid->firstVisibleRecNo_, 10) << "record 11 does not pass; the skips settle on 10";
  // From record 10 on the window holds the next records that pass the filter, so six rows span
  // eleven record numbers.
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{10, 12, 14, 16, 18, 20}));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// A grid whose editor is always open: every scroll event moves it back over its cell.
class EditingProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  // Claims an open editor without creating one, so the grid goes through its placing step.
  bool InEdit() override { return true; }
  // Counts the call and reports success; the arguments are not looked at, since the test asks how
  // often and not where.
  bool EditRecalculate(const Usual&, const Usual&, const Usual&, const Usual&) override {
    ++placements;
    return true;
  }
  int placements = 0;
};

TEST_F(Scrolling, AnOpenEditorFollowsEveryScrollEvent) {
  // Built by hand, because the fixture's helpers return the plain probe and not this class.
  auto grid = MakeRef<EditingProbe>(owner_, Usual(100), Point(0, 0), Dimension(300, 150),
                                    Usual(static_cast<int32_t>(WS_CHILD)));
  grid->Show();
  grid->Use(MakeArrayServer(40));
  // Showing and binding the grid may place the editor too; the count starts after them.
  grid->placements = 0;
  VScroll(*grid, SB_LINEDOWN);
  VScroll(*grid, SB_THUMBTRACK, 5);
  VScroll(*grid, SB_ENDSCROLL);
  HScroll(*grid, SB_LINEDOWN);
  HScroll(*grid, SB_ENDSCROLL);
  // Five messages, five placements: one for each event, the two end events included.
  EXPECT_EQ(grid->placements, 5);
}

TEST_F(Scrolling, ScrollDataByName) {
  Ref<LayoutProbe> grid = Bound(40);
  Validate(grid->Handle());
  const Usual self{Ref<Object>(grid)};
  // An unknown direction is answered with false and must leave the window untouched.
  EXPECT_FALSE(Send(self, "SCROLLDATA"_sym, Usual("DIAGONAL"_sym), Usual(5)).AsLogic());
  EXPECT_TRUE(UpdateRects(grid->Handle()).empty());
  // A positive amount moves the data down: the 7 pixels at the top are uncovered and become
  // invalid.
  EXPECT_TRUE(Send(self, "SCROLLDATA"_sym, Usual("VERTICAL"_sym), Usual(7)).AsLogic());
  const RECT& data = grid->dataArea_;
  ExpectUpdate(grid->Handle(), RECT{data.left, data.top, data.right, data.top + 7});
}

// FREEZE 2 and eight open columns: two frozen of 50 pixels, then scrolling columns of the given
// widths in a 300-pixel grid whose scrolling part is 200 wide.
class ColumnScroll : public Scrolling {
 protected:
  // The given widths belong to columns 3 and up, hence the two extra fields and the index i + 2.
  // The widths come before Freeze, so that its layout uses them.
  Ref<LayoutProbe> Wide(const std::vector<int>& widths) {
    Ref<LayoutProbe> grid = MakeProbe(300, 150);
    const int fields = static_cast<int>(widths.size()) + 2;
    grid->Use(MakeRef<TxArrayServer>(WideStructure(fields), WideRows(3, fields)));
    grid->ColumnList()[0]->Width(50);
    grid->ColumnList()[1]->Width(50);
    for (std::size_t i = 0; i < widths.size(); ++i) grid->ColumnList()[i + 2]->Width(widths[i]);
    grid->Freeze(2);
    // The tests below work with these numbers. EXPECT is used because ASSERT needs a function that
    // returns nothing.
    EXPECT_EQ(grid->dynamicDataArea_.left, 100);
    EXPECT_EQ(grid->dynamicDataArea_.right, 300);
    EXPECT_EQ(grid->firstVisibleColumn_, 3);
    return grid;
  }
  static RECT Band(const LayoutProbe& grid) {
    // Caption, data and footer together: a horizontal scroll moves all of them at once, and the
    // frozen part on the left stays out.
    return RECT{grid.dynamicDataArea_.left, grid.captionArea_.top, grid.dynamicDataArea_.right,
                grid.footerArea_.bottom};
  }
  // The value of open column c in the first buffered row, read from the scrolling buffer.
  static Usual FirstRowValue(const LayoutProbe& grid, int c) {
    // The buffer holds columns first and rows second, and its first column is the first visible
    // one. So c must not lie left of the window. In these servers the first row's column c holds
    // 100 + c.
    return grid.dynamicCellBuffer_[static_cast<std::size_t>(c - grid.firstVisibleColumn_)][0].value;
  }
};

TEST_F(ColumnScroll, LineLeftAtTheLeftEndDoesNothingAndLineRightBitScrolls) {
  Ref<LayoutProbe> grid = Wide({80, 80, 80, 80, 80, 80});
  // The columns start at 100, 180 and 260, so column 5 is cut off at 300 but counts as visible.
  ASSERT_EQ(grid->lastVisibleColumn_, 5);
  Validate(grid->Handle());
  // Column 3 is already the first one that scrolls; the step must not reach into the frozen
  // columns.
  HScroll(*grid, SB_LINELEFT);
  EXPECT_EQ(grid->firstVisibleColumn_, 3);
  EXPECT_TRUE(UpdateRects(grid->Handle()).empty());
  // Column 4 painted in its own colour over the caption and data rows.
  const RECT band = Band(*grid);
  // Column 4 reaches from 180 to 260. After one step it has to lie at 100 to 180, which the pixels
  // at 110 and 170 show.
  Fill(grid->Handle(), RECT{180, band.top, 260, band.bottom}, Shade(4));
  HScroll(*grid, SB_LINERIGHT);
  EXPECT_EQ(grid->firstVisibleColumn_, 4);
  EXPECT_EQ(grid->lastVisibleColumn_, 6);
  EXPECT_EQ(FirstRowValue(*grid, 4).AsLong(), 104);
  EXPECT_EQ(FirstRowValue(*grid, 6).AsLong(), 106);
  EXPECT_EQ(grid->CheckBuffers(), "");
  // The step is as wide as the column that left, so 80 pixels at the right edge have to be drawn.
  ExpectUpdate(grid->Handle(), RECT{band.right - 80, band.top, band.right, band.bottom});
  const Capture shot = Capture::OfClient(grid->Handle());
  EXPECT_EQ(shot.Pixel(110, band.top + 2), Shade(4)) << "the caption moved with its cells";
  EXPECT_EQ(shot.Pixel(170, (grid->dataArea_.top + grid->dataArea_.bottom) / 2), Shade(4));
  // The position is the width of the columns scrolled out: column 3 alone.
  EXPECT_EQ(Info(grid->horizontalScrollBarHandle_).nPos, 80);
}

struct PageRightCase {
  std::vector<int> widths;
  int last;      // the last visible column before
  int first;     // the first visible column after
  int scrolled;  // the pixels moved
};

class PagesRight : public ColumnScroll, public ::testing::WithParamInterface<PageRightCase> {};

TEST_P(PagesRight, PageRight) {
  const PageRightCase& c = GetParam();
  Ref<LayoutProbe> grid = Wide(c.widths);
  ASSERT_EQ(grid->lastVisibleColumn_, c.last);
  Validate(grid->Handle());
  HScroll(*grid, SB_PAGERIGHT);
  EXPECT_EQ(grid->firstVisibleColumn_, c.first);
  // Only the first column is in the table; the last is taken from the grid's own rule and must
  // agree with the field.
  EXPECT_EQ(grid->lastVisibleColumn_, grid->GetLastVisibleColumn(c.first));
  EXPECT_EQ(grid->CheckBuffers(), "");
  EXPECT_EQ(FirstRowValue(*grid, c.first).AsLong(), 100 + c.first);
  const RECT band = Band(*grid);
  // The invalid strip is as wide as the move and does not reach past the band's left edge into the
  // frozen part.
  ExpectUpdate(grid->Handle(), RECT{std::max<int>(band.left, band.right - c.scrolled), band.top, band.right, band.bottom});
}

// In the third case the columns take 280 pixels. Counted from the right, 20 + 20 + 80 + 80 fill
// the 200 exactly, so the last page starts at column 4 and the move is 80, not 160. In the last
// case the column that leaves is 250 wide, but no more than the area's 200 pixels can be scrolled.
INSTANTIATE_TEST_SUITE_P(
    Cases, PagesRight,
    ::testing::Values(
        // Column 4 ends on the right edge: column 5 comes first, though the last page starts at 7.
        PageRightCase{{100, 100, 100, 100, 100, 100}, 4, 5, 200},
        // Column 5 is cut off and becomes the first.
        PageRightCase{{80, 80, 80, 80, 80, 80}, 5, 5, 160},
        // Column 5 is cut off but the last page starts further left, at column 4.
        PageRightCase{{80, 80, 80, 20, 20}, 5, 4, 80},
        // A single column wider than the area: the next column, by the area's width.
        PageRightCase{{250, 80, 80}, 3, 4, 200}));

TEST_F(ColumnScroll, PageLeft) {
  Ref<LayoutProbe> grid = Wide({80, 80, 80, 80, 80, 80});
  grid->SetFirstColumn(7);
  ASSERT_EQ(grid->firstVisibleColumn_, 7);
  Validate(grid->Handle());
  HScroll(*grid, SB_PAGELEFT);
  // Columns 6 and 5 take 160 of the 200 pixels; column 4 would make it 240. The move is those 160
  // pixels, and what is left of column 5 is again 160, the position checked below.
  EXPECT_EQ(grid->firstVisibleColumn_, 5) << "the columns up to 6 that fit";
  EXPECT_EQ(grid->CheckBuffers(), "");
  const RECT band = Band(*grid);
  ExpectUpdate(grid->Handle(), RECT{band.left, band.top, band.left + 160, band.bottom});
  EXPECT_EQ(Info(grid->horizontalScrollBarHandle_).nPos, 160);
}

TEST_F(ColumnScroll, ThumbPositions) {
  Ref<LayoutProbe> grid = Wide({80, 80, 80, 80, 80, 80});  // offsets 0, 80, 160, ...; last page 280
  struct Step {
    WORD thumb;
    int first;
  };
  // A thumb between two offsets belongs to the column that starts at or before it: 100 and 159
  // give column 4, 160 gives column 5. From 280 on, where 200 of the 480 pixels are left, the last
  // page is shown, though column 7 itself starts at 320.
  for (const Step& s : {Step{100, 4}, Step{160, 5}, Step{159, 4}, Step{280, 7}, Step{400, 7}, Step{0, 3}}) {
    HScroll(*grid, SB_THUMBTRACK, s.thumb);
    EXPECT_EQ(grid->firstVisibleColumn_, s.first) << "thumb " << s.thumb;
    EXPECT_EQ(grid->CheckBuffers(), "");
  }
  grid->PropertyPut("SCROLLTHUMBDRAGREFRESH"_sym, Usual(true));
  HScroll(*grid, SB_THUMBTRACK, 170);
  EXPECT_EQ(grid->firstVisibleColumn_, 3) << "the drag moves nothing";
  // 170 lies between 160 and 240, so column 5 comes first.
  HScroll(*grid, SB_THUMBPOSITION, 170);
  EXPECT_EQ(grid->firstVisibleColumn_, 5) << "the release does";
}

TEST_F(ColumnScroll, RightAndLeftEndsRepaintTheScrollingPart) {
  Ref<LayoutProbe> grid = Wide({80, 80, 80, 80, 80, 80});
  Validate(grid->Handle());
  HScroll(*grid, SB_RIGHT);
  // Columns 7 and 8 take 160 pixels; with column 6 it would be 240, more than the area holds.
  EXPECT_EQ(grid->firstVisibleColumn_, 7);
  EXPECT_EQ(grid->lastVisibleColumn_, 8);
  EXPECT_EQ(FirstRowValue(*grid, 8).AsLong(), 108);
  ExpectCovered(grid->Handle(), Band(*grid));
  const SCROLLINFO end = Info(grid->horizontalScrollBarHandle_);
  // The highest position Windows keeps is 480 - 200 + 1 = 281.
  EXPECT_EQ(end.nPos, end.nMax - static_cast<int>(end.nPage) + 1) << "offset 320, which Windows clamps to the end";
  Validate(grid->Handle());
  // The second press finds the last page already shown and must not repaint it.
  HScroll(*grid, SB_RIGHT);
  EXPECT_TRUE(UpdateRects(grid->Handle()).empty()) << "nothing more to the right";
  HScroll(*grid, SB_LEFT);
  EXPECT_EQ(grid->firstVisibleColumn_, 3);
  EXPECT_EQ(grid->lastVisibleColumn_, 5);
  ExpectCovered(grid->Handle(), Band(*grid));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(ColumnScroll, AllFrozenNothingMoves) {
  Ref<LayoutProbe> grid = Wide({80, 80});
  // All four columns are frozen, so no scrolling column is left and 0 stands for none in both
  // column fields.
  grid->Freeze(4);
  ASSERT_EQ(grid->firstVisibleColumn_, 0);
  Validate(grid->Handle());
  // Each code has to cope with the missing column, the thumb with a position that no column has.
  for (WORD code : {SB_LINERIGHT, SB_PAGERIGHT, SB_RIGHT, SB_LINELEFT, SB_PAGELEFT, SB_LEFT, SB_THUMBTRACK}) {
    HScroll(*grid, code, 40);
    EXPECT_EQ(grid->firstVisibleColumn_, 0);
    EXPECT_EQ(grid->lastVisibleColumn_, 0);
  }
  EXPECT_EQ(grid->CheckBuffers(), "");
  EXPECT_TRUE(UpdateRects(grid->Handle()).empty());
}

}  // namespace
}  // namespace tabrix::test
