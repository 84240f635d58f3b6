// selection_change_test.cpp: SELECTIONCHANGE on a bound grid: every flag and their precedence
// in cell and row mode, the end-of-file row, the anchor rules, the modes, SELECTIONFLAGS, and
// the bracket that lays pending flags in around a move.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "grid/input/selection_flags.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "tests/grid/input/selection_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

using Rows = std::vector<std::pair<int32_t, std::vector<int32_t>>>;
// An all-zero CellAt is also what the fixture's Cell() returns for an empty reference, so
// comparing Anchor() or End() with kNil asks whether the grid holds no cell there.
constexpr CellAt kNil{};
// Bind asserts that the grid's value equals kRecords + 1. A change of kRecords therefore also
// means changing this constant and the "9:9" texts in the table.
constexpr int32_t kEof = 9;  // EOFRECNO of the eight records

// One row of the table: the state put into the grid, the arguments of one SelectionChange call,
// and the list text and cells expected afterwards. The rows are filled by position, so a new field
// in the middle shifts the values of each row below.
struct FlagCase {
  const char* name;
  const char* mode;
  bool skipEof;
  // Entries in the form SetList takes them: a record number with its columns. An empty column list
  // means the whole row is selected, which is how the row mode cases are written.
  Rows before;
  CellAt anchorBefore;
  DWORD flags;
  int32_t column;
  int32_t recNo;
  const char* after;
  // In the table a bare {} gives nullopt and skips the check, while kNil demands that there be no
  // anchor. Swapping one for the other changes what a case proves.
  std::optional<CellAt> anchorAfter;  // nullopt: not looked at
  std::optional<CellAt> endAfter;
};

// Before each case SELECTIONEND is {4, 4, 4}, so that every rule shows what it does to it.
constexpr CellAt kEndBefore{4, 4, 4};
// An anchor on column 2 of record 2. The target of the cases is another record, so the rule that
// keeps a nearby anchor never applies and a case that sets the anchor shows a new one.
constexpr CellAt kA2{2, 2, 2};

