// current_cell_test.cpp: SETCURRENTCOLUMN, the CURRENTCOLUMN assignment, SETCURRENTROW with the
// marks it repaints, the position properties and the FIRSTVISIBLERECNO assignment.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "columns/notification_codes.h"
#include "host/rt/late_binding.h"
#include "tests/grid/core/navigation_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;
using Texts = std::vector<std::string>;

// Checks how the grid moves its current column and row, which redraws each move requests, and how
// the position properties report or shift the visible window. Most tests get a grid from Wide(),
// write the starting state straight into its fields and call Forget() so that the recorded redraws
// and edits stem from the step under test alone. They then move through the setters, or by name
// through IVarPut, and compare the fields, the buffered records and either the recorded requests
// or the window's real update region. The order matters: state first, then Forget() or Validate(),
// then the call.
class CurrentCell : public NavigationTest {
 protected:
  // 30 records of `fields` numeric fields, the server on record 10; the window is 8..12.
  Ref<NavProbe> Wide(int fields = 4, int rows = 5) {
    server_ = TxArrayServer::Make(WideStructure(fields), WideRows(30, fields));
    return MakeNav(rows, server_, 10);
  }
  // The redraw requests of the given areas, as "AREA a3 a4 ...".
  static Texts Requests(const NavProbe& grid, std::initializer_list<const char*> areas) {
    // The outer loop runs over the recorded calls, so the result keeps the order in which the grid
    // issued them, whatever the order of `areas`. A call for area CELL with arguments 2, 10 and 10
    // becomes "CELL 2 10 10".
    Texts out;
    for (const RedrawCall& call : grid.redraws) {
      for (const char* area : areas) {
        if (call.area != area) continue;
        std::string text = call.area;
        for (const std::string& a : call.args) text += " " + a;
        out.push_back(text);
      }
    }
    return out;
  }
  // Set by Wide() and kept so that a test can filter the server or read its position after the
  // grid is made. Tests that call MakeNav themselves leave it null.
  Ref<TxArrayServer> server_;
};

struct ColumnCase {
  const char* name;
  const char* mode;
  int32_t column;
  // Decides two expectations: the answer of the call, and whether the current column becomes
  // `column` or stays at the starting 1.
  bool accepted;
};

TEST_F(CurrentCell, SetCurrentColumnAcceptsOnlySelectableOpenColumns) {
  const ColumnCase cases[] = {
      {"no column", "CELL", 0, true},     {"an open column", "CELL", 2, true},
      {"past the last", "CELL", 5, false}, {"negative", "CELL", -1, false},
      {"not selectable", "CELL", 3, false}, {"first cell mode, column 2", "FIRSTCELL", 2, false},
      {"first cell mode, column 1", "FIRSTCELL", 1, true},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<NavProbe> grid = Wide();
    // The list counts from 0 and columns from 1, so entry 2 is column 3, the one the "not
    // selectable" case asks for.
    grid->columnOpenList_[2]->Selectable(false);
    grid->currentMode_ = Symbol::Intern(c.mode);
    grid->currentColumn_ = 1;
    grid->Forget();
    EXPECT_EQ(grid->SetCurrentColumn(c.column), c.accepted);
    EXPECT_EQ(grid->currentColumn_, c.accepted ? c.column : 1);
    // An accepted move may repaint, so redraws are checked for refusals alone: a refused column
    // must not leave even a partial request.
    if (!c.accepted) {
      EXPECT_TRUE(grid->redraws.empty());
    }
    grid->Destroy();
  }
}

TEST_F(CurrentCell, WithoutTheFocusOnlyTheNewCellIsRepainted) {
  Ref<NavProbe> grid = Wide();
  grid->currentColumn_ = 1;
  // Which cells are repainted depends on the focus, so the test stops here if the grid holds it.
  ASSERT_NE(GetFocus(), grid->Handle());
  grid->Forget();
  EXPECT_TRUE(grid->SetCurrentColumn(2));
  // Column 2 in row 10, record 10, is the whole list; column 1, which was current before, gets no
  // request.
  EXPECT_EQ(Requests(*grid, {"CELL"}), (Texts{"CELL 2 10 10"}));
  grid->Forget();
  EXPECT_TRUE(grid->SetCurrentColumn(0));
  EXPECT_EQ(Requests(*grid, {"CELL"}), Texts{}) << "no new cell, and the old one keeps its mark";
}

