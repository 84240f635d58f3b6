// keyboard_focus_test.cpp: the keys that move the keyboard focus or the mouse capture: Enter
// pressing the dialog's default push button, and keys that open the grid's own editor.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/rt/late_binding.h"
#include "tests/grid/input/keyboard_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;
using Lines = std::vector<std::string>;

bool Answers(const Usual& answer, int32_t n) { return answer.IsNumeric() && answer.AsLong() == n; }

class DefaultButtonTest : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    MakeKeyGrid();
    button_ = CreateWindowA("BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 320, 10, 60, 24,
                            keyOwner_->Handle(), reinterpret_cast<HMENU>(IDOK), GetModuleHandleA(nullptr),
                            nullptr);
    ASSERT_TRUE(button_);
    PumpUntilIdle();
    keyOwner_->notices.clear();
  }
  int Clicks() const {
    int n = 0;
    for (const KeyOwner::Notice& notice : keyOwner_->notices) {
      if (notice.sender == button_ && notice.code == BN_CLICKED) ++n;
    }
    return n;
  }
  HWND button_ = nullptr;
};

// Plain Enter clicks the default button, which takes the focus; the grid hears nothing of it.
TEST_F(DefaultButtonTest, EnterClicksTheDefaultButton) {
  grid_->editable_ = true;
  grid_->columnOpenList_[0]->Editable(true);
  EXPECT_TRUE(Answers(Press(VK_RETURN), 0));
  PumpUntilIdle();
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(GetFocus(), button_);
  EXPECT_TRUE(grid_->Lines({"CELLDOUBLECLICK", "EDIT"}).empty());
}

// With Shift the key is the grid's: the double-click notice, and in #EXCEL a row down.
TEST_F(DefaultButtonTest, ShiftEnterIsTheGridsEnter) {
  grid_->autoEditMode_ = "EXCEL"_sym;
  EXPECT_TRUE(Answers(Press(VK_RETURN, {VK_SHIFT}), 0));
  PumpUntilIdle();
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(grid_->Lines({"CELLDOUBLECLICK"}), Lines{"CELLDOUBLECLICK"});
  EXPECT_EQ(grid_->currentRecNo_, kStart + 1);
}

// DEFAULTBUTTONMANAGE FALSE leaves the button alone.
TEST_F(DefaultButtonTest, EnterLeavesTheButtonWhenTheGridDoesNotManageIt) {
  grid_->PropertyPut("DEFAULTBUTTONMANAGE"_sym, Usual(false));
  EXPECT_TRUE(Answers(Press(VK_RETURN), 0));
  PumpUntilIdle();
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(grid_->Lines({"CELLDOUBLECLICK"}), Lines{"CELLDOUBLECLICK"});
}

class OwnEditorTest : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    MakeKeyGrid();
    grid_->editor = KeyGrid::Editor::Real;
    grid_->editable_ = true;
    for (const Ref<TxDataColumn>& column : grid_->columnOpenList_) column->Editable(true);
  }
  // Activates the owner and focuses the grid, a few tries at most (the Wine session is shared:
  // another process's new window may take the activation); answers whether the grid has it.
  bool FocusGrid() {
    for (int attempt = 0; attempt < 10 && GetFocus() != grid_->Handle(); ++attempt) {
      SetForegroundWindow(keyOwner_->Handle());
      SetFocus(grid_->Handle());
      PumpUntilIdle(100);
    }
    return GetFocus() == grid_->Handle();
  }
  void TearDown() override {
    if (grid_ && grid_->InEdit()) grid_->EditCancel();
    PumpUntilIdle();
    KeyboardTest::TearDown();
  }
};

// Enter opens the grid's editor on the current cell.
TEST_F(OwnEditorTest, EnterOpensTheEditor) {
  ASSERT_TRUE(FocusGrid());
  Post(VK_RETURN);
  EXPECT_EQ(grid_->Lines({"CELLDOUBLECLICK", "EDIT"}), (Lines{"CELLDOUBLECLICK", "EDIT T"}));
  EXPECT_TRUE(grid_->InEdit());
}

// In #SENSITIVE a typed character opens the editor, which receives it; the numeric cell's
// picture refuses a letter.
TEST_F(OwnEditorTest, ATypedCharacterOpensTheEditorWithThatCharacter) {
  grid_->autoEditMode_ = "SENSITIVE"_sym;
  ASSERT_TRUE(FocusGrid());
  PostMessageA(grid_->Handle(), WM_CHAR, '7', 1);
  PumpUntilIdle();
  ASSERT_TRUE(grid_->InEdit());
  ASSERT_TRUE(grid_->editControl_);
  char text[64] = {};
  GetWindowTextA(grid_->editControl_->Handle(), text, sizeof text);
  EXPECT_NE(std::string(text).find('7'), std::string::npos) << text;
  PostMessageA(grid_->editControl_->Handle(), WM_CHAR, 'z', 1);
  PumpUntilIdle();
  char after[64] = {};
  GetWindowTextA(grid_->editControl_->Handle(), after, sizeof after);
  EXPECT_STREQ(after, text);
}

}  // namespace
}  // namespace tabrix::test
