// redraw_test.cpp: REDRAW's areas: the update region each invalidating area leaves, and the
// painters each immediate area calls with which flags, on a laid-out grid with fixed heights.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Grows `into` to the bounding box of both rectangles. UnionRect ignores an empty rectangle, so a
// RECT{} can start the sum. The box also covers whatever lies between the two, which the tests
// rely on where REDRAW invalidates one rectangle for several cells.
void Unite(RECT& into, const RECT& rect) { UnionRect(&into, &into, &rect); }

// Builds the log text of one painter call. Flags arrive as int, so true prints as 1: column 3, row
// 2, record 2 with three set flags gives "CELL 3 2 2 1 1 1".
std::string Call(const char* name, std::initializer_list<int> values) {
  std::string text = name;
  for (int v : values) text += " " + std::to_string(v);
  return text;
}

// Logs the painters REDRAW calls instead of painting and answers ISACTIVE with `active`.
class RedrawProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  // The row, cell, selector and focus overrides answer TRUE without calling the base class, so
  // their entries record just the request and its flags. The device context is left out of the
  // log.
  bool DrawRow(HDC, int32_t row, int32_t recNo, bool background, bool current, bool focus) override {
    log.push_back(Call("ROW", {row, recNo, background, current, focus}));
    return true;
  }
  bool DrawCell(HDC, int32_t column, int32_t row, int32_t recNo, bool background, bool selected,
                bool current) override {
    // The last three digits of a CELL entry are background, selected and current, in this order.
    log.push_back(Call("CELL", {column, row, recNo, background, selected, current}));
    return true;
  }
  bool DrawSelectorState(HDC, int32_t row, int32_t recNo, bool show) override {
    log.push_back(Call("SELECTORSTATE", {row, recNo, show}));
    return true;
  }
  bool DrawFocus(HDC, int32_t column, int32_t row, int32_t recNo) override {
    log.push_back(Call("FOCUS", {column, row, recNo}));
    return true;
  }
  // Unlike the cell and row painters this one runs the real painter too, so REDRAW gets the real
  // answer; a test below expects that to be FALSE.
  bool DrawInfo(HDC dc, const RECT* rect) override {
    log.push_back("INFO");
    return LayoutProbe::DrawInfo(dc, rect);
  }
  bool DrawCaption(HDC dc, const RECT& update) override {
    log.push_back("CAPTION");
    return LayoutProbe::DrawCaption(dc, update);
  }
  bool IsActive() override { return active; }

  // Painter calls in the order made, oldest first; the tests compare the sequence as well as the
  // entries.
  std::vector<std::string> log;
  // Inactive by default, so the last flag of a ROW or CELL entry is 0 unless a test sets this.
  bool active = false;
};

