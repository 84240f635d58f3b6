// dispatch_fixture.cpp: the recording window, control and handler of the dispatch tests.
#include "tests/gui/dispatch_fixture.h"

#include <algorithm>

#include "host/gui/expose_event.h"
#include "host/gui/focus_change_event.h"
#include "host/gui/key_event.h"
#include "host/gui/menu_events.h"
#include "host/gui/mouse_event.h"
#include "host/gui/resize_event.h"
#include "host/gui/scroll_event.h"
#include "host/rt/class_info.h"
#include "tests/support/gui.h"

namespace tabrix::test {

// Records what the window layer delivers, so that a test can compare it with the messages it sent.
// A message enters a control through Dispatch, which notes its number and passes it to the base
// dispatch; the event member called from there goes through Record, which notes the call, asks
// hook and then runs the base member. The owner window and the routed handler keep lists of their
// own in a similar way. SetUp must have run before MakeControl, because the controls are created
// on owner_.
const ClassInfo& OwnerWindow::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<OwnerWindow, Window>("OWNERWINDOW", [](ClassInfo& c) {
        c.Method("OPENREPORT", [](Object& o, Args) {
          ++static_cast<OwnerWindow&>(o).reportsOpened;
          return Usual(true);
        });
      });
  return cls;
}

Usual OwnerWindow::ControlNotify(ControlEvent& event) {
  // Noted before the base member runs, so calls that the base member sets off come later in the
  // list.
  calls.push_back({"CONTROLNOTIFY", Ref<ControlEvent>(&event)});
  return Window::ControlNotify(event);
}

Usual OwnerWindow::MenuCommand(MenuCommandEvent& event) {
  calls.push_back({"MENUCOMMAND", Ref<ControlEvent>(&event)});
  return Window::MenuCommand(event);
}

RecordingControl::RecordingControl(Ref<EventContext> owner, int id, DWORD style)
    : CustomControl(std::move(owner), Usual(id), Point(10, 10), Dimension(200, 120), style) {}

RecordingControl::~RecordingControl() {
  // The flag belongs to the test and must outlive the control.
  if (destroyed) *destroyed = true;
}

const ClassInfo& RecordingControl::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<RecordingControl, CustomControl>("RECORDINGCONTROL");
  return cls;
}

int RecordingControl::Count(UINT message) const {
  return static_cast<int>(std::count(dispatched.begin(), dispatched.end(), message));
}

template <class E, class Base>
Usual RecordingControl::Record(const char* member, E& event, Base base) {
  calls.push_back({member, Ref<ControlEvent>(&event)});
  // The call is already in calls here, so a member whose base is skipped still shows up; the
  // answer is then NIL.
  if (hook && hook(member, event)) return Usual();
  Usual answer;
  // With baseCalls 0 the loop does not run and the answer stays NIL; with 2 the base runs twice
  // and the second answer counts.
  for (int i = 0; i < baseCalls; ++i) answer = base();
  return answer;
}

Usual RecordingControl::Dispatch(ControlEvent& event) {
  // Noted before any member is chosen, so Count also sees messages that no member takes.
  dispatched.push_back(event.UMsg());
  return CustomControl::Dispatch(event);
}

// The base call is qualified with CustomControl::, which turns virtual dispatch off; a plain
// Member(e) would call the override again without end.
#define TABRIX_RECORD(Member, Name, Event)                            \
  Usual RecordingControl::Member(Event& e) {                          \
    return Record(Name, e, [&] { return CustomControl::Member(e); }); \
  }
TABRIX_RECORD(KeyDown, "KEYDOWN", KeyEvent)
TABRIX_RECORD(KeyUp, "KEYUP", KeyEvent)
TABRIX_RECORD(MouseButtonDown, "MOUSEBUTTONDOWN", MouseEvent)
TABRIX_RECORD(MouseButtonUp, "MOUSEBUTTONUP", MouseEvent)
TABRIX_RECORD(MouseButtonDoubleClick, "MOUSEBUTTONDOUBLECLICK", MouseEvent)
TABRIX_RECORD(MouseMove, "MOUSEMOVE", MouseEvent)
TABRIX_RECORD(MouseDrag, "MOUSEDRAG", MouseEvent)
TABRIX_RECORD(Resize, "RESIZE", ResizeEvent)
TABRIX_RECORD(VerticalScroll, "VERTICALSCROLL", ScrollEvent)
TABRIX_RECORD(HorizontalScroll, "HORIZONTALSCROLL", ScrollEvent)
TABRIX_RECORD(FocusChange, "FOCUSCHANGE", FocusChangeEvent)
TABRIX_RECORD(MenuInit, "MENUINIT", MenuInitEvent)
TABRIX_RECORD(MenuSelect, "MENUSELECT", MenuSelectEvent)
TABRIX_RECORD(MenuCommand, "MENUCOMMAND", MenuCommandEvent)
TABRIX_RECORD(ControlNotify, "CONTROLNOTIFY", ControlEvent)
TABRIX_RECORD(Expose, "EXPOSE", ExposeEvent)
#undef TABRIX_RECORD

const ClassInfo& TestHandler::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TestHandler>("TESTHANDLER", [](ClassInfo& c) {
    c.Method("ONMESSAGE", [](Object& o, Args a) {
       auto& self = static_cast<TestHandler&>(o);
       Ref<ControlEvent> event = ControlEventArg(Arg(a, 0), "ONMESSAGE");
       // Stored before onMessage runs, so a message counts even if the function throws.
       self.seen.push_back(event->UMsg());
       return self.onMessage ? self.onMessage(*event) : Usual();
     }).Method("ONOTHER", [](Object& o, Args a) {
      auto& self = static_cast<TestHandler&>(o);
      Ref<ControlEvent> event = ControlEventArg(Arg(a, 0), "ONOTHER");
      self.otherSeen.push_back(event->UMsg());
      return self.onOther ? self.onOther(*event) : Usual();
    });
  });
  return cls;
}

// Looks at seen alone; messages that came through ONOTHER are not included.
int TestHandler::Count(UINT message) const {
  return static_cast<int>(std::count(seen.begin(), seen.end(), message));
}

void DispatchTest::SetUp() {
  ClearDispatchFaults();
  owner_ = MakeRef<OwnerWindow>();
  ASSERT_TRUE(owner_->Handle());
  SetWindowPos(owner_->Handle(), nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  owner_->Show();
  // Showing the window queues messages of its own; they are handled here rather than in the middle
  // of a test.
  PumpUntilIdle();
}

void DispatchTest::TearDown() {
  // TearDown also runs after a failed SetUp, when owner_ may still be null.
  if (owner_) owner_->Destroy();
  PumpUntilIdle();
}

Ref<RecordingControl> DispatchTest::MakeControl(int id) {
  auto control = MakeRef<RecordingControl>(owner_, id);
  EXPECT_TRUE(control->Handle());
  PumpUntilIdle();
  // Creation itself may call members, so the lists are emptied to let the test start from zero;
  // hook and baseCalls are not touched.
  control->Clear();
  return control;
}

}  // namespace tabrix::test
