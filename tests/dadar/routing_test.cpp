// routing_test.cpp: txRegisterByEventHandler and txUnregisterByEventHandler: routed handlers see
// a window's messages first, in order; NIL goes on, a number ends the message; registrations are
// idempotent and end by handler, by #ALL and with the window.
#include "host/dadar/routing.h"

#include <gtest/gtest.h>

#include "host/gui/message_routes.h"
#include "host/rt/host_error.h"
#include "tests/gui/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

class Routing : public DispatchTest {
 protected:
  Ref<TestHandler> Handler() { return MakeRef<TestHandler>(); }
};

TEST_F(Routing, HandlersRunInOrderBeforeTheMembersAndNilGoesOn) {
  Ref<RecordingControl> control = MakeControl();
  std::vector<std::string> order;
  auto first = Handler();
  auto second = Handler();
  first->onMessage = [&](ControlEvent& e) {
    if (e.UMsg() == WM_KEYDOWN) order.push_back("first");
    return Usual();
  };
  second->onMessage = [&](ControlEvent& e) {
    if (e.UMsg() == WM_KEYDOWN) order.push_back("second");
    return Usual();
  };
  control->hook = [&](const std::string& member, ControlEvent&) {
    order.push_back(member);
    return false;
  };
  txRegisterByEventHandler(*control, *first, "ONMESSAGE"_sym);
  txRegisterByEventHandler(Usual(control), Usual(second), Usual("ONMESSAGE"_sym), Usual(0));
  SendMessageA(control->Handle(), WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "KEYDOWN"}));
}

TEST_F(Routing, AWholeNumberEndsTheMessageWithThatResult) {
  Ref<RecordingControl> control = MakeControl();
  auto first = Handler();
  auto second = Handler();
  struct Case {
    const char* name;
    Usual answer;
    bool ends;
  } cases[] = {
      {"a LONG", Usual(17), true},         {"zero", Usual(0), true},
      {"a whole FLOAT", Usual(3.0), true}, {"NIL", Usual(), false},
      {"a fraction", Usual(2.5), false},   {"a logic", Usual(true), false},
  };
  first->onMessage = [&](ControlEvent&) { return Usual(); };
  txRegisterByEventHandler(*control, *first, "ONMESSAGE"_sym);
  txRegisterByEventHandler(*control, *second, "ONMESSAGE"_sym);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control->Clear();
    second->seen.clear();
    first->onMessage = [&](ControlEvent&) { return c.answer; };
    LRESULT result = SendMessageA(control->Handle(), WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(control->calls.empty(), c.ends);
    EXPECT_EQ(second->Count(WM_KEYDOWN), c.ends ? 0 : 1);
    if (c.ends) {
      EXPECT_EQ(result, static_cast<LRESULT>(c.answer.AsFloat()));
    }
  }
}

TEST_F(Routing, OwnerWindowsAreRoutedLikeControls) {
  auto watcher = Handler();
  txRegisterByEventHandler(*owner_, *watcher, "ONMESSAGE"_sym);
  ShowWindow(owner_->Handle(), SW_HIDE);
  ShowWindow(owner_->Handle(), SW_SHOW);
  EXPECT_EQ(watcher->Count(WM_SHOWWINDOW), 2);
}

