// dispatch_members_test.cpp: each mapped message reaches its event member with the right event
// class and fields; the unmapped key messages reach none; late-bound calls meet the overrides.
#include <gtest/gtest.h>

#include <string>

#include "host/gui/control.h"
#include "host/gui/expose_event.h"
#include "host/gui/focus_change_event.h"
#include "host/gui/key_event.h"
#include "host/gui/menu_events.h"
#include "host/gui/mouse_event.h"
#include "host/gui/resize_event.h"
#include "host/gui/scroll_event.h"
#include "host/rt/late_binding.h"
#include "tests/gui/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Sends window messages to a recording control and checks which event member received them, with
// which event class and fields. The table test uses SendMessageA, which returns only after the
// window procedure is done, so the recorded calls can be read at once; the input test posts its
// messages and has to pump the queue first. Where a control gets several messages in turn, it is
// cleared in between, so that the list belongs to the latest one. Other tests enter by member name
// through late binding, or through the owner window.
LPARAM Pack(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// One row of the table: the message to send, the member that must get it, and a check for the
// fields of that event class. The fields common to all events are compared in the loop, so check
// covers just the special ones.
struct MemberCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  const char* member;
  std::function<void(ControlEvent&)> check;
};

template <class E>
E& As(ControlEvent& event) {
  auto* typed = dynamic_cast<E*>(&event);
  // Throwing lets the checks use the result as a plain reference. The exception fails the test and
  // ends it, so later rows of the table are then not run.
  if (!typed) throw std::runtime_error("the event has another class");
  return *typed;
}

void ExpectPosition(MouseEvent& e, int x, int y) {
  Ref<Point> p = e.Position();
  EXPECT_EQ(p->X(), x);
  EXPECT_EQ(p->Y(), y);
}

class DispatchMembers : public DispatchTest {};

