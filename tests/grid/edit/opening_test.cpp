// opening_test.cpp: EDIT's checks, the owner's opening phases, the editor made or supplied,
// filled, shown and focused, and the switches EDITABLE and AUTOEDIT.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>

#include "columns/notification_codes.h"
#include "host/gui/date_time_picker.h"
#include "host/gui/edit_controls.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/late_binding.h"
#include "host/txserver/tx_array_server.h"
#include "host/txsystem/tx_host_version.h"
#include "tests/grid/edit/editor_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Checks how EDIT opens a cell editor: which states refuse it, what the owner hears in which
// phase, how the editor is chosen, filled, placed and focused, and what is written back on
// closing. A test calls MakeEditGrid first and then Owner, which attaches an EditOwner to that
// grid; the owner's modes list gives the phases in order and its `answer` steers or refuses them.
// Tests clear modes between opening and closing to compare one half at a time. Several loops build
// a grid per case and destroy it at the end of the pass, because grid_ holds one grid.
class Opening : public EditorTest {
 protected:
  Ref<EditOwner> Owner() {
    auto owner = MakeRef<EditOwner>();
    grid_->CommandOwner(owner);
    owners_.push_back(owner);
    return owner;
  }
  static std::string Text(HWND hwnd) {
    char text[128] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
  }
  // The owner windows go before the grid, but owners_ still holds the objects, so a phase sent
  // while the grid closes finds a live EditOwner.
  void TearDown() override {
    for (const Ref<EditOwner>& owner : owners_) owner->Destroy();
    EditorTest::TearDown();
  }
  std::vector<Ref<EditOwner>> owners_;
};