// A 300 x 200 client area: selector 20 wide, caption 25 and footer 15 high, rows of 20, no scroll
// bars; six columns of 50 over 30 records, the first frozen, so the data area is
// {20, 25, 300, 185} with 9 rows and the scrolling columns 2 to 6 start at x = 70. The current
// cell is column 3 of row 2 (record 2).
class Redraw : public BindingTest {
 protected:
  // Sizes, columns and freezing come before Recalculate, which derives the areas from them. The
  // current cell is then written straight into the fields, and Settle comes last so that each test
  // starts with an empty update region and an empty log.
  void SetUp() override {
    BindingTest::SetUp();
    grid_ = MakeShownProbe<RedrawProbe>(300, 200);
    FixLayout(*grid_, {.selector = 20, .caption = 25, .footer = 15, .row = 20});
    // Overlapping lines would move the left and top edges of cells and rows out by one pixel.
    grid_->dataView_->Grid()->Overlapped(false);
    grid_->Use(MakeRef<TxArrayServer>(WideStructure(6), WideRows(30, 6)));
    for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(50);
    grid_->Freeze(1);
    grid_->Recalculate();
    grid_->currentColumn_ = 3;
    grid_->currentRow_ = 2;
    grid_->currentRecNo_ = 2;
    grid_->selectionList_.clear();
    // A fatal failure here keeps the test body from running against a layout its numbers do not
    // fit.
    ASSERT_PRED2(Same, grid_->dataArea_, (RECT{20, 25, 300, 185}));
    ASSERT_EQ(grid_->firstVisibleColumn_, 2);
    Settle();
  }
  // Paints what is pending and forgets the painter calls made so far.
  void Settle() {
    // Must come before the clear: painting what is pending can itself log entries such as CAPTION.
    Validate(grid_->Handle());
    grid_->log.clear();
  }
  HWND Hwnd() const { return grid_->Handle(); }
  RECT Cell(int column, int row, int recNo) {
    RECT r{};
    // A failed lookup is reported but does not stop the test; the rectangle returned is then not
    // to be relied on.
    EXPECT_TRUE(grid_->GetCellRect(column, row, recNo, r));
    return r;
  }
  RECT Selector(int row, int recNo) {
    RECT r{};
    grid_->GetSelectorRect(row, recNo, r);
    return r;
  }
  // The update region is exactly the union of rects (clipped to the client area).
  ::testing::AssertionResult RegionIs(std::vector<RECT> rects) {
    // GetUpdateRgn fills a region that already exists, so an empty one is made first.
    HRGN actual = CreateRectRgn(0, 0, 0, 0);
    // FALSE reads the region without having the background erased.
    GetUpdateRgn(Hwnd(), actual, FALSE);
    HRGN expected = CreateRectRgn(0, 0, 0, 0);
    RECT client;
    GetClientRect(Hwnd(), &client);
    for (const RECT& r : rects) {
      RECT part;
      // The system keeps an update region within the client area, so expected parts are cut the
      // same way. Column 6 ends at x = 320, for example, and counts only up to 300.
      if (!IntersectRect(&part, &r, &client)) continue;
      HRGN piece = CreateRectRgnIndirect(&part);
      // Joins exact shapes, unlike Unite: two separate rectangles keep the gap between them out of
      // the expected region.
      CombineRgn(expected, expected, piece, RGN_OR);
      DeleteObject(piece);
    }
    // Compared before both regions are deleted; the result outlives the handles.
    const bool same = EqualRgn(actual, expected) != 0;
    DeleteObject(actual);
    DeleteObject(expected);
    if (same) return ::testing::AssertionSuccess();
    std::string got;
    for (const RECT& r : UpdateRects(Hwnd())) got += Text(r) + " ";
    return ::testing::AssertionFailure() << "update region: " << (got.empty() ? "empty" : got);
  }

  Ref<RedrawProbe> grid_;
};