// REMOVE without CLEAR leaves both anchor and end alone. The range flags EXTEND, ALLROWS and the
// row block ones move only the anchor and the end: ALLROWS on column 3 keeps the list at 2:2[2],
// sets the anchor to {3, 1, 1} and the end to {3, 8, 8}, so the range stops at record 8 and leaves
// out the end-of-file row 9. The exception is EXTEND with no anchor to extend from: it adds the
// target cell and anchors there. The hexadecimal values combine several flags to show which one
// wins, as 0x14 does for TOGGLE and ADD.
const FlagCase kFlagCases[] = {
    // Cell mode, target column 3 of record 5 (row 5).
    {"no flag", "CELL", false, {{2, {2}}}, kA2, 0, 3, 5, "5:5[3]", CellAt{3, 5, 5}, kNil},
    {"CLEAR alone ends like no flag", "CELL", false, {{2, {2}}}, kA2, SELECTIONFLAG_CLEAR, 3, 5,
     "5:5[3]", CellAt{3, 5, 5}, kNil},
    {"REMOVE of an unselected cell", "CELL", false, {{2, {2}}}, kA2, SELECTIONFLAG_REMOVE, 3, 5,
     "2:2[2]", kA2, kEndBefore},
    {"REMOVE of a selected cell keeps the anchors", "CELL", false, {{2, {2}}, {5, {3}}}, kA2,
     SELECTIONFLAG_REMOVE, 3, 5, "2:2[2]", kA2, kEndBefore},
    {"CLEAR and REMOVE", "CELL", false, {{2, {2}}, {5, {3}}}, kA2,
     SELECTIONFLAG_CLEAR | SELECTIONFLAG_REMOVE, 3, 5, "", kNil, kNil},
    {"ADD", "CELL", false, {{2, {2}}}, kA2, SELECTIONFLAG_ADD, 3, 5, "2:2[2] 5:5[3]",
     CellAt{3, 5, 5}, kNil},
    {"ADD of a selected cell", "CELL", false, {{2, {2}}, {5, {3}}}, kA2, SELECTIONFLAG_ADD, 3, 5,
     "2:2[2] 5:5[3]", CellAt{3, 5, 5}, kNil},
    {"CLEAR and ADD", "CELL", false, {{2, {2}}, {6, {1}}}, kA2,
     SELECTIONFLAG_CLEAR | SELECTIONFLAG_ADD, 3, 5, "5:5[3]", CellAt{3, 5, 5}, kNil},
    {"EXTEND with an anchor", "CELL", false, {{2, {2}}}, kA2, SELECTIONFLAG_EXTEND, 3, 5,
     "2:2[2]", kA2, CellAt{3, 5, 5}},
    {"EXTEND without an anchor", "CELL", false, {{2, {2}}}, kNil, SELECTIONFLAG_EXTEND, 3, 5,
     "2:2[2] 5:5[3]", CellAt{3, 5, 5}, kNil},
    {"TOGGLE of an unselected cell", "CELL", false, {{2, {2}}}, kA2, SELECTIONFLAG_TOGGLE, 3, 5,
     "2:2[2] 5:5[3]", CellAt{3, 5, 5}, kNil},
    {"TOGGLE of a selected cell", "CELL", false, {{2, {2}}, {5, {3}}}, kA2, SELECTIONFLAG_TOGGLE,
     3, 5, "2:2[2]", kNil, kNil},
    {"RESET", "CELL", false, {{2, {2}}, {5, {1}}}, kA2, SELECTIONFLAG_RESET, 3, 5, "5:5[3]",
     CellAt{3, 5, 5}, kNil},
    {"ALLROWS", "CELL", false, {{2, {2}}}, kA2, SELECTIONFLAG_ALLROWS, 3, 5, "2:2[2]",
     CellAt{3, 1, 1}, CellAt{3, 8, 8}},
    {"ALLROWSANCHOR from the anchor's column", "CELL", false, {{2, {2}}}, kA2,
     SELECTIONFLAG_ALLROWSANCHOR, 3, 5, "2:2[2]", CellAt{2, 1, 1}, CellAt{3, 8, 8}},
    {"ALLROWSANCHOR without an anchor", "CELL", false, {{2, {2}}}, kNil,
     SELECTIONFLAG_ALLROWSANCHOR, 3, 5, "2:2[2]", CellAt{3, 1, 1}, CellAt{3, 8, 8}},
    {"ROWBLOCK two columns right of its anchor", "CELL", false, {{2, {2}}}, kA2,
     SELECTIONFLAG_ROWBLOCK, 3, 5, "2:2[2]", CellAt{3, 5, 5}, kNil},
    {"ROWBLOCK next to its anchor", "CELL", false, {{2, {2}}}, kA2, SELECTIONFLAG_ROWBLOCK, 2, 5,
     "2:2[2]", CellAt{1, 5, 5}, kNil},
    {"EXTENDROWBLOCK with an anchor", "CELL", false, {{2, {2}}}, kA2,
     SELECTIONFLAG_EXTENDROWBLOCK, 3, 5, "2:2[2]", CellAt{1, 2, 2}, CellAt{3, 5, 5}},
    {"EXTENDROWBLOCK without an anchor", "CELL", false, {{2, {2}}}, kNil,
     SELECTIONFLAG_EXTENDROWBLOCK, 3, 5, "2:2[2]", CellAt{1, 5, 5}, CellAt{3, 5, 5}},
    // Precedence: the first flag of RESET, REMOVE, TOGGLE, ADD, EXTEND, ALLROWS(ANCHOR),
    // ROWBLOCK, EXTENDROWBLOCK decides.
    {"RESET before REMOVE, TOGGLE, ADD, EXTEND", "CELL", false, {{2, {2}}}, kA2, 0x3E, 3, 5,
     "5:5[3]", CellAt{3, 5, 5}, kNil},
    {"REMOVE before TOGGLE and ADD", "CELL", false, {{2, {2}}}, kA2, 0x16, 3, 5, "2:2[2]", kA2,
     kEndBefore},
    {"TOGGLE before ADD", "CELL", false, {{2, {2}}, {5, {3}}}, kA2, 0x14, 3, 5, "2:2[2]", kNil,
     kNil},
    {"ADD before EXTEND", "CELL", false, {{2, {2}}}, kA2, 0x0C, 3, 5, "2:2[2] 5:5[3]",
     CellAt{3, 5, 5}, kNil},
    {"EXTEND before ALLROWS and ROWBLOCK", "CELL", false, {{2, {2}}}, kA2, 0x288, 3, 5, "2:2[2]",
     kA2, CellAt{3, 5, 5}},
    {"ALLROWS before ROWBLOCK and EXTENDROWBLOCK", "CELL", false, {{2, {2}}}, kA2, 0x680, 3, 5,
     "2:2[2]", CellAt{3, 1, 1}, CellAt{3, 8, 8}},
    {"ROWBLOCK before EXTENDROWBLOCK", "CELL", false, {{2, {2}}}, kA2, 0x600, 3, 5, "2:2[2]",
     CellAt{3, 5, 5}, kNil},
    {"bits above the flags count as no flag", "CELL", false, {{2, {2}}}, kA2,
     0x040 | PENDING_FOCUSBACKSELECTABLE | PENDING_NOAUTOEDIT, 3, 5, "5:5[3]", CellAt{3, 5, 5},
     kNil},
    {"bits above the flags leave ADD alone", "CELL", false, {{2, {2}}}, kA2,
     PENDING_FOCUSFORWARDEDITABLE | SELECTIONFLAG_ADD, 3, 5, "2:2[2] 5:5[3]", CellAt{3, 5, 5},
     kNil},
    // Row mode: the column is ignored, entries are whole rows.
    {"row mode: CLEAR and ADD on an unselected row", "ROW", false, {{2, {}}, {6, {}}}, kNil, 5, 3,
     5, "5:5[]", CellAt{0, 5, 5}, kNil},
    {"row mode: CLEAR and ADD on a selected row keeps its entry", "ROW", false,
     {{2, {}}, {5, {}}, {6, {}}}, kNil, 5, 3, 5, "5:5[]", CellAt{0, 5, 5}, kNil},
    {"row mode: CLEAR and REMOVE", "ROW", false, {{2, {}}, {5, {}}}, kNil,
     SELECTIONFLAG_CLEAR | SELECTIONFLAG_REMOVE, 3, 5, "", kNil, kNil},
    {"row mode: TOGGLE of a selected row", "ROW", false, {{5, {}}}, kNil, SELECTIONFLAG_TOGGLE,
     3, 5, "", kNil, kNil},
    {"row mode: no flag", "ROW", false, {{2, {}}, {5, {}}}, kNil, 0, 3, 5, "5:5[]",
     CellAt{0, 5, 5}, kNil},
    // The end-of-file row is selected only while SKIPEOFENABLED lets it become current.
    {"end-of-file row: CLEAR and ADD", "CELL", false, {{2, {2}}}, kA2, 5, 3, kEof, "", {}, kNil},
    {"end-of-file row: CLEAR and ADD with SKIPEOF", "CELL", true, {{2, {2}}}, kA2, 5, 3, kEof,
     "9:9[3]", CellAt{3, 9, 9}, kNil},
    {"record 0 is the end-of-file row", "CELL", false, {{2, {2}}}, kA2, 5, 3, 0, "", {}, kNil},
    {"end-of-file row: RESET", "CELL", false, {{2, {2}}}, kA2, SELECTIONFLAG_RESET, 3, kEof, "",
     {}, kNil},
    {"end-of-file row: no flag", "CELL", false, {{2, {2}}}, kA2, 0, 3, kEof, "", {}, kNil},
    {"end-of-file row: ADD alone", "CELL", false, {{2, {2}}}, kA2, SELECTIONFLAG_ADD, 3, kEof,
     "2:2[2]", {}, kNil},
    {"end-of-file row: TOGGLE", "CELL", false, {{2, {2}}}, kA2, SELECTIONFLAG_TOGGLE, 3, kEof,
     "2:2[2]", {}, kNil},
    {"end-of-file row: TOGGLE with SKIPEOF", "CELL", true, {{2, {2}}}, kA2, SELECTIONFLAG_TOGGLE,
     3, kEof, "2:2[2] 9:9[3]", {}, kNil},
    {"end-of-file row: EXTEND without an anchor", "CELL", false, {{2, {2}}}, kNil,
     SELECTIONFLAG_EXTEND, 3, kEof, "2:2[2]", {}, kNil},
    {"end-of-file row in row mode", "ROW", false, {{2, {}}}, kNil, 5, 0, kEof, "", {}, kNil},
};

