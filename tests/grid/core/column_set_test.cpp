// column_set_test.cpp: the column set: lookups, opening, closing, removing and clearing columns
// with the current column, the selection, the visible range and the owner's CELLSELECT.
#include <gtest/gtest.h>
#include <windows.h>

#include "columns/tx_data_column.h"
#include "grid/input/selection_flags.h"
#include "host/data/hyper_label.h"
#include "host/gui/point.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/binding_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Five numeric fields F1..F5 of 40 pixels, all open.
class ColumnSet : public BindingTest {
 protected:
  // Use builds the columns from the server's structure, so the widths can only be set after it,
  // and Recalculate then brings the visible range in line with them. Five fields take 200 of the
  // 400 pixels; tests that need scrolling ask for 12 fields in 200 pixels.
  Ref<LayoutProbe> Bound(int fields = 5, int width = 400) {
    Ref<LayoutProbe> grid = MakeProbeWithRows(4, width);
    server_ = MakeRef<TxArrayServer>(WideStructure(fields), WideRows(8, fields));
    grid->Use(server_);
    for (const Ref<TxDataColumn>& column : grid->ColumnList()) column->Width(40);
    grid->Recalculate();
    return grid;
  }
  // The names come in screen order, and a column that is open twice is listed twice.
  static std::vector<std::string> OpenNames(LayoutProbe& grid) {
    std::vector<std::string> names;
    for (const Ref<TxDataColumn>& column : grid.ColumnOpenList()) names.push_back(column->FieldName());
    return names;
  }
  // Makes a column that is in no list yet. It reads server_, which Bound fills, so Bound has to
  // run first.
  Ref<TxDataColumn> Expression(LayoutProbe& grid) {
    return TxDataColumn::Make(Usual(Ref<Object>(&grid)), Usual(server_), Usual("1 + 1"), "EXPRESSION"_sym);
  }
  Ref<TxArrayServer> server_;
};

using Names = std::vector<std::string>;

TEST_F(ColumnSet, LookupsByObjectNumberTextAndSymbol) {
  Ref<LayoutProbe> grid = Bound();
  const Ref<TxDataColumn> third = grid->ColumnList()[2];
  EXPECT_EQ(grid->GetColumn(Usual(third)).get(), third.get());
  EXPECT_EQ(grid->GetColumn(3).get(), third.get());
  EXPECT_EQ(grid->GetColumn("F3").get(), third.get());
  // Lookup by text ignores case.
  EXPECT_EQ(grid->GetColumn("f3").get(), third.get());
  EXPECT_EQ(grid->GetColumn(Usual("F3"_sym)).get(), third.get());
  // Numbers count from 1, so with five columns 0 and 6 are both outside. A nil, a logic and an
  // object that is no column find nothing either, without raising an error.
  EXPECT_FALSE(grid->GetColumn(0));
  EXPECT_FALSE(grid->GetColumn(6));
  EXPECT_FALSE(grid->GetColumn(Usual()));
  EXPECT_FALSE(grid->GetColumn(true));
  EXPECT_FALSE(grid->GetColumn(Usual(MakeRef<Point>(1, 2))));
  // Two columns of one name: the earlier one; a column without a hyper label has no name.
  grid->ColumnList()[4]->HyperLabel(MakeRef<HyperLabel>("F2"_sym));
  EXPECT_EQ(grid->GetColumn("F2").get(), grid->ColumnList()[1].get());
  Ref<TxDataColumn> unnamed = Expression(*grid);
  grid->AddColumn(unnamed);
  // The empty symbol must not match the column that has no name.
  EXPECT_FALSE(grid->GetColumn(Usual(Symbol())));
  grid->CloseColumn(1);
  // The two lookups count in different lists. With F1 closed, open column 1 is F2, while column 1
  // of the full list is still F1.
  EXPECT_EQ(grid->GetOpenColumn(1)->FieldName(), "F2");
  EXPECT_EQ(grid->GetColumn(1)->FieldName(), "F1");
}