TEST_F(Redraw, EachInvalidatingAreaLeavesItsRectangle) {
  struct Case {
    const char* name;
    Usual area;
    // REDRAW's third argument, the column or line to start from; the second is left out in the
    // loop.
    Usual a3;
    // Null where the grid is used as it stands.
    std::function<void(RedrawProbe&)> prepare;
    std::vector<RECT> expected;
  };
  const RECT client{0, 0, 300, 200};
  const std::vector<Case> cases = {
      {"no area", Usual(), Usual(), nullptr, {client}},
      {"not a symbol", Usual(7), Usual(), nullptr, {client}},
      {"unknown symbol", Usual("NOSUCHAREA"_sym), Usual(), nullptr, {client}},
      {"caption", Usual("CAPTION"_sym), Usual(), nullptr, {{20, 0, 300, 25}}},
      {"footer", Usual("FOOTER"_sym), Usual(), nullptr, {{20, 185, 300, 200}}},
      {"data with the selector", Usual("DATA"_sym), Usual(), nullptr, {{20, 25, 300, 185}, {0, 0, 20, 185}}},
      {"data without the selector", Usual("DATA"_sym), Usual(),
       [](RedrawProbe& g) { g.selectorEnabled_ = false; }, {{20, 25, 300, 185}}},
      {"selector", Usual("SELECTOR"_sym), Usual(), nullptr, {{0, 0, 20, 185}}},
      {"scrolling columns", Usual("DYNAMICAREA"_sym), Usual(), nullptr, {{70, 0, 300, 200}}},
      {"from the frozen column", Usual("FROMCOLUMN"_sym), Usual(1), nullptr, {{20, 0, 300, 200}}},
      {"from no column: all columns", Usual("FROMCOLUMN"_sym), Usual(), nullptr, {{20, 0, 300, 200}}},
      {"from a text: all columns", Usual("FROMCOLUMN"_sym), Usual("4"), nullptr, {{20, 0, 300, 200}}},
      {"from a logic: all columns", Usual("FROMCOLUMN"_sym), Usual(true), nullptr, {{20, 0, 300, 200}}},
      {"from column 4", Usual("FROMCOLUMN"_sym), Usual(4), nullptr, {{170, 0, 300, 200}}},
      {"from beyond the last column", Usual("FROMCOLUMN"_sym), Usual(99), nullptr, {{270, 0, 300, 200}}},
      {"from a column scrolled out", Usual("FROMCOLUMN"_sym), Usual(3),
       [](RedrawProbe& g) { g.SetFirstColumn(4); }, {{70, 0, 300, 200}}},
      {"from line 1", Usual("FROMLINE"_sym), Usual(1), nullptr, {{0, 0, 300, 200}}},
      {"from line 3", Usual("FROMLINE"_sym), Usual(3), nullptr, {{0, 40, 300, 200}}},
      {"info", Usual("INFO"_sym), Usual(), nullptr, {{0, 25, 300, 185}}},
  };
  // All cases share one grid, so a scroll made by one stays for those after it. The cases after
  // SetFirstColumn(4) expect full-width areas, which do not depend on it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the case that switches the selector off.
    grid_->selectorEnabled_ = true;
    if (c.prepare) c.prepare(*grid_);
    // After prepare, so that what scrolling invalidates is not taken for REDRAW's work.
    Settle();
    EXPECT_TRUE(grid_->Redraw(c.area, Usual(), c.a3));
    EXPECT_TRUE(RegionIs(c.expected));
    EXPECT_TRUE(grid_->log.empty()) << "nothing is painted at once";
  }
}

// The CAPTION entry comes from the window's own painting of the invalidated area, which also
// empties the update region.
TEST_F(Redraw, UpdateNowPaintsTheInvalidatedAreaAtOnce) {
  EXPECT_TRUE(grid_->Redraw("CAPTION"_sym, true));
  EXPECT_TRUE(UpdateRects(Hwnd()).empty());
  EXPECT_EQ(grid_->log, std::vector<std::string>{"CAPTION"});
  grid_->log.clear();
  // Only the logic TRUE asks for the update.
  EXPECT_TRUE(grid_->Redraw("CAPTION"_sym, 1));
  EXPECT_FALSE(UpdateRects(Hwnd()).empty());
  EXPECT_TRUE(grid_->log.empty());
}

TEST_F(Redraw, TheWholeWindowTakesTheVisibleScrollBarsAlong) {
  grid_->verticalScrollBarMode_ = "ALWAYS"_sym;
  // Puts the changed scroll bar mode into effect before the bar's handle is read.
  grid_->Recalculate();
  const HWND bar = grid_->verticalScrollBarHandle_;
  ASSERT_TRUE(bar && IsWindowVisible(bar));
  ASSERT_FALSE(IsWindowVisible(grid_->horizontalScrollBarHandle_));
  Validate(Hwnd());
  // The bar is a window with an update region of its own, so it is validated apart from the grid.
  Validate(bar);
  EXPECT_TRUE(grid_->Redraw());
  EXPECT_FALSE(UpdateRects(bar).empty());
  EXPECT_TRUE(RegionIs({{0, 0, 300, 200}}));
  EXPECT_TRUE(grid_->Redraw(Usual(), true));
  EXPECT_TRUE(UpdateRects(bar).empty());
  EXPECT_TRUE(UpdateRects(Hwnd()).empty());
}

