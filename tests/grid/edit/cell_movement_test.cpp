// cell_movement_test.cpp: SKIPTOCELL in its four directions (targets, wrapping to the neighbour
// record, the view scrolls, the open edit closed and reopened, refusals), GETNEWEDITABLECOLUMN,
// TABKEYMODE and AUTOSKIP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/input/selection_flags.h"
#include "host/rt/late_binding.h"
#include "tests/grid/edit/movement_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;
using Calls = std::vector<std::string>;

using CellMovement = MovementTest;

// One row of the table below: the column to start from, the direction, and the expected answers of
// both lookups. A 0 as an answer means that no column qualifies; a 0 as the start lies before
// column 1.
struct ColumnCase {
  int32_t column;
  const char* direction;
  int32_t editable;    // GETNEWEDITABLECOLUMN's answer
  int32_t selectable;  // GETNEWSELECTABLECOLUMN's answer, for contrast
};

// Runs both lookups over the same columns, so that a column which is selectable but not editable
// makes the two answers differ.
TEST_F(CellMovement, NewEditableColumnSkipsUneditableAndUnselectableColumns) {
  Bind();
  // Qualifying: 2, 5, 6; column 3 is editable but not selectable.
  Permissions("senseess");
  // With "senseess", PREVIOUS from 5 passes 4 (selectable only) and 3 (not selectable), so the
  // editable answer is 2 and the selectable one 4. OTHER takes the column itself if it qualifies,
  // then looks right, then left: from 3 it gives 5, while from 7, with nothing editable at 8, it
  // falls back to 6. Starts of 0 and 9 lie just outside the eight columns and must be accepted.
  const ColumnCase cases[] = {
      {0, "FIRST", 2, 1},    {4, "LAST", 6, 8},     {5, "PREVIOUS", 2, 4}, {2, "PREVIOUS", 0, 1},
      {2, "NEXT", 5, 4},     {6, "NEXT", 0, 7},     {0, "NEXT", 2, 1},     {9, "NEXT", 0, 0},
      {5, "OTHER", 5, 5},    {3, "OTHER", 5, 4},    {7, "OTHER", 6, 7},    {1, "PREVIOUS", 0, 0},
  };
  for (const ColumnCase& c : cases) {
    const Symbol direction = Symbol::Intern(c.direction);
    EXPECT_EQ(grid_->GetNewEditableColumn(c.column, direction), c.editable)
        << c.column << " " << c.direction;
    EXPECT_EQ(grid_->GetNewSelectableColumn(c.column, direction), c.selectable)
        << c.column << " " << c.direction;
  }
  const Usual self{Ref<Object>(grid_)};
  // The same question as the {2, "NEXT"} row, this time sent by method name, so the late-bound
  // route has to give the same 5.
  EXPECT_EQ(Send(self, "GETNEWEDITABLECOLUMN"_sym, 2, "NEXT"_sym).AsLong(), 5);
}

// The answer of SkipToCell reports whether the cell moved, not whether the view did: here the view
// goes from column 4 back to 1 and the answer is still FALSE.
TEST_F(CellMovement, FirstWhenAlreadyFirstOnlyScrollsTheViewBack) {
  Bind();
  grid_->SetFirstColumn(4);
  // Empties the log after the setup, so that the comparison with an empty list covers SkipToCell
  // alone.
  grid_->calls.clear();
  ASSERT_EQ(grid_->firstVisibleColumn_, 4);
  EXPECT_FALSE(grid_->SkipToCell("FIRST"_sym));
  EXPECT_EQ(grid_->firstVisibleColumn_, 1);
  EXPECT_EQ(grid_->currentColumn_, 1);
  EXPECT_EQ(grid_->calls, Calls{});
  EXPECT_EQ(grid_->cellSelects, 0);
}

