// mouse_test.cpp: the mouse members that never take the focus: presses and double clicks while
// INTERNALMOVE is set, buttons passed on to the host control, releases and drags, double clicks
// with the owner's CELLDOUBLECLICK and the editor they open, and the drag-and-drop members.
#include <gtest/gtest.h>
#include <windows.h>

#include "columns/notification_codes.h"
#include "host/rt/late_binding.h"
#include "tests/grid/input/mouse_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

using Mouse = MouseTest;

bool IsFalse(const Usual& u) { return u.IsLogic() && !u.AsLogic(); }
bool IsZero(const Usual& u) { return u.IsNumeric() && u.AsLong() == 0; }

TEST_F(Mouse, DragAndDropIsNotOffered) {
  Bind(5);
  EXPECT_FALSE(grid_->CellDragDrop(1, Usual(), Usual()));
  EXPECT_FALSE(grid_->InDrag());
  EXPECT_FALSE(grid_->Drag(Usual()));
  EXPECT_TRUE(IsFalse(Send(*grid_, "CELLDRAGDROP"_sym, 1, Usual(), Usual())));
  EXPECT_TRUE(IsFalse(Send(*grid_, "INDRAG"_sym)));
  EXPECT_TRUE(IsFalse(Send(*grid_, "DRAG"_sym, Usual())));
  for (const Usual& mode : {Usual(0), Usual(7), Usual(0x7FFFFFFF), Usual("text")}) {
    IVarPut(*grid_, "DRAGDROPMODE"_sym, mode);
    EXPECT_TRUE(IsZero(IVarGet(*grid_, "DRAGDROPMODE"_sym)));
    EXPECT_EQ(grid_->DragDropMode(), 0u);
  }
}

// Presses, releases and double clicks of any button are ignored during a grid's own move.
TEST_F(Mouse, DuringAnInternalMoveTheButtonsAnswerZeroAndChangeNothing) {
  Bind(5);
  const POINT at = CellPoint(2, 4);
  grid_->internalMove_ = true;
  for (UINT message : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK}) {
    Ref<MouseEvent> event = Event(message, at, MK_LBUTTON);
    const Usual answer = message == WM_LBUTTONDBLCLK ? grid_->MouseButtonDoubleClick(*event)
                                                     : grid_->MouseButtonDown(*event);
    EXPECT_TRUE(IsZero(answer)) << message;
  }
  EXPECT_TRUE(IsZero(grid_->MouseButtonUp(*Event(WM_LBUTTONUP, at))));
  grid_->internalMove_ = false;
  EXPECT_EQ(Current(), (CurrentCell{1, 1}));
  EXPECT_EQ(Selection(), "1[1]");
  EXPECT_EQ(grid_->cellSelects, 0);
  EXPECT_TRUE(mouseOwner_->commands.empty());
}

// The middle button, releases, drags and right double clicks go to the host control; the grid
// keeps no button state.
TEST_F(Mouse, OtherButtonsReleasesAndDragsArePassedOn) {
  Bind(5);
  const POINT at = CellPoint(2, 4);
  for (auto [message, keys] : {std::pair<UINT, WPARAM>{WM_MBUTTONDOWN, MK_MBUTTON},
                               {WM_LBUTTONUP, 0},
                               {WM_MOUSEMOVE, MK_LBUTTON},
                               {WM_RBUTTONDBLCLK, MK_RBUTTON},
                               {WM_MBUTTONDBLCLK, MK_MBUTTON}}) {
    Post(message, at, keys);
  }
  EXPECT_EQ(Current(), (CurrentCell{1, 1}));
  EXPECT_EQ(Selection(), "1[1]");
  EXPECT_EQ(grid_->cellSelects, 0);
  EXPECT_TRUE(mouseOwner_->commands.empty());
  // Passed on, they answer what the host control answers.
  Ref<MouseEvent> drag = Event(WM_MOUSEMOVE, at, MK_LBUTTON);
  EXPECT_TRUE(IsZero(grid_->MouseDrag(*drag)));
  grid_->internalMove_ = true;
  EXPECT_TRUE(IsZero(grid_->MouseDrag(*drag))) << "a drag is passed on during a move too";
  grid_->internalMove_ = false;
}

// An owner without a CELLDOUBLECLICK method gets the command message.
TEST_F(Mouse, ADoubleClickOnTheCurrentCellTellsTheOwner) {
  Bind(5);
  Post(WM_LBUTTONDBLCLK, CellPoint(1, 1), MK_LBUTTON);
  ASSERT_EQ(mouseOwner_->commands.size(), 1u);
  EXPECT_EQ(LOWORD(mouseOwner_->commands[0].wParam), 100);
  EXPECT_EQ(HIWORD(mouseOwner_->commands[0].wParam), GRIDN_CELLDOUBLECLICK);
  EXPECT_EQ(mouseOwner_->commands[0].lParam, reinterpret_cast<LPARAM>(grid_->Handle()));
  EXPECT_EQ(grid_->edits, 0) << "the grid is not editable";
  EXPECT_TRUE(IsTrue(Send(*grid_, "CELLDOUBLECLICK"_sym)));
}

