// editing_test.cpp: the edit state, the owner's part in each edit phase, closing with write-back
// by the kind of editor, the deferred destruction, cancelling and undo, on a bound grid with
// real editor controls. Nothing here needs the keyboard focus.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "columns/notification_codes.h"
#include "host/dadar/routing.h"
#include "host/dadar/tx_check_box.h"
#include "host/gui/date_time_picker.h"
#include "host/gui/handle_values.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/txsystem/windows_version.h"
#include "tests/grid/edit/edit_session_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

using EditState = EditSessionTest;

// Takes away one of the three conditions at a time and restores it before the next, so each FALSE
// can be put down to a single cause.
TEST_F(EditState, InEditNeedsTheFlagTheEditorAndItsWindow) {
  MakeEditGrid();
  EXPECT_FALSE(grid_->InEdit()) << "nothing open";
  auto editor = Open<SingleLineEdit>(kName);
  EXPECT_TRUE(grid_->InEdit());
  EXPECT_EQ(Send(*grid_, "INEDIT"_sym).AsLogic(), true);
  EXPECT_EQ(IVarGet(*grid_, "EDITCONTROL"_sym).Identity(), editor.get());

  grid_->editActive_ = false;
  EXPECT_FALSE(grid_->InEdit()) << "EDITACTIVE off";
  grid_->editActive_ = true;
  grid_->editControl_ = nullptr;
  EXPECT_FALSE(grid_->InEdit()) << "no editor";
  grid_->editControl_ = editor;

  // An editor whose window went behind the grid's back ends the edit for every caller.
  DestroyWindow(editor->Handle());
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_TRUE(grid_->editActive_);
  // The three calls answer FALSE up front, without clearing the stale state: the flag and the
  // editor reference are still there afterwards, so a caller must ask InEdit and not read
  // editActive_ alone.
  EXPECT_FALSE(grid_->EditClose());
  EXPECT_FALSE(grid_->EditCancel());
  EXPECT_FALSE(grid_->EditUndo());
  EXPECT_TRUE(grid_->editActive_) << "nothing changed";
  EXPECT_EQ(grid_->editControl_.get(), editor.get());
}

TEST_F(EditState, WithoutAnOwnerMethodStartFillsAndCloseWritesBack) {
  MakeEditGrid();
  Open<SingleLineEdit>(kName);
  // 7 differs from both defaults, so a phase that leaves the flags alone can be told from one that
  // sets them. CREATED keeps the 7, START replaces it with the fill flag, and CLOSE replaces that
  // with the write-back flag.
  grid_->editFlags_ = 7;
  EXPECT_TRUE(grid_->CellEdit(EDITMODE_CREATED));
  EXPECT_EQ(grid_->editFlags_, 7u) << "other phases change nothing";
  EXPECT_TRUE(grid_->CellEdit(EDITMODE_START));
  EXPECT_EQ(grid_->editFlags_, EDITFLAG_FILLEDITOR);
  EXPECT_TRUE(grid_->CellEdit(EDITMODE_CLOSE));
  EXPECT_EQ(grid_->editFlags_, EDITFLAG_WRITEBACK);
}

