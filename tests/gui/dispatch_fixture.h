// dispatch_fixture.h: what the dispatch, window and routing tests share: an owner window that
// records what reaches it, a control that records every event member, a routed handler object.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host/gui/control_event.h"
#include "host/gui/custom_control.h"
#include "host/gui/dispatch_fault.h"
#include "host/gui/window.h"

namespace tabrix::test {

// One member call: the member's class-table name and the event it got.
struct MemberCall {
  std::string member;
  Ref<ControlEvent> event;
};

// Decides, before the base member runs, what a recording member does: answer true to skip the
// base member (the test then sets EventReturnValue itself, or not).
using MemberHook = std::function<bool(const std::string& member, ControlEvent& event)>;

// A host window that records its ControlNotify and MenuCommand calls.
class OwnerWindow : public Window {
 public:
  OwnerWindow() = default;
  explicit OwnerWindow(Args args) : Window(args) {}
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Usual ControlNotify(ControlEvent& event) override;
  Usual MenuCommand(MenuCommandEvent& event) override;

  std::vector<MemberCall> calls;
  int reportsOpened = 0;  // the method OPENREPORT (a menu item's name)
};

// A custom control whose every event member records its call, runs hook, then (unless the hook
// says otherwise) calls the base member baseCalls times. Dispatch records each message.
class RecordingControl : public CustomControl {
 public:
  RecordingControl(Ref<EventContext> owner, int id,
                   DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  ~RecordingControl() override;
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Usual Dispatch(ControlEvent& event) override;
  Usual KeyDown(KeyEvent& e) override;
  Usual KeyUp(KeyEvent& e) override;
  Usual MouseButtonDown(MouseEvent& e) override;
  Usual MouseButtonUp(MouseEvent& e) override;
  Usual MouseButtonDoubleClick(MouseEvent& e) override;
  Usual MouseMove(MouseEvent& e) override;
  Usual MouseDrag(MouseEvent& e) override;
  Usual Resize(ResizeEvent& e) override;
  Usual VerticalScroll(ScrollEvent& e) override;
  Usual HorizontalScroll(ScrollEvent& e) override;
  Usual FocusChange(FocusChangeEvent& e) override;
  Usual MenuInit(MenuInitEvent& e) override;
  Usual MenuSelect(MenuSelectEvent& e) override;
  Usual MenuCommand(MenuCommandEvent& e) override;
  Usual ControlNotify(ControlEvent& e) override;
  Usual Expose(ExposeEvent& e) override;

  // The members called since the last Clear, in order; and the messages that reached Dispatch.
  std::vector<MemberCall> calls;
  std::vector<UINT> dispatched;
  MemberHook hook;
  int baseCalls = 1;
  bool* destroyed = nullptr;  // set to true by the destructor

  int Count(UINT message) const;
  void Clear() {
    calls.clear();
    dispatched.clear();
  }

 private:
  template <class E, class Base>
  Usual Record(const char* member, E& event, Base base);
};

// A routed handler: the methods ONMESSAGE and ONOTHER call the function of the same name; with
// none they answer NIL. Each records the messages it saw.
class TestHandler : public Object {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  std::function<Usual(ControlEvent&)> onMessage;
  std::function<Usual(ControlEvent&)> onOther;
  std::vector<UINT> seen;       // by ONMESSAGE
  std::vector<UINT> otherSeen;  // by ONOTHER
  int Count(UINT message) const;
};

// A visible owner window, destroyed (with its controls) at the end of each test; fault records
// are cleared before each test.
class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  Ref<RecordingControl> MakeControl(int id = 1);

  Ref<OwnerWindow> owner_;
};

}  // namespace tabrix::test
