// selection_list_test.cpp: SELECTIONSET, SELECTIONREMOVE and SELECTIONMOVE on a bound grid: what
// they do to the list, what they answer, and the update region they leave on the grid window.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "tests/grid/input/selection_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

using SelectionSetTest = SelectionTest;
using SelectionRemoveTest = SelectionTest;
using SelectionMoveTest = SelectionTest;

const Usual kSingle("SINGLE"_sym);
const Usual kAll("ALL"_sym);
const Usual kAllWithout("ALLWITHOUT"_sym);

// A refused mode, NIL included, must leave the list as it is. The cell objects and the plain
// numbers are both tried, so the refusal does not depend on how the block is given.
TEST_F(SelectionSetTest, OnlySingleSelects) {
  const Usual block(MakeRef<TxCell>(1, 2, 2));
  for (const Usual& mode : {Usual("BLOCK"_sym), Usual("OTHER"_sym), Usual()}) {
    EXPECT_FALSE(grid_->SelectionSet(mode, block, Usual(MakeRef<TxCell>(3, 5, 5)), Usual()));
  }
  SetList({{2, {2}}});
  EXPECT_FALSE(Send(*grid_, "SELECTIONSET"_sym, "BLOCK"_sym, 1, 2, 2).AsLogic());
  EXPECT_EQ(ListText(), "2:2[2]");
}

TEST_F(SelectionSetTest, NilArgumentsTakeTheServersRecordItsRowAndTheCurrentColumn) {
  SetList({});
  // The grid is kept from following this move, so record 6 is current in the server only. The
  // entry 6:6[2] then shows that the missing arguments were read from the server and from
  // currentColumn_.
  server_->SuspendNotification();
  server_->GoTo(6);
  server_->ResetNotification();
  grid_->currentColumn_ = 2;
  EXPECT_TRUE(grid_->SelectionSet(kSingle));
  EXPECT_EQ(ListText(), "6:6[2]");
  EXPECT_EQ(server_->RecNo(), 6);
}

// A column outside the open ones names no cell: refused, the list and the screen unchanged.
TEST_F(SelectionSetTest, AColumnOutsideTheOpenColumnsIsRefused) {
  SetList({{2, {2}}});
  const int32_t open = grid_->ColumnOpenCount();
  ValidateGrid();
  // With six columns open this tries 7, 99 and -1. Column 0 is left out because it is valid and
  // means the whole row.
  for (int32_t column : {open + 1, 99, -1}) {
    EXPECT_FALSE(grid_->SelectionSet(kSingle, column, 4, 4)) << column;
    EXPECT_FALSE(Send(*grid_, "SELECTIONSET"_sym, "SINGLE"_sym, column, 4, 4).AsLogic()) << column;
    EXPECT_FALSE(grid_->IsCellSelected(column, 4, 4)) << column;
  }
  EXPECT_EQ(ListText(), "2:2[2]");
  EXPECT_TRUE(UpdateRegionIs({}));
  // The last open column is still accepted, which fixes the limit: 6 is taken and 7 refused.
  EXPECT_TRUE(grid_->SelectionSet(kSingle, open, 4, 4));
  EXPECT_EQ(ListText(), "2:2[2] 4:4[" + std::to_string(open) + "]");
}

// The calls come in neither row nor column order. Record 4 starts as [2] and grows to [2,5],
// [1,2,5] and [1,2,4,5], and the second call for column 1 adds nothing.
TEST_F(SelectionSetTest, EntriesStayInRowOrderAndColumnsAscending) {
  SetList({});
  for (int32_t recNo : {6, 2, 4}) grid_->SelectionSet(kSingle, 2, recNo, recNo);
  for (int32_t column : {5, 1, 4, 1}) grid_->SelectionSet(kSingle, column, 4, 4);
  EXPECT_EQ(ListText(), "2:2[2] 4:4[1,2,4,5] 6:6[2]");
  EXPECT_EQ(grid_->CheckSelection(), "");
}