// With an owner method the flags are preset for each phase, unlike the case without one, where
// other phases leave them as they were. A NIL answer is agreement, so the preset flags come back
// to the grid through the event.
TEST_F(EditState, AnOwnerAnsweringNilGetsEachPhaseAndItsFlagsStick) {
  MakeEditGrid();
  auto editor = Open<SingleLineEdit>(kName);
  Ref<EditOwner> owner = MakeOwner();
  std::vector<Ref<TxCellEditEvent>> events;
  owner->answer = [&](TxCellEditEvent& e) {
    // Holds a reference to the event so that its fields can be checked after CellEdit has
    // returned.
    events.push_back(Ref<TxCellEditEvent>(&e));
    return Usual();
  };
  // Indexed by phase, and phases count from 1, so the first entry is unused. Each pass starts from
  // 0x40: phase 1 must leave 2, phase 3 must leave 1 and the others 0, which shows that the old
  // 0x40 never survives.
  const uint32_t flagsAfter[] = {0, 2, 0, 1, 0, 0, 0, 0};
  for (int32_t mode = 1; mode <= 7; ++mode) {
    grid_->editFlags_ = 0x40;
    EXPECT_TRUE(grid_->CellEdit(mode)) << mode;
    EXPECT_EQ(grid_->editFlags_, flagsAfter[mode]) << "after phase " << mode;
  }
  ASSERT_EQ(owner->modes, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  // The third event belongs to phase 3, the close. It is shaped like the WM_COMMAND a control
  // sends to its parent: control id in the low word of wParam, notification code in the high word,
  // the control's window in lParam.
  TxCellEditEvent& e = *events[2];
  EXPECT_EQ(e.EditMode(), EDITMODE_CLOSE);
  EXPECT_EQ(e.EditCell().get(), grid_->editCell_.get());
  EXPECT_EQ(e.EditControl().get(), editor.get());
  EXPECT_EQ(e.HWnd(), owner->Handle());
  EXPECT_EQ(e.Message(), static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(LOWORD(e.WParam()), 100);
  EXPECT_EQ(HIWORD(e.WParam()), GRIDN_CELLEDIT);
  EXPECT_EQ(reinterpret_cast<HWND>(e.LParam()), grid_->Handle());
}

TEST_F(EditState, ARefusalTakesNothingOverAndAnyOtherAnswerTakesTheEventsValues) {
  MakeEditGrid();
  auto editor = Open<SingleLineEdit>(kName);
  Ref<EditOwner> owner = MakeOwner();
  RECT r{0, 0, 50, 20};
  auto other = MakeRef<SingleLineEdit>(Ref<EventContext>(grid_), Usual(8002), Point(0, 0),
                                       Dimension(r.right, r.bottom));
  // Captured by reference, so one handler changes the event in the same way for both calls and
  // only the answer decides whether the grid takes the changes over.
  Usual answer = false;
  owner->answer = [&](TxCellEditEvent& e) {
    e.EditControl(other);
    e.EditFlags(0x13);
    return answer;
  };
  grid_->editFlags_ = 0;
  EXPECT_FALSE(grid_->CellEdit(EDITMODE_CANCEL));
  EXPECT_EQ(grid_->editControl_.get(), editor.get()) << "a FALSE answer keeps the grid's state";
  EXPECT_EQ(grid_->editFlags_, 0u);

  // Only a logic FALSE refuses. The number 5 counts as agreement, so the swapped editor and the
  // flags 0x13 are now taken from the event.
  answer = Usual(5);  // not a logic: agreement
  EXPECT_TRUE(grid_->CellEdit(EDITMODE_CANCEL));
  EXPECT_EQ(grid_->editControl_.get(), other.get()) << "the owner swapped the editor";
  EXPECT_EQ(grid_->editFlags_, 0x13u);

  owner->answer = [](TxCellEditEvent& e) {
    e.EditControl(nullptr);
    return Usual(true);
  };
  EXPECT_TRUE(grid_->CellEdit(EDITMODE_SHOW));
  EXPECT_FALSE(grid_->editControl_) << "the owner took the editor away";
  // The grid has let go of both controls by now, so the test has to destroy them itself.
  editor->Destroy();
  other->Destroy();
}

// An owner that leaves an object that is no control in the event refuses the phase: nothing is
// taken over and nothing raises.
TEST_F(EditState, AnEditControlThatIsNoControlIsARefusal) {
  MakeEditGrid();
  auto editor = Open<SingleLineEdit>(kName);
  Ref<EditOwner> owner = MakeOwner();
  owner->answer = [](TxCellEditEvent& e) {
    e.EditControl(MakeRef<TxCell>(1, 1, 1));
    e.EditFlags(0x13);
    return Usual();
  };
  grid_->editFlags_ = 0;
  // Starts as TRUE, so the FALSE expected below can only have come from CellEdit.
  bool answer = true;
  EXPECT_NO_THROW(answer = grid_->CellEdit(EDITMODE_START));
  EXPECT_FALSE(answer);
  EXPECT_EQ(grid_->editControl_.get(), editor.get());
  EXPECT_EQ(grid_->editFlags_, 0u);
}

// An editor the owner swapped or took away no longer routes its keys to the grid: its Escape
// does not cancel the edit that goes on in the new editor. The grid also ignores messages of a
// window that is not the open edit's editor.
TEST_F(EditState, AnEditorTheOwnerSwappedOrTookAwayCancelsNothing) {
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  auto first = Open<SingleLineEdit>(kName);
  // Open only builds and adopts the editor; it routes no events. Without this registration the
  // Escape below would never reach the grid, and the test would pass without proving anything.
  txRegisterByEventHandler(*first, *grid_, "EDITEVENTHANDLER"_sym, 0);
  auto second = MakeRef<SingleLineEdit>(Ref<EventContext>(grid_), Usual(8002), Point(0, 0),
                                        Dimension(50, 20));
  owner->answer = [&](TxCellEditEvent& e) {
    e.EditControl(second);
    return Usual();
  };
  EXPECT_TRUE(grid_->CellEdit(EDITMODE_SHOW));
  ASSERT_EQ(grid_->editControl_.get(), second.get());
  // From here the owner answers NIL and would let a cancel go through, so the edit staying open
  // shows that the key was not acted on, not that the owner refused it.
  owner->answer = nullptr;
  SendMessageA(first->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_TRUE(grid_->InEdit()) << "the swapped editor's Escape";

  // A window routed to the grid by hand that is not the editor.
  auto stray = MakeRef<SingleLineEdit>(Ref<EventContext>(grid_), Usual(8003), Point(0, 0),
                                       Dimension(50, 20));
  // This window is still routed when its Escape arrives, so here it is the grid's own check of the
  // sender that has to ignore the key.
  txRegisterByEventHandler(*stray, *grid_, "EDITEVENTHANDLER"_sym, 0);
  SendMessageA(stray->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_TRUE(grid_->InEdit()) << "a stray window's Escape";

  // Taken away while closing: the edit ends there, and a later edit is not cancelled by it.
  txRegisterByEventHandler(*second, *grid_, "EDITEVENTHANDLER"_sym, 0);
  owner->answer = [](TxCellEditEvent& e) {
    e.EditControl(nullptr);
    return Usual(true);
  };
  EXPECT_TRUE(grid_->EditClose());
  owner->answer = nullptr;
  auto third = Open<SingleLineEdit>(kName);
  txRegisterByEventHandler(*third, *grid_, "EDITEVENTHANDLER"_sym, 0);
  SendMessageA(second->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_TRUE(grid_->InEdit()) << "the taken editor's Escape";
  EXPECT_EQ(grid_->editControl_.get(), third.get());
  // The counterpart to the ignored keys: the same message from the routed editor of the open edit
  // does cancel. That cancel also destroys the third editor, which is why it is missing from the
  // clean-up below.
  SendMessageA(third->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_FALSE(grid_->InEdit()) << "the open edit's own Escape cancels";
  first->Destroy();
  second->Destroy();
  stray->Destroy();
}

// A column whose value cannot be assigned (an expression) is not editable, also when it is told
// to be; a close over it writes nothing and tells the owner of no written value.
TEST_F(EditState, AColumnThatCannotBeAssignedIsNotEditable) {
  MakeEditGrid();
  Ref<TxDataColumn> column = TxDataColumn::Make(Usual(grid_), Usual(grid_->Server()),
                                                Usual("Trim(NAME) + \"!\""), Usual("EXPRESSION"_sym));
  // Asking for editability has no effect on an expression column: the getter still answers FALSE
  // on the next line.
  column->Editable(true);
  EXPECT_FALSE(column->Editable());
  ASSERT_TRUE(grid_->AddColumn(column));
  ASSERT_TRUE(grid_->OpenColumn(Usual(column), Usual(), Usual()));
  grid_->Recalculate();
  // Column numbers are one-based while the list is zero-based, so a match at index i gives i + 1,
  // and 0 is left to mean that the column was not found.
  int expression = 0;
  for (std::size_t i = 0; i < grid_->columnOpenList_.size(); ++i) {
    if (grid_->columnOpenList_[i] == column) expression = static_cast<int>(i + 1);
  }
  ASSERT_GT(expression, 0);
  grid_->SetCurrentColumn(expression);
  Ref<EditOwner> owner = MakeOwner();
  EXPECT_FALSE(grid_->Edit());
  EXPECT_TRUE(owner->modes.empty()) << "no editor opens";
  // The search starts one column before the expression, so the expression would be the next
  // candidate if it counted as editable. The answer 0 says that no column was found.
  EXPECT_EQ(grid_->GetNewEditableColumn(expression - 1, "NEXT"_sym), 0);

  // Edit has just refused this column, so the editor is put over it by hand to reach the close.
  // The typed text is dropped: phases 3 and 6 come without the 7 that announces a written value.
  auto editor = Open<SingleLineEdit>(expression);
  editor->TextValue("Typed");
  EXPECT_TRUE(grid_->EditClose());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{3, 6})) << "no value written";
}

// ---- closing

using Closing = EditSessionTest;

// The strings record the grid's state as the owner sees it in each phase. At 3 the edit is still
// active and the guard is off; by 7 and 6 the edit is inactive and internalMove_ is on. The window
// stays visible through the end phase and is taken down after it.
TEST_F(Closing, ATextEditIsWrittenBackAndTakenDown) {
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  auto editor = Open<SingleLineEdit>(kName);
  editor->TextValue("Changed");
  const HWND window = editor->Handle();
  std::vector<std::string> seen;
  owner->answer = [&](TxCellEditEvent& e) {
    seen.push_back(std::to_string(e.EditMode()) + (grid_->editActive_ ? " active" : "") +
                   (grid_->internalMove_ ? " internal" : "") +
                   (IsWindowVisible(window) ? " shown" : ""));
    return Usual();
  };
  EXPECT_TRUE(grid_->EditClose());
  EXPECT_EQ(seen, (std::vector<std::string>{"3 active shown", "7 internal shown", "6 internal shown"}));
  EXPECT_TRUE(ExactEquals(ColumnValue(kName), Usual("Changed   "))) << AsString(ColumnValue(kName));
  EXPECT_FALSE(grid_->editActive_);
  EXPECT_FALSE(grid_->editControl_);
  EXPECT_FALSE(grid_->editCell_);
  EXPECT_FALSE(grid_->internalMove_) << "the guard is restored";
  EXPECT_FALSE(IsWindow(window)) << "destroyed at once on this Windows";
  EXPECT_FALSE(grid_->EditClose()) << "nothing open any more";
  // The server's field-change notification refreshed the cell.
  EXPECT_EQ(grid_->dynamicCellBuffer_[kName - 1][0].text, "Changed");
}

TEST_F(Closing, NoWriteWhenTheFlagsSayNone) {
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  auto editor = Open<SingleLineEdit>(kName);
  editor->TextValue("Changed");
  owner->answer = [](TxCellEditEvent& e) {
    // The close phase arrives with the write-back flag preset, so the owner has to clear it in
    // this very phase to stop the write. The edit still ends normally, without the value-written
    // phase.
    if (e.EditMode() == EDITMODE_CLOSE) e.EditFlags(0);
    return Usual();
  };
  EXPECT_TRUE(grid_->EditClose());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{3, 6}));
  EXPECT_TRUE(ExactEquals(ColumnValue(kName), Usual("Name1     ")));
}

TEST_F(Closing, AnOwnerThatTakesTheEditorAwayGetsIt) {
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  auto editor = Open<SingleLineEdit>(kName);
  editor->TextValue("Changed");
  // Emptying the event's control in the close phase passes the editor to the owner. The grid then
  // stops early: it drops its active flag but keeps the cell, writes nothing and raises no further
  // phase.
  owner->answer = [](TxCellEditEvent& e) {
    e.EditControl(nullptr);
    return Usual(true);
  };
  EXPECT_TRUE(grid_->EditClose());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{3})) << "no end phase";
  EXPECT_FALSE(grid_->editActive_);
  EXPECT_TRUE(grid_->editCell_) << "the cell stays";
  EXPECT_TRUE(IsWindowVisible(editor->Handle())) << "neither hidden nor destroyed";
  EXPECT_TRUE(ExactEquals(ColumnValue(kName), Usual("Name1     "))) << "nothing written";
  EXPECT_FALSE(grid_->internalMove_);
  // The editor now belongs to the owner's side and the grid will not take it down, so the test
  // does.
  editor->Destroy();
}

