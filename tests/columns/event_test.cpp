// event_test.cpp: the nine event classes made by class name and in C++: the host event values,
// each class's own members, initial edit flags, class checks, assignments, DESTRUCT and the
// finalisers, the SERVER fallback of the append event, and the drag event's owner and cell list
// read from global memory.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "columns/column_classes.h"
#include "columns/notification_codes.h"
#include "columns/tx_cell.h"
#include "columns/tx_cell_drag_event.h"
#include "columns/tx_cell_edit_event.h"
#include "columns/tx_column_event.h"
#include "columns/tx_column_move_event.h"
#include "columns/tx_column_resize_event.h"
#include "columns/tx_draw_value_event.h"
#include "columns/tx_record_append_event.h"
#include "columns/tx_row_event.h"
#include "columns/tx_row_resize_event.h"
#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/gui/custom_control.h"
#include "host/gui/font.h"
#include "host/gui/handle_values.h"
#include "host/gui/window.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/columns/cell_list_builder.h"

namespace tabrix::test {
namespace {

using namespace literals;

// The id fills the low word of wParam and the notification code the high word: a code of 2 would
// give 2 * 65536 + 7 = 131079.
constexpr int32_t kGridId = 7;

// An owner window with a SERVER access of its own, to show that the append event never takes
// the owner's server for the grid's.
class ServerWindow : public Window {
 public:
  // The function-local static defines the class at the first call, and later calls return the same
  // ClassInfo. The access may cast its Object to ServerWindow because it is registered on this
  // class alone.
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls =
        ClassInfo::Define<ServerWindow, Window>("COLUMNSTESTSERVERWINDOW", [](ClassInfo& c) {
          c.Access("SERVER", [](Object& o) { return Usual(static_cast<ServerWindow&>(o).server); });
        });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }

  // Each window makes an object of its own, different from those the tests bind to the grid, so a
  // lookup in the wrong window shows as another pointer.
  Ref<Object> server = MakeRef<Object>();
};

// An owner window and a control in it that stands for the grid: the events carry the owner's
// handle, WM_COMMAND, MAKELONG(control id, code) and the control's handle, as the grid's do.
class Events : public testing::Test {
 protected:
  // Runs before each test, so RegisterColumnClasses has to bear repeated calls in one process; it
  // comes first because the tests create events by class name. Both handles are asserted, since a
  // null handle would make the lookups through lParam fail for an unrelated reason.
  void SetUp() override {
    RegisterColumnClasses();
    owner_ = MakeRef<ServerWindow>();
    grid_ = MakeRef<CustomControl>(owner_, Usual(kGridId), Point(0, 0), Dimension(200, 100));
    ASSERT_TRUE(owner_->Handle());
    ASSERT_TRUE(grid_->Handle());
  }
  // Runs even when an assertion in SetUp has failed; owner_ is assigned before the first of them.
  // The grid needs no call of its own, because Windows destroys child windows together with their
  // parent.
  void TearDown() override { owner_->Destroy(); }

  static WPARAM WParamOf(int32_t code) { return MAKEWPARAM(kGridId, code); }

  // The five host event values of a notification with code.
  std::vector<Usual> HostValues(int32_t code) const {
    // The order is that of the constructor parameters: window, message, wParam, lParam and a fifth
    // value left empty here. A class's own arguments therefore start at the sixth position.
    return {HandleValue(owner_->Handle()), Usual(WM_COMMAND), WParamValue(WParamOf(code)),
            Usual(static_cast<int64_t>(reinterpret_cast<intptr_t>(grid_->Handle()))), Usual()};
  }

  // Creates cls by name from the host values and own.
  Ref<Object> Make(const char* cls, int32_t code, const std::vector<Usual>& own) const {
    // A short own list leaves the trailing parameters out, which is how the tests reach the
    // default values: ten own values make a call of 15 arguments, an empty list one of 5.
    std::vector<Usual> args = HostValues(code);
    args.insert(args.end(), own.begin(), own.end());
    return CreateInstanceArgs(Symbol::Intern(cls), Args(args));
  }