TEST_F(ColumnSet, OpenAndCloseByNumberAndTwice) {
  Ref<LayoutProbe> grid = Bound();
  grid->CloseColumn(2);
  EXPECT_EQ(OpenNames(*grid), (Names{"F1", "F3", "F4", "F5"}));
  grid->OpenColumn(2);  // COLUMNLIST's second column, appended
  EXPECT_EQ(OpenNames(*grid), (Names{"F1", "F3", "F4", "F5", "F2"}));
  // A column that is already open may be opened again. It goes in at position 2, and the others
  // move right.
  grid->OpenColumn(Usual(grid->ColumnList()[0]), 2);
  EXPECT_EQ(OpenNames(*grid), (Names{"F1", "F1", "F3", "F4", "F5", "F2"}));
  // Closing by object takes away one occurrence, not both.
  grid->CloseColumn(Usual(grid->ColumnList()[0]));
  EXPECT_EQ(OpenNames(*grid), (Names{"F1", "F3", "F4", "F5", "F2"}));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(ColumnSet, OutOfRangePositionsAppend) {
  // Four columns are open when the position is used, so 0, nil, 10 and -2 all name no place among
  // them. Each position gets a new grid, so that no round starts from the order the previous one
  // left.
  for (const Usual& position : {Usual(0), Usual(), Usual(5 + 5), Usual(-2)}) {
    Ref<LayoutProbe> grid = Bound();
    grid->CloseColumn(1);
    EXPECT_TRUE(grid->OpenColumn(1, position));
    EXPECT_EQ(OpenNames(*grid).back(), "F1");
  }
}

TEST_F(ColumnSet, AnArrayOpensItsResolvedColumnsAsABlock) {
  Ref<LayoutProbe> grid = Bound();
  // The higher number goes first: closing 4 first would leave only four open columns and no number
  // 5.
  grid->CloseColumn(5);
  grid->CloseColumn(4);
  // The array mixes a name, an unknown name and a number. The unknown one is skipped, and F4 and
  // F5 land at 2 and 3 in array order, moving F2 and F3 to 4 and 5.
  EXPECT_TRUE(grid->OpenColumn(Usual(MakeArray({Usual("F4"), Usual("NOSUCH"), Usual(5)})), 2));
  EXPECT_EQ(OpenNames(*grid), (Names{"F1", "F4", "F5", "F2", "F3"}));
  // When no element resolves to a column, the call answers false and nothing is opened.
  EXPECT_FALSE(grid->OpenColumn(Usual(MakeArray({Usual("NOSUCH"), Usual(99)}))));
  EXPECT_EQ(grid->ColumnOpenCount(), 5);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(ColumnSet, OpeningAtAFrozenPositionFreezesTheColumn) {
  Ref<LayoutProbe> grid = Bound();
  grid->Freeze(2);
  grid->CloseColumn(5);
  // Position 1 lies inside the two frozen columns. The frozen count stays 2, so F5 and F1 are now
  // frozen and F2 is pushed out to become the first scrolling column, number 3.
  grid->OpenColumn(5, 1);
  EXPECT_EQ(OpenNames(*grid), (Names{"F5", "F1", "F2", "F3", "F4"}));
  EXPECT_EQ(grid->Freeze(), 2);
  EXPECT_EQ(grid->firstVisibleColumn_, 3);
  // A cell's value is its record number times 100 plus its field number, so record 1 holds 105 in
  // F5 and 102 in F2. The last digit therefore tells which column really filled each buffer.
  EXPECT_EQ(grid->frozenCellBuffer_[0][0].value.AsLong(), grid->firstVisibleRecNo_ * 100 + 5);
  EXPECT_EQ(grid->dynamicCellBuffer_[0][0].value.AsLong(), grid->firstVisibleRecNo_ * 100 + 2);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

struct CurrentCase {
  const char* name;
  int current;        // before
  int position;       // where F5 (closed first) is opened again
  // Nil notifies as usual. False holds back CELLSELECT, but the current column is renumbered all
  // the same.
  Usual notify;
  int currentAfter;
  int cellSelects;
};

class OpenCurrent : public ColumnSet, public ::testing::WithParamInterface<CurrentCase> {};

TEST_P(OpenCurrent, KeepsTheCurrentColumn) {
  const CurrentCase& c = GetParam();
  Ref<LayoutProbe> grid = Bound();
  grid->CloseColumn(5);
  // The current column is written straight into the field after the close, which could itself have
  // moved it. The counter is cleared last, so it counts only what OpenColumn sends.
  grid->currentColumn_ = c.current;
  grid->cellSelects = 0;
  grid->OpenColumn(5, c.position, c.notify);
  EXPECT_EQ(grid->currentColumn_, c.currentAfter);
  EXPECT_EQ(grid->cellSelects, c.cellSelects);
  // Without a current column the first open column becomes current, and the selection must then
  // hold just that cell.
  if (c.current == 0) {
    ASSERT_EQ(grid->selectionList_.size(), 1u) << "the selection is reset to the new current cell";
    EXPECT_EQ(grid->selectionList_[0].columns, (std::vector<int32_t>{c.currentAfter}));
  }
}

// An insert at or before the current column moves it one to the right: current 2 with position 2
// gives 3, current 3 with position 1 gives 4. Position 3 is past current 2, so nothing changes and
// nothing is sent. With no current column the result is 1, not the insert position 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenCurrent,
    ::testing::Values(CurrentCase{"AtTheCurrent", 2, 2, Usual(), 3, 1},
                      CurrentCase{"BeforeTheCurrent", 3, 1, Usual(), 4, 1},
                      CurrentCase{"Silently", 2, 2, Usual(false), 3, 0},
                      CurrentCase{"AfterTheCurrent", 2, 3, Usual(), 2, 0},
                      CurrentCase{"NoCurrent", 0, 2, Usual(), 1, 1},
                      CurrentCase{"NoCurrentSilently", 0, 2, Usual(false), 1, 0}),
    [](const ::testing::TestParamInfo<CurrentCase>& info) { return std::string(info.param.name); });

TEST_F(ColumnSet, ClosingLeftOfTheCurrentColumn) {
  Ref<LayoutProbe> grid = Bound();
  grid->currentColumn_ = 3;
  grid->cellSelects = 0;
  grid->CloseColumn(1);
  EXPECT_EQ(grid->currentColumn_, 2);
  EXPECT_EQ(grid->GetOpenColumn(grid->currentColumn_)->FieldName(), "F3");
  // CELLSELECT is sent although the current column is still F3, because its number went from 3 to
  // 2.
  EXPECT_EQ(grid->cellSelects, 1);
  ASSERT_EQ(grid->selectionList_.size(), 1u);
  EXPECT_EQ(grid->selectionList_[0].columns, (std::vector<int32_t>{2}));
}

TEST_F(ColumnSet, ClosingTheCurrentColumn) {
  Ref<LayoutProbe> grid = Bound();
  grid->currentColumn_ = 2;
  grid->cellSelects = 0;
  grid->CloseColumn(2);
  EXPECT_EQ(grid->currentColumn_, 2) << "the next column takes over the index";
  // F3 is now the current column, but the number stayed 2, so no CELLSELECT goes out. Compare the
  // close to the left, where the column stays and the number changes.
  EXPECT_EQ(grid->cellSelects, 0);
  // Four columns are open now, so 4 is the last one, and closing it leaves no right neighbour to
  // take over.
  grid->currentColumn_ = 4;
  grid->CloseColumn(4);
  EXPECT_EQ(grid->currentColumn_, 3) << "the last column: the one to its left";
  EXPECT_EQ(grid->cellSelects, 1);
}

TEST_F(ColumnSet, ClosingTheOnlyOpenColumn) {
  Ref<LayoutProbe> grid = Bound(1);
  grid->currentColumn_ = 1;
  grid->cellSelects = 0;
  grid->CloseColumn(1);
  EXPECT_EQ(grid->ColumnOpenCount(), 0);
  // With nothing open the visible range and the current column all fall to 0, which stands for
  // none. Losing the current column still counts as a change and sends one CELLSELECT.
  EXPECT_EQ(grid->firstVisibleColumn_, 0);
  EXPECT_EQ(grid->lastVisibleColumn_, 0);
  EXPECT_EQ(grid->currentColumn_, 0);
  EXPECT_EQ(grid->cellSelects, 1);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(ColumnSet, OpeningLeftOfTheVisibleColumnsKeepsThemInView) {
  // Twelve columns of 40 pixels need 480, so the grid of 200 really scrolls.
  Ref<LayoutProbe> grid = Bound(12, 200);
  grid->SetFirstColumn(6);
  // The range is read back from the grid, so the test does not depend on how many columns fit.
  const int first = grid->firstVisibleColumn_;
  const int last = grid->lastVisibleColumn_;
  const std::string shown = grid->GetOpenColumn(first)->FieldName();
  // Column 3 lies left of the visible ones. Closing it lowers their numbers by one while the same
  // columns stay on screen, and opening it again at 3 restores the numbers.
  grid->CloseColumn(3);
  EXPECT_EQ(grid->firstVisibleColumn_, first - 1);
  grid->OpenColumn(3, 3);
  EXPECT_EQ(grid->firstVisibleColumn_, first);
  EXPECT_EQ(grid->lastVisibleColumn_, last);
  EXPECT_EQ(grid->GetOpenColumn(first)->FieldName(), shown);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(ColumnSet, RemoveAndAddBack) {
  Ref<LayoutProbe> grid = Bound();
  Ref<TxDataColumn> removed = grid->RemoveColumn("F2");
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->FieldName(), "F2");
  EXPECT_EQ(grid->ColumnCount(), 4);
  EXPECT_EQ(OpenNames(*grid), (Names{"F1", "F3", "F4", "F5"}));
  EXPECT_TRUE(grid->AddColumn(removed));
  // A column that is already in the list is refused the second time.
  EXPECT_FALSE(grid->AddColumn(removed));
  EXPECT_EQ(grid->ColumnList().back().get(), removed.get());
  EXPECT_FALSE(grid->RemoveColumn("NOSUCH"));
}

// A column open twice leaves the screen at both places before it leaves the list.
TEST_F(ColumnSet, RemovingAColumnOpenTwiceClosesEachOccurrence) {
  Ref<LayoutProbe> grid = Bound();
  // The insert at 4 leaves F2 at positions 2 and 4, so a removal that stopped after the first
  // match would leave an open column that is missing from the list.
  ASSERT_TRUE(grid->OpenColumn("F2", 4));
  ASSERT_EQ(OpenNames(*grid), (Names{"F1", "F2", "F3", "F2", "F4", "F5"}));
  Ref<TxDataColumn> removed = grid->RemoveColumn("F2");
  ASSERT_TRUE(removed);
  EXPECT_EQ(OpenNames(*grid), (Names{"F1", "F3", "F4", "F5"}));
  EXPECT_EQ(grid->ColumnCount(), 4);
  for (const Ref<TxDataColumn>& open : grid->ColumnOpenList()) {
    EXPECT_TRUE(grid->GetColumn(Usual(open))) << open->FieldName() << " is open but not in the list";
  }
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// The anchor cells name the same columns after a column left of them closes, so a later
// extension starts from the cell the user started from.
TEST_F(ColumnSet, ClosingAColumnRenumbersTheAnchorCells) {
  Ref<LayoutProbe> grid = Bound();
  const int32_t recNo = grid->currentRecNo_;
  const int32_t row = grid->currentRow_;
  // Flags of 0 start a new selection and set the anchor. The extend flag in the next call keeps
  // the anchor at 4 and moves only the end cell to 5.
  grid->SelectionChange(0, 4, row, recNo);                      // anchor on F4
  grid->SelectionChange(SELECTIONFLAG_EXTEND, 5, row, recNo);  // extended to F5
  ASSERT_TRUE(grid->selectionAnchor_);
  ASSERT_TRUE(grid->selectionEnd_);
  // F4 moves from 4 to 3 and F5 from 5 to 4; the next close takes them to 2 and 3.
  grid->CloseColumn(2);
  ASSERT_EQ(OpenNames(*grid), (Names{"F1", "F3", "F4", "F5"}));
  EXPECT_EQ(grid->GetOpenColumn(grid->selectionAnchor_->Column())->FieldName(), "F4");
  EXPECT_EQ(grid->GetOpenColumn(grid->selectionEnd_->Column())->FieldName(), "F5");
  grid->CloseColumn(1);  // the anchor's column's left neighbour
  EXPECT_EQ(grid->GetOpenColumn(grid->selectionAnchor_->Column())->FieldName(), "F4");
  EXPECT_EQ(grid->GetOpenColumn(grid->selectionEnd_->Column())->FieldName(), "F5");
  // An anchor on the last column stays in range when that column closes.
  grid->CloseColumn(3);
  // The 3 counted open columns, so F5 was closed, and F3 and F4 remain. The end cell was on F5 at
  // 3 and is pulled back to 2, where the anchor on F4 already stands.
  ASSERT_TRUE(grid->selectionAnchor_);
  EXPECT_EQ(grid->selectionAnchor_->Column(), 2);
  EXPECT_EQ(grid->selectionEnd_->Column(), 2);
}

TEST_F(ColumnSet, ClearThenReopenEverything) {
  Ref<LayoutProbe> grid = Bound();
  grid->Freeze(1);
  grid->cellSelects = 0;
  // Clear closes the columns but keeps the full list and the frozen count, and it sends no
  // CELLSELECT.
  EXPECT_TRUE(grid->Clear());
  EXPECT_EQ(grid->ColumnOpenCount(), 0);
  EXPECT_EQ(grid->ColumnCount(), 5);
  EXPECT_EQ(grid->Freeze(), 1);
  EXPECT_EQ(grid->cellSelects, 0);
  EXPECT_EQ(grid->CheckBuffers(), "");
  const Usual self{Ref<Object>(grid)};
  // COLUMNLIST read through late binding can be handed straight to OPENCOLUMN, which opens the
  // columns in list order.
  EXPECT_TRUE(Send(self, "OPENCOLUMN"_sym, IVarGet(self, "COLUMNLIST"_sym)).AsLogic());
  EXPECT_EQ(OpenNames(*grid), (Names{"F1", "F2", "F3", "F4", "F5"}));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// Closing a frozen column while scrolled to the end re-derives the window: it never points past
// the open columns.
TEST_F(ColumnSet, ClosingAFrozenColumnWhileScrolled) {
  Ref<LayoutProbe> grid = Bound(12, 200);
  grid->ColumnList()[11]->Width(150);  // the last column alone fills the scrolling area
  grid->Freeze(2);
  // The two frozen columns take 80 of the 200 pixels. At most 120 are left for column 12, which is
  // 150 wide, so it is both the first and the last visible column.
  grid->SetLastColumn(12);
  ASSERT_EQ(grid->firstVisibleColumn_, 12);
  ASSERT_EQ(grid->lastVisibleColumn_, 12);
  // Eleven columns stay open, so a range left at 12 would point past the end.
  grid->CloseColumn(1);
  EXPECT_LE(grid->lastVisibleColumn_, grid->ColumnOpenCount());
  EXPECT_LE(grid->firstVisibleColumn_, grid->lastVisibleColumn_);
  EXPECT_EQ(grid->lastVisibleColumn_, 11);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// The selected columns from the insert position on move with the columns.
TEST_F(ColumnSet, OpeningRenumbersTheSelectionFromThePosition) {
  Ref<LayoutProbe> grid = Bound();
  grid->CloseColumn(5);
  // A current column is needed here: without one, opening would reset the selection to a single
  // cell instead of renumbering it.
  grid->currentColumn_ = 3;
  grid->selectionList_ = {SelectionEntry{1, 1, false, {2, 3}}};
  grid->OpenColumn(5, 2);
  ASSERT_EQ(grid->selectionList_.size(), 1u);
  // Both selected columns are at or after position 2, so 2 and 3 become 3 and 4, and the current
  // column goes from 3 to 4.
  EXPECT_EQ(grid->selectionList_[0].columns, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(grid->currentColumn_, 4);
}

TEST_F(ColumnSet, AddColumnRefusesWhatIsNoColumn) {
  Ref<LayoutProbe> grid = Bound();
  const Usual self{Ref<Object>(grid)};
  // The call goes through Send, which can pass a number or a foreign object and gets false back,
  // not an error.
  EXPECT_FALSE(Send(self, "ADDCOLUMN"_sym, 1).AsLogic());
  EXPECT_FALSE(Send(self, "ADDCOLUMN"_sym, Usual(MakeRef<Point>(1, 1))).AsLogic());
  EXPECT_FALSE(Send(self, "ADDCOLUMN"_sym, Usual()).AsLogic());
  EXPECT_EQ(grid->ColumnCount(), 5);
  EXPECT_TRUE(Send(self, "ADDCOLUMN"_sym, Usual(Expression(*grid))).AsLogic());
  EXPECT_EQ(grid->ColumnCount(), 6);
}

// A grid whose in-cell edit refuses to close.
class StubbornGrid : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  // Together these two make the grid look as if it is always being edited and never able to stop,
  // so each change to the columns has to give up.
  bool InEdit() override { return true; }
  bool EditClose() override { return false; }
};

TEST_F(ColumnSet, AnEditThatRefusesToCloseKeepsTheOpenColumns) {
  Ref<LayoutProbe> bound = Bound();
  auto grid = MakeRef<StubbornGrid>(owner_, Usual(101), Point(0, 0), Dimension(300, 150),
                                    Usual(static_cast<int32_t>(WS_CHILD)));
  // Bound with the edit closed: the column set is built by a plain grid first.
  for (const Ref<TxDataColumn>& column : bound->ColumnList()) grid->columnList_.push_back(column);
  // The lists are filled by hand, so the counts kept beside them must be set to match.
  grid->columnCount_ = 5;
  grid->columnOpenList_ = grid->columnList_;
  grid->columnOpenCount_ = 5;
  grid->Server(server_);
  // Each of the four calls must answer false before it touches anything, which the two counts at
  // the end confirm.
  EXPECT_FALSE(grid->OpenColumn(1));
  EXPECT_FALSE(grid->CloseColumn(1));
  EXPECT_FALSE(grid->RemoveColumn(1));
  EXPECT_FALSE(grid->Clear());
  EXPECT_EQ(grid->ColumnOpenCount(), 5);
  EXPECT_EQ(grid->ColumnCount(), 5);
  grid->Server(nullptr);
}

}  // namespace
}  // namespace tabrix::test
