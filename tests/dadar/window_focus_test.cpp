// window_focus_test.cpp: txwinSkipFocus, which needs the keyboard focus that all Wine processes
// of a session contend for (run serially).
#include <gtest/gtest.h>

#include "host/dadar/window_functions.h"
#include "host/rt/host_error.h"
#include "tests/gui/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

class SkipFocus : public DispatchTest {
 protected:
  HWND Button(const char* text, int id) {
    return CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0,
                           id * 30, 80, 24, owner_->Handle(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
};

TEST_F(SkipFocus, MovesToTheNextOrPreviousTabStop) {
  HWND a = Button("A", 1);
  HWND b = Button("B", 2);
  HWND c = Button("C", 3);
  SetFocus(a);
  ASSERT_EQ(GetFocus(), a);
  struct Step {
    const char* direction;
    HWND expected;
  } steps[] = {{"NEXT", b}, {"NEXT", c}, {"NEXT", a}, {"PREVIOUS", c}, {"PREVIOUS", b}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.direction);
    EXPECT_TRUE(txwinSkipFocus(String2Symbol(step.direction), owner_->Handle()));
    EXPECT_EQ(GetFocus(), step.expected);
  }
  // A host control takes part in the tab order; a disabled button does not.
  Ref<RecordingControl> control = MakeControl(4);
  EnableWindow(c, FALSE);
  SetFocus(b);
  EXPECT_TRUE(txwinSkipFocus("NEXT"_sym, owner_->Handle()));
  EXPECT_EQ(GetFocus(), control->Handle());
  EXPECT_THROW(txwinSkipFocus("SIDEWAYS"_sym, owner_->Handle()), HostError);
  EXPECT_FALSE(txwinSkipFocus("NEXT"_sym, nullptr));
}

TEST_F(SkipFocus, WithASingleTabStopNothingMoves) {
  HWND only = Button("Only", 1);
  SetFocus(only);
  EXPECT_FALSE(txwinSkipFocus("NEXT"_sym, owner_->Handle()));
  EXPECT_EQ(GetFocus(), only);
}

}  // namespace
}  // namespace tabrix::test