// One control serves all rows. The base members run too, since baseCalls is 1, so each row also
// shows that the base member does not set off a second recorded member.
TEST_F(DispatchMembers, EveryMappedMessageReachesItsMemberWithItsFields) {
  Ref<RecordingControl> control = MakeControl();
  const MemberCase cases[] = {
      {"key down", WM_KEYDOWN, VK_F5, 0x003F0001, "KEYDOWN",
       [](ControlEvent& e) { EXPECT_EQ(As<KeyEvent>(e).KeyCode(), VK_F5); }},
      {"key up", WM_KEYUP, 'A', 0xC01E0001, "KEYUP",
       [](ControlEvent& e) { EXPECT_EQ(As<KeyEvent>(e).KeyCode(), 'A'); }},
      {"left down", WM_LBUTTONDOWN, MK_LBUTTON, Pack(10, 20), "MOUSEBUTTONDOWN",
       [](ControlEvent& e) {
         auto& m = As<MouseEvent>(e);
         EXPECT_TRUE(m.IsLeftButton());
         EXPECT_FALSE(m.IsRightButton());
         ExpectPosition(m, 10, 20);
       }},
      {"right down with shift, left held, negative x", WM_RBUTTONDOWN,
       MK_RBUTTON | MK_LBUTTON | MK_SHIFT, Pack(-5, 7), "MOUSEBUTTONDOWN",
       [](ControlEvent& e) {
         auto& m = As<MouseEvent>(e);
         EXPECT_TRUE(m.IsRightButton());
         EXPECT_FALSE(m.IsLeftButton());  // the message is the right button's
         // The key state is wParam unchanged: it still lists the left button, although the event
         // counts as one of the right button.
         EXPECT_EQ(m.KeyState(), MK_RBUTTON | MK_LBUTTON | MK_SHIFT);
         // Pack cuts -5 to the 16-bit word 0xFFFB. The position has to read that word as signed,
         // or x would come out as 65531.
         ExpectPosition(m, -5, 7);
       }},
      {"middle down", WM_MBUTTONDOWN, MK_MBUTTON, Pack(1, 2), "MOUSEBUTTONDOWN",
       [](ControlEvent& e) { EXPECT_TRUE(As<MouseEvent>(e).IsMiddleButton()); }},
      {"left up", WM_LBUTTONUP, 0, Pack(3, 4), "MOUSEBUTTONUP",
       [](ControlEvent& e) {
         // wParam is 0 here, because a released button is no longer among the held ones. The
         // button can therefore only be told from the message number.
         EXPECT_TRUE(As<MouseEvent>(e).IsLeftButton());
         ExpectPosition(As<MouseEvent>(e), 3, 4);
       }},
      {"right up", WM_RBUTTONUP, 0, Pack(3, 4), "MOUSEBUTTONUP",
       [](ControlEvent& e) { EXPECT_TRUE(As<MouseEvent>(e).IsRightButton()); }},
      {"middle up", WM_MBUTTONUP, 0, Pack(3, 4), "MOUSEBUTTONUP",
       [](ControlEvent& e) { EXPECT_TRUE(As<MouseEvent>(e).IsMiddleButton()); }},
      {"left double click", WM_LBUTTONDBLCLK, MK_LBUTTON, Pack(30, 40), "MOUSEBUTTONDOUBLECLICK",
       [](ControlEvent& e) {
         EXPECT_TRUE(As<MouseEvent>(e).IsLeftButton());
         ExpectPosition(As<MouseEvent>(e), 30, 40);
       }},
      {"right double click", WM_RBUTTONDBLCLK, MK_RBUTTON, Pack(1, 1), "MOUSEBUTTONDOUBLECLICK",
       [](ControlEvent& e) { EXPECT_TRUE(As<MouseEvent>(e).IsRightButton()); }},
      {"middle double click", WM_MBUTTONDBLCLK, MK_MBUTTON, Pack(1, 1), "MOUSEBUTTONDOUBLECLICK",
       [](ControlEvent& e) { EXPECT_TRUE(As<MouseEvent>(e).IsMiddleButton()); }},
      {"move", WM_MOUSEMOVE, 0, Pack(50, 60), "MOUSEMOVE",
       [](ControlEvent& e) {
         // No button is held in wParam, which is what keeps this a MOUSEMOVE; the next two rows
         // send the same message with a button and get MOUSEDRAG.
         EXPECT_FALSE(As<MouseEvent>(e).IsLeftButton());
         ExpectPosition(As<MouseEvent>(e), 50, 60);
       }},
      {"move with the left button", WM_MOUSEMOVE, MK_LBUTTON, Pack(51, 61), "MOUSEDRAG",
       [](ControlEvent& e) { EXPECT_TRUE(As<MouseEvent>(e).IsLeftButton()); }},
      {"move with the right button", WM_MOUSEMOVE, MK_RBUTTON | MK_CONTROL, Pack(0, 0), "MOUSEDRAG",
       [](ControlEvent& e) {
         EXPECT_TRUE(As<MouseEvent>(e).IsRightButton());
         // Masked, because KeyState also carries the right button's bit.
         EXPECT_EQ(As<MouseEvent>(e).KeyState() & MK_CONTROL, MK_CONTROL);
       }},
      {"size", WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 45), "RESIZE",
       [](ControlEvent& e) {
         // WM_SIZE packs the width into the low word of lParam and the height into the high word,
         // so 120 and 45 must not be swapped.
         Ref<Dimension> size = As<ResizeEvent>(e).Size();
         EXPECT_EQ(size->Width(), 120);
         EXPECT_EQ(size->Height(), 45);
       }},
      {"vertical scroll", WM_VSCROLL, SB_LINEDOWN, 0, "VERTICALSCROLL",
       [](ControlEvent& e) { EXPECT_EQ(As<ScrollEvent>(e).Type(), SCROLLTYPE_LINEFORWARDS); }},
      {"horizontal scroll", WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 77), 0, "HORIZONTALSCROLL",
       [](ControlEvent& e) {
         // The low word of wParam holds the scroll code and the high word the thumb position, here
         // 77.
         EXPECT_EQ(As<ScrollEvent>(e).Type(), SCROLLTYPE_THUMB);
         EXPECT_EQ(As<ScrollEvent>(e).Position(), 77);
       }},
      {"set focus", WM_SETFOCUS, 0, 0, "FOCUSCHANGE",
       [](ControlEvent& e) { EXPECT_TRUE(As<FocusChangeEvent>(e).GotFocus()); }},
      {"kill focus", WM_KILLFOCUS, 0, 0, "FOCUSCHANGE",
       [](ControlEvent& e) { EXPECT_FALSE(As<FocusChangeEvent>(e).GotFocus()); }},
      {"init menu", WM_INITMENU, 0x1234, 0, "MENUINIT",
       [](ControlEvent& e) {
         // WM_INITMENU and WM_INITMENUPOPUP both carry the menu handle in wParam and share one
         // member; IsPopup is what tells them apart.
         EXPECT_EQ(As<MenuInitEvent>(e).HMenu(), reinterpret_cast<HMENU>(0x1234));
         EXPECT_FALSE(As<MenuInitEvent>(e).IsPopup());
       }},
      {"init popup", WM_INITMENUPOPUP, 0x1234, 0, "MENUINIT",
       [](ControlEvent& e) { EXPECT_TRUE(As<MenuInitEvent>(e).IsPopup()); }},
      {"menu select", WM_MENUSELECT, MAKEWPARAM(42, MF_HILITE), 0x5678, "MENUSELECT",
       [](ControlEvent& e) {
         EXPECT_EQ(As<MenuSelectEvent>(e).ItemID(), 42);
         EXPECT_EQ(As<MenuSelectEvent>(e).Flags(), MF_HILITE);
         // Windows announces a closed menu with flags of 0xFFFF and a null menu handle; this row
         // has neither.
         EXPECT_FALSE(As<MenuSelectEvent>(e).IsClosed());
       }},
      {"menu command", WM_COMMAND, MAKEWPARAM(7, 0), 0, "MENUCOMMAND",
       [](ControlEvent& e) { EXPECT_EQ(As<MenuCommandEvent>(e).ItemID(), 7); }},
  };
  for (const MemberCase& c : cases) {
    SCOPED_TRACE(c.name);
    control->Clear();
    SendMessageA(control->Handle(), c.message, c.wParam, c.lParam);
    // An assertion, because the lines below read calls[0]. Exactly one call also rules out that a
    // message reaches two members.
    ASSERT_EQ(control->calls.size(), 1u);
    EXPECT_EQ(control->calls[0].member, c.member);
    // The record holds a Ref to the event, which keeps it alive after SendMessageA has returned.
    ControlEvent& event = *control->calls[0].event;
    EXPECT_EQ(event.HWnd(), control->Handle());
    EXPECT_EQ(event.UMsg(), c.message);
    EXPECT_EQ(event.WParam(), c.wParam);
    EXPECT_EQ(event.LParam(), c.lParam);
    EXPECT_EQ(event.Window().get(), control.get());
    c.check(event);
  }
}

