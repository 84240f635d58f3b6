// mouse_click_test.cpp: presses of the left and right button on the grid's data rows and row
// selector as real mouse messages: the current cell, the selection, the owner's CELLSELECT, the
// focus, the server's consent, closing and opening the editor and the click it is forwarded.
// A press takes the keyboard focus, so these tests run alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "columns/notification_codes.h"
#include "tests/grid/input/mouse_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

class MouseClick : public MouseTest {
 protected:
  void TearDown() override {
    SetModifiers({});
    MouseTest::TearDown();
  }
  // The point right of the last column in the row of record recNo.
  POINT BesideTheColumns(int32_t recNo) {
    const POINT cell = CellPoint(3, recNo);
    RECT last{};
    grid_->GetCellRect(3, recNo, recNo, last);
    EXPECT_LT(last.right + 3, grid_->dataArea_.right);
    return POINT{last.right + 3, cell.y};
  }
};

enum class Where { Cell, Beside };

struct ClickCase {
  const char* name;
  UINT message;
  int32_t column;  // the clicked cell (for Beside: the row only)
  int32_t recNo;
  Where where = Where::Cell;
  const char* mode = "CELL";
  int32_t unselectable = 0;  // an open column that may not become current
  bool modifiers = false;    // Shift and Ctrl held
  CurrentCell after{};
  const char* selection = "";
  int cellSelects = 0;
};

const ClickCase kClickCases[] = {
    {"another row and column",
     WM_LBUTTONDOWN,
     2,
     4,
     Where::Cell,
     "CELL",
     0,
     false,
     {2, 4},
     "4[2]",
     1},
    {"another column of the current row",
     WM_LBUTTONDOWN,
     3,
     1,
     Where::Cell,
     "CELL",
     0,
     false,
     {3, 1},
     "1[3]",
     1},
    {"the current cell", WM_LBUTTONDOWN, 1, 1, Where::Cell, "CELL", 0, false, {1, 1}, "1[1]", 0},
    {"beside the last column keeps the column",
     WM_LBUTTONDOWN,
     0,
     3,
     Where::Beside,
     "CELL",
     0,
     false,
     {1, 3},
     "3[1]",
     1},
    {"an unselectable cell",
     WM_LBUTTONDOWN,
     2,
     4,
     Where::Cell,
     "CELL",
     2,
     false,
     {1, 1},
     "1[1]",
     0},
    {"an unselectable cell of the current row",
     WM_LBUTTONDOWN,
     2,
     1,
     Where::Cell,
     "CELL",
     2,
     false,
     {1, 1},
     "1[1]",
     0},
    {"column 2 of the current row in #FIRSTCELL",
     WM_LBUTTONDOWN,
     2,
     1,
     Where::Cell,
     "FIRSTCELL",
     0,
     false,
     {1, 1},
     "1[1]",
     0},
    {"another row in #FIRSTCELL keeps the first column", WM_LBUTTONDOWN, 2, 4, Where::Cell,
     "FIRSTCELL", 0, false, {1, 4}, "4[1]", 1},
    {"Shift and Ctrl select the one cell all the same",
     WM_LBUTTONDOWN,
     3,
     5,
     Where::Cell,
     "CELL",
     0,
     true,
     {3, 5},
     "5[3]",
     1},
    {"a right press away from the selection",
     WM_RBUTTONDOWN,
     2,
     4,
     Where::Cell,
     "CELL",
     0,
     false,
     {2, 4},
     "4[2]",
     1},
    {"a right press on the selected current cell",
     WM_RBUTTONDOWN,
     1,
     1,
     Where::Cell,
     "CELL",
     0,
     false,
     {1, 1},
     "1[1]",
     0},
    {"a right press on the selected row in #ROW",
     WM_RBUTTONDOWN,
     3,
     1,
     Where::Cell,
     "ROW",
     0,
     false,
     {1, 1},
     "1[]",
     0},
};

