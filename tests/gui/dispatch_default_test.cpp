// dispatch_default_test.cpp: default processing runs exactly once per message, EventReturnValue
// is the answer and suppresses the default processing, Dispatch from a routed handler.
#include <gtest/gtest.h>

#include "host/gui/key_event.h"
#include "host/gui/message_routes.h"
#include "host/gui/mouse_event.h"
#include "host/rt/late_binding.h"
#include "tests/gui/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// DefWindowProc answers WM_RBUTTONUP by sending WM_CONTEXTMENU to the window: the count of
// those shows how often the default processing ran.
class DefaultProcessing : public DispatchTest {
 protected:
  int ContextMenusAfterRightButtonUp(RecordingControl& control) {
    control.Clear();
    SendMessageA(control.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    return control.Count(WM_CONTEXTMENU);
  }
};

TEST_F(DefaultProcessing, RunsOnceHoweverOftenTheBaseMemberIsCalled) {
  Ref<RecordingControl> control = MakeControl();
  for (int baseCalls : {0, 1, 2, 3}) {
    SCOPED_TRACE(baseCalls);
    control->baseCalls = baseCalls;  // 0: the override never calls its base
    EXPECT_EQ(ContextMenusAfterRightButtonUp(*control), 1);
  }
}

TEST_F(DefaultProcessing, EventReturnValueSuppressesIt) {
  Ref<RecordingControl> control = MakeControl();
  struct Case {
    const char* name;
    bool callBase;
  } cases[] = {{"set, then the base member", true}, {"set, no base member", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control->hook = [&](const std::string&, ControlEvent&) {
      control->EventReturnValue(0);
      return !c.callBase;
    };
    EXPECT_EQ(ContextMenusAfterRightButtonUp(*control), 0);
  }
}

TEST_F(DefaultProcessing, EventReturnValueIsTheAnswerOfTheMessage) {
  Ref<RecordingControl> control = MakeControl();
  control->hook = [&](const std::string&, ControlEvent&) {
    control->EventReturnValue(42);
    return true;
  };
  EXPECT_EQ(SendMessageA(control->Handle(), WM_KEYDOWN, 'A', 0), 42);
  // Unset, the answer is the default processing's: DefWindowProc's hit test of a client point.
  POINT inside{20, 20};
  ClientToScreen(control->Handle(), &inside);
  EXPECT_EQ(SendMessageA(control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)),
            HTCLIENT);
}

TEST_F(DefaultProcessing, EventReturnValueSetByNameSuppressesItToo) {
  Ref<RecordingControl> control = MakeControl();
  control->hook = [&](const std::string&, ControlEvent&) {
    IVarPut(*control, "EVENTRETURNVALUE"_sym, Usual(0));
    return false;  // the base member runs and finds the answer set
  };
  EXPECT_EQ(ContextMenusAfterRightButtonUp(*control), 0);
  EXPECT_EQ(IVarGet(*control, "EVENTRETURNVALUE"_sym).AsLong(), 0);
}

TEST_F(DefaultProcessing, NestedMessagesKeepTheirOwnAnswers) {
  Ref<RecordingControl> control = MakeControl();
  control->hook = [&](const std::string& member, ControlEvent& e) {
    if (member != "KEYDOWN") return false;
    control->EventReturnValue(e.WParam() == 'A' ? 7 : 50);
    if (e.WParam() == 'A') {
      // A message to the same window inside this one answers for itself and leaves 7 alone.
      EXPECT_EQ(SendMessageA(control->Handle(), WM_KEYDOWN, 'B', 0), 50);
      control->EventReturnValue(control->EventReturnValue() + 1);
    }
    return true;
  };
  EXPECT_EQ(SendMessageA(control->Handle(), WM_KEYDOWN, 'A', 0), 8);
}

TEST_F(DefaultProcessing, DispatchInsideARoutedHandlerServesTheMessageOnce) {
  Ref<RecordingControl> control = MakeControl();
  auto handler = MakeRef<TestHandler>();
  handler->onMessage = [&](ControlEvent& e) -> Usual {
    if (e.UMsg() != WM_RBUTTONUP) return Usual();
    control->Dispatch(e);  // the members and the default processing, now
    return Usual();        // NIL: the window procedure must not dispatch it again
  };
  AddMessageRoute(*control, *handler, "ONMESSAGE"_sym);
  EXPECT_EQ(ContextMenusAfterRightButtonUp(*control), 1);
  ASSERT_EQ(control->calls.size(), 1u);
  EXPECT_EQ(control->calls[0].member, "MOUSEBUTTONUP");
  EXPECT_EQ(control->Count(WM_RBUTTONUP), 1);

  // A handler that dispatches and answers with the window's EventReturnValue.
  control->hook = [&](const std::string&, ControlEvent&) {
    control->EventReturnValue(99);
    return true;
  };
  handler->onMessage = [&](ControlEvent& e) -> Usual {
    if (e.UMsg() != WM_KEYDOWN) return Usual();
    control->Dispatch(*MakeRef<KeyEvent>(e));  // an event made from the routed one: same message
    return Usual(static_cast<int32_t>(control->EventReturnValue()));
  };
  control->Clear();
  EXPECT_EQ(SendMessageA(control->Handle(), WM_KEYDOWN, 'K', 0), 99);
  EXPECT_EQ(control->calls.size(), 1u);
  RemoveMessageRoutes(*control, nullptr);
}

// The grid's way with a child control's notification: the command owner's Dispatch of an event
// that is not the owner's own message, then the owner's EventReturnValue.
TEST_F(DefaultProcessing, DispatchOfAnotherWindowsEventAnswersThroughEventReturnValue) {
  Ref<RecordingControl> control = MakeControl();
  auto notification = MakeRef<ControlEvent>(control->Handle(), WM_COMMAND, MAKEWPARAM(5, 1),
                                            reinterpret_cast<LPARAM>(control->Handle()));
  owner_->Dispatch(*notification);
  ASSERT_EQ(owner_->calls.size(), 1u);
  EXPECT_EQ(owner_->calls[0].member, "CONTROLNOTIFY");
  EXPECT_EQ(owner_->EventReturnValue(), 0);  // DefWindowProc's answer to WM_COMMAND
}

}  // namespace
}  // namespace tabrix::test