TEST_F(DispatchMembers, PaintReachesExposeWithTheInvalidArea) {
  Ref<RecordingControl> control = MakeControl();
  // Drops whatever was still waiting to be painted; otherwise the exposed area would be the union
  // of that and the rectangle below.
  ValidateRect(control->Handle(), nullptr);
  RECT dirty{5, 6, 25, 36};
  InvalidateRect(control->Handle(), &dirty, FALSE);
  // UpdateWindow sends WM_PAINT straight to the window procedure when there is an invalid area, so
  // no pumping is needed.
  UpdateWindow(control->Handle());
  ASSERT_EQ(control->calls.size(), 1u);
  EXPECT_EQ(control->calls[0].member, "EXPOSE");
  auto& expose = As<ExposeEvent>(*control->calls[0].event);
  EXPECT_EQ(expose.ExposedArea()->ToRect().left, 5);
  EXPECT_EQ(expose.ExposedArea()->ToRect().top, 6);
  // Right and bottom are exclusive edges: from 5 to 25 the area is 20 pixels wide, from 6 to 36 it
  // is 30 high.
  EXPECT_EQ(expose.ExposedArea()->ToRect().right, 25);
  EXPECT_EQ(expose.ExposedArea()->ToRect().bottom, 36);
  EXPECT_TRUE(UpdateRects(control->Handle()).empty());  // the base member painted (validated)
}

TEST_F(DispatchMembers, RealInputReachesTheMembers) {
  Ref<RecordingControl> control = MakeControl();
  // This one call accounts for both KEYDOWN and KEYUP in the expected list.
  PostKey(control->Handle(), VK_DOWN);
  PostMouse(control->Handle(), WM_LBUTTONDOWN, 12, 14, MK_LBUTTON);
  PostMouse(control->Handle(), WM_LBUTTONUP, 12, 14);
  PumpUntilIdle();
  std::vector<std::string> members;
  for (const auto& call : control->calls) {
    // Moves and focus changes can come from the real pointer and from window activation, so they
    // are left out; the order of the rest is fixed.
    if (call.member != "MOUSEMOVE" && call.member != "FOCUSCHANGE") members.push_back(call.member);
  }
  EXPECT_EQ(members,
            (std::vector<std::string>{"KEYDOWN", "KEYUP", "MOUSEBUTTONDOWN", "MOUSEBUTTONUP"}));
}