  Ref<ServerWindow> owner_;
  Ref<CustomControl> grid_;
};

// The name is interned when the member is read; value is what the read must give according to
// ExactEquals.
struct Member {
  const char* name;
  Usual value;
};

// The name is a std::string because the edit phase rows build theirs at run time. The members may
// be a subset of what the class has, and a member left out is not checked: the row of sixteen
// arguments omits DEVICECONTEXT and AREA.
struct EventCase {
  std::string name;
  const char* cls;
  int32_t code;
  std::vector<Usual> own;
  std::vector<Member> members;
};

// Table-driven: each row is created by class name, then checked first for the host values that the
// events share and after that for the row's own members.
TEST_F(Events, ConstructorArgumentsGiveTheMembers) {
  // Plain objects serve as column, editor and server, because these fields accept an object of no
  // particular class. The cell, font and two colours are real instances, since their fields refuse
  // other classes.
  Ref<Object> column = MakeRef<Object>();
  Ref<Object> cell = CreateInstance("TXCELL"_sym, 2, 3, 40);
  Ref<Object> editor = MakeRef<Object>();
  Ref<Object> server = MakeRef<Object>();
  Ref<Object> font = MakeRef<Font>("Tahoma", 8);
  Ref<Object> foreground = MakeRef<Color>(255, 0, 0);
  Ref<Object> background = MakeRef<Brush>(Color(0, 0, 255));
  // The device context and the rectangle go in as bare pointers and are compared as pointers, so
  // both have to stay valid until the last event has been read.
  HDC dc = GetDC(grid_->Handle());
  RECT area{1, 2, 30, 40};
  Usual value = MakeArray({Usual("kept"), Usual(1)});
  // 0x80000001 is 2147483649, above the largest signed 32-bit number, so a mode squeezed into a
  // LONG would come back changed.
  Usual dragMode(uint32_t{0x80000001});
  // Object members without an argument are expected as the NULL object. VALUE has no type, so
  // there a missing argument stays an empty value.
  const Usual null = Usual::NullObject();

  // Arguments may be missing at the end or empty in the middle. In {4, Usual(), 18} the empty
  // second value gives RECNO 0, 18 becomes HEIGHTOLD, and the absent fourth gives HEIGHTNEW 0.
  // CURRENT is the eleventh own value, so with ten it is FALSE and with eleven it takes the one
  // passed.
  std::vector<EventCase> cases = {
      {"column event", "TXCOLUMNEVENT", GRIDN_CAPTIONCLICK, {column}, {{"COLUMN", column}}},
      {"column event without a column", "TXCOLUMNEVENT", GRIDN_FOOTERCLICK, {}, {{"COLUMN", null}}},
      {"column move", "TXCOLUMNMOVEEVENT", GRIDN_COLUMNMOVE, {column, 2, 5},
       {{"COLUMN", column}, {"POSITIONOLD", 2}, {"POSITIONNEW", 5}}},
      {"column move without positions", "TXCOLUMNMOVEEVENT", GRIDN_COLUMNMOVE, {column},
       {{"COLUMN", column}, {"POSITIONOLD", 0}, {"POSITIONNEW", 0}}},
      {"column resize", "TXCOLUMNRESIZEEVENT", GRIDN_COLUMNRESIZE, {column, 80, 121},
       {{"COLUMN", column}, {"WIDTHOLD", 80}, {"WIDTHNEW", 121}}},
      {"row event", "TXROWEVENT", GRIDN_ROWRESIZE, {4, 17}, {{"ROW", 4}, {"RECNO", 17}}},
      {"row resize", "TXROWRESIZEEVENT", GRIDN_ROWRESIZE, {4, 17, 18, 30},
       {{"ROW", 4}, {"RECNO", 17}, {"HEIGHTOLD", 18}, {"HEIGHTNEW", 30}}},
      {"row resize without heights", "TXROWRESIZEEVENT", GRIDN_ROWRESIZE, {4, Usual(), 18},
       {{"ROW", 4}, {"RECNO", 0}, {"HEIGHTOLD", 18}, {"HEIGHTNEW", 0}}},
      {"append request with a server", "TXRECORDAPPENDEVENT", GRIDN_RECORDAPPEND,
       {APPENDMODE_REQUEST, server}, {{"MODE", APPENDMODE_REQUEST}, {"SERVER", server}}},
      {"append failed with a server", "TXRECORDAPPENDEVENT", GRIDN_RECORDAPPEND,
       {APPENDMODE_FAILED, server}, {{"MODE", APPENDMODE_FAILED}, {"SERVER", server}}},
      {"fifteen arguments: CURRENT is FALSE", "TXDRAWVALUEEVENT", 0,
       {value, Ptr{dc}, Ptr{&area}, font, 0x302, foreground, background, true, false, true},
       {{"VALUE", value}, {"DEVICECONTEXT", Ptr{dc}}, {"AREA", Ptr{&area}}, {"FONT", font},
        {"ALIGNMENT", 0x302}, {"FOREGROUND", foreground}, {"BACKGROUND", background},
        {"DELETED", true}, {"SELECTED", false}, {"ENABLED", true}, {"CURRENT", false}}},
      {"sixteen arguments: CURRENT is TRUE", "TXDRAWVALUEEVENT", 0,
       {"text", Ptr{dc}, Ptr{&area}, null, 1, Usual(), null, false, true, false, true},
       {{"VALUE", "text"}, {"FONT", null}, {"ALIGNMENT", 1}, {"FOREGROUND", null},
        {"BACKGROUND", null}, {"DELETED", false}, {"SELECTED", true}, {"ENABLED", false},
        {"CURRENT", true}}},
      {"draw value of nothing", "TXDRAWVALUEEVENT", 0, {},
       {{"VALUE", Usual()}, {"DEVICECONTEXT", Ptr{}}, {"AREA", Ptr{}}, {"FONT", null},
        {"ALIGNMENT", 0}, {"ENABLED", false}, {"CURRENT", false}}},
      {"cell drag", "TXCELLDRAGEVENT", 0, {dragMode, HandleValue(owner_->Handle()), Usual()},
       {{"DRAGMODE", dragMode}, {"DRAGOWNER", Usual(Ref<Object>(owner_))}}},
  };
  // Every edit phase with its initial edit flags.
  const uint32_t flagsOfMode[] = {0, EDITFLAG_FILLEDITOR, 0, EDITFLAG_WRITEBACK, 0, 0, 0, 0};
  // The mode is the index into flagsOfMode: slot 0 belongs to no mode, slot 1 (EDITMODE_START)
  // expects FILLEDITOR and slot 3 WRITEBACK. With eight slots the last phase may be 7 at most, so
  // a further phase needs a further entry.
  for (int32_t mode = EDITMODE_START; mode <= EDITMODE_VALUEWRITTEN; ++mode) {
    cases.push_back({"edit mode " + std::to_string(mode), "TXCELLEDITEVENT", GRIDN_CELLEDIT,
                     {mode, cell, editor},
                     {{"EDITMODE", mode}, {"EDITCELL", cell}, {"EDITCONTROL", editor},
                      {"EDITFLAGS", Usual(flagsOfMode[mode])}}});
  }
  // The expected values are literals here, which pins EDITMODE_START to 1 and EDITFLAG_FILLEDITOR
  // to 2; the loop above compares constants with themselves and would not notice a changed value.
  cases.push_back({"edit start without cell and editor", "TXCELLEDITEVENT", GRIDN_CELLEDIT,
                   {EDITMODE_START},
                   {{"EDITMODE", 1}, {"EDITCELL", null}, {"EDITCONTROL", null}, {"EDITFLAGS", 2}}});
  // Without a mode argument the mode is 0, and no initial flags are derived from it.
  cases.push_back({"edit event of no mode", "TXCELLEDITEVENT", GRIDN_CELLEDIT, {},
                   {{"EDITMODE", 0}, {"EDITCELL", null}, {"EDITFLAGS", 0}}});

  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<Object> event = Make(c.cls, c.code, c.own);
    // An assertion and not an expectation, because the member reads that follow rest on the right
    // class.
    ASSERT_TRUE(IsInstanceOf(*event, Symbol::Intern(c.cls)));
    EXPECT_TRUE(IsInstanceOf(*event, "CONTROLEVENT"_sym));
    // The host event values, unchanged: the wParam as the unsigned 32-bit number.
    EXPECT_EQ(IVarGet(*event, "HWND"_sym).AsPtr(), owner_->Handle());
    EXPECT_EQ(IVarGet(*event, "UMSG"_sym).AsLong(), WM_COMMAND);
    Usual wParam = IVarGet(*event, "WPARAM"_sym);
    // A double holds each unsigned 32-bit number exactly, so the comparison loses nothing. A code
    // of 0x8000 would make wParam 0x80000007, which is negative as a signed LONG; the next check
    // rules that reading out.
    EXPECT_EQ(wParam.AsFloat(), static_cast<double>(WParamOf(c.code)));
    EXPECT_GE(wParam.AsFloat(), 0);
    EXPECT_EQ(IVarGet(*event, "LPARAM"_sym).AsFloat(),
              static_cast<double>(reinterpret_cast<intptr_t>(grid_->Handle())));
    // No argument names the control: the event finds the host object from the window handle in
    // lParam, so the very same object must come back.
    EXPECT_EQ(IVarGet(*event, "CONTROL"_sym).AsObject().get(), grid_.get());
    for (const Member& m : c.members) {
      SCOPED_TRACE(m.name);
      Usual got = IVarGet(*event, Symbol::Intern(m.name));
      EXPECT_TRUE(ExactEquals(got, m.value))
          << AsString(got) << " instead of " << AsString(m.value);
    }
  }
  // Released after the loop, when the events that carry the device context are gone.
  ReleaseDC(grid_->Handle(), dc);
}