TEST_F(Redraw, SelectionInvalidatesTheVisibleSelectedRowsAndCells) {
  EXPECT_TRUE(grid_->Redraw("SELECTION"_sym));
  EXPECT_TRUE(UpdateRects(Hwnd()).empty()) << "an empty selection invalidates nothing";

  // An entry with an empty column list selects the whole row; one with columns selects just those
  // cells.
  grid_->selectionList_ = {{20, 20, false, {}}};
  EXPECT_TRUE(grid_->Redraw("SELECTION"_sym));
  EXPECT_TRUE(UpdateRects(Hwnd()).empty()) << "no selected row is visible";

  // Row 2 is {20, 45, 300, 65} and the cells of row 4 lie between y = 85 and 105, so the bounding
  // box is {20, 45, 300, 105}: the unselected row 3 is included, the hidden record 20 adds
  // nothing.
  grid_->selectionList_ = {{2, 2, false, {}}, {4, 4, false, {3, 5}}, {20, 20, false, {}}};
  RECT expected{};
  grid_->GetRowRect(2, 2, expected);
  Unite(expected, Cell(3, 4, 4));
  Unite(expected, Cell(5, 4, 4));
  EXPECT_TRUE(grid_->Redraw("SELECTION"_sym));
  EXPECT_TRUE(RegionIs({expected}));
}

TEST_F(Redraw, CurrentInvalidatesTheCellsThatChangeLookWithTheCurrentRow) {
  // Column 1 (left of the current cell) is a check box: drawn alike in every row, so not taken.
  grid_->ColumnOpenList()[0]->ViewValueAs("CHECKBOX"_sym);
  RECT row{};
  // Gives {70, 45, 320, 65}, which RegionIs cuts at x = 300.
  for (int c = 2; c <= 6; ++c) Unite(row, Cell(c, 2, 2));
  EXPECT_TRUE(grid_->Redraw("CURRENT"_sym));
  EXPECT_TRUE(RegionIs({row}));
  EXPECT_TRUE(grid_->log.empty());

  Settle();
  // With both kinds listed no other cell needs repainting, which leaves {120, 45, 170, 65}.
  grid_->PropertyPut("VALUEVIEWLIST"_sym, Usual(MakeArray({Usual("CHECKBOX"_sym), Usual("TEXT"_sym)})));
  EXPECT_TRUE(grid_->Redraw("CURRENT"_sym));
  EXPECT_TRUE(RegionIs({Cell(3, 2, 2)})) << "every kind listed: the current cell alone";

  Settle();
  RECT withMarker = Cell(3, 2, 2);
  Unite(withMarker, Selector(2, 2));
  // For CURRENT the fifth argument asks for the selector's marker. One box holds marker and cell,
  // so the columns between them are covered too.
  EXPECT_TRUE(grid_->Redraw("CURRENT"_sym, Usual(), Usual(), Usual(), true));
  EXPECT_TRUE(RegionIs({withMarker}));

  Settle();
  // Row mode takes the full row even though the check box column and VALUEVIEWLIST are still set
  // as above.
  grid_->currentMode_ = "ROW"_sym;
  RECT whole{};
  grid_->GetRowRect(2, 2, whole);
  EXPECT_TRUE(grid_->Redraw("CURRENT"_sym));
  EXPECT_TRUE(RegionIs({whole}));
}

TEST_F(Redraw, CellRowAndSelectorStateInvalidateWithoutUpdateNow) {
  EXPECT_TRUE(grid_->Redraw("CELL"_sym, Usual(), 4, 3, 3));
  EXPECT_TRUE(RegionIs({Cell(4, 3, 3)}));
  Settle();
  RECT cellAndMarker = Cell(4, 3, 3);
  Unite(cellAndMarker, Selector(3, 3));
  // CELL takes column, row and record from the third argument on, so its marker switch is the
  // eighth; for CURRENT it is the fifth.
  EXPECT_TRUE(grid_->Redraw("CELL"_sym, Usual(), 4, 3, 3, Usual(), Usual(), true));
  EXPECT_TRUE(RegionIs({cellAndMarker}));
  Settle();
  RECT row{};
  grid_->GetRowRect(5, 5, row);
  EXPECT_TRUE(grid_->Redraw("ROW"_sym, false, 5, 5));
  EXPECT_TRUE(RegionIs({row}));
  Settle();
  EXPECT_TRUE(grid_->Redraw("SELECTORSTATE"_sym, Usual(), 5, 5));
  EXPECT_TRUE(RegionIs({Selector(5, 5)}));
  EXPECT_TRUE(grid_->log.empty());

  Settle();
  grid_->selectorEnabled_ = false;
  // With no selector there is nothing to mark: the answer is FALSE and the update region stays
  // empty.
  EXPECT_FALSE(grid_->Redraw("SELECTORSTATE"_sym, Usual(), 5, 5));
  EXPECT_TRUE(UpdateRects(Hwnd()).empty());
}