TEST_F(Mouse, ADoubleClickElsewhereIsPassedOn) {
  Bind(5);
  grid_->columnOpenList_[0]->Selectable(false);
  for (POINT at : {CellPoint(2, 1), CellPoint(1, 2), POINT{2, grid_->dataArea_.bottom + 5}}) {
    Post(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
  }
  // The current cell whose column is not selectable is no target either.
  Post(WM_LBUTTONDBLCLK, CellPoint(1, 1), MK_LBUTTON);
  EXPECT_TRUE(mouseOwner_->commands.empty());
  EXPECT_EQ(Current(), (CurrentCell{1, 1}));
}

struct DoubleClickCase {
  const char* name;
  bool gridEditable;
  bool columnEditable;
  bool deleted;
  bool opens;
};

const DoubleClickCase kDoubleClickCases[] = {
    {"an editable cell", true, true, false, true},
    {"a grid that is not editable", false, true, false, false},
    {"a column that is not editable", true, false, false, false},
    {"a deleted record", true, true, true, false},
};

// After telling the owner, the double click opens the editor (not under INTERNALMOVE); a
// push-button editor receives a whole click of its own.
TEST_F(Mouse, ADoubleClickOpensTheEditorWhereEditingIsAllowed) {
  for (const DoubleClickCase& c : kDoubleClickCases) {
    SCOPED_TRACE(c.name);
    Bind(5);
    if (c.deleted) {
      server_->GoTo(1);
      ASSERT_TRUE(server_->Delete());
    }
    grid_->editable_ = c.gridEditable;
    grid_->columnOpenList_[0]->Editable(c.columnEditable);
    auto button = MakeRef<PressButton>(grid_, 0x1F40);
    grid_->editor = button;
    mouseOwner_->commands.clear();
    Post(WM_LBUTTONDBLCLK, CellPoint(1, 1), MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(mouseOwner_->Count(GRIDN_CELLDOUBLECLICK), 1);
    EXPECT_EQ(grid_->edits, c.opens ? 1 : 0);
    EXPECT_EQ(grid_->editsUnderInternalMove, 0);
    ASSERT_EQ(button->presses.size(), c.opens ? 2u : 0u);
    if (c.opens) {
      EXPECT_EQ(button->presses[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
      EXPECT_EQ(button->presses[1].message, static_cast<UINT>(WM_LBUTTONUP));
      for (const Press& p : button->presses) {
        EXPECT_EQ(p.wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
        EXPECT_EQ(p.lParam, 0);
      }
    }
    grid_->editActive_ = false;
    grid_->editControl_.reset();
    grid_->editor.reset();
    button->Destroy();
  }
}

// Only a push button is clicked by the double click; another editor just opens.
TEST_F(Mouse, ADoubleClickClicksNoEditorButAPushButton) {
  Bind(5);
  grid_->editable_ = true;
  auto control = MakeRef<PressControl>(grid_, 0x1F40);
  grid_->editor = control;
  Post(WM_LBUTTONDBLCLK, CellPoint(1, 1), MK_LBUTTON);
  EXPECT_EQ(grid_->edits, 1);
  EXPECT_TRUE(control->presses.empty());
  // With the editor open, a second double click tells the owner and opens nothing.
  Post(WM_LBUTTONDBLCLK, CellPoint(1, 1), MK_LBUTTON);
  EXPECT_EQ(mouseOwner_->Count(GRIDN_CELLDOUBLECLICK), 2);
  EXPECT_EQ(grid_->edits, 1);
  grid_->editActive_ = false;
  grid_->editControl_.reset();
}

// The phantom end-of-file row, current while SKIPEOF is on, is no place to edit.
TEST_F(Mouse, ADoubleClickOnTheEndOfFileRowOpensNoEditor) {
  Bind(3);
  grid_->EnableSkipEof();
  grid_->editable_ = true;
  grid_->editor = MakeRef<PressControl>(grid_, 0x1F40);
  ASSERT_TRUE(grid_->Skip(3));
  PumpUntilIdle();
  ASSERT_EQ(grid_->currentRecNo_, grid_->eofRecNo_);
  mouseOwner_->commands.clear();
  Post(WM_LBUTTONDBLCLK, CellPoint(1, grid_->eofRecNo_), MK_LBUTTON);
  EXPECT_EQ(mouseOwner_->Count(GRIDN_CELLDOUBLECLICK), 1);
  EXPECT_EQ(grid_->edits, 0);
}

}  // namespace
}  // namespace tabrix::test