// Members are read partly through the C++ accessors and partly by name, to show that both ways
// reach the same data whichever way the event was made.
TEST_F(Events, TypedConstructorsGiveTheSameMembers) {
  HWND owner = owner_->Handle();
  auto lParam = reinterpret_cast<LPARAM>(grid_->Handle());
  Ref<Object> column = MakeRef<Object>();
  Ref<TxCell> cell = MakeRef<TxCell>(1, 2, 3);

  // The flags are no constructor argument: EDITMODE_CLOSE alone yields WRITEBACK, as it does for
  // an event created by name.
  auto edit = MakeRef<TxCellEditEvent>(owner, WM_COMMAND, WParamOf(GRIDN_CELLEDIT), lParam,
                                       nullptr, EDITMODE_CLOSE, cell, nullptr);
  EXPECT_EQ(edit->EditMode(), EDITMODE_CLOSE);
  EXPECT_EQ(edit->EditCell(), cell);
  EXPECT_EQ(edit->EditControl(), nullptr);
  EXPECT_EQ(edit->EditFlags(), EDITFLAG_WRITEBACK);
  // HIWORD and LOWORD undo MAKEWPARAM, so the code and the control id must both come back unmixed.
  EXPECT_EQ(HIWORD(edit->WParam()), GRIDN_CELLEDIT);
  EXPECT_EQ(LOWORD(edit->WParam()), kGridId);

  // The old and new numbers differ here and in the resize events below, so that a swapped pair is
  // noticed.
  auto move = MakeRef<TxColumnMoveEvent>(owner, WM_COMMAND, WParamOf(GRIDN_COLUMNMOVE), lParam,
                                         nullptr, column, 3, 1);
  EXPECT_EQ(move->Column(), column);
  EXPECT_EQ(IVarGet(*move, "POSITIONOLD"_sym).AsLong(), 3);
  EXPECT_EQ(move->PositionNew(), 1);

  auto resize = MakeRef<TxColumnResizeEvent>(owner, WM_COMMAND, WParamOf(GRIDN_COLUMNRESIZE),
                                             lParam, nullptr, column, 50, 70);
  EXPECT_EQ(resize->WidthOld(), 50);
  EXPECT_EQ(IVarGet(*resize, "WIDTHNEW"_sym).AsLong(), 70);
  EXPECT_EQ(IVarGet(*resize, "COLUMN"_sym).AsObject(), column);

  auto row = MakeRef<TxRowResizeEvent>(owner, WM_COMMAND, WParamOf(GRIDN_ROWRESIZE), lParam,
                                       nullptr, 6, 60, 16, 32);
  EXPECT_EQ(row->Row(), 6);
  EXPECT_EQ(row->RecNo(), 60);
  EXPECT_EQ(row->HeightOld(), 16);
  EXPECT_EQ(IVarGet(*row, "HEIGHTNEW"_sym).AsLong(), 32);

  auto append = MakeRef<TxRecordAppendEvent>(owner, WM_COMMAND, WParamOf(GRIDN_RECORDAPPEND),
                                             lParam, nullptr, APPENDMODE_APPENDED, column);
  EXPECT_EQ(append->Mode(), APPENDMODE_APPENDED);
  EXPECT_EQ(append->Server(), column);

  // The source window is passed as a bare HWND, and DragOwner answers the host object that belongs
  // to it.
  auto drag = MakeRef<TxCellDragEvent>(owner, WM_COMMAND, 0, lParam, nullptr, 5u, owner, nullptr);
  EXPECT_EQ(drag->DragMode(), 5u);
  EXPECT_EQ(drag->DragOwner().get(), owner_.get());
}

