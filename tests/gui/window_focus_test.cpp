// window_focus_test.cpp: what needs the keyboard focus, which all Wine processes of a session
// contend for (run serially): SetFocus of a control, and Tab in the App message loop.
#include <gtest/gtest.h>

#include "host/gui/app.h"
#include "host/gui/focus_change_event.h"
#include "tests/gui/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

class Focus : public DispatchTest {};

TEST_F(Focus, SetFocusGivesTheControlTheKeyboardFocus) {
  Ref<RecordingControl> control = MakeControl();
  control->SetFocus();
  EXPECT_EQ(GetFocus(), control->Handle());
  // The focus change reached the member.
  ASSERT_FALSE(control->calls.empty());
  EXPECT_EQ(control->calls.back().member, "FOCUSCHANGE");
  EXPECT_TRUE(dynamic_cast<FocusChangeEvent&>(*control->calls.back().event).GotFocus());
}

TEST_F(Focus, TheAppLoopGivesTabToTheDialogManager) {
  Ref<RecordingControl> first = MakeControl(1);
  Ref<RecordingControl> second = MakeControl(2);
  first->SetFocus();
  ASSERT_EQ(GetFocus(), first->Handle());
  PostKey(first->Handle(), VK_TAB);
  GetAppObject()->Exec(EXECWHILEEVENT);
  EXPECT_EQ(GetFocus(), second->Handle());
}

}  // namespace
}  // namespace tabrix::test