TEST_F(CurrentCell, AColumnOutOfViewIsScrolledIn) {
  Ref<NavProbe> grid = Wide(12);
  // Both conditions are needed for the scroll to show: twelve columns must not fit, and column 12
  // must start beyond the right edge of the view.
  ASSERT_GT(grid->firstVisibleColumn_, 0);
  ASSERT_LT(grid->lastVisibleColumn_, 12);
  EXPECT_TRUE(grid->SetCurrentColumn(12));
  EXPECT_EQ(grid->lastVisibleColumn_, 12) << "a column right of the view becomes the last one";
  EXPECT_TRUE(grid->IsColumnVisible(12, false));
  EXPECT_TRUE(grid->SetCurrentColumn(2));
  EXPECT_EQ(grid->firstVisibleColumn_, 2) << "one left of it becomes the first";
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// Frozen columns wider than the window: a frozen column cut off at the right edge is current
// without scrolling, as the frozen part never scrolls.
TEST_F(CurrentCell, AFrozenColumnCutOffByTheWindowIsMadeCurrentWithoutScrolling) {
  Ref<NavProbe> grid = Wide(6);
  // Each column takes half the data area, so three frozen ones need about one and a half times its
  // width: columns 1 and 2 fill it and column 3 is cut off.
  const int32_t wide = (grid->dataArea_.right - grid->dataArea_.left) / 2;
  for (const Ref<TxDataColumn>& column : grid->ColumnOpenList()) column->Width(wide);
  grid->Freeze(3);
  // The widths and the frozen count have just changed, so the layout is worked out again before
  // the first visible column is taken as the reference.
  grid->Recalculate();
  ASSERT_EQ(grid->CheckBuffers(), "");
  const int32_t first = grid->firstVisibleColumn_;
  // Column 3 is visited twice, the second time from its neighbour 2, so that neither the way in
  // nor the way back scrolls.
  for (int32_t column : {3, 2, 3}) {
    SCOPED_TRACE(column);
    EXPECT_TRUE(grid->SetCurrentColumn(column));
    EXPECT_EQ(grid->currentColumn_, column);
    EXPECT_EQ(grid->firstVisibleColumn_, first);
    EXPECT_EQ(grid->CheckBuffers(), "");
  }
}

TEST_F(CurrentCell, TheCurrentColumnAssignmentSelectsNotifiesAndEdits) {
  Ref<NavProbe> grid = Wide();
  grid->autoEditMode_ = "PERMANENT"_sym;
  grid->currentColumn_ = 1;
  // Setting the grid up may already have raised cell-select notices, so later counts are compared
  // with this one.
  const int selects = grid->cellSelects;
  IVarPut(*grid, "CURRENTCOLUMN"_sym, 3);
  EXPECT_EQ(grid->currentColumn_, 3);
  ASSERT_EQ(grid->selectionList_.size(), 1u);
  EXPECT_EQ(grid->selectionList_[0].recNo, 10);
  EXPECT_EQ(grid->selectionList_[0].columns, std::vector<int32_t>{3});
  EXPECT_EQ(grid->cellSelects, selects + 1);
  // One edit was started, with the internal-move flag up at that moment. The next check finds the
  // flag down again, so it covers the edit and does not leak into later moves.
  EXPECT_EQ(grid->editsInternalMove, std::vector<bool>{true});
  EXPECT_FALSE(grid->internalMove_);
  EXPECT_EQ(IVarGet(*grid, "CURRENTCOLUMN"_sym).AsLong(), 3);

  // A refused column: nothing selected, no notice, no edit.
  grid->Forget();
  // The grid has four columns, so 9 is refused, and the refusal must stop the selection, the
  // notice and the edit alike.
  IVarPut(*grid, "CURRENTCOLUMN"_sym, 9);
  EXPECT_EQ(grid->currentColumn_, 3);
  EXPECT_EQ(grid->selectionList_[0].columns, std::vector<int32_t>{3});
  // Forget() does not reset this counter, so the expected value is still the one reached by the
  // accepted assignment.
  EXPECT_EQ(grid->cellSelects, selects + 1);
  EXPECT_TRUE(grid->editsInternalMove.empty());

  // With an editor open there is no second one.
  grid->editOpen = true;
  IVarPut(*grid, "CURRENTCOLUMN"_sym, 2);
  EXPECT_EQ(grid->currentColumn_, 2);
  EXPECT_TRUE(grid->editsInternalMove.empty());
}

struct RowMarkCase {
  const char* name;
  const char* mode;
  int32_t column;
  bool selector;
  // Expected in order, the row being left first and the row being entered second. With a column in
  // cell mode both requests read the same, and their last argument follows the selector flag. With
  // column 0 in cell mode just the selector marker is switched: row 10 gets F, row 11 gets T.
  Texts requests;
};

TEST_F(CurrentCell, SetCurrentRowSwitchesTheOldAndTheNewMark) {
  const RowMarkCase cases[] = {
      {"cell mode", "CELL", 1, true, {"CURRENT NIL NIL T", "CURRENT NIL NIL T"}},
      {"cell mode without selector", "CELL", 1, false, {"CURRENT NIL NIL F", "CURRENT NIL NIL F"}},
      {"row mode without a column", "ROW", 0, false, {"CURRENT NIL NIL F", "CURRENT NIL NIL F"}},
      {"no column: the selector marker", "CELL", 0, true,
       {"SELECTORSTATE 10 10 F", "SELECTORSTATE 11 11 T"}},
      {"no column, no selector", "CELL", 0, false, {}},
  };
  for (const RowMarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<NavProbe> grid = Wide();
    grid->currentMode_ = Symbol::Intern(c.mode);
    grid->currentColumn_ = c.column;
    grid->selectorEnabled_ = c.selector;
    // Row 10 lies inside the window 8..12, so the old mark is on screen and has to be repainted
    // too.
    grid->currentRow_ = 10;
    grid->currentRecNo_ = 10;
    grid->Forget();
    EXPECT_TRUE(grid->SetCurrentRow(11, 11));
    EXPECT_EQ(grid->currentRow_, 11);
    EXPECT_EQ(grid->currentRecNo_, 11);
    EXPECT_EQ(Requests(*grid, {"CURRENT", "SELECTORSTATE"}), c.requests);
    EXPECT_EQ(grid->firstVisibleRowNo_, 8) << "a fully visible row does not scroll";
    grid->Destroy();
  }
}

TEST_F(CurrentCell, SetCurrentRowInvalidatesTheOldAndTheNewCurrentRowOnly) {
  Ref<NavProbe> grid = Wide();
  grid->currentColumn_ = 2;
  grid->currentRow_ = 9;
  grid->currentRecNo_ = 9;
  // Empties the update region, so that whatever is found in it later was added by SetCurrentRow.
  Validate(grid->Handle());
  ASSERT_TRUE(UpdateRects(grid->Handle()).empty());
  EXPECT_TRUE(grid->SetCurrentRow(11, 11));
  // In cell mode the current row's cells of views that differ in the current row go with the
  // current cell: text cells are such, so here the whole rows.
  RECT oldCell{};
  // UnionRect ignores an empty rectangle, so starting from zeros does not pull the corner 0,0 into
  // the result.
  RECT newCell{};
  for (int32_t c = 1; c <= grid->lastVisibleColumn_; ++c) {
    RECT r{};
    ASSERT_TRUE(grid->GetCellRect(c, 9, 9, r));
    UnionRect(&oldCell, &oldCell, &r);
    ASSERT_TRUE(grid->GetCellRect(c, 11, 11, r));
    UnionRect(&newCell, &newCell, &r);
  }
  RECT both{};
  UnionRect(&both, &oldCell, &newCell);
  // The last visible column may reach past the data area, while the update region ends there, so
  // the expected box is cut to the same limit.
  IntersectRect(&both, &both, &grid->dataArea_);
  const RECT box = UpdateBox(grid->Handle());
  EXPECT_TRUE(Same(box, both)) << Text(box) << " for " << Text(both);
  // One pixel is taken off at the top and the bottom, so that a rectangle just touching row 10
  // does not count. With row 9 ending at 40 and row 11 starting at 60, the strip runs from 41 to
  // 59.
  const RECT between{newCell.left, oldCell.bottom + 1, newCell.right, newCell.top - 1};
  // The bounding box of rows 9 and 11 covers row 10 as well, so it cannot show that row 10 was
  // spared; the single rectangles can.
  for (const RECT& r : UpdateRects(grid->Handle())) {
    RECT cut{};
    EXPECT_FALSE(IntersectRect(&cut, &r, &between)) << "the row between is not repainted: " << Text(r);
  }
}

TEST_F(CurrentCell, SetCurrentRowLeavesAnOldRowOutOfViewAloneAndRefusesRowsBelowOne) {
  Ref<NavProbe> grid = Wide();
  grid->currentColumn_ = 1;
  grid->currentRow_ = 25;
  grid->currentRecNo_ = 25;  // not buffered
  grid->Forget();
  EXPECT_TRUE(grid->SetCurrentRow(9, 9));
  // One request instead of two: row 25 is outside the window 8..12, so just the new row's mark is
  // drawn.
  EXPECT_EQ(Requests(*grid, {"CURRENT", "SELECTORSTATE"}), Texts{"CURRENT NIL NIL F"});

  grid->Forget();
  // The record number 3 is valid, so the refusal rests on the row number 0 alone.
  EXPECT_FALSE(grid->SetCurrentRow(0, 3));
  EXPECT_EQ(grid->currentRow_, 9);
  EXPECT_EQ(grid->currentRecNo_, 9);
  EXPECT_TRUE(grid->redraws.empty());
}

TEST_F(CurrentCell, SetCurrentRowToThePartlyVisibleLastRowScrollsItToTheTop) {
  Ref<NavProbe> grid = Wide();
  ASSERT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{8, 9, 10, 11, 12}));
  EXPECT_TRUE(grid->SetCurrentRow(12, 12));
  // Row 12 moves from last to first, and the five buffered rows then run from 12 to 12 + 5 - 1 =
  // 16. Row 11 in the earlier test was fully visible and left the window at 8.
  EXPECT_EQ(grid->firstVisibleRowNo_, 12);
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{12, 13, 14, 15, 16}));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(CurrentCell, PositionPropertiesByName) {
  Ref<NavProbe> grid = Wide();
  // With no filter or order set, row and record numbers agree. The window 8..12 gives the count 12
  // - 8 + 1 = 5.
  const std::pair<const char*, int32_t> expected[] = {
      {"CURRENTROW", 10},       {"CURRENTRECNO", 10},     {"FIRSTRECNO", 1},
      {"LASTRECNO", 30},        {"FIRSTVISIBLERECNO", 8}, {"FIRSTVISIBLEROWNO", 8},
      {"LASTVISIBLEROWNO", 12}, {"LASTVISIBLERECNO", 12}, {"VISIBLERECCOUNT", 5},
  };
  for (const auto& [name, value] : expected) {
    EXPECT_EQ(IVarGet(*grid, Symbol::Intern(name)).AsLong(), value) << name;
  }
}

