// event_test.cpp: the scroll TYPE mapping, events made by class name, event values as host
// values, the control and window of an event, and menu events tied to a menu.
#include <gtest/gtest.h>

#include "host/gui/handle_values.h"
#include "host/gui/key_event.h"
#include "host/gui/menu_events.h"
#include "host/gui/mouse_event.h"
#include "host/gui/scroll_event.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/gui/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

class Events : public DispatchTest {};

TEST_F(Events, ScrollTypesMapTheWindowsCodes) {
  Ref<RecordingControl> control = MakeControl();
  HWND bar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | SBS_HORZ, 0, 100, 100, 17,
                             control->Handle(), nullptr, nullptr, nullptr);
  ASSERT_TRUE(bar);
  struct Case {
    WORD code;
    int32_t type;
  } cases[] = {
      {SB_ENDSCROLL, SCROLLTYPE_ENDED},
      {SB_PAGEDOWN, SCROLLTYPE_PAGEFORWARDS},
      {SB_LINEDOWN, SCROLLTYPE_LINEFORWARDS},
      {SB_THUMBTRACK, SCROLLTYPE_THUMB},
      {SB_LINEUP, SCROLLTYPE_LINEBACKWARDS},
      {SB_PAGEUP, SCROLLTYPE_PAGEBACKWARDS},
      {SB_TOP, SCROLLTYPE_TOP},
      {SB_BOTTOM, SCROLLTYPE_BOTTOM},
      {SB_THUMBPOSITION, SCROLLTYPE_OTHER},
      {9, SCROLLTYPE_OTHER},
  };
  struct Source {
    const char* name;
    UINT message;
    HWND bar;
    const char* member;
  } sources[] = {
      {"own vertical bar", WM_VSCROLL, nullptr, "VERTICALSCROLL"},
      {"child horizontal bar", WM_HSCROLL, bar, "HORIZONTALSCROLL"},
      {"child bar, vertical message", WM_VSCROLL, bar, "VERTICALSCROLL"},
  };
  for (const Source& source : sources) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(source.name) + " code " + std::to_string(c.code));
      control->Clear();
      SendMessageA(control->Handle(), source.message, MAKEWPARAM(c.code, 12),
                   reinterpret_cast<LPARAM>(source.bar));
      ASSERT_EQ(control->calls.size(), 1u);
      EXPECT_EQ(control->calls[0].member, source.member);
      auto& event = dynamic_cast<ScrollEvent&>(*control->calls[0].event);
      EXPECT_EQ(event.Type(), c.type);
      EXPECT_EQ(IVarGet(event, "TYPE"_sym).AsLong(), c.type);
      EXPECT_EQ(event.Position(), 12);
      EXPECT_EQ(event.ScrollBar(), source.bar);
      EXPECT_EQ(event.IsWindowScroll(), source.bar == nullptr);
      // The scroll message concerns the window, not the bar: the bar has no host object.
      EXPECT_EQ(event.Window().get(), control.get());
    }
  }
}

TEST_F(Events, EventsAreMadeByClassNameFromMessageValuesOrAnotherEvent) {
  Ref<RecordingControl> control = MakeControl();
  Ref<Object> key =
      CreateInstance("KEYEVENT"_sym, HandleValue(control->Handle()), WM_KEYDOWN, 0x41, 0x001E0001);
  EXPECT_EQ(IVarGet(*key, "KEYCODE"_sym).AsLong(), 0x41);
  EXPECT_EQ(IVarGet(*key, "UMSG"_sym).AsLong(), WM_KEYDOWN);
  EXPECT_EQ(IVarGet(*key, "MESSAGE"_sym).AsLong(), WM_KEYDOWN);
  EXPECT_EQ(IVarGet(*key, "LPARAM"_sym).AsLong(), 0x001E0001);
  EXPECT_EQ(IVarGet(*key, "HWND"_sym).AsPtr(), control->Handle());
  EXPECT_EQ(IVarGet(*key, "WINDOW"_sym).AsObject().get(), control.get());

  // An event made from another takes its four values (and window).
  Ref<Object> mouse = CreateInstance("MOUSEEVENT"_sym, Usual(key));
  EXPECT_TRUE(IsInstanceOf(*mouse, "CONTROLEVENT"_sym));
  EXPECT_EQ(IVarGet(*mouse, "WPARAM"_sym).AsLong(), 0x41);

  // Notification values: the top bit of wParam set stays a positive number.
  Ref<Object> notice = CreateInstance("CONTROLEVENT"_sym, HandleValue(owner_->Handle()), WM_COMMAND,
                                      Usual(0xF0020005u), HandleValue(control->Handle()));
  EXPECT_EQ(IVarGet(*notice, "WPARAM"_sym).AsFloat(), 4026662917.0);
  EXPECT_EQ(IVarGet(*notice, "CONTROL"_sym).AsObject().get(), control.get());  // from lParam
  EXPECT_EQ(IVarGet(*notice, "WINDOW"_sym).AsObject().get(), owner_.get());    // from hWnd

  // A window given explicitly wins over the handle's object.
  Ref<Object> given = CreateInstance("CONTROLEVENT"_sym, Usual(), WM_NULL, 0, 0, Usual(owner_));
  EXPECT_EQ(IVarGet(*given, "WINDOW"_sym).AsObject().get(), owner_.get());

  EXPECT_THROW(CreateInstance("CONTROLEVENT"_sym, Usual("hwnd"), 0, 0, 0), HostError);
  EXPECT_THROW(CreateInstance("KEYEVENT"_sym, Usual(), 0, 0, 0, Usual(MakeRef<TestHandler>())),
               HostError);  // a window argument that is no window
}