TEST_F(SelectionSetTest, TheSameCellTwiceIsListedAndInvalidatedOnce) {
  SetList({});
  ValidateGrid();
  EXPECT_TRUE(grid_->SelectionSet(kSingle, 2, 5, 5));
  EXPECT_TRUE(UpdateRegionIs({CellRect(2, 5)}));
  // Emptied between the calls, so that the last check sees only what the second one invalidates.
  ValidateGrid();
  EXPECT_TRUE(grid_->SelectionSet(kSingle, 2, 5, 5));
  EXPECT_EQ(ListText(), "5:5[2]");
  EXPECT_TRUE(UpdateRegionIs({}));
}

TEST_F(SelectionSetTest, ColumnZeroMakesAWholeRowAndRepaintsIt) {
  SetList({{5, {1, 3}}});
  ValidateGrid();
  // Columns 1 and 3 give way to an empty column list, which stands for the whole row. The other
  // cells become selected too, so repainting cells 1 and 3 would not be enough.
  EXPECT_TRUE(grid_->SelectionSet(kSingle, 0, 5, 5));
  EXPECT_EQ(ListText(), "5:5[]");
  EXPECT_TRUE(UpdateRegionIs({RowRect(5)}));
  ValidateGrid();
  grid_->SelectionSet(kSingle, 0, 5, 5);  // already whole
  EXPECT_TRUE(UpdateRegionIs({}));
}

// Setting one cell of a whole row narrows the selection to that cell. SelectionRemove goes the
// other way and leaves the rest of the row selected.
TEST_F(SelectionSetTest, AWholeRowThatGetsOneCellRepaintsTheRow) {
  SetList({{5, {}}});
  ValidateGrid();
  EXPECT_TRUE(grid_->SelectionSet(kSingle, 2, 5, 5));
  EXPECT_EQ(ListText(), "5:5[2]");
  // Every other cell of the row lost its selection, not only cell 2 changed.
  EXPECT_TRUE(UpdateRegionIs({RowRect(5)}));
}

TEST_F(SelectionSetTest, RowModeSelectsWholeRows) {
  grid_->currentMode_ = "ROW"_sym;
  SetList({});
  ValidateGrid();
  grid_->SelectionSet(kSingle, 3, 7, 7);
  EXPECT_EQ(ListText(), "7:7[]");
  EXPECT_TRUE(UpdateRegionIs({RowRect(7)}));
}

// The setting belongs to the entry and not to a cell, so adding column 2 changes it for column 1
// as well. It matters later, when a neighbouring entry of record 0 is resolved under it.
TEST_F(SelectionSetTest, TheEntryKeepsTheDeletedSettingOfItsLastChange) {
  SetList({});
  grid_->SelectionSet(kSingle, 1, 4, 4);
  EXPECT_TRUE(grid_->selectionList_[0].hideDeleted);
  SetDeleted(false);
  grid_->SelectionSet(kSingle, 2, 4, 4);
  EXPECT_FALSE(grid_->selectionList_[0].hideDeleted);
}

// Record 40 is not among the eight records. SelectionSet does not check the record against the
// server, it lists it and finds no row on the screen to invalidate.
TEST_F(SelectionSetTest, ARowOutOfViewIsListedAndNothingIsRepainted) {
  SetList({});
  ValidateGrid();
  grid_->SelectionSet(kSingle, 1, 40, 40);
  EXPECT_EQ(ListText(), "40:40[1]");
  EXPECT_TRUE(UpdateRegionIs({}));
}

TEST_F(SelectionRemoveTest, OtherModesAnswerFalse) {
  SetList({{2, {2}}});
  for (const Usual& mode : {Usual("BLOCK"_sym), Usual("NONE"_sym), Usual()}) {
    EXPECT_FALSE(grid_->SelectionRemove(mode, 2, 2, 2));
  }
  EXPECT_EQ(ListText(), "2:2[2]");
}