TEST_F(Routing, RegisteringTheSameHandlerAndSelectorAgainChangesNothing) {
  Ref<RecordingControl> control = MakeControl();
  auto handler = Handler();
  for (int i = 0; i < 3; ++i) txRegisterByEventHandler(*control, *handler, "ONMESSAGE"_sym);
  txRegisterByEventHandler(*control, *handler, "ONOTHER"_sym);  // another selector counts
  EXPECT_EQ(MessageRouteCount(*control), 2u);
  SendMessageA(control->Handle(), WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(handler->Count(WM_KEYDOWN), 1);
  EXPECT_EQ(handler->otherSeen.size(), 1u);
}

TEST_F(Routing, UnregisteringByHandlerEndsOnlyItsRoutings) {
  Ref<RecordingControl> control = MakeControl();
  auto leaving = Handler();
  auto staying = Handler();
  txRegisterByEventHandler(*control, *leaving, "ONMESSAGE"_sym);
  txRegisterByEventHandler(*control, *leaving, "ONOTHER"_sym);
  txRegisterByEventHandler(*control, *staying, "ONMESSAGE"_sym);
  txUnregisterByEventHandler(*control, *leaving);
  EXPECT_EQ(MessageRouteCountOfHandler(*leaving), 0u);
  EXPECT_EQ(leaving->RefCount(), 1);  // no routing holds it any more
  SendMessageA(control->Handle(), WM_KEYDOWN, 'A', 0);
  EXPECT_TRUE(leaving->seen.empty());
  EXPECT_TRUE(leaving->otherSeen.empty());
  EXPECT_EQ(staying->Count(WM_KEYDOWN), 1);
  // Nothing to do for a handler that has no routing, a null window or an object that is no window.
  txUnregisterByEventHandler(*control, *leaving);
  txUnregisterByEventHandler(Usual::NullObject(), Usual(staying));
  txUnregisterByEventHandler(Usual(control), Usual());
  txUnregisterByEventHandler(*leaving, *staying);
  EXPECT_EQ(MessageRouteCount(*control), 1u);
}

// The grid's DESTRUCT: #ALL ends the routings of its own window and those in which it is the
// handler on its owner window; other handlers' routings on the owner stay.
TEST_F(Routing, AllEndsTheWindowsRoutingsAndThoseItHandlesElsewhere) {
  Ref<RecordingControl> grid = MakeControl();
  auto ownerWatcher = Handler();
  auto gridWatcher = Handler();
  auto gridHandler = MakeRef<TestHandler>();  // stands for the grid's own methods
  txRegisterByEventHandler(*grid, *gridHandler, "ONMESSAGE"_sym);
  txRegisterByEventHandler(*grid, *gridWatcher, "ONMESSAGE"_sym);
  txRegisterByEventHandler(*owner_, *ownerWatcher, "ONMESSAGE"_sym);
  txRegisterByEventHandler(*owner_, *gridHandler, "ONOTHER"_sym);
  txUnregisterByEventHandler(*gridHandler, "ALL"_sym);  // a handler that is no window
  EXPECT_EQ(MessageRouteCountOfHandler(*gridHandler), 0u);
  EXPECT_EQ(MessageRouteCount(*grid), 1u);
  EXPECT_EQ(MessageRouteCount(*owner_), 1u);

  txRegisterByEventHandler(*owner_, *grid, "KEYDOWN"_sym);
  EXPECT_EQ(MessageRouteCountOfHandler(*grid), 1u);
  txUnregisterByEventHandler(Usual(grid), Usual("ALL"_sym));
  EXPECT_EQ(MessageRouteCount(*grid), 0u);
  EXPECT_EQ(MessageRouteCountOfHandler(*grid), 0u);
  EXPECT_EQ(MessageRouteCount(*owner_), 1u);  // the owner's own watcher stays
  SendMessageA(owner_->Handle(), WM_NULL, 0, 0);
  EXPECT_EQ(ownerWatcher->Count(WM_NULL), 1);
  EXPECT_THROW(txUnregisterByEventHandler(*grid, "EVERYTHING"_sym), HostError);
}

TEST_F(Routing, DestroyingTheWindowEndsItsRoutings) {
  Ref<RecordingControl> control = MakeControl();
  auto handler = Handler();
  auto other = Handler();
  txRegisterByEventHandler(*control, *handler, "ONMESSAGE"_sym);
  txRegisterByEventHandler(*owner_, *other, "ONMESSAGE"_sym);
  EXPECT_EQ(handler->RefCount(), 2);
  control->Destroy();
  EXPECT_EQ(handler->Count(WM_NCDESTROY), 1);  // it saw the window's last message
  EXPECT_EQ(MessageRouteCountOfHandler(*handler), 0u);
  EXPECT_EQ(handler->RefCount(), 1);
  EXPECT_EQ(MessageRouteCount(*control), 0u);
  EXPECT_EQ(MessageRouteCount(*owner_), 1u);
  // A window that is gone has no messages: nothing is routed.
  EXPECT_FALSE(txRegisterByEventHandler(*control, *handler, "ONMESSAGE"_sym));
  EXPECT_EQ(MessageRouteCount(*control), 0u);
  // Nor has one that Windows never made (the grid goes on registering after a failed creation).
  auto windowless = MakeRef<CustomControl>(nullptr, Usual(1), Point(0, 0), Dimension(1, 1));
  EXPECT_FALSE(txRegisterByEventHandler(*windowless, *windowless, "KEYDOWN"_sym));
  EXPECT_EQ(windowless->RefCount(), 1);
}

TEST_F(Routing, AHandlerMayUnregisterItselfWhileItRuns) {
  Ref<RecordingControl> control = MakeControl();
  auto once = Handler();
  auto after = Handler();
  once->onMessage = [&](ControlEvent& e) {
    if (e.UMsg() == WM_KEYDOWN) txUnregisterByEventHandler(*control, *once);
    return Usual();
  };
  txRegisterByEventHandler(*control, *once, "ONMESSAGE"_sym);
  txRegisterByEventHandler(*control, *after, "ONMESSAGE"_sym);
  SendMessageA(control->Handle(), WM_KEYDOWN, 'A', 0);
  SendMessageA(control->Handle(), WM_KEYDOWN, 'B', 0);
  EXPECT_EQ(once->Count(WM_KEYDOWN), 1);
  EXPECT_EQ(after->Count(WM_KEYDOWN), 2);  // the message went on to the next routing
  EXPECT_EQ(control->calls.size(), 2u);

  // One that removes a later routing while running: that one is skipped for this message.
  auto remover = Handler();
  auto removed = Handler();
  remover->onMessage = [&](ControlEvent&) {
    txUnregisterByEventHandler(*control, *removed);
    return Usual();
  };
  txUnregisterByEventHandler(*control, "ALL"_sym);
  txRegisterByEventHandler(*control, *remover, "ONMESSAGE"_sym);
  txRegisterByEventHandler(*control, *removed, "ONMESSAGE"_sym);
  SendMessageA(control->Handle(), WM_KEYDOWN, 'C', 0);
  EXPECT_TRUE(removed->seen.empty());
}

TEST_F(Routing, RegistrationRefusesWhatCannotBeRouted) {
  Ref<RecordingControl> control = MakeControl();
  auto handler = Handler();
  struct Case {
    const char* name;
    std::function<void()> call;
    ErrorKind kind;
  } cases[] = {
      {"no such method", [&] { txRegisterByEventHandler(*control, *handler, "NOSUCHMETHOD"_sym); },
       ErrorKind::NoMethod},
      {"no handler",
       [&] {
         txRegisterByEventHandler(Usual(control), Usual::NullObject(), Usual("ONMESSAGE"_sym),
                                  Usual());
       },
       ErrorKind::Argument},
      {"an object that is no window",
       [&] { txRegisterByEventHandler(*handler, *handler, "ONMESSAGE"_sym); }, ErrorKind::Argument},
      {"a selector that is no symbol",
       [&] {
         txRegisterByEventHandler(Usual(control), Usual(handler), Usual("ONMESSAGE"), Usual(0));
       },
       ErrorKind::TypeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), c.kind);
    }
  }
  EXPECT_EQ(MessageRouteCount(*control), 0u);
}

}  // namespace
}  // namespace tabrix::test