using SelectionChangeTest = SelectionTest;

// Every case runs on the same grid, so each pass sets the mode, the SKIPEOF setting, the list, the
// anchor and the end afresh and nothing leaks from the case before. The checks are EXPECT rather
// than ASSERT, so one failing case does not hide the rest.
TEST_F(SelectionChangeTest, EachFlagAndItsPrecedence) {
  for (const FlagCase& c : kFlagCases) {
    SCOPED_TRACE(c.name);
    grid_->currentMode_ = Symbol::Intern(c.mode);
    grid_->skipEofEnabled_ = c.skipEof;
    SetList(c.before);
    grid_->selectionAnchor_.reset();
    // A kNil case must leave the reference empty. SetAnchor(kNil) would create a real cell of
    // zeros, which Anchor() reads back as NIL too, so the case would no longer test a missing
    // anchor and the mistake would be hard to see.
    if (c.anchorBefore != kNil) SetAnchor(c.anchorBefore);
    grid_->selectionEnd_ = MakeRef<TxCell>(kEndBefore.column, kEndBefore.row, kEndBefore.recNo);
    const int32_t serverRecord = server_->RecNo();

    // The answer is TRUE even where nothing gets selected, as on the end-of-file row. The row
    // argument is 0 throughout, so the row numbers in the expected texts come from the server.
    EXPECT_TRUE(grid_->SelectionChange(c.flags, c.column, 0, c.recNo));

    EXPECT_EQ(ListText(), c.after);
    if (c.anchorAfter) {
      EXPECT_EQ(Anchor(), *c.anchorAfter);
    }
    if (c.endAfter) {
      EXPECT_EQ(End(), *c.endAfter);
    }
    EXPECT_EQ(grid_->CheckSelection(), "");
    EXPECT_EQ(server_->RecNo(), serverRecord);  // every walk puts the server back
  }
}

