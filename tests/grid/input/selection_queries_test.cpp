// selection_queries_test.cpp: the selection's queries (ISROWSELECTED, ISCELLSELECTED,
// ISCELLSELECTABLE, GETNEWSELECTABLECOLUMN, SELECTIONROWCOUNT), the iteration over selected rows
// and columns, and ENABLEINACTIVESELECTION, on a bound grid.
#include <gtest/gtest.h>

#include <vector>

#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "tests/grid/input/selection_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

using SelectionQueryTest = SelectionTest;
using SelectionIterationTest = SelectionTest;

TEST_F(SelectionQueryTest, AWholeRowCountsItsSelectableCells) {
  // The open column list counts from 0, so this makes column 3 unselectable. The entry for record
  // 5 set next lists no columns, which stands for the whole row; column 3 still answers false,
  // because a whole row covers just its selectable cells.
  grid_->columnOpenList_[2]->Selectable(false);
  SetList({{5, {}}});
  EXPECT_TRUE(grid_->IsRowSelected(5, 5));
  // Column 0 asks about the row as a whole. It is true here, where the entry has no column list,
  // and false in the next test, where the entry names columns 2 and 5.
  EXPECT_TRUE(grid_->IsCellSelected(0, 5, 5));
  EXPECT_TRUE(grid_->IsCellSelected(1, 5, 5));
  EXPECT_FALSE(grid_->IsCellSelected(3, 5, 5));
  EXPECT_TRUE(grid_->IsCellSelected(6, 5, 5));
  EXPECT_FALSE(grid_->IsCellSelected(7, 5, 5));  // no such open column
  EXPECT_FALSE(grid_->IsRowSelected(6, 6));
  EXPECT_FALSE(grid_->IsCellSelected(0, 6, 6));
}

TEST_F(SelectionQueryTest, ARowWithSomeCells) {
  SetList({{5, {2, 5}}});
  EXPECT_TRUE(grid_->IsRowSelected(5, 5));
  for (int32_t c = 0; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(grid_->IsCellSelected(c, 5, 5), c == 2 || c == 5);
  }
  // Lookups go by record number; the row argument is not looked at.
  EXPECT_TRUE(grid_->IsRowSelected(99, 5));
  EXPECT_TRUE(grid_->IsCellSelected(2, 99, 5));
  // The late-bound call passes row 1 with record 5 and still finds the cell, so it follows the
  // same record lookup as the typed call.
  EXPECT_TRUE(Send(*grid_, "ISCELLSELECTED"_sym, 5, 1, 5).AsLogic());
  EXPECT_FALSE(Send(*grid_, "ISROWSELECTED"_sym, 4, 4).AsLogic());
}

TEST_F(SelectionQueryTest, SelectableIsAPropertyOfOpenColumnsAlone) {
  grid_->columnOpenList_[1]->Selectable(false);
  struct Case {
    int32_t column;
    bool selectable;
  } cases[] = {{0, false}, {1, true}, {2, false}, {6, true}, {7, false}, {-1, false}};
  // Columns 0, 7 and -1 lie outside the six open columns and must give false rather than index the
  // list. Column 2 is false through its own setting.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(grid_->IsCellSelectable(c.column, 1, 1), c.selectable);
    // A far-off row and record give the same answer as row 1, which shows that neither takes part
    // in it.
    EXPECT_EQ(grid_->IsCellSelectable(c.column, 400, 9999), c.selectable);
  }
}

