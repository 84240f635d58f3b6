// dispatch_fault_test.cpp: exceptions raised while a message runs stay in the window procedure:
// recorded, the window's default processing done, and the message loop goes on; destroying the
// window inside a handler is safe.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/gui/app.h"
#include "host/gui/message_routes.h"
#include "host/rt/host_error.h"
#include "tests/gui/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

class DispatchFaults : public DispatchTest {};

TEST_F(DispatchFaults, AHostErrorInAMemberIsRecordedAndTheLoopGoesOn) {
  Ref<RecordingControl> control = MakeControl();
  control->hook = [](const std::string& member, ControlEvent& e) -> bool {
    if (member == "KEYDOWN" && e.WParam() == 'E') {
      throw HostError(ErrorKind::NoMethod, "OWNER:CELLSELECT", "SEND");
    }
    return false;
  };
  for (WPARAM key : {'A', 'E', 'B', 'C'}) PostMessageA(control->Handle(), WM_KEYDOWN, key, 0);
  GetAppObject()->Exec(EXECWHILEEVENT);

  int keys = 0;
  for (const auto& call : control->calls) keys += call.member == "KEYDOWN";
  EXPECT_EQ(keys, 4);  // the messages after the failing one were all processed
  EXPECT_EQ(DispatchFaultCount(), 1);
  DispatchFault fault = LastDispatchFault();
  EXPECT_TRUE(fault.isHostError);
  EXPECT_EQ(fault.kind, ErrorKind::NoMethod);
  EXPECT_NE(fault.text.find("OWNER:CELLSELECT"), std::string::npos);
  EXPECT_EQ(fault.hwnd, control->Handle());
  EXPECT_EQ(fault.message, static_cast<UINT>(WM_KEYDOWN));
}

TEST_F(DispatchFaults, AFailedMessageStillGetsItsDefaultProcessing) {
  Ref<RecordingControl> control = MakeControl();
  control->hook = [](const std::string&, ControlEvent&) -> bool {
    throw std::runtime_error("broken handler");
  };
  // WM_RBUTTONUP: DefWindowProc sends WM_CONTEXTMENU, which proves it ran once.
  SendMessageA(control->Handle(), WM_RBUTTONUP, 0, 0);
  EXPECT_EQ(control->Count(WM_CONTEXTMENU), 1);
  EXPECT_EQ(DispatchFaultCount(), 1);
  EXPECT_FALSE(LastDispatchFault().isHostError);
  EXPECT_EQ(LastDispatchFault().text, "broken handler");
  // A paint whose handler fails is validated all the same: no endless WM_PAINT.
  InvalidateRect(control->Handle(), nullptr, FALSE);
  UpdateWindow(control->Handle());
  EXPECT_TRUE(UpdateRects(control->Handle()).empty());
}

TEST_F(DispatchFaults, AnErrorInARoutedHandlerIsCaughtToo) {
  Ref<RecordingControl> control = MakeControl();
  auto handler = MakeRef<TestHandler>();
  handler->onMessage = [](ControlEvent& e) -> Usual {
    if (e.UMsg() == WM_KEYDOWN) throw HostError(ErrorKind::TypeMismatch, "bad value");
    return Usual();
  };
  AddMessageRoute(*control, *handler, "ONMESSAGE"_sym);
  PostMessageA(control->Handle(), WM_KEYDOWN, 'A', 0);
  PostMessageA(control->Handle(), WM_KEYUP, 'A', 0);
  PumpUntilIdle();
  EXPECT_EQ(DispatchFaultCount(), 1);
  EXPECT_EQ(LastDispatchFault().kind, ErrorKind::TypeMismatch);
  EXPECT_EQ(handler->Count(WM_KEYUP), 1);  // the next message was routed as usual
  ASSERT_FALSE(control->calls.empty());
  EXPECT_EQ(control->calls.back().member, "KEYUP");
}

TEST_F(DispatchFaults, DestroyingTheWindowInsideARoutedHandlerIsSafe) {
  bool destroyed = false;
  auto control = MakeControl();
  control->destroyed = &destroyed;
  HWND hwnd = control->Handle();
  auto first = MakeRef<TestHandler>();
  auto second = MakeRef<TestHandler>();
  first->onMessage = [&](ControlEvent& e) -> Usual {
    if (e.UMsg() == WM_KEYDOWN) {
      DestroyWindow(e.HWnd());
      EXPECT_FALSE(destroyed);  // the message still holds the object
      EXPECT_EQ(e.Window()->Handle(), nullptr);
    }
    return Usual();
  };
  AddMessageRoute(*control, *first, "ONMESSAGE"_sym);
  AddMessageRoute(*control, *second, "ONMESSAGE"_sym);
  RecordingControl* raw = control.get();
  control.reset();  // from here only the window keeps the control alive
  raw->Clear();
  SendMessageA(hwnd, WM_KEYDOWN, 'A', 0);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(GetObjectByHandle(hwnd), nullptr);
  EXPECT_EQ(second->Count(WM_KEYDOWN), 0);  // the routings ended with the window
  EXPECT_EQ(MessageRouteCountOfHandler(*first), 0u);
  EXPECT_EQ(DispatchFaultCount(), 0);
}

TEST_F(DispatchFaults, DestroyingTheWindowInsideAMemberIsSafe) {
  bool destroyed = false;
  auto control = MakeControl();
  control->destroyed = &destroyed;
  HWND hwnd = control->Handle();
  RecordingControl* raw = control.get();
  raw->hook = [&](const std::string& member, ControlEvent&) {
    if (member == "MOUSEBUTTONDOWN") {
      raw->Destroy();
      EXPECT_FALSE(destroyed);
      EXPECT_EQ(raw->Handle(), nullptr);
      raw->Clear();  // the recorded events refer to the control: only the message holds it now
    }
    return false;  // the base member runs on the dead window: nothing happens
  };
  control.reset();
  PostMouse(hwnd, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
  PostMouse(hwnd, WM_LBUTTONUP, 5, 5);  // for a window that is gone by then
  PumpUntilIdle();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(DispatchFaultCount(), 0);
}

}  // namespace
}  // namespace tabrix::test