TEST_F(SelectionChangeTest, TheServerGivesTheRowNumberAndTheDeletedSetting) {
  // Row 77 is passed on purpose: on a bound grid the argument is ignored and record 6 is listed
  // with the server's row number 6. The deleted setting is on because SetUp turned it on.
  EXPECT_TRUE(grid_->SelectionChange(5, 2, 77, 6));
  ASSERT_EQ(ListText(), "6:6[2]");
  EXPECT_TRUE(grid_->selectionList_[0].hideDeleted);
  SetDeleted(false);
  // Record 6 already has an entry, so column 3 joins it instead of making a second one, and the
  // entry's deleted setting changes for both cells together.
  grid_->SelectionChange(SELECTIONFLAG_ADD, 3, 0, 6);
  EXPECT_EQ(ListText(), "6:6[2,3]");
  EXPECT_FALSE(grid_->selectionList_[0].hideDeleted);  // updated with the entry
}

// With no server there is nothing to work out a row number from, so row 4 and record 7 are stored
// just as they were passed.
TEST_F(SelectionChangeTest, WithoutAServerTheRowIsTheArgument) {
  auto unbound = MakeGrid();
  // This grid has no open columns, so in cell mode there is no cell to add. The call still answers
  // TRUE.
  EXPECT_TRUE(unbound->SelectionChange(5, 1, 4, 7));
  EXPECT_TRUE(unbound->selectionList_.empty()) << "column 1 is no open column";
  // Row mode ignores the column, so the very same arguments now make an entry.
  unbound->currentMode_ = "ROW"_sym;
  EXPECT_TRUE(unbound->SelectionChange(5, 1, 4, 7));
  ASSERT_EQ(unbound->selectionList_.size(), 1u);
  EXPECT_EQ(unbound->selectionList_[0].rowNo, 4);
  EXPECT_EQ(unbound->selectionList_[0].recNo, 7);
  EXPECT_TRUE(unbound->selectionList_[0].columns.empty());
  // TearDown destroys grid_ only, so a grid made by the test itself has to be destroyed here.
  unbound->Destroy();
}