TEST_F(MouseClick, APressMovesTheCurrentCellAndMakesItTheSelection) {
  for (const ClickCase& c : kClickCases) {
    SCOPED_TRACE(c.name);
    Bind(8);
    if (std::string(c.mode) != "CELL") grid_->CurrentMode(Symbol::Intern(c.mode));
    if (c.unselectable > 0) grid_->columnOpenList_[c.unselectable - 1]->Selectable(false);
    ASSERT_TRUE(FocusOwner());
    grid_->cellSelects = 0;
    mouseOwner_->commands.clear();
    if (c.modifiers) SetModifiers({VK_SHIFT, VK_CONTROL});
    const POINT at =
        c.where == Where::Cell ? CellPoint(c.column, c.recNo) : BesideTheColumns(c.recNo);
    Post(c.message, at, c.message == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON);
    SetModifiers({});
    EXPECT_EQ(Current(), c.after);
    EXPECT_EQ(Selection(), c.selection);
    EXPECT_EQ(grid_->cellSelects, c.cellSelects);
    EXPECT_EQ(mouseOwner_->Count(GRIDN_CELLSELECT), c.cellSelects) << "as command messages";
    EXPECT_TRUE(FocusArrives(grid_->Handle())) << "every press takes the focus";
    EXPECT_EQ(grid_->CheckBuffers(), "");
    EXPECT_EQ(grid_->CheckSelection(), "");
    EXPECT_FALSE(grid_->internalMove_);
    EXPECT_EQ(grid_->pendingSelectionFlags_, 0u);
  }
}

// A right press on a selected cell that is not current leaves cell and selection for the menu.
TEST_F(MouseClick, ARightPressOnASelectedCellChangesNothing) {
  Bind(8);
  grid_->SelectionChange(4, 2, 4, 4);  // add cell 2 of record 4
  ASSERT_EQ(Selection(), "1[1] 4[2]");
  Post(WM_RBUTTONDOWN, CellPoint(2, 4), MK_RBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{1, 1}));
  EXPECT_EQ(Selection(), "1[1] 4[2]");
  Post(WM_LBUTTONDOWN, CellPoint(2, 4), MK_LBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{2, 4}));
  EXPECT_EQ(Selection(), "4[2]");
}

struct EofCase {
  const char* name;
  bool skipEof;
  bool selector;
  int32_t recNoAfter;  // 0: EOFRECNO
};

// Three records, so that end-of-file rows follow them on screen.
TEST_F(MouseClick, APressOnTheEndOfFileRowTakesTheLastRecordUnlessItMayBecomeCurrent) {
  for (const EofCase& c :
       {EofCase{"cell", false, false, 3}, EofCase{"cell, SKIPEOF", true, false, 0},
        EofCase{"selector", false, true, 3}}) {
    SCOPED_TRACE(c.name);
    Bind(3);
    if (c.skipEof) grid_->EnableSkipEof();
    if (c.selector) {
      grid_->EnableSelector();
      grid_->Recalculate();
      PumpUntilIdle();
    }
    const int32_t eof = grid_->eofRecNo_;
    Post(WM_LBUTTONDOWN, c.selector ? SelectorPoint(eof) : CellPoint(2, eof), MK_LBUTTON);
    const int32_t expected = c.recNoAfter == 0 ? eof : c.recNoAfter;
    EXPECT_EQ(grid_->currentRecNo_, expected);
    EXPECT_EQ(grid_->currentColumn_, c.selector ? 1 : 2);
    EXPECT_EQ(grid_->CheckBuffers(), "");
  }
}

// A selector press moves the row and keeps the current column; a right press on a selected
// selector row changes nothing.
TEST_F(MouseClick, ASelectorPressMovesTheRow) {
  Bind(8);
  grid_->EnableSelector();
  grid_->Recalculate();
  PumpUntilIdle();
  grid_->SetCurrentColumn(2);
  grid_->SelectionChange(5, 2, 1, 1);
  grid_->cellSelects = 0;
  Post(WM_LBUTTONDOWN, SelectorPoint(5), MK_LBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{2, 5}));
  EXPECT_EQ(Selection(), "5[2]");
  EXPECT_EQ(grid_->cellSelects, 1);
  Post(WM_RBUTTONDOWN, SelectorPoint(5), MK_RBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{2, 5}));
  EXPECT_EQ(Selection(), "5[2]");
  // The selector row of the current record: the selection is made anew, nothing moves.
  grid_->SelectionChange(4, 3, 5, 5);
  ASSERT_EQ(Selection(), "5[2,3]");
  Post(WM_LBUTTONDOWN, SelectorPoint(5), MK_LBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{2, 5}));
  EXPECT_EQ(Selection(), "5[2]");
}