TEST_F(SelectionQueryTest, NewSelectableColumnByDirection) {
  Bind(4);
  // With columns 1, 2 and 4 closed to selection, column 3 is the one possible answer besides 0.
  // PREVIOUS and NEXT leave out the starting column, so both give 0 from column 3, while AUTO
  // accepts it. An unknown direction from column 2 gives 3, as AUTO would. The two extreme
  // starting values would overflow if the search simply added or subtracted 1.
  for (int c : {1, 2, 4}) grid_->columnOpenList_[c - 1]->Selectable(false);
  struct Case {
    const char* direction;
    int32_t from;
    int32_t answer;
  } cases[] = {
      {"FIRST", 0, 3},    {"LAST", 0, 3},     {"PREVIOUS", 3, 0}, {"PREVIOUS", 4, 3},
      {"NEXT", 3, 0},     {"NEXT", 1, 3},     {"AUTO", 4, 3},     {"AUTO", 3, 3},
      {"AUTO", 0, 3},     {"PREVIOUS", 0, 0}, {"OTHER", 2, 3},    {"NEXT", 2147483647, 0},
      {"PREVIOUS", -2147483647 - 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction << " from " << c.from);
    EXPECT_EQ(grid_->GetNewSelectableColumn(c.from, Symbol::Intern(c.direction)), c.answer);
  }
  // Now columns 1 and 3 are selectable. AUTO from 2 prefers 3 over 1, since it looks forward
  // first; from 4 it finds nothing ahead and goes back to the nearest one, 3, not to 1.
  grid_->columnOpenList_[0]->Selectable(true);
  EXPECT_EQ(grid_->GetNewSelectableColumn(2, "AUTO"_sym), 3);     // the given column and after
  EXPECT_EQ(grid_->GetNewSelectableColumn(4, "AUTO"_sym), 3);     // then before it
  EXPECT_EQ(grid_->GetNewSelectableColumn(0, "PREVIOUS"_sym), 0);
  EXPECT_EQ(Send(*grid_, "GETNEWSELECTABLECOLUMN"_sym, 0, "LAST"_sym).AsLong(), 3);
}

TEST_F(SelectionQueryTest, NoOpenColumnsGiveNoNewColumn) {
  auto unbound = MakeGrid();
  for (const char* direction : {"FIRST", "LAST", "PREVIOUS", "NEXT", "AUTO"}) {
    SCOPED_TRACE(direction);
    EXPECT_EQ(unbound->GetNewSelectableColumn(1, Symbol::Intern(direction)), 0);
  }
  // This grid was made by the test itself, beside the one of the fixture, so it is also destroyed
  // here.
  unbound->Destroy();
}

TEST_F(SelectionIterationTest, AnEmptySelection) {
  SetList({});
  EXPECT_EQ(grid_->SelectionRowCount(), 0);
  EXPECT_EQ(grid_->SelectionFirstRow(), 0);
  EXPECT_EQ(grid_->SelectionFirstColumn(), 0);
  // Asking for the next column without a current row is allowed and gives 0, the same value that
  // ends a walk.
  EXPECT_EQ(grid_->SelectionNextColumn(), 0);
  // The count is read as an instance variable by name, unlike the iteration methods, which are
  // sent as messages.
  EXPECT_EQ(IVarGet(*grid_, "SELECTIONROWCOUNT"_sym).AsLong(), 0);
}

TEST_F(SelectionIterationTest, RowsComeInListOrderAndStartOver) {
  // Row order, not record order: the row with the lower number comes first.
  grid_->selectionList_ = {SelectionEntry{2, 7, true, {}}, SelectionEntry{5, 4, true, {1}}};
  EXPECT_EQ(grid_->SelectionRowCount(), 2);
  // The walk hands out record numbers: the entry at row 2 holds record 7 and the one at row 5
  // holds record 4, so 7 comes first.
  EXPECT_EQ(grid_->SelectionFirstRow(), 7);
  EXPECT_EQ(grid_->SelectionFirstColumn(), 0);  // a whole row lists no columns
  EXPECT_EQ(grid_->SelectionNextRow(), 4);
  EXPECT_EQ(grid_->SelectionNextRow(), 0);
  // A further step after the end stays at 0 and does not wrap round to the first row.
  EXPECT_EQ(grid_->SelectionNextRow(), 0);
  EXPECT_EQ(grid_->SelectionNextColumn(), 0);  // after the last row
  // The first-row call rewinds a walk that has run out. The position is kept in the grid, so the
  // next message goes on from there to record 4.
  EXPECT_EQ(Send(*grid_, "SELECTIONFIRSTROW"_sym).AsLong(), 7);
  EXPECT_EQ(Send(*grid_, "SELECTIONNEXTROW"_sym).AsLong(), 4);
}