// The structure has five columns and the grid five records, so column 6 is one past the last and
// row 6 is the first end-of-file row.
TEST_F(Opening, AFailedCheckAnswersFalseAndTheOwnerHearsNothing) {
  struct Case {
    const char* name;
    std::function<void(EditProbe&)> spoil;
  } cases[] = {
      {"grid hidden", [](EditProbe& g) { g.Hide(); }},
      {"no current row", [](EditProbe& g) { g.currentRow_ = 0; }},
      {"no current column", [](EditProbe& g) { g.currentColumn_ = 0; }},
      {"current column beyond the open ones", [](EditProbe& g) { g.currentColumn_ = 6; }},
      {"grid not editable", [](EditProbe& g) { g.Editable(false); }},
      {"column not editable", [](EditProbe& g) { g.ColumnOpenList()[kName - 1]->Editable(false); }},
      {"record deleted", [](EditProbe& g) { ASSERT_TRUE(g.Delete()); }},
      {"current row outside the buffer", [](EditProbe& g) { g.currentRow_ = 100; }},
      {"the phantom end-of-file row",
       [](EditProbe& g) {
         g.currentRow_ = 6;  // five records, then the end-of-file rows
         g.currentRecNo_ = g.eofRecNo_;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The spoilers change the grid or its data for good, so no case can reuse the grid of the one
    // before.
    MakeEditGrid();
    Ref<EditOwner> owner = Owner();
    c.spoil(*grid_);
    EXPECT_FALSE(grid_->Edit());
    EXPECT_TRUE(owner->modes.empty());
    EXPECT_FALSE(grid_->editActive_);
    EXPECT_FALSE(grid_->editControl_);
    EXPECT_FALSE(grid_->editCell_);
    grid_->Destroy();
  }
}

TEST_F(Opening, WithoutAnOwnerMethodTheGridMakesFillsShowsAndFocusesAnEditor) {
  MakeEditGrid();
  ASSERT_TRUE(grid_->Edit());
  ASSERT_TRUE(grid_->InEdit());
  Ref<Control> editor = grid_->editControl_;
  EXPECT_TRUE(IsInstanceOf(*editor, "SINGLELINEEDIT"_sym));
  // 8001 is the control id of an editor the grid makes itself. Other tests look for this id to
  // prove that none was made.
  EXPECT_EQ(GetDlgCtrlID(editor->Handle()), 8001);
  EXPECT_TRUE(IsWindowVisible(editor->Handle()));
  EXPECT_EQ(GetFocus(), editor->Handle());
  EXPECT_EQ(Text(editor->Handle()), "Name1") << "the value without its trailing blanks";
  // With no owner answering, the fill flag 2 stays in place. With an owner attached the later
  // phases bring it to 0, as a test below shows.
  EXPECT_EQ(grid_->editFlags_, 2u);
  ASSERT_TRUE(grid_->editCell_);
  EXPECT_EQ(grid_->editCell_->Column(), kName);
  EXPECT_EQ(grid_->editCell_->Row(), 1);
  EXPECT_EQ(grid_->editCell_->RecNo(), 1);
  RECT cell{};
  ASSERT_TRUE(grid_->GetEditRect(kName, 1, 1, cell));
  // Both rectangles are in the grid's client coordinates: the editor is the grid's child, and
  // RectInParent converts from the screen.
  EXPECT_PRED2(Same, RectInParent(editor->Handle()), cell);
}

// A date column edited with a date picker: the picker opens on the record's date, takes the focus
// back when its calendar closes, and writes back only a changed date; an empty date stays empty.
TEST_F(Opening, ADatePickerEditsTheDateAndWritesBackOnlyAChange) {
  MakeEditGrid(5, kDay);
  Ref<EditOwner> owner = Owner();
  const Ref<TxDataColumn>& day = grid_->ColumnOpenList()[kDay - 1];
  // The column's EDITCLASS property names the editor class to use instead of the default one.
  day->PropertyPut("EDITCLASS"_sym, "DATETIMEPICKER"_sym);
  ASSERT_TRUE(grid_->Edit());
  auto picker = DynamicRefCast<DateTimePicker>(grid_->editControl_);
  ASSERT_TRUE(picker);
  EXPECT_TRUE(ExactEquals(picker->Value(), Usual(Date{JulianDay(2024, 5, 1)})));
  EXPECT_TRUE(IsChild(picker->Handle(), GetFocus()) || GetFocus() == picker->Handle());

  // The drop-down calendar takes the focus and the edit stays open; a day clicked in it becomes
  // the picker's date and the focus comes back to the picker.
  RECT box{};
  GetClientRect(picker->Handle(), &box);
  // Four pixels in from the right edge at half height, which is on the drop-down button.
  const LPARAM button = MAKELPARAM(box.right - 4, box.bottom / 2);
  SendMessageA(picker->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, button);
  SendMessageA(picker->Handle(), WM_LBUTTONUP, 0, button);
  PumpUntilIdle();
  // The month calendar exists just while it is dropped down, so the handle must be fetched after
  // the click has been handled.
  const HWND calendar = reinterpret_cast<HWND>(SendMessageA(picker->Handle(), DTM_GETMONTHCAL, 0, 0));
  ASSERT_TRUE(calendar && IsWindowVisible(calendar));
  EXPECT_EQ(GetFocus(), calendar);
  EXPECT_TRUE(grid_->InEdit());
  RECT days{};
  GetClientRect(calendar, &days);
  // Half across and two thirds down falls among the days, but which day depends on the calendar's
  // size. The test therefore takes the date the picker reports and asks merely that it is not 1
  // May, which stands in the first week.
  const LPARAM aDay = MAKELPARAM(days.right / 2, days.bottom * 2 / 3);
  SendMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, aDay);
  SendMessageA(calendar, WM_LBUTTONUP, 0, aDay);
  PumpUntilIdle();
  EXPECT_FALSE(IsWindowVisible(calendar));
  EXPECT_EQ(GetFocus(), picker->Handle());
  ASSERT_TRUE(grid_->InEdit());
  const Usual chosen = picker->Value();
  EXPECT_FALSE(ExactEquals(chosen, Usual(Date{JulianDay(2024, 5, 1)}))) << AsString(chosen);

  // Drops the opening phases, so the comparison below covers the closing alone.
  owner->modes.clear();
  ASSERT_TRUE(grid_->EditClose());
  EXPECT_TRUE(ExactEquals(day->Value(), chosen)) << AsString(day->Value());
  // EDITMODE_VALUEWRITTEN stands between close and end when a value went to the record; its
  // absence in the loop below shows that nothing was written.
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{EDITMODE_CLOSE, EDITMODE_VALUEWRITTEN, EDITMODE_END}));

  // Unchanged, and empty: opening and closing writes nothing.
  for (const Usual& value : {chosen, Usual(Date{})}) {
    // The first pass puts back the date just chosen, the second an empty date, which the picker
    // must not turn into a date such as today's.
    day->Value(value);
    ASSERT_TRUE(grid_->Edit());
    owner->modes.clear();
    ASSERT_TRUE(grid_->EditClose());
    EXPECT_TRUE(ExactEquals(day->Value(), value)) << AsString(day->Value());
    EXPECT_EQ(owner->modes, (std::vector<int32_t>{EDITMODE_CLOSE, EDITMODE_END}));
  }
}