// A client refusing the move: a cell press is handled with only the focus taken; a selector
// press is passed on.
TEST_F(MouseClick, WhenTheServerRefusesTheMoveNothingMoves) {
  Bind(8);
  grid_->EnableSelector();
  grid_->Recalculate();
  PumpUntilIdle();
  auto refuser = MakeRef<MoveRefuser>();
  ASSERT_TRUE(server_->RegisterClient(Usual(refuser)));
  ASSERT_TRUE(FocusOwner());
  grid_->cellSelects = 0;
  Post(WM_LBUTTONDOWN, CellPoint(2, 4), MK_LBUTTON);
  Post(WM_LBUTTONDOWN, SelectorPoint(6), MK_LBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{1, 1}));
  EXPECT_EQ(Selection(), "1[1]");
  EXPECT_EQ(grid_->cellSelects, 0);
  EXPECT_TRUE(FocusArrives(grid_->Handle()));
  refuser->refuse = false;
  Post(WM_LBUTTONDOWN, CellPoint(2, 4), MK_LBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{2, 4}));
  server_->UnregisterClient(Usual(refuser));
}

// An editor open on the current cell that refuses to close keeps the click from doing anything:
// the focus stays where it was and the current cell does not move.
TEST_F(MouseClick, AnEditorThatRefusesToCloseStopsThePress) {
  Bind(8);
  auto editor = MakeRef<PressControl>(grid_, 0x1F40);
  grid_->editable_ = true;
  grid_->editor = editor;
  ASSERT_TRUE(grid_->Edit());
  grid_->closeAnswer = false;
  ASSERT_TRUE(FocusOwner());
  Post(WM_LBUTTONDOWN, CellPoint(2, 4), MK_LBUTTON);
  EXPECT_EQ(grid_->closes, 1);
  EXPECT_EQ(Current(), (CurrentCell{1, 1}));
  EXPECT_EQ(Selection(), "1[1]");
  EXPECT_EQ(GetFocus(), owner_->Handle());
  EXPECT_TRUE(grid_->InEdit());
  // A press on the edited cell itself does not close it.
  Post(WM_LBUTTONDOWN, CellPoint(1, 1), MK_LBUTTON);
  EXPECT_EQ(grid_->closes, 1);
  grid_->closeAnswer = true;
  Post(WM_LBUTTONDOWN, CellPoint(2, 4), MK_LBUTTON);
  EXPECT_EQ(grid_->closes, 2);
  EXPECT_EQ(Current(), (CurrentCell{2, 4}));
  EXPECT_FALSE(grid_->InEdit());
}