// Here column 0 stands for the current column, whereas SelectionSet in SINGLE mode takes column 0
// as the whole row.
TEST_F(SelectionChangeTest, ColumnZeroIsTheCurrentColumn) {
  grid_->currentColumn_ = 2;
  grid_->SelectionChange(5, 0, 0, 5);
  EXPECT_EQ(ListText(), "5:5[2]");
  EXPECT_EQ(Anchor(), (CellAt{2, 5, 5}));
  // With no current column either, CLEAR+ADD and no flag add nothing.
  grid_->currentColumn_ = 0;
  // Both flag values empty the list before they add, so the old entry 2:2[2] is gone although no
  // cell takes its place. The list is filled again in each pass because the pass before emptied
  // it.
  for (DWORD flags : {DWORD{5}, DWORD{0}}) {
    SCOPED_TRACE(flags);
    SetList({{2, {2}}});
    grid_->SelectionChange(flags, 0, 0, 5);
    EXPECT_EQ(ListText(), "");
  }
}

// The anchor object stays when the target has the same row and record and its column differs by at
// most one. From anchor column 4, targets 3, 4 and 5 keep it, while 2 and 6 are two columns away
// and replace it.
TEST_F(SelectionChangeTest, TheAnchorStaysWithinOneColumnOfTheSameRecord) {
  struct Case {
    CellAt anchor;
    int32_t column;
    int32_t recNo;
    bool kept;
  } cases[] = {
      {{4, 5, 5}, 3, 5, true},  {{4, 5, 5}, 4, 5, true},  {{4, 5, 5}, 5, 5, true},
      {{4, 5, 5}, 2, 5, false}, {{4, 5, 5}, 6, 5, false}, {{4, 5, 5}, 4, 6, false},
      {{4, 7, 5}, 4, 5, false},  // another row number: not the same place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchor column " << c.anchor.column << " row "
                                    << c.anchor.row << ", target " << c.column << "/" << c.recNo);
    // With an empty list ADD has a cell to add in each case, so whether the target was selected
    // before plays no part in the outcome.
    SetList({});
    SetAnchor(c.anchor);
    // Holding the old anchor keeps the object alive, so a newly made anchor cannot turn up at the
    // same address and pass for the old one.
    const Ref<TxCell> before = grid_->selectionAnchor_;
    grid_->SelectionChange(SELECTIONFLAG_ADD, c.column, 0, c.recNo);
    EXPECT_EQ(grid_->selectionAnchor_ == before, c.kept);
    // A replaced anchor takes the target column and the server's row number. Anchor {4, 7, 5} with
    // target column 4 of record 5 becomes {4, 5, 5}.
    EXPECT_EQ(Anchor(), c.kept ? c.anchor : (CellAt{c.column, c.recNo, c.recNo}));
  }
}

// Code that holds a reference to an anchor or end cell sees it change under EXTENDROWBLOCK only,
// since the other flags tried here put a new object in its place.
TEST_F(SelectionChangeTest, AnchorCellsAreNewObjectsExceptTheRowBlockExtension) {
  SetAnchor({2, 2, 2});
  Ref<TxCell> anchor = grid_->selectionAnchor_;
  // From anchor {2, 2, 2} the block starts at column 1 of the same row, giving {1, 2, 2}, and ends
  // at the target {3, 5, 5}.
  grid_->SelectionChange(SELECTIONFLAG_EXTENDROWBLOCK, 3, 0, 5);
  EXPECT_EQ(grid_->selectionAnchor_, anchor);  // edited in place
  EXPECT_EQ(anchor->Column(), 1);
  const Ref<TxCell> end = grid_->selectionEnd_;
  grid_->SelectionChange(SELECTIONFLAG_EXTEND, 4, 0, 6);
  EXPECT_NE(grid_->selectionEnd_, end);
  EXPECT_EQ(End(), (CellAt{4, 6, 6}));
  EXPECT_EQ(end->Column(), 3);  // the old end is left as it was
  // The anchor is still at {1, 2, 2}, far from column 4 of record 6, so the one-column rule cannot
  // keep the old object here.
  grid_->SelectionChange(0, 4, 0, 6);
  EXPECT_NE(grid_->selectionAnchor_, anchor);
}