// The check happens while the event is constructed, so a wrongly typed field is refused before any
// member can be read.
TEST_F(Events, TypedFieldsOfAnotherClassAreHostErrors) {
  Ref<Object> notACell = CreateInstance("PAIR"_sym, 1, 2);
  Ref<Object> color = MakeRef<Color>(1, 2, 3);
  Ref<Object> brush = MakeRef<Brush>(Color(1, 2, 3));
  // Each own list puts the wrong value at the position of its parameter and fills the places
  // before it with accepted values. The background row passes a proper COLOR as foreground, so the
  // error can come from the background only.
  struct Case {
    const char* name;
    const char* cls;
    std::vector<Usual> own;
  } cases[] = {
      {"a PAIR as edit cell", "TXCELLEDITEVENT", {EDITMODE_START, notACell}},
      {"a text as edit cell", "TXCELLEDITEVENT", {EDITMODE_START, "cell"}},
      {"a COLOR as font", "TXDRAWVALUEEVENT", {1, Usual(), Usual(), color}},
      {"a BRUSH as foreground", "TXDRAWVALUEEVENT", {1, Usual(), Usual(), Usual(), 0, brush}},
      {"a COLOR as background", "TXDRAWVALUEEVENT",
       {1, Usual(), Usual(), Usual(), 0, color, color}},
      {"a text as edit mode", "TXCELLEDITEVENT", {"1"}},
      {"a text as position", "TXCOLUMNMOVEEVENT", {Usual(), "2"}},
      {"a number as column", "TXCOLUMNEVENT", {3}},
      {"a number as server", "TXRECORDAPPENDEVENT", {1, 3}},
      {"a number as deleted flag", "TXDRAWVALUEEVENT",
       {1, Usual(), Usual(), Usual(), 0, Usual(), Usual(), 1}},
      {"a text as drag mode", "TXCELLDRAGEVENT", {"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A missing error is reported by ADD_FAILURE and a wrong kind by the comparison; an exception
    // of another type leaves the body and fails the test through the framework.
    try {
      Make(c.cls, GRIDN_CELLEDIT, c.own);
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::TypeMismatch);
    }
  }
}

// The event is held twice, as a host object and as a C++ reference to the same instance, so each
// assignment by name can be checked through the typed accessor.
TEST_F(Events, TheOwnerMayChangeEditFlagsAndEditControl) {
  Ref<Object> event = Make("TXCELLEDITEVENT", GRIDN_CELLEDIT, {EDITMODE_START});
  auto& edit = static_cast<TxCellEditEvent&>(*event);
  // An assignment answers the value assigned, as an expression in the host language would.
  EXPECT_EQ(IVarPut(*event, "EDITFLAGS"_sym, 3).AsLong(), 3);
  EXPECT_EQ(edit.EditFlags(), 3u);
  // 4294967295 uses all 32 flag bits and is too large for a signed LONG, so it is read back by
  // name as a float and must not turn into -1.
  IVarPut(*event, "EDITFLAGS"_sym, Usual(uint32_t{0xFFFFFFFF}));
  EXPECT_EQ(edit.EditFlags(), 0xFFFFFFFFu);
  EXPECT_EQ(IVarGet(*event, "EDITFLAGS"_sym).AsFloat(), 4294967295.0);
  IVarPut(*event, "EDITFLAGS"_sym, -1);  // a LONG's 32 bits
  EXPECT_EQ(edit.EditFlags(), 0xFFFFFFFFu);

  Ref<Object> editor = MakeRef<Object>();
  Usual answer = IVarPut(*event, "EDITCONTROL"_sym, editor);
  EXPECT_EQ(answer.AsObject(), editor);
  EXPECT_EQ(edit.EditControl(), editor);
  // An empty value clears the control, and the member then reads as the NULL object instead of
  // staying empty.
  IVarPut(*event, "EDITCONTROL"_sym, Usual());
  EXPECT_TRUE(IVarGet(*event, "EDITCONTROL"_sym).IsNullObject());

  // A text is refused even if it looks like a number, while 1e10 has the right type but lies
  // beyond the largest 32-bit value, 4294967295, hence the different error kind.
  struct Bad {
    const char* member;
    Usual value;
    ErrorKind kind;
  } bad[] = {
      {"EDITFLAGS", "1", ErrorKind::TypeMismatch},
      {"EDITFLAGS", 1e10, ErrorKind::ConversionOverflow},
      {"EDITCONTROL", 5, ErrorKind::TypeMismatch},
      {"EDITMODE", 2, ErrorKind::NoVariable},  // the other members have no assignment
      {"EDITCELL", Usual::NullObject(), ErrorKind::NoVariable},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.member);
    try {
      IVarPut(*event, Symbol::Intern(b.member), b.value);
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), b.kind);
    }
  }
  // The refused assignments must leave the former values in place.
  EXPECT_EQ(edit.EditMode(), EDITMODE_START);
  EXPECT_EQ(edit.EditFlags(), 0xFFFFFFFFu);
}

