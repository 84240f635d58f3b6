// notifications_test.cpp: the owner-notification protocol as real owner windows receive it:
// method calls with event objects, the WM_COMMAND fallback, the answers, the version rule.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "columns/notification_codes.h"
#include "host/gui/control_event.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "host/txsystem/tx_host_version.h"
#include "tests/grid/support/grid_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// The owner methods, one bit each, in the order of the capability flags.
constexpr const char* kMethods[] = {
    "CELLSELECT",   "CELLDOUBLECLICK",    "CELLEDIT",    "COLUMNMOVE",
    "COLUMNRESIZE", "ROWRESIZE",          "CAPTIONCLICK", "CAPTIONDOUBLECLICK",
    "FOOTERCLICK",  "FOOTERDOUBLECLICK",  "CONTROLFOCUSCHANGE", "RECORDAPPEND"};
// Twelve low bits, one for each name in kMethods. The shift count has to change together with that
// list, or AllOwner would lack a method.
constexpr unsigned kAllMethods = (1u << 12) - 1;

struct Received {
  std::string method;
  // The reference keeps the event object alive after the handler returns, so the test can examine
  // it later.
  Ref<Object> event;
};

// A host window whose class has the notification methods named by the bits of Methods; each
// records its event and answers `answer`. WM_COMMAND from the grid is recorded in `commands`.
template <unsigned Methods>
class TestOwner : public Window {
 public:
  TestOwner() = default;
  static const ClassInfo& StaticClass() {
    // Each value of Methods is a class of its own with its own static registration. The number in
    // the name keeps the registered names distinct, for example TESTOWNER1 for CellSelectOwner.
    static const ClassInfo& cls = ClassInfo::Define<TestOwner, Window>(
        "TESTOWNER" + std::to_string(Methods), [](ClassInfo& c) {
          for (unsigned i = 0; i < std::size(kMethods); ++i) {
            if (!(Methods & (1u << i))) continue;
            // The name is copied and captured by value because the handler is called long after
            // this loop has ended.
            std::string name = kMethods[i];
            c.Method(name, [name](Object& o, Args a) {
              auto& self = static_cast<TestOwner&>(o);
              self.received.push_back({name, a.empty() ? nullptr : a[0].AsObject()});
              // The answer is read at each call, so a test can change it between calls without
              // making a new owner.
              return self.answer;
            });
          }
        });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  Usual ControlNotify(ControlEvent& event) override {
    // Both raw message values are kept, so tests can compare the control id, the code and the
    // sending window in one step.
    commands.push_back({event.WParam(), event.LParam()});
    return Window::ControlNotify(event);
  }
  std::vector<Received> received;
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  Usual answer;
};

using AllOwner = TestOwner<kAllMethods>;
using NoneOwner = TestOwner<0>;
using CellSelectOwner = TestOwner<1u>;

class Notifications : public GridTest {
 protected:
  template <class Owner>
  Ref<Owner> MakeOwner() {
    auto owner = MakeRef<Owner>();
    SetWindowPos(owner->Handle(), nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    owner->Show();
    return owner;
  }
  // The id is passed on because it returns in the low word of every wParam. A test that checks
  // messages can choose its own.
  template <class Owner>
  Ref<GridProbe> GridOn(const Ref<Owner>& owner, int id = 0x1234) {
    return MakeRef<GridProbe>(owner, Usual(id), Point(0, 0), Dimension(100, 80), Usual());
  }
  Ref<TxDataColumn> Column(Tabrix& grid) {
    // The server is kept in the fixture so that a test can bind it to the grid and later compare
    // it with the one in an event. A further call replaces it.
    server_ = MakeArrayServer(3);
    return TxDataColumn::Make(Usual(Ref<Tabrix>(&grid)), Usual(server_), Usual(1));
  }
  Ref<TxArrayServer> server_;
};

// Each notifier and what its event must hold besides the four message values.
struct Notifier {
  const char* method;
  const char* eventClass;
  int32_t code;
  // Takes the grid and a column even where the notifier needs no column, so that all rows of the
  // table have one shape.
  std::function<Usual(Tabrix&, const Ref<TxDataColumn>&)> send;
  std::function<void(Object& event, const Ref<TxDataColumn>&)> checkOwn;
};

void ExpectLong(Object& event, const char* name, int32_t value) {
  Usual v = IVarGet(event, Symbol::Intern(name));
  // A failed assertion leaves only this helper, not the test that called it, so the remaining
  // fields are still checked. The type must be a long, not just any number.
  ASSERT_TRUE(v.IsLong()) << name;
  EXPECT_EQ(v.AsLong(), value) << name;
}

void ExpectColumn(Object& event, const Ref<TxDataColumn>& column) {
  EXPECT_EQ(IVarGet(event, "COLUMN"_sym).Identity(), column.get());
}

void ExpectColumnOnly(Object& event, const Ref<TxDataColumn>& column) {
  ExpectColumn(event, column);
}

// Each notifier is called by name and must reach the method of the same name exactly once, with an
// event of the expected class. Values such as 2 and 5, or 40 and 75, differ within each event, so
// swapped old and new values would be noticed.
TEST_F(Notifications, AnOwnerWithTheMethodsGetsEachAsItsEventClass) {
  auto owner = MakeOwner<AllOwner>();
  auto grid = GridOn(owner);
  Ref<TxDataColumn> column = Column(*grid);
  grid->Server(server_);
  const Notifier notifiers[] = {
      {"CELLSELECT", "CONTROLEVENT", GRIDN_CELLSELECT,
       [](Tabrix& g, auto&) { return Send(g, "CELLSELECT"_sym); }, [](Object&, auto&) {}},
      {"CELLDOUBLECLICK", "CONTROLEVENT", GRIDN_CELLDOUBLECLICK,
       [](Tabrix& g, auto&) { return Send(g, "CELLDOUBLECLICK"_sym); }, [](Object&, auto&) {}},
      {"COLUMNMOVE", "TXCOLUMNMOVEEVENT", GRIDN_COLUMNMOVE,
       [](Tabrix& g, auto& c) { return Send(g, "COLUMNMOVE"_sym, c, 2, 5); },
       [](Object& e, auto& c) {
         ExpectColumn(e, c);
         ExpectLong(e, "POSITIONOLD", 2);
         ExpectLong(e, "POSITIONNEW", 5);
       }},
      {"COLUMNRESIZE", "TXCOLUMNRESIZEEVENT", GRIDN_COLUMNRESIZE,
       [](Tabrix& g, auto& c) { return Send(g, "COLUMNRESIZE"_sym, c, 40, 75); },
       [](Object& e, auto& c) {
         ExpectColumn(e, c);
         ExpectLong(e, "WIDTHOLD", 40);
         ExpectLong(e, "WIDTHNEW", 75);
       }},
      {"ROWRESIZE", "TXROWRESIZEEVENT", GRIDN_ROWRESIZE,
       [](Tabrix& g, auto&) { return Send(g, "ROWRESIZE"_sym, 3, 17, 18, 24); },
       [](Object& e, auto&) {
         ExpectLong(e, "ROW", 3);
         ExpectLong(e, "RECNO", 17);
         ExpectLong(e, "HEIGHTOLD", 18);
         ExpectLong(e, "HEIGHTNEW", 24);
       }},
      {"CAPTIONCLICK", "TXCOLUMNEVENT", GRIDN_CAPTIONCLICK,
       [](Tabrix& g, auto& c) { return Send(g, "CAPTIONCLICK"_sym, c); }, ExpectColumnOnly},
      {"CAPTIONDOUBLECLICK", "TXCOLUMNEVENT", GRIDN_CAPTIONDOUBLECLICK,
       [](Tabrix& g, auto& c) { return Send(g, "CAPTIONDOUBLECLICK"_sym, c); }, ExpectColumnOnly},
      {"FOOTERCLICK", "TXCOLUMNEVENT", GRIDN_FOOTERCLICK,
       [](Tabrix& g, auto& c) { return Send(g, "FOOTERCLICK"_sym, c); }, ExpectColumnOnly},
      {"FOOTERDOUBLECLICK", "TXCOLUMNEVENT", GRIDN_FOOTERDOUBLECLICK,
       [](Tabrix& g, auto& c) { return Send(g, "FOOTERDOUBLECLICK"_sym, c); }, ExpectColumnOnly},
      {"RECORDAPPEND", "TXRECORDAPPENDEVENT", GRIDN_RECORDAPPEND,
       [](Tabrix& g, auto&) { return Send(g, "RECORDAPPEND"_sym, APPENDMODE_APPENDED); },
       [this](Object& e, auto&) {
         ExpectLong(e, "MODE", APPENDMODE_APPENDED);
         EXPECT_EQ(IVarGet(e, "SERVER"_sym).Identity(), server_.get());
       }},
  };
  for (const Notifier& n : notifiers) {
    SCOPED_TRACE(n.method);
    owner->received.clear();
    n.send(*grid, column);
    ASSERT_EQ(owner->received.size(), 1u);
    EXPECT_EQ(owner->received[0].method, n.method);
    Ref<Object> event = owner->received[0].event;
    ASSERT_TRUE(event);
    EXPECT_EQ(ClassName(*event), Symbol::Intern(n.eventClass));
    // The derived event classes are also control events, so the four message values can be checked
    // in the same way for all of them.
    auto* values = dynamic_cast<ControlEvent*>(event.get());
    ASSERT_TRUE(values);
    EXPECT_EQ(values->HWnd(), owner->Handle());
    EXPECT_EQ(values->UMsg(), static_cast<UINT>(WM_COMMAND));
    // The control id 0x1234 fills the low word and the code the high word. The code is made
    // unsigned before the shift, so a large one cannot overflow into the sign.
    EXPECT_EQ(values->WParam(), static_cast<WPARAM>(0x1234u | (static_cast<uint32_t>(n.code) << 16)));
    EXPECT_EQ(values->LParam(), reinterpret_cast<LPARAM>(grid->Handle()));
    Usual wParam = IVarGet(*event, "WPARAM"_sym);
    ASSERT_TRUE(wParam.IsNumeric());
    // The value read by name is compared as floating point, because an unsigned 32-bit value can
    // exceed the range of a signed long, while a double holds each one exactly.
    EXPECT_EQ(wParam.AsFloat(), static_cast<double>(0x1234u | (static_cast<uint32_t>(n.code) << 16)));
    n.checkOwn(*event, column);
  }
  // A delivered method call replaces the message, so none of the notifiers may have sent a
  // WM_COMMAND in addition.
  EXPECT_TRUE(owner->commands.empty());
  grid->Server(nullptr);
  grid->Destroy();
  owner->Destroy();
}

TEST_F(Notifications, AnOwnerWithoutMethodsGetsOnlyTheTwoCommandMessages) {
  auto owner = MakeOwner<NoneOwner>();
  // The id 0x12345 loses its leading 1 in the message and arrives as 0x2345.
  auto grid = GridOn(owner, 0x12345);  // only the low 16 bits reach the message
  Ref<TxDataColumn> column = Column(*grid);
  EXPECT_TRUE(grid->CellSelect());
  EXPECT_TRUE(grid->CellDoubleClick());
  EXPECT_TRUE(grid->ColumnMove(column, 1, 2));
  EXPECT_TRUE(grid->ColumnResize(column, 1, 2));
  EXPECT_TRUE(grid->RowResize(1, 1, 10, 20));
  // Without a handler the click notifiers answer false, while the other notifiers in this test
  // answer true. An absent owner method therefore never blocks an append or a resize.
  EXPECT_FALSE(grid->CaptionClick(column));
  EXPECT_FALSE(grid->CaptionDoubleClick(column));
  EXPECT_FALSE(grid->FooterClick(column));
  EXPECT_FALSE(grid->FooterDoubleClick(column));
  EXPECT_TRUE(grid->RecordAppend(APPENDMODE_REQUEST));
  const LPARAM gridWindow = reinterpret_cast<LPARAM>(grid->Handle());
  // Ten notifiers were called, but only the two for cells fall back to a message. Comparing the
  // whole list also proves that the other eight sent nothing and that the order was kept.
  const std::vector<std::pair<WPARAM, LPARAM>> expected = {
      {MAKEWPARAM(0x2345, GRIDN_CELLSELECT), gridWindow},
      {MAKEWPARAM(0x2345, GRIDN_CELLDOUBLECLICK), gridWindow}};
  EXPECT_EQ(owner->commands, expected);
  grid->Destroy();
  owner->Destroy();
}

// The owner here has all the methods in kMethods, yet the notice arrives as a WM_COMMAND and no
// method is called.
TEST_F(Notifications, TheAutomaticRefreshNoticeIsAlwaysAMessage) {
  auto owner = MakeOwner<AllOwner>();
  auto grid = GridOn(owner, 9);
  grid->NotifyAutoRefresh();
  ASSERT_EQ(owner->commands.size(), 1u);
  EXPECT_EQ(owner->commands[0].first, static_cast<WPARAM>(MAKEWPARAM(9, GRIDN_AUTOREFRESH)));
  EXPECT_TRUE(owner->received.empty());
  grid->Destroy();
  owner->Destroy();
}

// The three groups read the same answer differently. Clicks count as handled only on a logical
// TRUE, an append is refused only by a logical FALSE, and the rest ignore the answer. The number 1
// is therefore no for a click but yes for an append.
TEST_F(Notifications, TheNotifiersAnswerByTheOwnersAnswer) {
  auto owner = MakeOwner<AllOwner>();
  auto grid = GridOn(owner);
  Ref<TxDataColumn> column = Column(*grid);
  struct Case {
    const char* name;
    Usual answer;
    bool click;   // the four click notifiers
    bool append;  // RECORDAPPEND
    bool fixed;   // CELLSELECT, COLUMNMOVE, COLUMNRESIZE, ROWRESIZE
  } cases[] = {
      {"TRUE", Usual(true), true, true, true},
      {"FALSE", Usual(false), false, false, true},
      {"NIL", Usual(), false, true, true},
      {"a number", Usual(1), false, true, true},
      {"a text", Usual("yes"), false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner->answer = c.answer;
    EXPECT_EQ(grid->CaptionClick(column), c.click);
    EXPECT_EQ(grid->CaptionDoubleClick(column), c.click);
    EXPECT_EQ(grid->FooterClick(column), c.click);
    // One of the click notifiers goes through the call by name, to show that the answer also comes
    // back correctly that way.
    EXPECT_EQ(Send(*grid, "FOOTERDOUBLECLICK"_sym, column).AsLogic(), c.click);
    EXPECT_EQ(grid->RecordAppend(APPENDMODE_REQUEST), c.append);
    EXPECT_EQ(grid->CellSelect(), c.fixed);
    EXPECT_EQ(grid->CellDoubleClick(), c.fixed);
    EXPECT_EQ(grid->ColumnMove(column, 1, 2), c.fixed);
    EXPECT_EQ(grid->ColumnResize(column, 1, 2), c.fixed);
    EXPECT_EQ(grid->RowResize(1, 1, 1, 2), c.fixed);
  }
  grid->Destroy();
  owner->Destroy();
}

// The path must follow the owner of the moment. The counts on both owners are checked after each
// change, so a notice sent to the former owner, or to both, would be found.
TEST_F(Notifications, ReassigningTheOwnerSwitchesThePath) {
  auto plain = MakeOwner<NoneOwner>();
  auto withMethod = MakeOwner<CellSelectOwner>();
  auto grid = GridOn(plain);
  grid->CellSelect();
  EXPECT_EQ(plain->commands.size(), 1u);
  IVarPut(*grid, "COMMANDOWNER"_sym, withMethod);
  EXPECT_EQ(IVarGet(*grid, "COMMANDOWNER"_sym).Identity(), withMethod.get());
  grid->CellSelect();
  grid->CellDoubleClick();  // this owner lacks it: the message goes to the new owner's window
  // The count of the first owner is still 1, so neither of the last two notices went to it.
  EXPECT_EQ(plain->commands.size(), 1u);
  ASSERT_EQ(withMethod->received.size(), 1u);
  EXPECT_EQ(withMethod->received[0].method, "CELLSELECT");
  ASSERT_EQ(withMethod->commands.size(), 1u);
  EXPECT_EQ(HIWORD(withMethod->commands[0].first), GRIDN_CELLDOUBLECLICK);
  IVarPut(*grid, "COMMANDOWNER"_sym, plain);
  grid->CellSelect();
  // Back on the owner without methods, the same call becomes a message again, and the method of
  // the other owner is not called a second time.
  EXPECT_EQ(plain->commands.size(), 2u);
  EXPECT_EQ(withMethod->received.size(), 1u);
  grid->Destroy();
  plain->Destroy();
  withMethod->Destroy();
}

// A command owner that is no window: it has a CELLSELECT method but no window handle.
class WindowlessOwner : public Object {
 public:
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls =
        ClassInfo::Define<WindowlessOwner>("TESTWINDOWLESSOWNER", [](ClassInfo& c) {
          c.Method("CELLSELECT", [](Object& o, Args a) {
            static_cast<WindowlessOwner&>(o).events.push_back(a[0].AsObject());
            // The NIL answer has no influence, since CELLSELECT answers true whatever the owner
            // returns.
            return Usual();
          });
        });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  std::vector<Ref<Object>> events;
};

TEST_F(Notifications, ANullOrWindowlessOwnerGetsNoMessage) {
  auto grid = MakeGrid();
  // This window is never made the command owner. It only listens, to show that notices without a
  // receiver do not end up at another window.
  auto spy = MakeOwner<NoneOwner>();
  // A null owner: nothing is delivered, the defaults are answered.
  grid->CommandOwner(nullptr);
  EXPECT_TRUE(grid->CellSelect());
  EXPECT_TRUE(grid->CellDoubleClick());
  // The defaults match those for an owner window without methods: a click counts as not handled,
  // and an append is allowed.
  EXPECT_FALSE(grid->CaptionClick(nullptr));
  EXPECT_TRUE(grid->RecordAppend(APPENDMODE_REQUEST));
  // A windowless owner: its method is called, with a null owner window in the event.
  auto windowless = MakeRef<WindowlessOwner>();
  grid->CommandOwner(windowless);
  // The capabilities are taken from the methods of the object, so having no window does not hide a
  // method.
  EXPECT_TRUE(grid->Capabilities().cellSelect);
  grid->CellSelect();
  // This owner has neither a CELLDOUBLECLICK method nor a window to send a message to, so the
  // notice is dropped and the event count below stays at 1.
  grid->CellDoubleClick();
  ASSERT_EQ(windowless->events.size(), 1u);
  EXPECT_EQ(dynamic_cast<ControlEvent&>(*windowless->events[0]).HWnd(), nullptr);
  // Messages that were posted instead of sent would arrive only now, so the queue is emptied
  // before the listening window is checked.
  PumpUntilIdle();
  EXPECT_TRUE(spy->commands.empty());
  spy->Destroy();
}

// A lower version is forwarded whatever its build, and "2.7" only with a build below "2729".
// Builds are ordered as text: "10000" counts as lower than "2729" because its first character is
// smaller, although the number is larger.
TEST_F(Notifications, FocusChangesAreForwardedOnlyForOlderHostRunTimes) {
  struct Case {
    const char* version;
    const char* build;
    bool forwarded;
  } cases[] = {
      {"2.7", "2728", true},  {"2.7", "2729", false}, {"2.7", "2740", false},
      {"2.6", "9999", true},  {"2.8", "0001", false}, {"2.7", "10000", true},
      {"2.70", "2728", false},  // "2.7" is compared exactly, not as a prefix
      {"2.7 ", "2728", false},
  };
  auto owner = MakeOwner<AllOwner>();
  auto plain = MakeOwner<NoneOwner>();
  auto grid = GridOn(owner);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " build " + c.build);
    SetHostVersionForTest(c.version, c.build);
    // The owner is assigned after the version is set, and again in every case, so that the
    // capabilities are worked out for the version under test.
    grid->CommandOwner(owner);
    EXPECT_EQ(grid->Capabilities().controlFocusChange, c.forwarded);
    grid->CommandOwner(plain);
    // An owner without the method gets false for every version. The version alone must not switch
    // forwarding on.
    EXPECT_FALSE(grid->Capabilities().controlFocusChange);
  }
  SetHostVersionForTest("", "");
  grid->CommandOwner(owner);
  EXPECT_FALSE(grid->Capabilities().controlFocusChange);  // this host: "2.7" build "2740"
  grid->Destroy();
  owner->Destroy();
  plain->Destroy();
}

TEST_F(Notifications, TheCapabilitiesMatchTheOwnersMethods) {
  // The bits stand for positions in kMethods: 3 is COLUMNMOVE, 6 is CAPTIONCLICK and 11 is
  // RECORDAPPEND. Gaps lie between them, so a flag shifted by one position would fail one of the
  // checks below.
  auto partial = MakeOwner<TestOwner<(1u << 3) | (1u << 6) | (1u << 11)>>();
  auto grid = GridOn(partial);
  const OwnerCapabilities& caps = grid->Capabilities();
  EXPECT_FALSE(caps.cellSelect);
  EXPECT_FALSE(caps.cellDoubleClick);
  EXPECT_FALSE(caps.cellEdit);
  EXPECT_TRUE(caps.columnMove);
  EXPECT_FALSE(caps.columnResize);
  EXPECT_TRUE(caps.captionClick);
  EXPECT_FALSE(caps.footerClick);
  EXPECT_TRUE(caps.recordAppend);
  grid->Destroy();
  partial->Destroy();
}

}  // namespace
}  // namespace tabrix::test