TEST_F(SelectionChangeTest, AChangeInvalidatesExactlyWhatChanged) {
  // Checked first, so that a window too narrow for column 3 fails here and not as a region
  // mismatch further down.
  ASSERT_TRUE(grid_->IsColumnVisible(3, true));
  grid_->SelectionChange(5, 2, 0, 2);
  // Clears what the first selection invalidated. Otherwise the next check would see that as well
  // and could not tell which call caused it.
  ValidateGrid();
  // The selection moves from cell 2 of record 2 to cell 3 of record 6: those two cells only.
  grid_->SelectionChange(5, 3, 0, 6);
  EXPECT_TRUE(UpdateRegionIs({CellRect(2, 2), CellRect(3, 6)}));
  ValidateGrid();
  // Adding a cell that is selected, or removing one that is not, changes nothing.
  grid_->SelectionChange(SELECTIONFLAG_ADD, 3, 0, 6);
  // No ValidateGrid stands between the ADD and this REMOVE, so the one check after them covers
  // both.
  grid_->SelectionChange(SELECTIONFLAG_REMOVE, 1, 0, 4);
  EXPECT_TRUE(UpdateRegionIs({}));
  // Flags 5 on the one selected cell: it is taken out and put back, so it is repainted.
  grid_->SelectionChange(5, 3, 0, 6);
  EXPECT_TRUE(UpdateRegionIs({CellRect(3, 6)}));
}

TEST_F(SelectionChangeTest, RowModeInvalidatesTheRowsThatLostTheirSelectionAndTheTarget) {
  // The field is set directly because the CurrentMode assign would reset the selection and repaint
  // on its own.
  grid_->currentMode_ = "ROW"_sym;
  SetList({{2, {}}, {5, {}}, {7, {}}});
  ValidateGrid();
  grid_->SelectionChange(5, 0, 0, 5);
  EXPECT_EQ(ListText(), "5:5[]");
  // The target row keeps its entry; it is repainted with the others (it becomes current).
  EXPECT_TRUE(UpdateRegionIs({RowRect(2), RowRect(5), RowRect(7)}));
}

// FIRSTCELL picks the column itself. The counter was zeroed at the end of Bind, so a CellSelect
// call made by the assign would show in it.
TEST_F(SelectionChangeTest, FirstCellModeMovesToTheFirstSelectableColumnWithoutNotifying) {
  // Index 0 is column 1. With it unselectable the first selectable column is 2, so the result
  // 1:1[2] cannot come from a plain default of column 1.
  grid_->columnOpenList_[0]->Selectable(false);
  IVarPut(*grid_, "CURRENTMODE"_sym, Usual("FIRSTCELL"_sym));
  EXPECT_EQ(IVarGet(*grid_, "CURRENTMODE"_sym).AsSymbol(), "FIRSTCELL"_sym);
  EXPECT_EQ(grid_->currentColumn_, 2);
  EXPECT_EQ(grid_->cellSelects, 0);
  EXPECT_EQ(ListText(), "1:1[2]");

  // With no selectable column left the current column becomes 0, and the reset then has no cell to
  // select, so the list ends empty.
  for (const Ref<TxDataColumn>& column : grid_->columnOpenList_) column->Selectable(false);
  grid_->CurrentMode("FIRSTCELL"_sym);
  EXPECT_EQ(grid_->currentColumn_, 0);
  EXPECT_EQ(ListText(), "");
}

TEST_F(SelectionChangeTest, RowAndCellModesResetTheSelectionToTheCurrentCell) {
  // Neither entry is on the current record 1, so the texts below show that the assign drops the
  // old list and does not convert its entries.
  SetList({{2, {2}}, {5, {1, 3}}});
  grid_->CurrentMode("ROW"_sym);
  EXPECT_EQ(ListText(), "1:1[]");
  grid_->CurrentMode("CELL"_sym);
  EXPECT_EQ(ListText(), "1:1[1]");
  // Any other symbol is stored as it is; it selects whole rows.
  grid_->CurrentMode("OTHER"_sym);
  EXPECT_EQ(grid_->CurrentMode(), "OTHER"_sym);
  EXPECT_EQ(ListText(), "1:1[]");
}

TEST_F(SelectionChangeTest, SelectionModeIsSimpleAndItsAssignResets) {
  SetList({{2, {2}}, {5, {3}}});
  // The assigned symbol is not stored, as the access still gives SIMPLE. The assign does have an
  // effect: it replaces the list and the anchor with the current cell.
  IVarPut(*grid_, "SELECTIONMODE"_sym, Usual("BLOCK"_sym));
  EXPECT_EQ(IVarGet(*grid_, "SELECTIONMODE"_sym).AsSymbol(), "SIMPLE"_sym);
  EXPECT_EQ(ListText(), "1:1[1]");
  EXPECT_EQ(Anchor(), (CellAt{1, 1, 1}));
}