// The owner destroys the editor's window while closing and leaves the control in the event: there
// is nothing to read any more, so nothing is written.
TEST_F(Closing, AnEditorDestroyedByTheOwnerWritesNothing) {
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  auto editor = Open<SingleLineEdit>(kName);
  editor->TextValue("Changed");
  owner->answer = [&](TxCellEditEvent& e) {
    // The control object stays in the event and only its window is gone, so this is not the case
    // of an editor taken away: the close runs on to the end phase and clears the editor and the
    // cell, but skips the write.
    if (e.EditMode() == EDITMODE_CLOSE) editor->Destroy();
    return Usual();
  };
  EXPECT_TRUE(grid_->EditClose());
  EXPECT_TRUE(ExactEquals(ColumnValue(kName), Usual("Name1     "))) << AsString(ColumnValue(kName));
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{3, 6}));
  EXPECT_FALSE(grid_->editControl_);
  EXPECT_FALSE(grid_->editCell_);
}

// A server that refuses every write.
class LockedServer : public TxArrayServer {
 public:
  using TxArrayServer::TxArrayServer;
  // Only the write fails. Reading is inherited, so the grid fills its cells as usual and the error
  // first shows when the close writes back.
  Usual FieldPut(int32_t, const Usual&) override {
    throw HostError(ErrorKind::Data, "record locked", "FIELDPUT");
  }
};