// FIRST and LAST change the selection before the current column, the reverse of NEXT and PREVIOUS
// within a row. A SELECTIONCHANGE entry reads flags, column, record: "5 1 2" is the default flags
// 5, column 1, record 2.
TEST_F(CellMovement, FirstAndLastSelectThenMoveThenNotify) {
  Bind();
  StandOn(2, 5);
  EXPECT_TRUE(grid_->SkipToCell("FIRST"_sym));
  EXPECT_EQ(grid_->calls, (Calls{"SELECTIONCHANGE 5 1 2", "SETCURRENTCOLUMN 1", "CELLSELECT"}));
  EXPECT_EQ(grid_->currentColumn_, 1);
  grid_->calls.clear();
  // The third argument replaces the default flags, so the entry starts with 1 instead of 5.
  EXPECT_TRUE(grid_->SkipToCell("LAST"_sym, "SELECTABLE"_sym, 1));
  EXPECT_EQ(grid_->calls, (Calls{"SELECTIONCHANGE 1 8 2", "SETCURRENTCOLUMN 8", "CELLSELECT"}));
  EXPECT_EQ(grid_->currentColumn_, 8);
  EXPECT_EQ(grid_->lastVisibleColumn_, 8);
  EXPECT_TRUE(grid_->IsColumnVisible(8, false));
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(CellMovement, LastScrollsACutOffLastColumnIntoViewWithoutMoving) {
  // Three columns of 80 pixels in 200: the third is cut off at the right edge.
  Bind(3, 80);
  // lastVisibleColumn_ counts a column that is only partly shown, while IsColumnVisible with false
  // asks for the whole of it. The third column spans 160 to 240 in a width of 200, so the two
  // disagree until the view scrolls.
  ASSERT_EQ(grid_->lastVisibleColumn_, 3);
  ASSERT_FALSE(grid_->IsColumnVisible(3, false));
  // The field is set directly to stand on the last column without a logged move; the empty log
  // checked at the end depends on that.
  grid_->currentColumn_ = 3;
  EXPECT_FALSE(grid_->SkipToCell("LAST"_sym));
  EXPECT_TRUE(grid_->IsColumnVisible(3, false));
  EXPECT_GT(grid_->firstVisibleColumn_, 1);
  EXPECT_EQ(grid_->calls, Calls{});
}

TEST_F(CellMovement, NextAndPreviousWithinTheRowMoveThenSelectThenNotify) {
  Bind();
  Permissions("esesesee");
  StandOn(3, 1);
  // Columns 2, 4 and 6 are selectable only, so NEXT among editable columns goes from 1 to 3.
  EXPECT_TRUE(grid_->SkipToCell("NEXT"_sym, "EDITABLE"_sym, 5, true));
  EXPECT_EQ(grid_->calls, (Calls{"SETCURRENTCOLUMN 3", "SELECTIONCHANGE 5 3 3", "CELLSELECT"}));
  grid_->calls.clear();
  // Without a second argument any selectable column will do, so PREVIOUS stops at 2, which the
  // editable search had passed over.
  EXPECT_TRUE(grid_->SkipToCell("PREVIOUS"_sym));
  EXPECT_EQ(grid_->calls, (Calls{"SETCURRENTCOLUMN 2", "SELECTIONCHANGE 5 2 3", "CELLSELECT"}));
  EXPECT_EQ(grid_->currentColumn_, 2);
  EXPECT_EQ(grid_->currentRecNo_, 3);
  // The selection became the new cell.
  ASSERT_EQ(grid_->selectionList_.size(), 1u);
  EXPECT_EQ(grid_->selectionList_[0].columns, std::vector<int32_t>{2});
}

TEST_F(CellMovement, NextAtTheLastRecordWrapsOnlyOntoAnEndOfFileRowThatMayBeCurrent) {
  Bind();
  StandOn(kRecords, 8);
  // Without SKIPEOFENABLED: no wrap; the view scrolls to the last open column.
  ASSERT_LT(grid_->lastVisibleColumn_, 8);
  EXPECT_FALSE(grid_->SkipToCell("NEXT"_sym, Usual(), Usual(), true));
  EXPECT_EQ(grid_->lastVisibleColumn_, 8);
  EXPECT_EQ(grid_->calls, Calls{});
  // With it: the first column of the phantom row.
  grid_->skipEofEnabled_ = true;
  EXPECT_TRUE(grid_->SkipToCell("NEXT"_sym, Usual(), Usual(), true));
  EXPECT_EQ(grid_->currentColumn_, 1);
  EXPECT_EQ(grid_->currentRecNo_, grid_->eofRecNo_);
  // Only the first two entries are pinned down, as the record change may log more after them. The
  // column is set before the record is skipped.
  ASSERT_GE(grid_->calls.size(), 2u);
  EXPECT_EQ(grid_->calls[0], "SETCURRENTCOLUMN 1");
  EXPECT_EQ(grid_->calls[1], "SKIP 1 5") << "the selection flags ride with the move";
  // The flags are pending only while the record moves; left set, they would also act on a later,
  // unrelated move.
  EXPECT_EQ(grid_->pendingSelectionFlags_, 0u);
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(CellMovement, NoWrapWithoutSkipRowAndNoScrollWithoutScroll) {
  Bind();
  StandOn(2, 8);
  grid_->firstVisibleColumn_ = 1;
  grid_->Recalculate();
  const int32_t last = grid_->lastVisibleColumn_;
  // Column 8 has to be out of view at the start, or an unchanged last column would not show that
  // scrolling was held back.
  ASSERT_LT(last, 8);
  EXPECT_FALSE(grid_->SkipToCell("NEXT"_sym, Usual(), Usual(), false, false));
  EXPECT_EQ(grid_->lastVisibleColumn_, last);
  EXPECT_EQ(grid_->currentRecNo_, 2);
  EXPECT_EQ(grid_->calls, Calls{});
}

TEST_F(CellMovement, NextOnThePhantomRowWrapsOnlyWithAutoAppend) {
  Bind();
  grid_->skipEofEnabled_ = true;
  StandOn(kRecords, 8);
  ASSERT_TRUE(grid_->SkipToCell("NEXT"_sym, Usual(), Usual(), true));
  ASSERT_EQ(grid_->currentRecNo_, grid_->eofRecNo_);
  // Puts the cell at the end of the phantom row again, since the wrap onto it landed in column 1.
  grid_->currentColumn_ = 8;
  grid_->calls.clear();
  EXPECT_FALSE(grid_->SkipToCell("NEXT"_sym, Usual(), Usual(), true, false));
  EXPECT_EQ(grid_->calls, Calls{});
  // A grid that is not editable appends nothing: the wrap did not take and the column is back.
  grid_->autoAppend_ = true;
  EXPECT_FALSE(grid_->SkipToCell("NEXT"_sym, Usual(), Usual(), true, false));
  EXPECT_EQ(grid_->currentColumn_, 8);
  grid_->calls.clear();
  // The last of the conditions for this wrap: autoAppend_ alone was not enough just above, and the
  // same call now succeeds.
  grid_->Editable(true);
  EXPECT_TRUE(grid_->SkipToCell("NEXT"_sym, Usual(), Usual(), true, false));
  ASSERT_GE(grid_->calls.size(), 2u);
  EXPECT_EQ(grid_->calls[0], "SETCURRENTCOLUMN 1");
  EXPECT_EQ(grid_->calls[1], "SKIP 1 5");
  EXPECT_EQ(grid_->currentColumn_, 1);
}

// The view starts at column 4 while the cell stands in column 1. PREVIOUS brings the view back by
// one column, to 3, where FIRST would bring it back to 1.
TEST_F(CellMovement, PreviousAtTheFirstRecordScrollsOneColumnBack) {
  Bind();
  grid_->SetFirstColumn(4);
  StandOn(1, 1);
  ASSERT_EQ(grid_->firstVisibleColumn_, 4);
  EXPECT_FALSE(grid_->SkipToCell("PREVIOUS"_sym, Usual(), Usual(), true));
  EXPECT_EQ(grid_->firstVisibleColumn_, 3);
  EXPECT_EQ(grid_->calls, Calls{});
  EXPECT_FALSE(grid_->SkipToCell("PREVIOUS"_sym, Usual(), Usual(), true, false));
  EXPECT_EQ(grid_->firstVisibleColumn_, 3) << "no scroll without lScroll";
}

TEST_F(CellMovement, PreviousWrapsToTheLastQualifyingColumnOfThePreviousRecord) {
  Bind();
  Permissions("eeeeeeex");
  StandOn(3, 1);
  EXPECT_TRUE(grid_->SkipToCell("PREVIOUS"_sym, "EDITABLE"_sym, 5, true));
  // Column 8 is not editable, so the search from the right end of the previous record stops at 7.
  EXPECT_EQ(grid_->currentColumn_, 7);
  EXPECT_EQ(grid_->currentRecNo_, 2);
  ASSERT_GE(grid_->calls.size(), 2u);
  EXPECT_EQ(grid_->calls[0], "SETCURRENTCOLUMN 7");
  EXPECT_EQ(grid_->calls[1], "SKIP -1 5");
  // The record change selected the new cell and told the owner.
  ASSERT_EQ(grid_->selectionList_.size(), 1u);
  EXPECT_EQ(grid_->selectionList_[0].recNo, 2);
  EXPECT_EQ(grid_->selectionList_[0].columns, std::vector<int32_t>{7});
  EXPECT_GE(grid_->cellSelects, 1);
}

TEST_F(CellMovement, AWrapWithoutEditKeepsTheAutomaticEditOffDuringTheMove) {
  Bind();
  StandOn(3, 8);
  EXPECT_TRUE(grid_->SkipToCell("NEXT"_sym, Usual(), 1, true, Usual(), false));
  ASSERT_GE(grid_->calls.size(), 2u);
  // The final 1 is the flag passed in; the rest of the value is the bit that holds the automatic
  // edit off, joined to it for this move.
  EXPECT_EQ(grid_->calls[1], "SKIP 1 200001");
  EXPECT_EQ(grid_->pendingSelectionFlags_, 0u);
  // A bit the caller had laid in before stays.
  StandOn(3, 8);
  grid_->pendingSelectionFlags_ = PENDING_NOAUTOEDIT;
  EXPECT_TRUE(grid_->SkipToCell("NEXT"_sym, Usual(), 1, true, Usual(), false));
  // The wrap puts back what it found instead of clearing the field, so a bit set by the caller
  // outlives the move and the test has to remove it itself.
  EXPECT_EQ(grid_->pendingSelectionFlags_, PENDING_NOAUTOEDIT);
  grid_->pendingSelectionFlags_ = 0;
}

// A wrap whose record move is refused leaves the cell where it was: the column goes back and
// the answer is FALSE.
TEST_F(CellMovement, ARefusedRecordMovePutsTheColumnBack) {
  Bind();
  StandOn(3, 8);
  grid_->refuseSkip = true;
  EXPECT_FALSE(grid_->SkipToCell("NEXT"_sym, Usual(), Usual(), true));
  // A wrap sets the column before it skips the record, so the column has already changed when the
  // refusal comes and has to be restored.
  EXPECT_EQ(grid_->currentColumn_, 8);
  EXPECT_EQ(grid_->currentRecNo_, 3);
  StandOn(3, 1);
  EXPECT_FALSE(grid_->SkipToCell("PREVIOUS"_sym, Usual(), Usual(), true));
  EXPECT_EQ(grid_->currentColumn_, 1);
  EXPECT_EQ(grid_->currentRecNo_, 3);
}

// In this mode NEXT and LAST both answer FALSE and log nothing, even though columns 2 to 8 could
// be selected.
TEST_F(CellMovement, FirstCellModeNeverMovesPastColumnOne) {
  Bind();
  grid_->currentMode_ = "FIRSTCELL"_sym;
  StandOn(2, 1);
  EXPECT_FALSE(grid_->SkipToCell("NEXT"_sym));
  EXPECT_EQ(grid_->currentColumn_, 1);
  EXPECT_EQ(grid_->lastVisibleColumn_, 8) << "the view scrolls to the end instead";
  EXPECT_FALSE(grid_->SkipToCell("LAST"_sym));
  EXPECT_FALSE(grid_->SkipToCell("PREVIOUS"_sym));
  EXPECT_EQ(grid_->currentColumn_, 1);
  EXPECT_EQ(grid_->calls, Calls{});
}

TEST_F(CellMovement, AnOpenEditClosesFirstAndReopensInPermanentMode) {
  Bind();
  StandOn(2, 2);
  grid_->autoEditMode_ = "PERMANENT"_sym;
  grid_->editOpen = true;
  EXPECT_TRUE(grid_->SkipToCell("NEXT"_sym));
  // The edit closes before anything moves and opens again only after the owner has heard of the
  // new cell, so the new editor belongs to column 3.
  EXPECT_EQ(grid_->calls, (Calls{"EDITCLOSE", "SETCURRENTCOLUMN 3", "SELECTIONCHANGE 5 3 2",
                                 "CELLSELECT", "EDIT internal"}));
  EXPECT_FALSE(grid_->internalMove_);
  grid_->calls.clear();
  // lEdit FALSE: closed and left closed.
  EXPECT_TRUE(grid_->SkipToCell("FIRST"_sym, Usual(), Usual(), Usual(), Usual(), false));
  EXPECT_EQ(grid_->calls, (Calls{"EDITCLOSE", "SELECTIONCHANGE 5 1 2", "SETCURRENTCOLUMN 1",
                                 "CELLSELECT"}));
  EXPECT_FALSE(grid_->editOpen);
}

TEST_F(CellMovement, ARefusedCloseStopsTheMoveAfterTheViewScrolled) {
  Bind();
  // With columns 1 and 2 frozen, the scrolling strip starts at column 3, which is the value
  // firstVisibleColumn_ returns to at the end of this test.
  grid_->Freeze(2);
  grid_->Recalculate();
  grid_->SetFirstColumn(5);
  StandOn(2, 5);
  ASSERT_EQ(grid_->firstVisibleColumn_, 5);
  grid_->editOpen = true;
  grid_->refuseClose = true;
  EXPECT_FALSE(grid_->SkipToCell("PREVIOUS"_sym, Usual(), Usual(), Usual(), Usual(), Usual()));
  EXPECT_EQ(grid_->currentColumn_, 5);
  // The refused close is the only entry: neither the column nor the selection was touched after
  // it.
  EXPECT_EQ(grid_->calls, (Calls{"EDITCLOSE"}));
  EXPECT_FALSE(grid_->SkipToCell("NEXT"_sym));
  EXPECT_FALSE(grid_->SkipToCell("FIRST"_sym));
  EXPECT_EQ(grid_->currentColumn_, 5);
  // Left of the first scrolling column lies a frozen one: the strip went back to its start.
  grid_->refuseClose = false;
  grid_->calls.clear();
  grid_->SetFirstColumn(5);
  grid_->currentColumn_ = 3;
  grid_->editOpen = true;
  EXPECT_TRUE(grid_->SkipToCell("PREVIOUS"_sym));
  EXPECT_EQ(grid_->currentColumn_, 2);
  EXPECT_EQ(grid_->firstVisibleColumn_, 3);
  // The scroll comes before the close, so an editor that is still open has to be placed again
  // first.
  EXPECT_EQ(grid_->calls.front(), "EDITRECALCULATE") << "the open editor follows the scroll";
}

// An unknown symbol and a value that is no symbol both answer FALSE with nothing logged. With no
// arguments the call acts as NEXT over selectable columns with flags 5, moving from 2 to 3.
TEST_F(CellMovement, DefaultsAndAnUnknownDirection) {
  Bind();
  StandOn(2, 2);
  const Usual self{Ref<Object>(grid_)};
  EXPECT_FALSE(Send(self, "SKIPTOCELL"_sym, "UP"_sym).AsLogic());
  EXPECT_FALSE(grid_->SkipToCell(Usual(3)));
  EXPECT_EQ(grid_->calls, Calls{});
  EXPECT_TRUE(Send(self, "SKIPTOCELL"_sym).AsLogic());
  EXPECT_EQ(grid_->calls, (Calls{"SETCURRENTCOLUMN 3", "SELECTIONCHANGE 5 3 2", "CELLSELECT"}));
}

// Both properties take what they are given without checking it, even a number for AUTOSKIP.
// SkipsRow does the interpreting, so a symbol or a 7 is kept and read back but does not turn
// wrapping on.
TEST_F(CellMovement, TabKeyModeAndAutoSkipAreStoredUnchanged) {
  Bind();
  const Usual self{Ref<Object>(grid_)};
  EXPECT_EQ(IVarGet(self, "TABKEYMODE"_sym).AsSymbol(), "MOVETOCONTROL"_sym);
  EXPECT_TRUE(IVarGet(self, "AUTOSKIP"_sym).IsLogic());
  EXPECT_FALSE(IVarGet(self, "AUTOSKIP"_sym).AsLogic());
  IVarPut(self, "TABKEYMODE"_sym, "SOMETHING"_sym);
  EXPECT_EQ(grid_->TabKeyMode(), "SOMETHING"_sym);
  IVarPut(self, "AUTOSKIP"_sym, "WHENFOCUSCHANGE"_sym);
  EXPECT_EQ(IVarGet(self, "AUTOSKIP"_sym).AsSymbol(), "WHENFOCUSCHANGE"_sym);
  EXPECT_FALSE(grid_->SkipsRow()) << "only the logic TRUE wraps";
  IVarPut(self, "AUTOSKIP"_sym, Usual(7));
  EXPECT_EQ(IVarGet(self, "AUTOSKIP"_sym).AsLong(), 7);
  EXPECT_FALSE(grid_->SkipsRow());
  IVarPut(self, "AUTOSKIP"_sym, true);
  EXPECT_TRUE(grid_->SkipsRow());
}

}  // namespace
}  // namespace tabrix::test