TEST_F(Events, DestructDropsTheObjectReferencesAndKeepsTheNumbers) {
  Ref<Object> column = MakeRef<Object>();
  Ref<Object> cell = CreateInstance("TXCELL"_sym, 1, 1, 1);
  Ref<Object> server = MakeRef<Object>();
  // Taken before any event exists, as the base for the counts below; it includes the reference of
  // the local variable.
  const int32_t columnRefs = column->RefCount();

  // The argument vector inside Make is gone when it returns, so the one additional reference is
  // the event's own.
  Ref<Object> move = Make("TXCOLUMNMOVEEVENT", GRIDN_COLUMNMOVE, {column, 2, 4});
  EXPECT_EQ(column->RefCount(), columnRefs + 1);
  Send(*move, "DESTRUCT"_sym);
  EXPECT_EQ(column->RefCount(), columnRefs);
  EXPECT_TRUE(IVarGet(*move, "COLUMN"_sym).IsNullObject());
  EXPECT_EQ(IVarGet(*move, "POSITIONOLD"_sym).AsLong(), 2);
  EXPECT_EQ(IVarGet(*move, "POSITIONNEW"_sym).AsLong(), 4);
  Send(*move, "DESTRUCT"_sym);  // again: nothing left to drop

  // The column object serves as the edit control here. EDITFLAGS must survive with the mode,
  // although the cell and the control are dropped.
  Ref<Object> edit = Make("TXCELLEDITEVENT", GRIDN_CELLEDIT, {EDITMODE_CLOSE, cell, column});
  Send(*edit, "DESTRUCT"_sym);
  EXPECT_TRUE(IVarGet(*edit, "EDITCELL"_sym).IsNullObject());
  EXPECT_TRUE(IVarGet(*edit, "EDITCONTROL"_sym).IsNullObject());
  EXPECT_EQ(IVarGet(*edit, "EDITMODE"_sym).AsLong(), EDITMODE_CLOSE);
  EXPECT_EQ(IVarGet(*edit, "EDITFLAGS"_sym).AsLong(), EDITFLAG_WRITEBACK);

  // Without its stored server the append event answers the grid's again.
  grid_->Server(server);
  // The grid has a server bound and the event was given another: the given one wins until DESTRUCT
  // drops it, and then the read falls through to the grid's.
  Ref<Object> append = Make("TXRECORDAPPENDEVENT", GRIDN_RECORDAPPEND, {1, column});
  EXPECT_EQ(IVarGet(*append, "SERVER"_sym).AsObject(), column);
  Send(*append, "DESTRUCT"_sym);
  EXPECT_EQ(IVarGet(*append, "SERVER"_sym).AsObject(), server);
  EXPECT_EQ(IVarGet(*append, "MODE"_sym).AsLong(), 1);
  // Back at the starting count, although the column object also served as edit control and as
  // server: each DESTRUCT gave up its reference while the events themselves are still alive.
  EXPECT_EQ(column->RefCount(), columnRefs);

  // These four classes have no DESTRUCT method to send. Creating them with the host values alone
  // also shows that their own arguments may all be left out.
  for (const char* cls :
       {"TXROWEVENT", "TXROWRESIZEEVENT", "TXDRAWVALUEEVENT", "TXCELLDRAGEVENT"}) {
    EXPECT_FALSE(IsMethod(*Make(cls, 0, {}), "DESTRUCT"_sym)) << cls;
  }
}