TEST_F(SelectionIterationTest, ColumnsOfARowAscendingThenZero) {
  SetList({{5, {2, 5}}});
  // Columns belong to the current row, and there is none until the first-row call has been made.
  EXPECT_EQ(grid_->SelectionNextColumn(), 0);  // before the first row
  EXPECT_EQ(grid_->SelectionFirstRow(), 5);
  EXPECT_EQ(grid_->SelectionFirstColumn(), 2);
  EXPECT_EQ(grid_->SelectionNextColumn(), 5);
  EXPECT_EQ(grid_->SelectionNextColumn(), 0);
  EXPECT_EQ(grid_->SelectionNextColumn(), 0);
  // Asking for the first column again restarts the columns of the same row, without a new row
  // step.
  EXPECT_EQ(Send(*grid_, "SELECTIONFIRSTCOLUMN"_sym).AsLong(), 2);
  EXPECT_EQ(Send(*grid_, "SELECTIONNEXTCOLUMN"_sym).AsLong(), 5);
}

TEST_F(SelectionIterationTest, RecordZeroIsTheRecordAfterThePreviousOne) {
  // Made by block selection elsewhere: resolved with the deleted setting the entry was made
  // under, with the server put back and the setting restored.
  for (bool hidden : {true, false}) {
    SCOPED_TRACE(hidden);
    grid_->selectionList_ = {SelectionEntry{2, 2, hidden, {}}, SelectionEntry{3, 0, hidden, {}}};
    // Both values are taken before the walk, because resolving record 0 moves the server and
    // switches the deleted setting for a while.
    const int32_t serverRecord = server_->RecNo();
    const bool setting = SetDeleted();
    EXPECT_EQ(grid_->SelectionFirstRow(), 2);
    // The second entry follows record 2. With deleted records hidden the step passes over the
    // deleted one and lands on 4; otherwise it stops on the deleted record.
    EXPECT_EQ(grid_->SelectionNextRow(), hidden ? 4 : kDeletedRecord);
    EXPECT_EQ(grid_->SelectionNextRow(), 0);
    EXPECT_EQ(server_->RecNo(), serverRecord);
    EXPECT_EQ(SetDeleted(), setting);
  }
}

TEST_F(SelectionIterationTest, TheSelectionOfTheUserIsWalked) {
  grid_->SelectionChange(5, 2, 0, 4);
  grid_->SelectionChange(4, 1, 0, 7);
  grid_->SelectionChange(4, 3, 0, 7);
  std::vector<std::pair<int32_t, std::vector<int32_t>>> walked;
  for (int32_t recNo = grid_->SelectionFirstRow(); recNo != 0; recNo = grid_->SelectionNextRow()) {
    std::vector<int32_t> columns;
    // The column walk starts afresh after each row step. Both loops end on 0, which is therefore
    // no valid record or column in a result.
    for (int32_t c = grid_->SelectionFirstColumn(); c != 0; c = grid_->SelectionNextColumn()) {
      columns.push_back(c);
    }
    walked.push_back({recNo, columns});
  }
  // The second argument of the changes comes back as the column and the last as the record: 4 with
  // column 2, then 7 with columns 1 and 3 gathered from two calls.
  EXPECT_EQ(walked, (std::vector<std::pair<int32_t, std::vector<int32_t>>>{{4, {2}}, {7, {1, 3}}}));
}

TEST_F(SelectionQueryTest, InactiveSelectionSwitch) {
  EXPECT_FALSE(grid_->IsInactiveSelectionEnabled());
  // Clears pending painting first, or the empty update region expected at the end could fail for
  // reasons that have nothing to do with the switch.
  ValidateGrid();
  // Sent without an argument, the method switches on. It returns the grid itself, so calls can be
  // chained.
  const Usual on = Send(*grid_, "ENABLEINACTIVESELECTION"_sym);
  EXPECT_EQ(on.AsObject().get(), grid_.get());
  EXPECT_TRUE(grid_->inactiveSelectionEnabled_);
  EXPECT_TRUE(Send(*grid_, "ISINACTIVESELECTIONENABLED"_sym).AsLogic());
  EXPECT_EQ(&grid_->EnableInactiveSelection(Usual(false)), grid_.get());
  EXPECT_FALSE(grid_->IsInactiveSelectionEnabled());
  grid_->EnableInactiveSelection(Usual(true));
  EXPECT_TRUE(grid_->IsInactiveSelectionEnabled());
  EXPECT_TRUE(UpdateRegionIs({}));  // nothing is repainted
}

}  // namespace
}  // namespace tabrix::test