TEST_F(Closing, AWriteTheServerRefusesRefusesTheCloseWithTheGuardRestored) {
  // Built by hand because the grid needs the locked server. The column and the grid are therefore
  // made editable here as well.
  grid_ = MakeShownProbe<EditProbe>(400, 200);
  grid_->Use(MakeRef<LockedServer>(EditStructure(), EditRows(3)));
  grid_->columnOpenList_[kName - 1]->Editable(true);
  grid_->Editable(true);
  Ref<EditOwner> owner = MakeOwner();
  auto editor = Open<SingleLineEdit>(kName);
  editor->TextValue("Changed");
  // Gives the guard a known value, so the check after the close proves that it is restored even
  // though the write left by an exception.
  grid_->internalMove_ = false;
  // The server's exception does not escape: EditClose turns it into a FALSE answer. The owner has
  // heard only phase 3, since 7 follows a successful write and 6 a finished edit, and the edit is
  // active again.
  EXPECT_FALSE(grid_->EditClose());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{3})) << "no value written, no end";
  EXPECT_FALSE(grid_->internalMove_);
  EXPECT_TRUE(grid_->InEdit()) << "the edit stays open with the typed text";
  EXPECT_EQ(editor->TextValue(), "Changed");
  EXPECT_EQ(editor->Selection()->Finish(), 7) << "selected for correction";
  // A cancel writes nothing, so the locked server cannot hold it up, and no edit is left open for
  // the teardown.
  EXPECT_TRUE(grid_->EditCancel());
}