// A logic column without a field specification (an expression's or a server member's) in its
// default single-line editor with picture "L": the value it shows is the value it gives back,
// so opening and closing leaves TRUE alone.
TEST_F(Opening, ALogicColumnEditedAsTextKeepsItsValueAndTakesTheTypedOne) {
  MakeEditGrid(5, kFlag);
  Ref<EditOwner> owner = Owner();
  const Ref<TxDataColumn>& flag = grid_->ColumnOpenList()[kFlag - 1];
  flag->FieldSpec(nullptr);  // a column of an expression or a server member has none
  // With the field specification gone, the column has to be told its type.
  flag->ValType("L");
  // Record 1 is odd, so its FLAG is TRUE.
  ASSERT_TRUE(ExactEquals(flag->Value(), Usual(true)));
  ASSERT_TRUE(grid_->Edit());
  auto edit = DynamicRefCast<SingleLineEdit>(grid_->editControl_);
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->Picture(), "L");
  // TRUE shows as "T" under picture "L", and closing must read "T" as TRUE again. Otherwise merely
  // opening the cell would change the record.
  EXPECT_EQ(edit->TextValue(), "T");
  owner->modes.clear();
  ASSERT_TRUE(grid_->EditClose());
  EXPECT_TRUE(ExactEquals(flag->Value(), Usual(true)));
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{EDITMODE_CLOSE, EDITMODE_END}));

  ASSERT_TRUE(grid_->Edit());
  // Setting the text stands in for typing; "F" has to come back as the logic value FALSE, not as
  // text.
  DynamicRefCast<SingleLineEdit>(grid_->editControl_)->TextValue("F");
  ASSERT_TRUE(grid_->EditClose());
  EXPECT_TRUE(ExactEquals(flag->Value(), Usual(false)));
}

// A spinner asked for by name edits a number column: its position is written back.
TEST_F(Opening, ASpinnerEditsANumberAndWritesItsPosition) {
  MakeEditGrid(5, kAmount);
  Ref<EditOwner> owner = Owner();
  const Ref<TxDataColumn>& amount = grid_->ColumnOpenList()[kAmount - 1];
  amount->PropertyPut("EDITCLASS"_sym, "VERTICALSPINNER"_sym);
  // Replaces the 1.5 of record 1 by a whole number, since an up-down control's position is an
  // integer.
  amount->Value(Usual(7));
  ASSERT_TRUE(grid_->Edit());
  Ref<Control> spinner = grid_->editControl_;
  ASSERT_TRUE(spinner && IsInstanceOf(*spinner, "VERTICALSPINNER"_sym));
  EXPECT_EQ(SendMessageA(spinner->Handle(), UDM_GETPOS32, 0, 0), 7);
  // Moves the position through the control's own message, so the 9 in the record can have come
  // from nowhere but the control.
  SendMessageA(spinner->Handle(), UDM_SETPOS32, 0, 9);
  owner->modes.clear();
  ASSERT_TRUE(grid_->EditClose());
  EXPECT_TRUE(Equals(amount->Value(), Usual(9))) << AsString(amount->Value());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{EDITMODE_CLOSE, EDITMODE_VALUEWRITTEN, EDITMODE_END}));
}

