// window_functions_test.cpp: txwinIsVisible, txwinIsEnabled and txwinGetDefaultButton on real
// windows, buttons and a dialog (txwinSkipFocus: window_focus_test.cpp).
#include "host/dadar/window_functions.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/rt/host_error.h"
#include "tests/gui/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Builds real child buttons and controls under the fixture's owner window, changes their state
// with Win32 calls and compares what the functions answer. Within a test each step starts from the
// state the step before left, so the order of the calls matters.
class WindowFunctions : public DispatchTest {
 protected:
  // Without a parent the button goes into the owner window. The id travels in the HMENU parameter,
  // where Win32 expects a child's id, and also sets the row, so buttons with different ids don't
  // overlap.
  HWND Button(const char* text, DWORD style, int id, HWND parent = nullptr) {
    return CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0,
                           id * 30, 80, 24, parent ? parent : owner_->Handle(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
};

TEST_F(WindowFunctions, VisibleIsTheWindowsOwnStyleAndEnabledItsOwnState) {
  Ref<RecordingControl> control = MakeControl();
  ASSERT_TRUE(IsWindowVisible(control->Handle()));
  owner_->Hide();
  EXPECT_FALSE(IsWindowVisible(control->Handle()));
  EXPECT_TRUE(txwinIsVisible(control->Handle()));  // its own WS_VISIBLE, the parent is hidden
  EXPECT_FALSE(txwinIsVisible(owner_->Handle()));
  control->Hide();
  EXPECT_FALSE(txwinIsVisible(control->Handle()));

  EXPECT_TRUE(txwinIsEnabled(control->Handle()));
  // Disabling a parent leaves WS_DISABLED off its children, so the control still answers enabled.
  EnableWindow(owner_->Handle(), FALSE);
  EXPECT_TRUE(txwinIsEnabled(control->Handle()));
  EXPECT_FALSE(txwinIsEnabled(owner_->Handle()));
  EnableWindow(control->Handle(), FALSE);
  EXPECT_FALSE(txwinIsEnabled(control->Handle()));
  EnableWindow(owner_->Handle(), TRUE);

  // The handle is copied before Destroy so that a stale handle can be asked about; it answers
  // false, as null does.
  HWND gone = control->Handle();
  control->Destroy();
  EXPECT_FALSE(txwinIsVisible(gone));
  EXPECT_FALSE(txwinIsEnabled(gone));
  EXPECT_FALSE(txwinIsVisible(nullptr));
}

TEST_F(WindowFunctions, TheDefaultButtonIsTheEnabledVisibleDefPushButton) {
  EXPECT_EQ(txwinGetDefaultButton(owner_->Handle()), nullptr);
  Button("Plain", BS_PUSHBUTTON, 1);
  EXPECT_EQ(txwinGetDefaultButton(owner_->Handle()), nullptr);
  // BS_AUTOCHECKBOX is 3 and BS_DEFPUSHBUTTON is 1, so a bare bit test would take the check box
  // for a default button; the whole button type has to be compared.
  Button("Check", BS_AUTOCHECKBOX, 2);
  HWND ok = Button("OK", BS_DEFPUSHBUTTON, 3);
  EXPECT_EQ(txwinGetDefaultButton(owner_->Handle()), ok);
  EnableWindow(ok, FALSE);  // a disabled button must not be clicked by Enter
  EXPECT_EQ(txwinGetDefaultButton(owner_->Handle()), nullptr);
  // Enabled again first, so that hiding is the one reason left for the null answer.
  EnableWindow(ok, TRUE);
  ShowWindow(ok, SW_HIDE);
  EXPECT_EQ(txwinGetDefaultButton(owner_->Handle()), nullptr);
  EXPECT_EQ(txwinGetDefaultButton(nullptr), nullptr);
}

TEST_F(WindowFunctions, ADialogNamesItsDefaultButtonItself) {
  // A dialog from an in-memory template, with two push buttons; DM_SETDEFID picks the second.
  struct alignas(4) Template {
    DLGTEMPLATE dialog;
    // Three zero words stand for no menu, the standard dialog class and an empty title. The item
    // count stays 0 as well, so no control data has to follow.
    WORD menu, windowClass, title;
  } dlg{};
  dlg.dialog.style = WS_POPUP | WS_VISIBLE;
  dlg.dialog.cx = 100;
  dlg.dialog.cy = 60;
  // The procedure returns FALSE for every message, which leaves DM_SETDEFID to the dialog manager.
  HWND dialog = CreateDialogIndirectParamA(
      nullptr, &dlg.dialog, owner_->Handle(),
      [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_TRUE(dialog);
  Button("First", BS_PUSHBUTTON, 10, dialog);
  HWND second = Button("Second", BS_PUSHBUTTON, 11, dialog);
  SendMessageA(dialog, DM_SETDEFID, 11, 0);
  EXPECT_EQ(txwinGetDefaultButton(dialog), second);
  // The dialog still names id 11, but a disabled button isn't returned.
  EnableWindow(second, FALSE);
  EXPECT_EQ(txwinGetDefaultButton(dialog), nullptr);
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace tabrix::test