TEST_F(Closing, AnEditWhoseColumnWentAwayClosesWithoutWriting) {
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  auto editor = Open<SingleLineEdit>(kName);
  editor->TextValue("Changed");
  // Makes the edit's cell name a column that is not open. The close cannot find anywhere to write,
  // yet it still succeeds, tells the owner of the end and destroys the editor.
  grid_->editCell_->Column(99);
  EXPECT_TRUE(grid_->EditClose());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{3, 6}));
  EXPECT_FALSE(IsWindow(editor->Handle()));
  EXPECT_TRUE(ExactEquals(ColumnValue(kName), Usual("Name1     ")));
}

// One write-back rule: the editor made over the current cell of column, set up, then closed.
struct WriteCase {
  const char* name;
  int column;
  // A function and not a finished editor, because the table is built before any test has a grid;
  // the test calls it once the grid exists.
  std::function<Ref<Control>(EditSessionTest&)> open;
  Usual expected;      // the column's value after the close
  // Chooses the phases expected from the owner: 3, 7, 6 when true and 3, 6 when false. This tells
  // a value written again unchanged from one that was not written, which the column's value alone
  // cannot show.
  bool announced;      // EDITMODE_VALUEWRITTEN was announced (once)
};

// Open is protected in the base fixture, and the lambdas in the case table are not members, so
// they go through the public OpenEditor instead.
class WriteBack : public EditSessionTest, public ::testing::WithParamInterface<WriteCase> {
 public:
  // Fixture members reached from the case table.
  template <class E, class... Extra>
  Ref<E> OpenEditor(int column, Extra&&... extra) {
    return Open<E>(column, std::forward<Extra>(extra)...);
  }
};

// The cast down holds because the table's functions are called from the WriteBack test with itself
// as argument; passing another fixture would be undefined behaviour. The picture is set before the
// text, so the text meets an editor that already has it.
Ref<Control> TextEditor(EditSessionTest& t, int column, const char* text, const char* picture = "") {
  auto& self = static_cast<WriteBack&>(t);
  auto editor = self.OpenEditor<SingleLineEdit>(column);
  editor->Picture(picture);
  editor->TextValue(text);
  return editor;
}