TEST_F(SelectionChangeTest, SelectionFlagsAreClearAndAddForEveryInput) {
  // The three low bits run through all eight combinations, for example 5 is shift and keyboard
  // without ctrl. Both the direct call and the call by name are checked for each.
  for (int bits = 0; bits < 8; ++bits) {
    const bool shift = bits & 1, ctrl = bits & 2, keyboard = bits & 4;
    EXPECT_EQ(grid_->SelectionFlags(shift, ctrl, keyboard), 5u);
    EXPECT_EQ(Send(*grid_, "SELECTIONFLAGS"_sym, shift, ctrl, keyboard).AsLong(), 5);
  }
}

TEST_F(SelectionChangeTest, TheClassTableReachesSelectionChange) {
  // The row is passed as NIL, and the entry still gets row 4 from the server.
  const Usual answer = Send(*grid_, "SELECTIONCHANGE"_sym, 5, 2, Usual(), 4);
  EXPECT_TRUE(answer.AsLogic());
  EXPECT_EQ(ListText(), "4:4[2]");
}

TEST_F(SelectionChangeTest, ADestroyedGridSelectsNothing) {
  Ref<SelectionGrid> grid = grid_;
  // Emptying the fixture's reference makes TearDown skip its own Destroy, as this test has already
  // destroyed the grid.
  grid_.reset();
  grid->Destroy();
  grid->CurrentMode("ROW"_sym);
  // On a destroyed grid SelectionChange keeps answering TRUE while SelectionSet answers FALSE, so
  // only the second tells a caller that nothing was selected.
  EXPECT_TRUE(grid->SelectionChange(5, 1, 1, 1));
  EXPECT_FALSE(grid->SelectionSet(Usual("SINGLE"_sym), 1, 1, 1));
  EXPECT_TRUE(grid->selectionList_.empty());
  EXPECT_EQ(grid->SelectionFirstRow(), 0);
}

TEST_F(SelectionChangeTest, ANestedPendingBracketLeavesTheOuterFlagsSet) {
  {
    PendingFlagsBracket outer(*grid_, SELECTIONFLAG_CLEAR | SELECTIONFLAG_ADD);
    {
      // The same flags again (a move inside a move): taking them out by exclusive or would
      // clear the outer bracket's bits here.
      PendingFlagsBracket inner(*grid_, SELECTIONFLAG_CLEAR | SELECTIONFLAG_ADD |
                                            SELECTIONFLAG_TOGGLE);
      // The outer 5 combined with TOGGLE gives 0x15. Only TOGGLE is new to the inner bracket, so
      // only that bit may go when it ends.
      EXPECT_EQ(grid_->PendingSelectionFlags(), 0x15u);
    }
    EXPECT_EQ(grid_->PendingSelectionFlags(), 5u);
  }
  EXPECT_EQ(grid_->PendingSelectionFlags(), 0u);
}

TEST_F(SelectionChangeTest, APendingBracketKeepsWhatTheMoveChangedAndEndsOnErrors) {
  // One bit is pending before the bracket opens. Putting back a saved copy at the end would
  // restore this bit and lose the one set inside, so the bracket must take out just the flags it
  // added.
  grid_->pendingSelectionFlags_ = PENDING_FOCUSBACKSELECTABLE;
  {
    PendingFlagsBracket pending(*grid_, 5);
    // The move's own handling sets a focus bit and clears the one it found.
    grid_->pendingSelectionFlags_ =
        (grid_->pendingSelectionFlags_ | PENDING_FOCUSFORWARDEDITABLE) & ~PENDING_FOCUSBACKSELECTABLE;
  }
  EXPECT_EQ(grid_->PendingSelectionFlags(), PENDING_FOCUSFORWARDEDITABLE);

  grid_->pendingSelectionFlags_ = 0;
  // The exception is caught within the test so that the stack unwinds and the bracket's destructor
  // runs before the flags are read.
  try {
    PendingFlagsBracket pending(*grid_, 5);
    throw std::runtime_error("the move failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(grid_->PendingSelectionFlags(), 0u);
}

}  // namespace
}  // namespace tabrix::test