// A memo longer than its field length, edited in a single-line editor: opening and closing
// without typing leaves the whole text in the record.
TEST_F(Opening, AMemoInASingleLineEditorKeepsItsWholeText) {
  MakeEditGrid(5, kNote);
  Ref<EditOwner> owner = Owner();
  const Ref<TxDataColumn>& note = grid_->ColumnOpenList()[kNote - 1];
  note->PropertyPut("EDITCLASS"_sym, "SINGLELINEEDIT"_sym);
  const std::string memo = "A note of far more than ten characters";
  note->Value(Usual(memo));
  ASSERT_TRUE(grid_->Edit());
  auto edit = DynamicRefCast<SingleLineEdit>(grid_->editControl_);
  ASSERT_TRUE(edit);
  // The memo has 38 characters and the NOTE field length is 10. An editor limited to that length
  // would hold "A note of " and closing could write the shortened text back.
  EXPECT_EQ(edit->TextValue(), memo);
  owner->modes.clear();
  ASSERT_TRUE(grid_->EditClose());
  EXPECT_TRUE(ExactEquals(note->Value(), Usual(memo))) << AsString(note->Value());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{EDITMODE_CLOSE, EDITMODE_END}));
}

// A key typed ahead (Enter, then Down before the editor is up) is handled while the opening lets
// the queued messages run: the cell moved, so that opening stops before the owner hears of it,
// and no editor over one record edits another. The next opening edits the new current cell.
TEST_F(Opening, AKeyTypedAheadThatMovesTheCellStopsTheOpening) {
  MakeEditGrid();
  Ref<EditOwner> owner = Owner();
  SetForegroundWindow(owner_->Handle());
  // The grid needs the focus before the key is queued, so that EDIT finds the state a user typing
  // ahead would leave.
  grid_->SetFocus();
  PumpUntilIdle();
  ASSERT_EQ(GetFocus(), grid_->Handle());
  // Posted, not sent: the key waits in the queue until something inside EDIT runs the messages.
  // Sent, it would move the cell before EDIT began.
  PostMessageA(grid_->Handle(), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_FALSE(grid_->Edit());
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_FALSE(grid_->editActive_);
  EXPECT_FALSE(GetDlgItem(grid_->Handle(), 8001)) << "no editor made";
  EXPECT_TRUE(owner->modes.empty());
  EXPECT_EQ(grid_->CurrentRecNo(), 2) << "the typed-ahead key did its move";

  ASSERT_TRUE(grid_->Edit());
  ASSERT_TRUE(grid_->editCell_);
  // The second opening finds no waiting key, so it goes through on record 2, where the first one
  // left the cell.
  EXPECT_EQ(grid_->editCell_->RecNo(), 2);
  RECT cell{};
  ASSERT_TRUE(grid_->GetEditRect(kName, grid_->CurrentRow(), grid_->CurrentRecNo(), cell));
  EXPECT_PRED2(Same, RectInParent(grid_->editControl_->Handle()), cell);
  EXPECT_EQ(Text(grid_->editControl_->Handle()), "Name2");
}

// A grid that sees the messages routed to its EDITEVENTHANDLER.
class RoutedProbe : public EditProbe {
 public:
  using EditProbe::EditProbe;
  // Notes the message and then passes it on, so the grid's own handling stays in force.
  Usual EditEventHandler(ControlEvent& event) override {
    messages.push_back(event.Message());
    return EditProbe::EditEventHandler(event);
  }
  std::vector<UINT> messages;
};

TEST_F(Opening, TheEditorsMessagesPassTheGridsEditHandler) {
  Ref<RoutedProbe> grid = MakeEditGrid<RoutedProbe>();
  ASSERT_TRUE(grid->Edit());
  // The opening itself sends the editor messages, which are dropped here.
  grid->messages.clear();
  SendMessageA(grid->editControl_->Handle(), WM_USER + 77, 0, 0);
  // Exactly one: the message is neither lost on its way to the handler nor routed to it twice.
  EXPECT_EQ(std::count(grid->messages.begin(), grid->messages.end(), WM_USER + 77), 1);
}

TEST_F(Opening, OnlyTheOldHostSelectsTheTextWithoutItsTrailingBlanks) {
  struct Case {
    const char* version;
    DWORD selectionEnd;
  } cases[] = {{"2.0", 3}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // An empty version stands for the current host. The setting belongs to no grid, so it is put
    // back at the end of the pass.
    SetHostVersionForTest(c.version, c.version[0] ? "2000" : "");
    MakeEditGrid();
    Ref<EditOwner> owner = Owner();
    owner->answer = [this](TxCellEditEvent& e) {
      if (e.EditMode() == 1) {
        auto own = MakeRef<SingleLineEdit>(grid_, Usual(77), Point(0, 0), Dimension(60, 20));
        // Three letters and three blanks. The flags are set to 0 so that the grid does not fill
        // the editor over this text. The old host then selects 0 to 3, the letters alone, and the
        // current one leaves the selection at 0 to 0.
        own->TextValue("abc   ");
        e.EditControl(own);
        e.EditFlags(0);
      }
      return Usual();
    };
    ASSERT_TRUE(grid_->Edit());
    // Starting at 99 shows that EM_GETSEL really filled both values, as 0 is an expected answer.
    DWORD start = 99;
    DWORD end = 99;
    SendMessageA(grid_->editControl_->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, c.selectionEnd);
    SetHostVersionForTest("", "");
    grid_->Destroy();
  }
}

TEST_F(Opening, TheOwnerHearsStartCreatedAndShowWithTheEditorItMayReplace) {
  MakeEditGrid(5, kAmount);
  Ref<EditOwner> owner = Owner();
  std::vector<bool> hadEditor;
  std::vector<bool> activeSeen;
  owner->answer = [&](TxCellEditEvent& e) {
    hadEditor.push_back(static_cast<bool>(e.EditControl()));
    // Read inside the phase, because the edit must already count as active when the owner first
    // hears of it.
    activeSeen.push_back(grid_->editActive_);
    return Usual();
  };
  ASSERT_TRUE(grid_->Edit());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{1, 2, 5}));
  // Phase 1 comes before there is an editor, which is the owner's chance to supply one; phases 2
  // and 5 carry the editor in use.
  EXPECT_EQ(hadEditor, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(activeSeen, (std::vector<bool>{true, true, true}));
  // The flags of phase 1 (fill) are taken over, then the later phases' 0.
  EXPECT_EQ(grid_->editFlags_, 0u);
  // AMOUNT is N 8.2, so 1.5 becomes "1.50" with four blanks before it, eight characters in all.
  EXPECT_EQ(Text(grid_->editControl_->Handle()), std::string("    1.50"))
      << "the number through the column's default picture";
  // The editor's closing phases reach the owner at tear-down, after this body's vectors are gone.
  owner->answer = nullptr;
}