TEST_F(SelectionRemoveTest, AllInvalidatesTheSelectedRowsAndCellsOnly) {
  SetList({});
  ValidateGrid();
  // An empty list is no failure: the answer is TRUE and nothing is invalidated.
  EXPECT_TRUE(grid_->SelectionRemove(kAll));
  EXPECT_TRUE(UpdateRegionIs({}));

  // The list mixes a whole row, single cells and a row out of view. Record 40 has no rectangle, so
  // it leaves the list without adding to the region.
  SetList({{2, {}}, {6, {2}}, {7, {1, 2}}, {40, {1}}});
  EXPECT_TRUE(grid_->SelectionRemove(kAll));
  EXPECT_EQ(ListText(), "");
  // One region of the rows and cells, not their bounding box: rows 4 and 5 stay valid.
  EXPECT_TRUE(UpdateRegionIs({RowRect(2), CellRect(2, 6), CellRect(1, 7), CellRect(2, 7)}));
}

TEST_F(SelectionRemoveTest, AllWithoutInRowModeKeepsTheRowOfTheRecord) {
  grid_->currentMode_ = "ROW"_sym;
  SetList({{2, {}}, {5, {}}, {6, {}}});
  ValidateGrid();
  EXPECT_TRUE(grid_->SelectionRemove(kAllWithout, 0, 5, 5));
  EXPECT_EQ(ListText(), "5:5[]");
  // Row 5 is repainted although its entry stays. In cell mode the kept cell is not repainted, as
  // the test after this one shows.
  EXPECT_TRUE(UpdateRegionIs({RowRect(2), RowRect(5), RowRect(6)}));
  SetList({});
  EXPECT_TRUE(grid_->SelectionRemove(kAllWithout, 0, 5, 5));
}