TEST_F(Events, TheControlOfAnEventIsFoundFromLParamOnlyWhereLParamIsAWindow) {
  Ref<RecordingControl> control = MakeControl();
  const LPARAM controlHandle = reinterpret_cast<LPARAM>(control->Handle());
  struct Case {
    UINT message;
    bool fromLParam;
  } cases[] = {{WM_COMMAND, true},  {WM_CTLCOLOREDIT, true}, {WM_CTLCOLORSTATIC, true},
               {WM_VSCROLL, true},  {WM_HSCROLL, true},      {WM_MOUSEMOVE, false},
               {WM_KEYDOWN, false}, {WM_NOTIFY, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ControlEvent event(owner_->Handle(), c.message, 0, controlHandle);
    EXPECT_EQ(event.Control().get(),
              c.fromLParam ? static_cast<EventContext*>(control.get()) : owner_.get());
  }
}

TEST_F(Events, MenuEventsNameTheChosenItemThroughTheirMenu) {
  auto menu = MakeRef<Menu>();
  menu->AppendItem(100, "&Refresh", "REFRESH"_sym);
  menu->AppendItem(101, "&Close", "CLOSEWINDOW"_sym);
  Ref<RecordingControl> control = MakeControl();

  // __SETMENU ties a menu to an event made from another event.
  auto routed = MakeRef<ControlEvent>(control->Handle(), WM_COMMAND, MAKEWPARAM(101, 0), 0);
  Ref<Object> command = CreateInstance("MENUCOMMANDEVENT"_sym, Usual(routed));
  EXPECT_TRUE(IVarGet(*command, "NAMESYM"_sym).AsSymbol().IsNull());  // no menu yet
  Send(*command, "__SETMENU"_sym, Usual(menu));
  EXPECT_EQ(IVarGet(*command, "NAMESYM"_sym).AsSymbol(), "CLOSEWINDOW"_sym);
  EXPECT_EQ(IVarGet(*command, "ITEMID"_sym).AsLong(), 101);
  EXPECT_EQ(IVarGet(*command, "MENU"_sym).AsObject().get(), menu.get());
  // A second event made from the first keeps its menu.
  Ref<Object> second = CreateInstance("MENUCOMMANDEVENT"_sym, Usual(command));
  EXPECT_EQ(IVarGet(*second, "NAMESYM"_sym).AsSymbol(), "CLOSEWINDOW"_sym);

  // Without a menu of its own an event takes the names of its window's context menu.
  control->ContextMenu(menu);
  SendMessageA(control->Handle(), WM_COMMAND, MAKEWPARAM(100, 0), 0);
  ASSERT_EQ(control->calls.size(), 1u);
  EXPECT_EQ(dynamic_cast<MenuCommandEvent&>(*control->calls[0].event).NameSym(), "REFRESH"_sym);
  control->Clear();
  SendMessageA(control->Handle(), WM_MENUSELECT, MAKEWPARAM(101, MF_HILITE),
               reinterpret_cast<LPARAM>(menu->Handle()));
  ASSERT_EQ(control->calls.size(), 1u);
  auto& select = dynamic_cast<MenuSelectEvent&>(*control->calls[0].event);
  EXPECT_EQ(select.NameSym(), "CLOSEWINDOW"_sym);
  EXPECT_EQ(select.HMenu(), menu->Handle());
  // An unknown item has the null name.
  control->Clear();
  SendMessageA(control->Handle(), WM_COMMAND, MAKEWPARAM(555, 0), 0);
  EXPECT_TRUE(dynamic_cast<MenuCommandEvent&>(*control->calls[0].event).NameSym().IsNull());
  EXPECT_THROW(Send(*command, "__SETMENU"_sym, Usual(7)), HostError);
}

}  // namespace
}  // namespace tabrix::test