TEST_F(Opening, AnOwnersEditorIsRoutedFilledShownAndFocusedAndNoneIsMade) {
  struct Case {
    const char* picture;
    int record;
    const char* shown;
  } cases[] = {{"L", 1, "T"}, {"L", 2, "F"}, {"Y", 1, "Y"}, {"Y", 2, "N"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.record));
    MakeEditGrid(5, kFlag);
    if (c.record == 2) {
      // Record 2 is even, so its FLAG is FALSE and shows as "F" or "N".
      ASSERT_TRUE(grid_->Skip(1));
    }
    Ref<EditOwner> owner = Owner();
    Ref<SingleLineEdit> own;
    owner->answer = [&](TxCellEditEvent& e) {
      if (e.EditMode() == 1) {
        own = MakeRef<SingleLineEdit>(grid_, Usual(77), Point(0, 0), Dimension(60, 20));
        // The picture has to be set before the event returns, because the grid's filling
        // afterwards goes through it: TRUE gives "T" with "L" and "Y" with "Y".
        own->Picture(c.picture);
        e.EditControl(own);
        // Flag 2 asks the grid to fill the owner's editor from the cell, as it does with its own.
        e.EditFlags(2);
      }
      return Usual();
    };
    ASSERT_TRUE(grid_->Edit());
    ASSERT_TRUE(own);
    EXPECT_EQ(grid_->editControl_.get(), static_cast<Control*>(own.get()));
    EXPECT_EQ(Text(own->Handle()), c.shown);
    EXPECT_TRUE(IsWindowVisible(own->Handle()));
    EXPECT_EQ(GetFocus(), own->Handle());
    EXPECT_FALSE(GetDlgItem(grid_->Handle(), 8001)) << "EDITCREATE was not called";
    // The owner's `answer` refers to locals of this pass, so the grid and its open edit must end
    // before they do.
    grid_->Destroy();
  }
}