// An event class whose Destruct counts its calls, to see the finaliser run it.
template <class E>
class CountingEvent : public E {
 public:
  CountingEvent(Args args, int& count) : E(args), count_(count) {}
  // In C++ a virtual call made from a base destructor no longer reaches a derived override. The
  // counter can therefore rise only if the finaliser calls Destruct while the object is still
  // complete. Forwarding to E keeps the real clean-up in place.
  void Destruct() override {
    ++count_;
    E::Destruct();
  }

 private:
  // A reference, because the count is read after the event is deleted; the counter has to outlive
  // the event.
  int& count_;
};

// Each event is a temporary whose single reference is dropped at once by reset. A count of exactly
// 1 shows that Destruct is neither skipped nor run twice.
TEST_F(Events, FinalisersRunDestructWhenTheLastReferenceGoes) {
  std::vector<Usual> args = HostValues(GRIDN_CAPTIONCLICK);
  args.push_back(MakeRef<Object>());
  int column = 0, move = 0, edit = 0, append = 0;
  // The extra object in args serves as the column for the first two classes; the edit and append
  // events get the host values alone and must run Destruct even with nothing to drop.
  MakeRef<CountingEvent<TxColumnEvent>>(Args(args), column).reset();
  MakeRef<CountingEvent<TxColumnMoveEvent>>(Args(args), move).reset();
  MakeRef<CountingEvent<TxCellEditEvent>>(Args(HostValues(GRIDN_CELLEDIT)), edit).reset();
  MakeRef<CountingEvent<TxRecordAppendEvent>>(Args(HostValues(GRIDN_RECORDAPPEND)), append).reset();
  EXPECT_EQ(column, 1);
  EXPECT_EQ(move, 1);
  EXPECT_EQ(edit, 1);
  EXPECT_EQ(append, 1);
}

// A draw-value event that keeps itself alive in its finaliser, so that the test can see what the
// finaliser left.
class KeptDrawValueEvent : public TxDrawValueEvent {
 public:
  KeptDrawValueEvent(Args args, Ref<KeptDrawValueEvent>& keeper)
      : TxDrawValueEvent(args), keeper_(keeper) {}
  // The base finaliser runs first, so that its effect is complete when the new reference is
  // stored. That reference lifts the count from zero again and keeps the object from being deleted
  // after the finaliser returns.
  void Axit() override {
    TxDrawValueEvent::Axit();
    keeper_ = Ref<KeptDrawValueEvent>(this);
  }

 private:
  // Refers to a variable of the test, which must outlive the event, since the finaliser writes to
  // it.
  Ref<KeptDrawValueEvent>& keeper_;
};

// The font, colour and brush are still held by args, so the null results come from the event
// giving up its own references and not from those objects having disappeared.
TEST_F(Events, DrawValueFinaliserDropsAreaFontAndColoursButNotTheValue) {
  Ref<Object> value = MakeRef<Object>();
  HDC dc = GetDC(nullptr);
  RECT area{0, 0, 10, 10};
  std::vector<Usual> args = HostValues(0);
  // Alignment 2 and four TRUE flags differ from the defaults 0 and FALSE, so a finaliser that
  // reset these too would be noticed.
  for (Usual u : {Usual(value), Usual(Ptr{dc}), Usual(Ptr{&area}),
                  Usual(MakeRef<Font>("Tahoma", 8)),
                  Usual(2), Usual(MakeRef<Color>(1, 1, 1)), Usual(MakeRef<Brush>(Color(2, 2, 2))),
                  Usual(true), Usual(true), Usual(true), Usual(true)}) {
    args.push_back(u);
  }
  Ref<KeptDrawValueEvent> kept;
  // Dropping the only reference starts the finaliser, which fills kept; if it did not run, kept
  // would stay empty and the assertion would stop the test.
  MakeRef<KeptDrawValueEvent>(Args(args), kept).reset();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Area(), nullptr);
  EXPECT_EQ(kept->Font(), nullptr);
  EXPECT_EQ(kept->Foreground(), nullptr);
  EXPECT_EQ(kept->Background(), nullptr);
  EXPECT_EQ(kept->Value().AsObject(), value);
  EXPECT_EQ(kept->DeviceContext(), dc);
  EXPECT_EQ(kept->Alignment(), 2);
  EXPECT_TRUE(kept->Deleted() && kept->Selected() && kept->Enabled() && kept->Current());
  kept.reset();  // the finaliser ran once: this release deletes
  ReleaseDC(nullptr, dc);
}