// The write-back of the closed editor scrolled the rows: the clicked record is put back on the
// line that was clicked, and the click then makes it current.
TEST_F(MouseClick, AfterTheEditorClosedTheClickedRecordStaysOnTheClickedLine) {
  Bind(20);
  auto editor = MakeRef<PressControl>(grid_, 0x1F40);
  grid_->editable_ = true;
  grid_->editor = editor;
  ASSERT_TRUE(grid_->Edit());
  const POINT at = CellPoint(2, 5);
  ASSERT_EQ(grid_->rowBuffer_[4].recNo, 5);
  grid_->onClose = [this] { grid_->FirstVisibleRecNo(3); };
  Post(WM_LBUTTONDOWN, at, MK_LBUTTON);
  EXPECT_EQ(grid_->FirstVisibleRecNo(), 1);
  EXPECT_EQ(grid_->rowBuffer_[4].recNo, 5);
  EXPECT_EQ(Current(), (CurrentCell{2, 5}));
  EXPECT_EQ(Selection(), "5[2]");
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

// In #PERMANENT mode the move reopens the editor, and a non-text editor gets the same press at
// its point (0, 0); a text editor gets none.
TEST_F(MouseClick, InPermanentModeThePressOpensTheEditorAndReachesIt) {
  Bind(8);
  auto control = MakeRef<PressControl>(grid_, 0x1F40);
  auto edit = MakeRef<PressEdit>(grid_, 0x1F41);
  grid_->editable_ = true;
  grid_->autoEditMode_ = "PERMANENT"_sym;
  grid_->editor = control;
  ASSERT_TRUE(FocusGrid());
  Post(WM_LBUTTONDOWN, CellPoint(2, 4), MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(Current(), (CurrentCell{2, 4}));
  EXPECT_TRUE(grid_->InEdit());
  ASSERT_EQ(control->presses.size(), 1u);
  EXPECT_EQ(control->presses[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(control->presses[0].wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
  EXPECT_EQ(control->presses[0].lParam, 0);

  // Another column of the current row: closed, moved and opened again, forwarded again.
  Post(WM_LBUTTONDOWN, CellPoint(3, 4), MK_LBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{3, 4}));
  EXPECT_EQ(control->presses.size(), 2u);

  grid_->editActive_ = false;
  grid_->editor = edit;
  Post(WM_LBUTTONDOWN, CellPoint(2, 6), MK_LBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{2, 6}));
  EXPECT_EQ(grid_->editControl_.get(), edit.get());
  EXPECT_TRUE(edit->presses.empty());
  EXPECT_EQ(grid_->editsUnderInternalMove, grid_->edits);
  grid_->editActive_ = false;
}

// #SENSITIVE and #EXCEL: the press that brings the focus only focuses; the next left press on
// the current cell opens the editor; a right press never does.
TEST_F(MouseClick, InSensitiveModesASecondPressOnTheCurrentCellEdits) {
  for (const char* mode : {"SENSITIVE", "EXCEL"}) {
    SCOPED_TRACE(mode);
    Bind(8);
    auto control = MakeRef<PressControl>(grid_, 0x1F40);
    grid_->editable_ = true;
    grid_->autoEditMode_ = Symbol::Intern(mode);
    grid_->editor = control;
    ASSERT_TRUE(FocusOwner());
    Post(WM_LBUTTONDOWN, CellPoint(1, 1), MK_LBUTTON);
    EXPECT_TRUE(FocusArrives(grid_->Handle()));
    EXPECT_EQ(grid_->edits, 0);
    Post(WM_RBUTTONDOWN, CellPoint(1, 1), MK_RBUTTON);
    EXPECT_EQ(grid_->edits, 0);
    // Away from the current cell the press moves and opens nothing.
    Post(WM_LBUTTONDOWN, CellPoint(2, 3), MK_LBUTTON);
    EXPECT_EQ(Current(), (CurrentCell{2, 3}));
    EXPECT_EQ(grid_->edits, 0);
    Post(WM_LBUTTONDOWN, CellPoint(2, 3), MK_LBUTTON);
    EXPECT_EQ(grid_->edits, 1);
    EXPECT_EQ(grid_->editsUnderInternalMove, 1);
    EXPECT_EQ(control->presses.size(), 1u);
    grid_->editActive_ = false;
    grid_->editor.reset();
  }
}

// With row resizing on and the selector shown, a press at a row border drags it in the selector
// column only; the same press in a data cell selects the cell. The cursor is placed for real.
TEST_F(MouseClick, ARowBorderIsDraggedInTheSelectorColumnOnly) {
  Bind(8);
  grid_->EnableSelector();
  grid_->EnableRowResize();
  grid_->Recalculate();
  PumpUntilIdle();
  RECT row3{};
  ASSERT_TRUE(grid_->GetRowRect(3, 3, row3));
  const int32_t y = row3.bottom + 1;  // inside row 4, within the tolerance of row 3's border
  const POINT inCell{CellPoint(2, 3).x, y};
  const POINT inSelector{SelectorPoint(3).x, y};
  auto placeCursor = [this](POINT at) {
    POINT screen = at;
    ClientToScreen(grid_->Handle(), &screen);
    SetCursorPos(screen.x, screen.y);
  };

  placeCursor(inCell);
  ASSERT_EQ(grid_->GetRowFrameToMouse(), 3);
  Post(WM_LBUTTONDOWN, inCell, MK_LBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{2, 4}));

  const int32_t heightBefore = grid_->rowHeight_;
  placeCursor(inSelector);
  // The release is queued before the press, so the drag loop ends on it at once.
  PostMouse(grid_->Handle(), WM_LBUTTONDOWN, inSelector.x, inSelector.y, MK_LBUTTON);
  PostMouse(grid_->Handle(), WM_LBUTTONUP, inSelector.x, inSelector.y, 0);
  PumpUntilIdle();
  EXPECT_EQ(Current(), (CurrentCell{2, 4})) << "a border drag moves nothing";
  EXPECT_EQ(Selection(), "4[2]");
  EXPECT_NE(grid_->rowHeight_, heightBefore) << "the drag ran and set a height";
  EXPECT_EQ(GetCapture(), nullptr);
}

// The grid's own editor (no simulation from here on).
TEST_F(MouseClick, APressOnAnotherCellClosesTheGridsEditor) {
  Bind(8);
  grid_->editable_ = true;
  ASSERT_TRUE(FocusGrid());
  ASSERT_TRUE(grid_->Edit());
  ASSERT_TRUE(grid_->InEdit());
  Post(WM_LBUTTONDOWN, CellPoint(2, 4), MK_LBUTTON);
  EXPECT_EQ(grid_->closes, 1);
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_EQ(Current(), (CurrentCell{2, 4}));
  EXPECT_EQ(Selection(), "4[2]");
}

TEST_F(MouseClick, ADoubleClickOpensTheGridsEditorOnTheCurrentCell) {
  Bind(8);
  grid_->editable_ = true;
  Post(WM_LBUTTONDOWN, CellPoint(2, 3), MK_LBUTTON);
  ASSERT_EQ(Current(), (CurrentCell{2, 3}));
  Post(WM_LBUTTONDBLCLK, CellPoint(2, 3), MK_LBUTTON);
  EXPECT_EQ(mouseOwner_->Count(GRIDN_CELLDOUBLECLICK), 1);
  ASSERT_TRUE(grid_->InEdit());
  ASSERT_TRUE(grid_->editCell_);
  EXPECT_EQ(grid_->editCell_->Column(), 2);
  EXPECT_EQ(grid_->editCell_->RecNo(), 3);
}

// In #PERMANENT mode a press on another row of a check-box column opens the check box there,
// and the check box gets that press: with its release it toggles.
TEST_F(MouseClick, InPermanentModeACheckBoxEditorTakesThePressThatOpenedIt) {
  std::vector<std::vector<Usual>> rows;
  for (int i = 1; i <= 6; ++i)
    rows.push_back({Usual(false), Usual(i), Usual("n" + std::to_string(i))});
  BindServer(
      TxArrayServer::Make({{"FLAG", "L", 1, 0}, {"ID", "N", 4, 0}, {"NAME", "C", 6, 0}}, rows));
  grid_->ViewLogicAs("CHECKBOX"_sym);
  grid_->editable_ = true;
  ASSERT_TRUE(FocusGrid());  // before the mode: a focused #PERMANENT grid edits at once
  grid_->autoEditMode_ = "PERMANENT"_sym;
  Post(WM_LBUTTONDOWN, CellPoint(1, 4), MK_LBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{1, 4}));
  ASSERT_TRUE(grid_->InEdit());
  const HWND box = grid_->editControl_->Handle();
  char cls[32] = {};
  GetClassNameA(box, cls, sizeof cls);
  EXPECT_STRCASEEQ(cls, "Button");
  EXPECT_EQ(SendMessageA(box, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED)
      << "the press reached it";
  PostMouse(box, WM_LBUTTONUP, 0, 0, 0);
  PumpUntilIdle();
  EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// The click's flags are laid into PENDINGSELECTIONFLAGS for its move only: flags an outer move
// had laid in before are still there afterwards.
TEST_F(MouseClick, APressLeavesThePendingFlagsOfAnOuterMove) {
  Bind(8);
  constexpr DWORD kOuter = 0x5 | 0x10000;  // clear and add, and a focus bit
  ASSERT_TRUE(FocusGrid());
  grid_->pendingSelectionFlags_ = kOuter;
  Post(WM_LBUTTONDOWN, CellPoint(2, 4), MK_LBUTTON);
  EXPECT_EQ(Current(), (CurrentCell{2, 4}));
  EXPECT_EQ(grid_->pendingSelectionFlags_, kOuter);
  grid_->pendingSelectionFlags_ = 0;
}

}  // namespace
}  // namespace tabrix::test