TEST_F(Opening, AnOwnerThatClearsTheFillFlagGetsAnEmptyEditor) {
  MakeEditGrid();
  Ref<EditOwner> owner = Owner();
  owner->answer = [](TxCellEditEvent& e) {
    if (e.EditMode() == 1) e.EditFlags(0);
    return Usual();
  };
  ASSERT_TRUE(grid_->Edit());
  // The record holds "Name1", so an empty text shows that the filling was left out.
  EXPECT_EQ(Text(grid_->editControl_->Handle()), "");
}

TEST_F(Opening, ARefusalAtStartLeavesNoEditAndNoEditor) {
  MakeEditGrid();
  Ref<EditOwner> owner = Owner();
  // Refuses whatever phase it is asked about, yet modes holds phase 1 alone: the first refusal
  // ends the opening.
  owner->answer = [](TxCellEditEvent&) { return Usual(false); };
  EXPECT_FALSE(grid_->Edit());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{1}));
  EXPECT_FALSE(grid_->editActive_);
  EXPECT_FALSE(grid_->editControl_);
  EXPECT_TRUE(grid_->editCell_) << "the cell is kept";
  EXPECT_FALSE(GetDlgItem(grid_->Handle(), 8001));
}

TEST_F(Opening, ARefusalAfterCreationLeavesAHiddenEditorThatTheNextEditDestroys) {
  MakeEditGrid();
  Ref<EditOwner> owner = Owner();
  owner->answer = [](TxCellEditEvent& e) { return e.EditMode() == 2 ? Usual(false) : Usual(); };
  EXPECT_FALSE(grid_->Edit());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{1, 2}));
  ASSERT_TRUE(grid_->editControl_);
  // The handle is kept because editControl_ will point to another editor after the next EDIT.
  HWND left = grid_->editControl_->Handle();
  EXPECT_TRUE(IsWindow(left));
  // The editor was made by phase 2 but is shown later, so a refusal here leaves it unseen and the
  // edit inactive.
  EXPECT_FALSE(IsWindowVisible(left));
  EXPECT_FALSE(grid_->editActive_);
  EXPECT_FALSE(grid_->InEdit());

  owner->answer = nullptr;
  ASSERT_TRUE(grid_->Edit());
  // The leftover window must go, or refused openings would pile up child windows in the grid.
  EXPECT_FALSE(IsWindow(left));
  EXPECT_NE(grid_->editControl_->Handle(), left);
}

TEST_F(Opening, ARefusalAfterTheOwnerShowedTheEditorKeepsTheEditActive) {
  MakeEditGrid();
  Ref<EditOwner> owner = Owner();
  owner->answer = [](TxCellEditEvent& e) {
    if (e.EditMode() != 2) return Usual();
    Ref<Control> editor = DynamicRefCast<Control>(e.EditControl());
    // The one difference from the test before: the editor is already visible when phase 2 is
    // refused. EDIT still answers FALSE, but the visible editor keeps the edit alive.
    editor->Show();
    return Usual(false);
  };
  EXPECT_FALSE(grid_->Edit());
  EXPECT_TRUE(grid_->editActive_);
  EXPECT_TRUE(grid_->InEdit());
}