TEST_F(Redraw, CurrentPaintsTheCurrentCellAndTheRowsViewCellsAtOnce) {
  // The list counts from 0, so this is column 1; being a check box it is missing from the expected
  // entries below.
  grid_->ColumnOpenList()[0]->ViewValueAs("CHECKBOX"_sym);
  grid_->selectionList_ = {{2, 2, false, {3, 4}}};
  grid_->active = true;
  // The current cell is painted first, then the others from left to right. Column 4 has its
  // selected flag from selectionList_, while the current flag is set for column 3 alone.
  EXPECT_TRUE(grid_->Redraw("CURRENT"_sym, true));
  // The other cells keep their own selection and get no focus mark.
  EXPECT_EQ(grid_->log, (std::vector<std::string>{"CELL 3 2 2 1 1 1", "CELL 2 2 2 1 0 0",
                                                  "CELL 4 2 2 1 1 0", "CELL 5 2 2 1 0 0",
                                                  "CELL 6 2 2 1 0 0"}));
  grid_->log.clear();
  // The two FALSE arguments switch off selected and current, for column 4 too although it is in
  // selectionList_. The next two ask for the marker and for it to be shown.
  EXPECT_TRUE(grid_->Redraw("CURRENT"_sym, true, false, false, true, true));
  EXPECT_EQ(grid_->log, (std::vector<std::string>{"CELL 3 2 2 1 0 0", "CELL 2 2 2 1 0 0",
                                                  "CELL 4 2 2 1 0 0", "CELL 5 2 2 1 0 0",
                                                  "CELL 6 2 2 1 0 0", "SELECTORSTATE 2 2 1"}));
  grid_->log.clear();
  grid_->currentMode_ = "ROW"_sym;
  // Without the sixth argument the marker is painted with its show flag 0.
  EXPECT_TRUE(grid_->Redraw("CURRENT"_sym, true, Usual(), Usual(), true));
  EXPECT_EQ(grid_->log, (std::vector<std::string>{"ROW 2 2 1 1 1", "SELECTORSTATE 2 2 0"}));
}