// The server is looked up in this order: the object given to the constructor, then the SERVER of
// the host window in lParam, then NULL.
TEST_F(Events, AppendEventWithoutServerAnswersTheServerOfTheControlInLParam) {
  Ref<Object> bound = MakeRef<Object>();
  Ref<Object> given = MakeRef<Object>();
  // A bare STATIC window is a valid handle with no host object behind it, unlike 0x12340 below,
  // which stands for no window.
  HWND plain = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, owner_->Handle(), nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(plain);
  // Make always puts the grid into lParam, so this helper takes lParam as a parameter. The owner
  // stays in the first argument in each call, which would expose a lookup there.
  auto append = [&](const Usual& lParam, const Usual& server) {
    return CreateInstance("TXRECORDAPPENDEVENT"_sym, HandleValue(owner_->Handle()), WM_COMMAND,
                          WParamValue(WParamOf(GRIDN_RECORDAPPEND)), lParam, Usual(),
                          APPENDMODE_REQUEST, server);
  };
  const Usual gridHandle = HandleValue(grid_->Handle());

  grid_->Server(bound);
  // An empty value and the NULL object both count as no server given, so both fall back to the
  // grid's.
  EXPECT_EQ(IVarGet(*append(gridHandle, Usual()), "SERVER"_sym).AsObject(), bound);
  EXPECT_EQ(IVarGet(*append(gridHandle, Usual::NullObject()), "SERVER"_sym).AsObject(), bound);
  EXPECT_EQ(IVarGet(*append(gridHandle, given), "SERVER"_sym).AsObject(), given);

  // A server bound later is seen: the answer is computed at each read.
  Ref<Object> event = append(gridHandle, Usual());
  Ref<Object> rebound = MakeRef<Object>();
  grid_->Server(rebound);
  // The event was created while bound was the grid's server, so a copy taken at construction would
  // fail here.
  EXPECT_EQ(IVarGet(*event, "SERVER"_sym).AsObject(), rebound);
  EXPECT_EQ(static_cast<TxRecordAppendEvent&>(*event).Server(), rebound);

  grid_->Server(nullptr);
  EXPECT_TRUE(IVarGet(*append(gridHandle, Usual()), "SERVER"_sym).IsNullObject());
  // No grid behind lParam: a window without host object, or none (the owner in hWnd has a SERVER
  // of its own, and it is not asked).
  EXPECT_TRUE(IVarGet(*append(HandleValue(plain), Usual()), "SERVER"_sym).IsNullObject());
  EXPECT_TRUE(IVarGet(*append(Usual(), Usual()), "SERVER"_sym).IsNullObject());
  EXPECT_TRUE(IVarGet(*append(0x12340, Usual()), "SERVER"_sym).IsNullObject());
  // Any host window in lParam with a SERVER access answers, here the owner window itself.
  EXPECT_EQ(IVarGet(*append(HandleValue(owner_->Handle()), Usual()), "SERVER"_sym).AsObject(),
            owner_->server);
  DestroyWindow(plain);
}

// The source may come as a pointer, as a number or as a host window object. An unknown window
// gives NULL and no error.
TEST_F(Events, DragOwnerIsTheHostObjectOfTheSourceWindow) {
  HWND plain = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, owner_->Handle(), nullptr,
                               nullptr, nullptr);
  struct Case {
    const char* name;
    Usual source;
    Object* owner;
  } cases[] = {
      {"the owner window", HandleValue(owner_->Handle()), owner_.get()},
      {"the grid's window as a number",
       Usual(static_cast<int64_t>(reinterpret_cast<intptr_t>(grid_->Handle()))), grid_.get()},
      {"a host window object", Usual(Ref<Object>(grid_)), grid_.get()},
      {"a window the host does not know", HandleValue(plain), nullptr},
      {"no window", Usual(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<Object> event = Make("TXCELLDRAGEVENT", 0, {1, c.source});
    Usual owner = IVarGet(*event, "DRAGOWNER"_sym);
    // NULL still has to be of object type, so that code reading DRAGOWNER can compare it without
    // checking for an empty value first.
    ASSERT_TRUE(owner.IsObject());
    EXPECT_EQ(owner.AsObject().get(), c.owner);
  }
  DestroyWindow(plain);
}

// A global memory block holding bytes.
HGLOBAL GlobalBlock(const std::vector<std::uint8_t>& bytes, UINT flags = GMEM_MOVEABLE,
                    std::size_t extra = 0) {
  // The extra bytes lie behind the data and are zero because of GMEM_ZEROINIT. The caller owns the
  // block and frees it with GlobalFree; a null result means that the allocation failed.
  HGLOBAL block = GlobalAlloc(flags | GMEM_ZEROINIT, bytes.size() + extra);
  if (!block) return nullptr;
  // The handle of a moveable block is not its address, so it must be locked before writing. For a
  // fixed block GlobalLock gives the address as well, so one path serves both.
  void* p = GlobalLock(block);
  std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(p));
  GlobalUnlock(block);
  return block;
}