TEST_F(Opening, APartlyVisibleCellIsScrolledIntoViewFirst) {
  MakeEditGrid();
  // Three columns of 150 pixels need 450 and the grid is 400 wide, so column 3 is cut off at the
  // right.
  for (const Ref<TxDataColumn>& c : grid_->ColumnList()) c->Width(150);
  grid_->Recalculate();
  // Set directly in the field, so that nothing scrolls before EDIT does.
  grid_->currentColumn_ = 3;
  ASSERT_FALSE(grid_->IsColumnVisible(3, false));
  ASSERT_TRUE(grid_->Edit());
  EXPECT_TRUE(grid_->IsColumnVisible(3, false));
  RECT cell{};
  // Asked for after EDIT, because scrolling has moved the cell.
  ASSERT_TRUE(grid_->GetEditRect(3, 1, 1, cell));
  EXPECT_PRED2(Same, RectInParent(grid_->editControl_->Handle()), cell);
}

TEST_F(Opening, EditableOffLeavesAnOpenEditOpenAndTheNextEditFails) {
  MakeEditGrid();
  ASSERT_TRUE(grid_->Edit());
  grid_->Editable(false);
  EXPECT_TRUE(grid_->InEdit());
  // This EDIT fails on the grid's EDITABLE check before it would close the open editor, so the
  // edit is still there afterwards.
  EXPECT_FALSE(grid_->Edit());
  EXPECT_TRUE(grid_->InEdit());
}

TEST_F(Opening, AnotherEditClosesTheOpenOneFirstAndStopsWhenItIsRefused) {
  MakeEditGrid();
  Ref<EditOwner> owner = Owner();
  ASSERT_TRUE(grid_->Edit());
  HWND first = grid_->editControl_->Handle();
  // Changes the text without a write, so the later close has something to save.
  SetWindowTextA(first, "Changed");
  // Phase 3 is the close of the open edit. Refusing it must stop the second EDIT before it touches
  // the first editor.
  owner->answer = [](TxCellEditEvent& e) { return e.EditMode() == 3 ? Usual(false) : Usual(); };
  EXPECT_FALSE(grid_->Edit());
  EXPECT_TRUE(grid_->InEdit());
  EXPECT_EQ(grid_->editControl_->Handle(), first) << "the refused close keeps the old edit";

  owner->answer = nullptr;
  owner->modes.clear();
  ASSERT_TRUE(grid_->Edit());
  EXPECT_FALSE(IsWindow(first));
  // Just the first entry is compared, since the phases of the new opening follow those of the
  // close in the same list.
  EXPECT_EQ(owner->modes.front(), 3) << "closed first";
  // The seven letters come back padded with three blanks to the field's length of 10.
  EXPECT_TRUE(ExactEquals(grid_->ColumnOpenList()[kName - 1]->Value(), Usual("Changed   ")))
      << "with write-back";
}