// NAME is a text field of length 10: the server pads what it is given.
const WriteCase kWriteCases[] = {
    {"OnlyTrailingBlanksChanged", kName,
     [](EditSessionTest& t) { return TextEditor(t, kName, "Name1"); }, Usual("Name1     "), false},
    {"TextChanged", kName,
     [](EditSessionTest& t) { return TextEditor(t, kName, "Other   "); }, Usual("Other     "), true},
    {"PicturedNumberOfAnotherTypeWritesZero", kAmount,
     [](EditSessionTest& t) { return TextEditor(t, kAmount, "", "#####.##"); }, Usual(0), true},
    {"PicturedNumberTyped", kAmount,
     [](EditSessionTest& t) {
       // Setting the number 1.5 first gives the editor a numeric value, so the typed text is read
       // back as the number 7.25. The case above never gives it a number, and there the column
       // ends up with 0.
       auto& self = static_cast<WriteBack&>(t);
       auto editor = self.OpenEditor<SingleLineEdit>(kAmount);
       editor->Picture("#####.##");
       editor->Value(Usual(1.5));
       editor->TextValue("7.25");
       return Ref<Control>(editor);
     },
     Usual(7.25), true},
    {"PicturedNumberUnchanged", kAmount,
     [](EditSessionTest& t) {
       // 1.5 is what the record already holds, so the close finds no difference and writes
       // nothing.
       auto& self = static_cast<WriteBack&>(t);
       auto editor = self.OpenEditor<SingleLineEdit>(kAmount);
       editor->Picture("#####.##");
       editor->Value(Usual(1.5));
       return Ref<Control>(editor);
     },
     Usual(1.5), false},
    {"PicturedMemoKeepsTheText", kNote,
     [](EditSessionTest& t) { return TextEditor(t, kNote, "New note", "XXXXXXXXXX"); },
     Usual("New note"), true},
    {"MultiLineEditByText", kNote,
     [](EditSessionTest& t) {
       auto& self = static_cast<WriteBack&>(t);
       auto editor = self.OpenEditor<MultiLineEdit>(kNote);
       editor->TextValue("Line");
       return Ref<Control>(editor);
     },
     Usual("Line"), true},
    {"RichEditByValue", kNote,
     [](EditSessionTest& t) {
       // Holds the same text as the record's note, so the comparison finds them equal and no write
       // is announced.
       auto& self = static_cast<WriteBack&>(t);
       auto editor = self.OpenEditor<RichEdit>(kNote);
       editor->TextValue("Note1");
       return Ref<Control>(editor);
     },
     Usual("Note1"), false},
    {"CheckBoxAlwaysWrites", kFlag,
     [](EditSessionTest& t) {
       // A check box is written without comparing. Whichever logic value the record holds, either
       // this case or the next writes that same value again, and both still expect the
       // announcement.
       auto& self = static_cast<WriteBack&>(t);
       auto editor = self.OpenEditor<CheckBox>(kFlag);
       editor->Value(Usual(true));
       return Ref<Control>(editor);
     },
     Usual(true), true},
    {"CheckBoxUnchecked", kFlag,
     [](EditSessionTest& t) {
       auto& self = static_cast<WriteBack&>(t);
       auto editor = self.OpenEditor<CheckBox>(kFlag);
       editor->Value(Usual(false));
       return Ref<Control>(editor);
     },
     Usual(false), true},
    {"DatePickerWithArrowsWritesADate", kDay,
     [](EditSessionTest& t) {
       // The style goes through Open's extra arguments to the picker's constructor. The value
       // written must be a date and not its text, as the exact comparison requires.
       auto& self = static_cast<WriteBack&>(t);
       auto editor = self.OpenEditor<DateTimePicker>(kDay, Usual(int32_t{WS_CHILD | DTS_UPDOWN}));
       editor->SelectedDate(Date{JulianDay(2030, 1, 2)});
       return Ref<Control>(editor);
     },
     Usual(Date{JulianDay(2030, 1, 2)}), true},
    {"PushButtonNeverWrites", kName,
     [](EditSessionTest& t) {
       // The caption differs from the stored name, so the column would change if the close ever
       // took the button's text for input.
       auto& self = static_cast<WriteBack&>(t);
       auto editor = self.OpenEditor<PushButton>(kName, Usual("Other"));
       return Ref<Control>(editor);
     },
     Usual("Name1     "), false},
    {"ComboItemAlwaysWrites", kName,
     [](EditSessionTest& t) {
       // Each inner array pairs the text shown with the value it stands for. Item 1 shows First
       // but stands for Name1, so Name1 is written, and announced although the column already held
       // it.
       auto& self = static_cast<WriteBack&>(t);
       auto editor = self.OpenEditor<ComboBox>(kName);
       editor->FillUsing(Usual(MakeArray({Usual(MakeArray({Usual("First"), Usual("Name1")})),
                                          Usual(MakeArray({Usual("Second"), Usual("B")}))})));
       editor->CurrentItemNo(1);
       return Ref<Control>(editor);
     },
     Usual("Name1     "), true},
    {"ComboTextUnchanged", kName,
     [](EditSessionTest& t) {
       // No item is chosen here, so the typed text counts and is compared without trailing blanks:
       // Name1 equals the stored value, padded to ten characters, and nothing is written.
       auto& self = static_cast<WriteBack&>(t);
       auto editor = self.OpenEditor<ComboBox>(kName);
       editor->TextValue("Name1");
       return Ref<Control>(editor);
     },
     Usual("Name1     "), false},
    {"ComboTextChanged", kName,
     [](EditSessionTest& t) {
       auto& self = static_cast<WriteBack&>(t);
       auto editor = self.OpenEditor<ComboBox>(kName);
       editor->TextValue("Typed");
       return Ref<Control>(editor);
     },
     Usual("Typed     "), true},
};