TEST_F(DispatchMembers, SysKeysAndCharactersReachNoMember) {
  Ref<RecordingControl> control = MakeControl();
  for (UINT message : {WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR}) {
    SCOPED_TRACE(message);
    control->Clear();
    SendMessageA(control->Handle(), message, 'x', 0x20000001);
    // Without this count, an empty calls list could also mean that the message never arrived.
    EXPECT_EQ(control->Count(message), 1);  // dispatched ...
    EXPECT_TRUE(control->calls.empty());    // ... to no member
  }
}

// An edit control taken over as a host control: WM_CHAR reaches no member, yet its own
// processing (the default processing of the subclassed window) types the character.
TEST_F(DispatchMembers, CharactersStillGetTheControlsOwnProcessing) {
  auto edit = MakeRef<Control>(owner_, Usual(9), Point(0, 0), Dimension(100, 24), "EDIT",
                               WS_VISIBLE | WS_BORDER);
  ASSERT_TRUE(edit->Handle());
  // Shows that the window is tied to its host object before the character is sent, so the message
  // does pass through the host.
  ASSERT_EQ(GetObjectByHandle(edit->Handle()).get(), edit.get());
  SendMessageA(edit->Handle(), WM_CHAR, 'q', 0x00100001);
  char text[8] = {};
  GetWindowTextA(edit->Handle(), text, sizeof text);
  EXPECT_STREQ(text, "q");
}

TEST_F(DispatchMembers, LateBoundCallsMeetTheOverrides) {
  Ref<RecordingControl> control = MakeControl();
  for (const char* member :
       {"KEYDOWN", "KEYUP", "MOUSEBUTTONDOWN", "MOUSEBUTTONUP", "MOUSEBUTTONDOUBLECLICK",
        "MOUSEMOVE", "MOUSEDRAG", "RESIZE", "VERTICALSCROLL", "HORIZONTALSCROLL", "FOCUSCHANGE",
        "MENUINIT", "MENUSELECT", "MENUCOMMAND", "CONTROLNOTIFY", "EXPOSE", "DISPATCH"}) {
    EXPECT_TRUE(IsMethod(*control, String2Symbol(member))) << member;
  }
  // A plain event of WM_KEYDOWN, sent by name, becomes a KEYEVENT for the override.
  auto plain = MakeRef<ControlEvent>(control->Handle(), WM_KEYDOWN, 'Z', 0);
  // The override takes a KeyEvent&, while the argument is a plain ControlEvent, so the late-bound
  // method has to convert it before the call.
  Send(*control, "KEYDOWN"_sym, Usual(plain));
  ASSERT_EQ(control->calls.size(), 1u);
  EXPECT_EQ(control->calls[0].member, "KEYDOWN");
  // The key code comes from the wParam of the plain event.
  EXPECT_EQ(As<KeyEvent>(*control->calls[0].event).KeyCode(), 'Z');
  // DISPATCH by name runs the class dispatch: the override again.
  control->Clear();
  // MK_LBUTTON in wParam makes this WM_MOUSEMOVE a drag, hence MOUSEDRAG below.
  Send(*control, "DISPATCH"_sym,
       Usual(MakeRef<MouseEvent>(control->Handle(), WM_MOUSEMOVE, MK_LBUTTON, 0)));
  ASSERT_EQ(control->calls.size(), 1u);
  EXPECT_EQ(control->calls[0].member, "MOUSEDRAG");
}

TEST_F(DispatchMembers, CommandFromAControlReachesItsOwnerWindow) {
  Ref<RecordingControl> control = MakeControl(33);
  // What a child control does when something happens to it: WM_COMMAND to its parent.
  SendMessageA(GetParent(control->Handle()), WM_COMMAND, MAKEWPARAM(33, 0x0300),
               reinterpret_cast<LPARAM>(control->Handle()));
  // A WM_COMMAND with a window handle in lParam comes from a control and goes to CONTROLNOTIFY;
  // with lParam 0, as in the table above, it is a MENUCOMMAND. MakeControl does not clear the
  // owner's list, so a count of one also shows that creating the control notified nobody.
  ASSERT_EQ(owner_->calls.size(), 1u);
  EXPECT_EQ(owner_->calls[0].member, "CONTROLNOTIFY");
  ControlEvent& event = *owner_->calls[0].event;
  // Control is the sender and Window the receiver; the two differ only in events like this one,
  // which a child sends to its parent.
  EXPECT_EQ(event.Control().get(), control.get());
  EXPECT_EQ(event.Window().get(), owner_.get());
  EXPECT_EQ(HIWORD(event.WParam()), 0x0300);
  // The owner handles the notification without passing it back to the control that sent it.
  EXPECT_TRUE(control->calls.empty());
}

}  // namespace
}  // namespace tabrix::test