TEST_F(Opening, AutoEditDerivesTheModeAndPermanentSetsAutoSkip) {
  MakeEditGrid();
  // With the focus on the grid, the TRUE case would open an editor at once, as the last test
  // shows.
  SetFocus(owner_->Handle());
  struct Case {
    const char* name;
    Usual value;
    const char* mode;  // after the assignment, from the mode #SENSITIVE
  } cases[] = {
      {"TRUE", Usual(true), "PERMANENT"},
      {"a symbol", Usual("EXCEL"_sym), "EXCEL"},
      {"another symbol", Usual("OTHER"_sym), "OTHER"},
      {"FALSE", Usual(false), ""},
      {"NIL", Usual(), ""},
      {"an empty text", Usual("  "), ""},
      {"0", Usual(0), ""},
      {"5", Usual(5), "SENSITIVE"},
      {"a text", Usual("PERMANENT"), "SENSITIVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from SENSITIVE tells the cases apart: a symbol replaces the mode, TRUE makes it
    // PERMANENT, the empty values clear it, and 5 or a non-empty text leaves it. The text
    // "PERMANENT" is no symbol, so it does not switch that mode on.
    grid_->autoEditMode_ = "SENSITIVE"_sym;
    grid_->autoSkip_ = false;
    grid_->AutoEdit(c.value);
    // A cleared mode is a null symbol, which is compared as an empty string.
    EXPECT_EQ(grid_->AutoEditMode().IsNull() ? std::string() : grid_->AutoEditMode().Name(), c.mode);
    // AUTOEDIT gives back the value as it was assigned, not the mode derived from it.
    EXPECT_TRUE(ExactEquals(grid_->AutoEdit(), c.value));
    EXPECT_TRUE(ExactEquals(grid_->autoSkip_, Usual(std::string(c.mode) == "PERMANENT")));
  }
  EXPECT_FALSE(grid_->InEdit()) << "the grid had no focus";
}

// In #PERMANENT mode the focus EDIT gives the grid would open the editor again from inside the
// opening: the owner hears the opening phases once, for one editor.
TEST_F(Opening, APermanentGridWithoutTheFocusOpensOneEditor) {
  MakeEditGrid();
  // Set in the field and not through AUTOEDIT, so that the assignment has no effects of its own.
  grid_->autoEditMode_ = "PERMANENT"_sym;
  SetFocus(owner_->Handle());
  ASSERT_NE(GetFocus(), grid_->Handle());
  Ref<EditOwner> owner = Owner();
  int editors = 0;
  owner->answer = [&](TxCellEditEvent& e) {
    if (e.EditMode() == EDITMODE_CREATED) ++editors;
    return Usual();
  };
  EXPECT_TRUE(grid_->Edit());
  // A second opening nested in the first would add another 1, 2, 5 to this list.
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{1, 2, 5}));
  EXPECT_EQ(editors, 1);
  EXPECT_TRUE(grid_->InEdit());
  EXPECT_EQ(GetFocus(), grid_->editControl_->Handle());
}

// An editor class that is no control, and an owner's editor without a window, refuse the
// opening: EDIT answers FALSE, nothing raises, and no edit is left active.
TEST_F(Opening, AnEditorThatIsNoControlOrHasNoWindowIsARefusal) {
  MakeEditGrid();
  // TXCELL names a class that is not a control, so it cannot serve as an editor.
  grid_->columnOpenList_[kName - 1]->PropertyPut("EDITCLASS"_sym, Usual("TXCELL"_sym));
  // Starts as true, so the check below fails if EDIT raised before giving an answer.
  bool opened = true;
  EXPECT_NO_THROW(opened = grid_->Edit());
  EXPECT_FALSE(opened);
  EXPECT_FALSE(grid_->editActive_);
  EXPECT_FALSE(grid_->InEdit());
  // Back to the default editor class, so the second half is refused for the missing window alone.
  grid_->columnOpenList_[kName - 1]->PropertyDelete("EDITCLASS"_sym);

  Ref<EditOwner> owner = Owner();
  owner->answer = [&](TxCellEditEvent& e) {
    if (e.EditMode() == EDITMODE_START) {
      auto windowless = MakeRef<SingleLineEdit>(grid_, Usual(77), Point(0, 0), Dimension(60, 20));
      // The object stays valid through its reference but has no window any more.
      windowless->Destroy();
      e.EditControl(windowless);
    }
    return Usual();
  };
  opened = true;
  EXPECT_NO_THROW(opened = grid_->Edit());
  EXPECT_FALSE(opened);
  EXPECT_FALSE(grid_->editActive_);
  // The refusal comes before phase 2, so the owner is not told of a created editor.
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{1}));

  // The next opening goes through.
  owner->answer = nullptr;
  EXPECT_TRUE(grid_->Edit());
  EXPECT_TRUE(grid_->InEdit());
}

TEST_F(Opening, PermanentOpensTheEditorAtOnceWhenTheGridHasTheFocus) {
  MakeEditGrid();
  grid_->SetFocus();
  ASSERT_EQ(GetFocus(), grid_->Handle());
  // Assigns by name, the late-bound way. No EDIT call follows: the assignment itself must open the
  // editor, given that the grid has the focus.
  IVarPut(*grid_, "AUTOEDIT"_sym, Usual(true));
  EXPECT_TRUE(grid_->InEdit());
  EXPECT_EQ(GetFocus(), grid_->editControl_->Handle());
}

}  // namespace
}  // namespace tabrix::test