// Turns the host arrays into plain vectors that can be compared. The elements of a pair count from
// 1. The arrays are dereferenced unchecked, so the list must be a non-null array.
CellGroups GroupsOf(const Usual& list) {
  CellGroups groups;
  for (const Usual& group : *list.AsArray()) {
    auto& items = groups.emplace_back();
    for (const Usual& item : *group.AsArray()) {
      items.emplace_back(item.AsArray()->Get(1).AsText(), item.AsArray()->Get(2).AsText());
    }
  }
  return groups;
}

TEST_F(Events, CellListIsReadFromTheWholeGlobalBlock) {
  const CellGroups sample = {{{"A", "B"}, {"C", ""}}};
  const std::vector<std::uint8_t> bytes = CellListBuilder().Groups(sample).Block();
  // The sample takes 27 bytes. Cut to 22, it leaves 14 after the group count and the item count;
  // at 8 bytes or more per item that allows one item, so "C" is dropped although its length field
  // is present. In the last row nothing follows the count of 5, so no group is read.
  struct Case {
    const char* name;
    HGLOBAL block;
    CellGroups expected;
  } cases[] = {
      {"a moveable block", GlobalBlock(bytes), sample},
      {"a fixed block", GlobalBlock(bytes, GMEM_FIXED), sample},
      {"a block larger than its list", GlobalBlock(bytes, GMEM_MOVEABLE, 100), sample},
      {"a block that ends inside its second item", GlobalBlock({bytes.begin(), bytes.begin() + 22}),
       {{{"A", "B"}}}},
      {"a block that ends right after a group count of 5",
       GlobalBlock(CellListBuilder().Number(5).Block()), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.block);
    Ref<Object> event = Make("TXCELLDRAGEVENT", 0, {1, Usual(), Ptr{c.block}});
    Usual list = IVarGet(*event, "CELLLIST"_sym);
    ASSERT_TRUE(list.IsArray() && list.AsArray());
    EXPECT_EQ(GroupsOf(list), c.expected);
    // The lock count must be zero again after the read; a lock left behind would keep a moveable
    // block pinned for its real owner.
    EXPECT_EQ(GlobalFlags(c.block) & GMEM_LOCKCOUNT, 0u) << "unlocked again";
    // The test frees the block while the event is still alive: the event merely borrows the handle
    // and must not use it when it is finalised.
    GlobalFree(c.block);
  }
}

// The event keeps the handle and not a decoded list, so a change to the block between two reads
// has to show in the second.
TEST_F(Events, CellListIsDecodedAnewAtEachRead) {
  std::vector<std::uint8_t> bytes = CellListBuilder().Groups({{{"A", "B"}}}).Block();
  HGLOBAL block = GlobalBlock(bytes);
  auto event =
      MakeRef<TxCellDragEvent>(owner_->Handle(), WM_COMMAND, 0, 0, nullptr, 0, nullptr, block);
  EXPECT_EQ(GroupsOf(Usual(event->CellList())), (CellGroups{{{"A", "B"}}}));
  auto* p = static_cast<std::uint8_t*>(GlobalLock(block));
  // Offset 17 follows from the layout: group count 0 to 3, item count 4 to 7, length of "A" 8 to
  // 11, its byte 12, length of "B" 13 to 16, its byte 17.
  p[17] = 'Z';  // the second text
  GlobalUnlock(block);
  EXPECT_EQ(GroupsOf(Usual(event->CellList())), (CellGroups{{{"A", "Z"}}}));
  GlobalFree(block);
}

// The handle has to be recognised as a global block before it is read. The last two rows point to
// readable memory with a proper list, so decoding whatever the pointer leads to would give "A" and
// "B" instead of nothing.
TEST_F(Events, CellListOfANullOrForeignHandleIsEmpty) {
  // Well-formed lists, but not in blocks of the global heap.
  std::vector<std::uint8_t> bytes = CellListBuilder().Groups({{{"A", "B"}}}).Block();
  HANDLE heap = HeapCreate(0, 0, 0);
  void* privateHeap = HeapAlloc(heap, 0, bytes.size());
  std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(privateHeap));
  // The list needs 18 bytes (two counts of 4 and two texts of 5), so it fits well within the 64.
  std::uint8_t onTheStack[64] = {};
  std::copy(bytes.begin(), bytes.end(), onTheStack);
  struct Case {
    const char* name;
    Usual handle;
  } cases[] = {
      {"no handle", Usual()},
      {"the null pointer", Ptr{}},
      {"a number that is no handle", 0x12345},
      {"a window handle", HandleValue(owner_->Handle())},
      {"a block of another heap", Ptr{privateHeap}},
      {"memory that is no heap block", Ptr{onTheStack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Usual list = IVarGet(*Make("TXCELLDRAGEVENT", 0, {1, Usual(), c.handle}), "CELLLIST"_sym);
    ASSERT_TRUE(list.IsArray());
    ASSERT_TRUE(list.AsArray()) << "an empty array, not the null array";
    EXPECT_EQ(list.AsArray()->Size(), 0u);
  }
  // The events of the loop are temporaries and gone by now, so nothing refers to the private block
  // when it is freed before its heap.
  HeapFree(heap, 0, privateHeap);
  HeapDestroy(heap);
}

}  // namespace
}  // namespace tabrix::test