TEST_P(WriteBack, ByTheKindOfEditor) {
  const WriteCase& c = GetParam();
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  Ref<Control> editor = c.open(*this);
  ASSERT_TRUE(grid_->InEdit());
  EXPECT_TRUE(grid_->EditClose());
  const Usual value = ColumnValue(c.column);
  // Numbers are compared by amount, because the expected value may be an integer, as the 0 above
  // is, while the column answers another numeric type. Everything else must match exactly,
  // including the blanks that pad NAME to ten characters.
  EXPECT_TRUE(c.expected.IsNumeric() ? value.IsNumeric() && value.AsFloat() == c.expected.AsFloat()
                                     : ExactEquals(value, c.expected))
      << AsString(value);
  const std::vector<int32_t> modes =
      c.announced ? std::vector<int32_t>{3, 7, 6} : std::vector<int32_t>{3, 6};
  EXPECT_EQ(owner->modes, modes);
}

INSTANTIATE_TEST_SUITE_P(Editors, WriteBack, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the deferred destruction on Windows 95 and XP

struct VersionCase {
  const char* name;
  DWORD platform, major, minor;
  // Whether EditClose leaves the editor's window to a message posted to the grid instead of
  // destroying it before returning.
  bool deferred;
};

class Destruction : public EditSessionTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(Destruction, OnWindows95AndXPTheClosedEditorGoesLater) {
  const VersionCase& c = GetParam();
  MakeEditGrid();
  // Has to come before the close, which chooses between the two ways by this version. The
  // fixture's TearDown resets it.
  SetWindowsVersionForTest(c.platform, c.major, c.minor);
  auto editor = Open<SingleLineEdit>(kName);
  const HWND window = editor->Handle();
  // Empties the queue first, so the character posted next is still waiting when EditClose runs;
  // pumping after the post would deliver it to the editor.
  PumpUntilIdle();
  PostMessageA(window, WM_CHAR, 'x', 1);  // the character of the key that closed the edit
  ASSERT_TRUE(grid_->EditClose());
  // The edit counts as ended in both cases, even where editControl_ still holds the editor until
  // the posted message is handled.
  EXPECT_FALSE(grid_->InEdit());
  MSG m;
  if (c.deferred) {
    EXPECT_EQ(grid_->editControl_.get(), editor.get()) << "kept until the posted message";
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(PeekMessageA(&m, window, WM_CHAR, WM_CHAR, PM_NOREMOVE)) << "the character is dropped";
    // The posted message carries the editor's window in wParam. It is looked at without being
    // removed, because the pump below has to dispatch it to the grid for the window to be
    // destroyed.
    ASSERT_TRUE(PeekMessageA(&m, grid_->Handle(), 0x1303, 0x1303, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, reinterpret_cast<WPARAM>(window));
    EXPECT_EQ(m.lParam, 0);
    PumpUntilIdle();
    EXPECT_FALSE(IsWindow(window)) << "the grid's dispatch destroyed it";
    EXPECT_FALSE(grid_->editControl_);
  } else {
    EXPECT_FALSE(grid_->editControl_);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(PeekMessageA(&m, grid_->Handle(), 0x1303, 0x1303, PM_NOREMOVE));
  }
}

const VersionCase kVersions[] = {
    {"Windows95", VER_PLATFORM_WIN32_WINDOWS, 4, 0, true},
    {"Windows98", VER_PLATFORM_WIN32_WINDOWS, 4, 10, false},
    {"Windows2000", VER_PLATFORM_WIN32_NT, 5, 0, false},
    {"WindowsXP", VER_PLATFORM_WIN32_NT, 5, 1, true},
    {"Windows10", VER_PLATFORM_WIN32_NT, 10, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Versions, Destruction, ::testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- cancelling and undo

using Cancelling = EditSessionTest;

TEST_F(Cancelling, NeverWritesAndDestroysAtOnce) {
  MakeEditGrid();
  SetWindowsVersionForTest(VER_PLATFORM_WIN32_NT, 5, 1);  // even where a close defers
  Ref<EditOwner> owner = MakeOwner();
  auto editor = Open<SingleLineEdit>(kName);
  editor->TextValue("Changed");
  const HWND window = editor->Handle();
  grid_->internalMove_ = false;
  // Starts as TRUE, so the FALSE expected later proves both that the owner was called and that it
  // saw the guard off. Each phase overwrites it, so the end phase has the last word.
  bool internalSeen = true;
  owner->answer = [&](TxCellEditEvent&) {
    internalSeen = grid_->internalMove_;
    return Usual();
  };
  EXPECT_TRUE(grid_->EditCancel());
  // Phase 4 stands where a close has 3, and no 7 follows, since a cancel writes nothing.
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{4, 6}));
  EXPECT_FALSE(internalSeen) << "INTERNALMOVE is left alone";
  EXPECT_TRUE(ExactEquals(ColumnValue(kName), Usual("Name1     ")));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(grid_->editControl_);
  EXPECT_FALSE(grid_->editCell_);
  EXPECT_FALSE(grid_->editActive_);
  EXPECT_FALSE(grid_->EditCancel()) << "nothing open any more";
}

TEST_F(Cancelling, AnOwnerThatTakesTheEditorAwayEndsItThere) {
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  auto editor = Open<SingleLineEdit>(kName);
  // The NIL answer agrees to the cancel, and the emptied control ends it at once: no end phase
  // comes, the cell stays, and the window is left for the test to destroy. A close treats an
  // editor taken away in the same way.
  owner->answer = [](TxCellEditEvent& e) {
    e.EditControl(nullptr);
    return Usual();
  };
  EXPECT_TRUE(grid_->EditCancel());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{4}));
  EXPECT_FALSE(grid_->editActive_);
  EXPECT_TRUE(grid_->editCell_);
  EXPECT_TRUE(IsWindow(editor->Handle()));
  editor->Destroy();
}