// ALLWITHOUT never adds anything. If the target cell is not selected, as with {5, {1}} and target
// column 3, the list ends empty. If its record is selected as a whole row, the entry stays whole
// and is not narrowed to the one cell.
TEST_F(SelectionRemoveTest, AllWithoutInCellModesLeavesAtMostTheOneCell) {
  struct Case {
    const char* mode;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> before;
    const char* after;
  } cases[] = {
      {"CELL", {{2, {}}, {5, {1, 3}}, {6, {3}}}, "5:5[3]"},
      {"FIRSTCELL", {{2, {}}, {5, {1, 3}}, {6, {3}}}, "5:5[3]"},
      {"CELL", {{5, {}}, {6, {3}}}, "5:5[]"},
      {"CELL", {{5, {1}}, {6, {3}}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    grid_->currentMode_ = Symbol::Intern(c.mode);
    SetList(c.before);
    ValidateGrid();
    EXPECT_TRUE(grid_->SelectionRemove(kAllWithout, 3, 5, 5));
    EXPECT_EQ(ListText(), c.after);
  }
  // What lost its selection is repainted, what kept it is not.
  SetList({{2, {}}, {5, {1, 3}}, {6, {3}}});
  ValidateGrid();
  grid_->SelectionRemove(kAllWithout, 3, 5, 5);
  // Of row 5 only cell 1 is repainted, as cell 3 stayed selected. Record 2 was a whole row, so its
  // full row rectangle is due.
  EXPECT_TRUE(UpdateRegionIs({RowRect(2), CellRect(1, 5), CellRect(3, 6)}));
}

// Taking a cell out of a whole row turns the row into a list of what is left: with six open
// columns, removing 2 gives [1,3,4,5,6]. The answer is FALSE when nothing was removed, and then
// nothing may be repainted either.
TEST_F(SelectionRemoveTest, SingleRemovesOneCellOrRow) {
  struct Case {
    const char* name;
    const char* mode;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> before;
    int32_t column;
    bool answer;
    const char* after;
    // Looked at only when the answer is TRUE. It is set for the cases that drop an entry as a
    // whole, by column 0 or in row mode.
    bool rowRepainted;  // else the cell
  } cases[] = {
      {"one of two cells", "CELL", {{5, {2, 5}}}, 2, true, "5:5[5]", false},
      {"the last cell", "CELL", {{5, {2}}}, 2, true, "", false},
      {"a cell that is not selected", "CELL", {{5, {2}}}, 3, false, "5:5[2]", false},
      {"column 0 takes the whole entry", "CELL", {{5, {2, 4}}}, 0, true, "", true},
      {"row mode takes the whole entry", "ROW", {{5, {}}}, 3, true, "", true},
      {"a cell of a whole row", "CELL", {{5, {}}}, 2, true, "5:5[1,3,4,5,6]", false},
      {"a column beyond the open ones", "CELL", {{5, {}}}, 7, false, "5:5[]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid_->currentMode_ = Symbol::Intern(c.mode);
    SetList(c.before);
    ValidateGrid();
    EXPECT_EQ(grid_->SelectionRemove(kSingle, c.column, 5, 5), c.answer);
    EXPECT_EQ(ListText(), c.after);
    if (!c.answer) {
      EXPECT_TRUE(UpdateRegionIs({}));
    } else {
      EXPECT_TRUE(UpdateRegionIs({c.rowRepainted ? RowRect(5) : CellRect(c.column, 5)}));
    }
  }
  SetList({{5, {2}}});
  EXPECT_FALSE(grid_->SelectionRemove(kSingle, 2, 6, 6));  // no entry for the record
}

// An entry with no columns means a whole row, so once its only cell is removed the entry has to
// go. Kept with an empty list, it would still read as fully selected.
TEST_F(SelectionRemoveTest, TheOnlyColumnOfAWholeRowTakesTheEntry) {
  Bind(1);
  SetList({{5, {}}});
  ValidateGrid();
  EXPECT_TRUE(grid_->SelectionRemove(kSingle, 1, 5, 5));
  EXPECT_EQ(ListText(), "");
  EXPECT_TRUE(UpdateRegionIs({RowRect(5)}));
}

TEST_F(SelectionRemoveTest, ACellOfAWholeRowLeavesOnlyTheSelectableCells) {
  Bind(4);
  // Index 2 is column 3. Of the four columns, removing 2 leaves 1, 3 and 4, and leaving out the
  // unselectable 3 gives [1,4].
  grid_->columnOpenList_[2]->Selectable(false);
  SetList({{5, {}}});
  // Confirms the starting point: a whole row does not count as selecting a cell that cannot be
  // selected. Listing column 3 after the removal would therefore select something new.
  ASSERT_FALSE(grid_->IsCellSelected(3, 5, 5));
  EXPECT_TRUE(grid_->SelectionRemove(kSingle, 2, 5, 5));
  EXPECT_EQ(ListText(), "5:5[1,4]");
  EXPECT_FALSE(grid_->IsCellSelected(3, 5, 5));  // it was not selected before either
  // An unselectable cell of a whole row is not selected: there is nothing to remove.
  SetList({{5, {}}});
  EXPECT_FALSE(grid_->SelectionRemove(kSingle, 3, 5, 5));
  EXPECT_EQ(ListText(), "5:5[]");
  // When the removed cell was the only selectable one, the entry goes.
  for (int c : {1, 4}) grid_->columnOpenList_[c - 1]->Selectable(false);
  // Column 3 is still unselectable from above, so with 1 and 4 switched off nothing is left to
  // list once column 2 is removed.
  EXPECT_TRUE(grid_->SelectionRemove(kSingle, 2, 5, 5));
  EXPECT_EQ(ListText(), "");
}

TEST_F(SelectionRemoveTest, ANeighbourOfRecordZeroIsResolvedUnderTheEntrysDeletedSetting) {
  // Record 0 stands for the record after the previous entry's; removing record 2 first resolves
  // the entry after it, with deleted records hidden as they were when record 2 was selected.
  for (bool hidden : {true, false}) {
    SCOPED_TRACE(hidden);
    // The second entry has row 3 but record 0. It can only be resolved while record 2 is still in
    // the list before it, so this has to happen before the removal.
    grid_->selectionList_ = {SelectionEntry{2, 2, hidden, {1}}, SelectionEntry{3, 0, hidden, {1}}};
    const int32_t serverRecord = server_->RecNo();
    // Called without an argument SetDeleted only reads the setting. Resolving may move the server
    // and switch the setting for a while, so both are compared with their values from before.
    const bool setting = SetDeleted();
    EXPECT_TRUE(grid_->SelectionRemove(kSingle, 1, 2, 2));
    ASSERT_EQ(grid_->selectionList_.size(), 1u);
    // With deleted records hidden the record after 2 is 4, otherwise it is the deleted record 3.
    // The entry's own setting decides this, not the current one, which is on in both passes.
    EXPECT_EQ(grid_->selectionList_[0].recNo, hidden ? 4 : kDeletedRecord);
    EXPECT_EQ(server_->RecNo(), serverRecord);
    EXPECT_EQ(SetDeleted(), setting);
  }
  // The entry before record 5 is resolved backwards.
  grid_->selectionList_ = {SelectionEntry{4, 0, true, {1}}, SelectionEntry{5, 5, true, {1}}};
  // The record before 5 is 4, so the entry now reads 4:4 where its record was 0.
  EXPECT_TRUE(grid_->SelectionRemove(kSingle, 1, 5, 5));
  EXPECT_EQ(ListText(), "4:4[1]");
}

TEST_F(SelectionMoveTest, TheThreeExamples) {
  struct Case {
    int32_t first;
    // The column number the moved column has afterwards, or 0 when it is closed. Closing column 3
    // turns columns 4 and 5 into 3 and 4, and an entry that held only column 3 disappears.
    int32_t target;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> before;
    const char* after;
  } cases[] = {
      {2, 5, {{4, {1, 2, 3, 6}}}, "4:4[1,2,5,6]"},         // 2 becomes 5, 3 becomes 2
      {5, 2, {{4, {2, 5}}}, "4:4[2,3]"},                   // 5 becomes 2, 2 becomes 3
      {3, 0, {{4, {3}}, {5, {2, 4, 5}}}, "5:5[2,3,4]"},    // column 3 closed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    SetList(c.before);
    ValidateGrid();
    EXPECT_TRUE(grid_->SelectionMove(c.first, Usual(), c.target, Usual(), 1));
    EXPECT_EQ(ListText(), c.after);
    // The move renumbers the list only and must not invalidate anything itself.
    EXPECT_TRUE(UpdateRegionIs({}));  // the callers repaint
  }
}

// In a block move the target is the new place of the block's first column. Moving two columns from
// 1 to 4 turns 1 and 2 into 4 and 5, while 3, 4 and 5 become 1, 2 and 3. So [1,2,3,6] ends as
// [1,4,5,6], put back into ascending order.
TEST_F(SelectionMoveTest, BlocksWholeRowsAndTheGuardArgument) {
  struct Case {
    const char* name;
    // The arguments in order: first column, the guard, target, one more that stays NIL, and the
    // number of columns. They are kept as a list because some cases leave out the last ones.
    std::vector<Usual> args;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> before;
    const char* after;
  } cases[] = {
      {"a block of two moves right", {1, Usual(), 4, Usual(), 2}, {{4, {1, 2, 3, 6}}}, "4:4[1,4,5,6]"},
      {"a block of two moves left", {4, Usual(), 1, Usual(), 2}, {{4, {1, 5, 6}}}, "4:4[2,3,6]"},
      {"closing two columns", {2, Usual(), 0, Usual(), 2}, {{4, {1, 2, 3, 4}}}, "4:4[1,2]"},
      {"whole rows are never touched", {1, Usual(), 0}, {{4, {}}, {5, {1}}}, "4:4[]"},
      {"no first column closes them all", {Usual(), Usual(), 0}, {{4, {2, 6}}, {5, {}}}, "5:5[]"},
      {"a second argument changes nothing", {2, 1, 0, Usual(), 1}, {{4, {2}}}, "4:4[2]"},
      {"a move onto itself changes nothing", {3, Usual(), 3, Usual(), 1}, {{4, {2, 3, 4}}},
       "4:4[2,3,4]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetList(c.before);
    // Called by name, so that an argument left out really is absent from the call and not passed
    // as NIL.
    EXPECT_TRUE(SendArgs(*grid_, "SELECTIONMOVE"_sym, Args(c.args)).AsLogic());
    EXPECT_EQ(ListText(), c.after);
    EXPECT_EQ(grid_->CheckSelection(), "");
  }
}

}  // namespace
}  // namespace tabrix::test