TEST_F(Redraw, RowAndCellDefaultsFollowTheCurrentCellAndTheActiveState) {
  struct Case {
    const char* name;
    bool active;
    std::vector<Usual> args;  // from a3 on
    std::vector<std::string> expected;
  };
  // For a row the flags after the background default to whether it is the current row and whether
  // the grid is active. For a cell, those in current row 2 are selected, but the last flag needs
  // the current cell and an active grid: column 4 of row 2 gives 1 1 0. The marker switch follows
  // the two flags, and its show flag comes after it.
  const std::vector<Case> cases = {
      {"current row, inactive", false, {2, 2}, {"ROW 2 2 1 1 0"}},
      {"other row, active", true, {4, 4}, {"ROW 4 4 1 0 1"}},
      {"row with its marker", false, {4, 4, false, false, true, true}, {"ROW 4 4 1 0 0", "SELECTORSTATE 4 4 1"}},
      {"current cell, active", true, {3, 2, 2}, {"CELL 3 2 2 1 1 1"}},
      {"current cell, inactive", false, {3, 2, 2}, {"CELL 3 2 2 1 1 0"}},
      {"other cell, active", true, {4, 2, 2}, {"CELL 4 2 2 1 1 0"}},
      {"cell with its marker", true, {4, 6, 6, false, Usual(), true}, {"CELL 4 6 6 1 0 0", "SELECTORSTATE 6 6 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid_->log.clear();
    grid_->active = c.active;
    std::vector<Usual> a = c.args;
    // Pads with empty values, so arguments a case omits reach REDRAW as not given.
    a.resize(7);
    // The area is read off the first expected entry, so `expected` must not be empty and must
    // start with the ROW or CELL entry.
    const Symbol area = c.expected.front().rfind("ROW", 0) == 0 ? "ROW"_sym : "CELL"_sym;
    EXPECT_TRUE(grid_->Redraw(area, true, a[0], a[1], a[2], a[3], a[4], a[5], a[6]));
    EXPECT_EQ(grid_->log, c.expected);
  }
  // Without the selector column no marker is painted.
  grid_->log.clear();
  grid_->selectorEnabled_ = false;
  // The marker request is dropped without failing the call, unlike SELECTORSTATE itself, which
  // answers FALSE.
  EXPECT_TRUE(grid_->Redraw("ROW"_sym, true, 4, 4, false, false, true, true));
  EXPECT_EQ(grid_->log, std::vector<std::string>{"ROW 4 4 1 0 0"});
}

TEST_F(Redraw, SelectorStateInfoAndFocusPaintAtOnce) {
  EXPECT_TRUE(grid_->Redraw("SELECTORSTATE"_sym, true, 3, 3, true));
  EXPECT_TRUE(grid_->Redraw("SELECTORSTATE"_sym, true, 3, 3));
  EXPECT_EQ(grid_->log, (std::vector<std::string>{"SELECTORSTATE 3 3 1", "SELECTORSTATE 3 3 0"}));

  grid_->log.clear();
  // TRUE as third argument has the focus of the current cell painted after the info; with FALSE
  // only INFO is logged.
  EXPECT_FALSE(grid_->Redraw("INFO"_sym, true, true)) << "the info painter's answer";
  EXPECT_FALSE(grid_->Redraw("INFO"_sym, true, false));
  EXPECT_EQ(grid_->log, (std::vector<std::string>{"INFO", "FOCUS 3 2 2", "INFO"}));

  grid_->log.clear();
  EXPECT_TRUE(grid_->Redraw("FOCUS"_sym));
  // FOCUS paints at once even with FALSE for the update; without a cell of its own it takes the
  // current one.
  EXPECT_TRUE(grid_->Redraw("FOCUS"_sym, false, 5, 7, 7));
  EXPECT_EQ(grid_->log, (std::vector<std::string>{"FOCUS 3 2 2", "FOCUS 5 7 7"}));
  EXPECT_TRUE(UpdateRects(Hwnd()).empty()) << "the focus is painted, never invalidated";

  grid_->log.clear();
  grid_->selectorEnabled_ = false;
  EXPECT_FALSE(grid_->Redraw("SELECTORSTATE"_sym, true, 3, 3, true));
  EXPECT_TRUE(grid_->log.empty());
}

TEST_F(Redraw, APendingUpdateIsPaintedBeforeTheDirectPaint) {
  // Leaves the caption pending, so the log shows whether the window's own painting comes before or
  // after the direct cell paint.
  InvalidateRect(Hwnd(), &grid_->captionArea_, FALSE);
  EXPECT_TRUE(grid_->Redraw("CELL"_sym, true, 3, 2, 2));
  EXPECT_EQ(grid_->log, (std::vector<std::string>{"CAPTION", "CELL 3 2 2 1 1 0"}));
  EXPECT_TRUE(UpdateRects(Hwnd()).empty());
}

TEST_F(Redraw, WithoutAWindowNothingHappens) {
  // The three calls cover the whole window, the focus and an immediate cell paint; each must
  // answer FALSE before reaching a painter.
  grid_->Destroy();
  EXPECT_FALSE(grid_->Redraw());
  EXPECT_FALSE(grid_->Redraw("FOCUS"_sym));
  EXPECT_FALSE(grid_->Redraw("CELL"_sym, true, 3, 2, 2));
  EXPECT_TRUE(grid_->log.empty());
}

TEST_F(Redraw, LateBoundRedrawTakesItsArgumentsInOrder) {
  // A swapped argument would show in the log: area, update flag, row and record have to arrive in
  // this order, and the flags left out fall back to the defaults for an inactive grid.
  EXPECT_TRUE(Send(*grid_, "REDRAW"_sym, Usual("ROW"_sym), Usual(true), Usual(4), Usual(4)).AsLogic());
  EXPECT_EQ(grid_->log, std::vector<std::string>{"ROW 4 4 1 0 0"});
}

}  // namespace
}  // namespace tabrix::test