using Undo = EditSessionTest;

TEST_F(Undo, PutsTheTrimmedValueBackAndSelectsIt) {
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  auto editor = Open<SingleLineEdit>(kName);
  editor->TextValue("Typed over");
  EXPECT_TRUE(grid_->EditUndo());
  // The stored value is ten characters long with its padding; the editor gets it back without the
  // blanks, so the selection runs from 0 to 5.
  EXPECT_EQ(editor->TextValue(), "Name1");
  Ref<Selection> s = editor->Selection();
  EXPECT_EQ(s->Start(), 0);
  EXPECT_EQ(s->Finish(), 5);
  EXPECT_TRUE(owner->modes.empty()) << "the owner is not told";
  EXPECT_TRUE(grid_->InEdit());
}

TEST_F(Undo, ANumberGoesBackAsAValue) {
  MakeEditGrid(5, kAmount);
  auto editor = Open<TxCheckBox>(kAmount);
  // Unchecks the box first, so the 1 read later can only come from the undo. The column's 1.5 goes
  // back as a number and not as text; being nonzero it checks the box, which then answers 1.
  editor->Value(Usual(0));
  EXPECT_TRUE(Send(*grid_, "EDITUNDO"_sym).AsLogic());
  EXPECT_EQ(editor->Value().AsLong(), 1) << "1.5 checks the box";
}

TEST_F(Undo, PasteAndCutWithoutAnEditAnswerTheGrid) {
  MakeEditGrid();
  // Both commands answer the grid itself even with nothing to act on, whereas EditUndo reports
  // with FALSE that no edit is open.
  EXPECT_EQ(Send(*grid_, "PASTE"_sym).Identity(), grid_.get());
  EXPECT_EQ(Send(*grid_, "CUT"_sym).Identity(), grid_.get());
  EXPECT_FALSE(grid_->EditUndo());
}

}  // namespace
}  // namespace tabrix::test