TEST_F(CurrentCell, PositionPropertiesAroundTheEndOfFileRow) {
  Ref<TxArrayServer> few = MakeArrayServer(3);
  Ref<NavProbe> grid = MakeNav(10, few, 1);
  // Three records in ten rows: the end-of-file row below them is not counted, yet it is the last
  // visible record number, 3 + 1 = 4.
  EXPECT_EQ(grid->VisibleRecCount(), 3);
  EXPECT_EQ(grid->LastVisibleRecNo(), grid->eofRecNo_);
  EXPECT_EQ(grid->eofRecNo_, 4);

  Ref<NavProbe> unbound = MakeNav(10, nullptr);
  EXPECT_EQ(unbound->VisibleRecCount(), 0);
  EXPECT_EQ(unbound->LastVisibleRecNo(), 0);
}

TEST_F(CurrentCell, FirstVisibleRecNoStartsTheWindowAndKeepsTheCurrentRow) {
  Ref<NavProbe> grid = Wide();
  IVarPut(*grid, "FIRSTVISIBLERECNO"_sym, 20);
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{20, 21, 22, 23, 24}));
  EXPECT_EQ(grid->firstVisibleRowNo_, 20);
  EXPECT_EQ(grid->lastVisibleRowNo_, 24);
  // Moving the window is not a move of the current row: it stays at 10, now outside the window
  // 20..24.
  EXPECT_EQ(grid->currentRow_, 10);
  EXPECT_EQ(grid->currentRecNo_, 10);
  EXPECT_EQ(server_->RecNo(), 10) << "the server is put back";
  EXPECT_EQ(Requests(*grid, {""}), Texts{""}) << "the whole grid is repainted";
  EXPECT_EQ(grid->CheckBuffers(), "");

  // Near the end no pull-down follows: the phantom row and end-of-file rows below it.
  grid->FirstVisibleRecNo(29);
  // 31 is the record number past the last one, 30 + 1, and fills the remaining three of the five
  // rows.
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{29, 30, 31, 31, 31}));
}

TEST_F(CurrentCell, FirstVisibleRecNoOfAFilteredOutRecord) {
  Ref<NavProbe> grid = Wide();  // window 8..12
  // Keeps the grid from reacting to the new filter, so its buffer still holds 8..12, including
  // record 9, which the server no longer shows.
  grid->SuspendNotification();
  // Field F1 holds 901 in record 9 and 2501 in record 25, so the filter hides one buffered and one
  // unbuffered record.
  server_->SetFilter(Usual("F1 <> 901 .AND. F1 <> 2501"));
  grid->ResetNotification();
  grid->FirstVisibleRecNo(9);  // buffered: the window starts at the record buffered after it
  EXPECT_EQ(grid->BufferedRecNos().front(), 10);
  grid->FirstVisibleRecNo(25);  // not buffered: the first buffered record
  EXPECT_EQ(grid->BufferedRecNos().front(), 10);
}

}  // namespace
}  // namespace tabrix::test
