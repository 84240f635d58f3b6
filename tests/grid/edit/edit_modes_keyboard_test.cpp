// edit_modes_keyboard_test.cpp: the automatic edit modes driven by key messages posted to the
// focused window (the editor, or the grid) and the message loop pumped: the current cell, the
// open editor and its text, and the records the server holds after each sequence.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "host/dadar/tx_combo_edit.h"
#include "host/gui/control.h"
#include "host/rt/array.h"
#include "host/rt/convert.h"
#include "host/rt/strings.h"
#include "host/txserver/tx_array_server.h"
#include "tests/grid/edit/activation_watcher.h"
#include "tests/grid/edit/editor_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// An array server whose stored values a test reads without moving it (a move would reach the
// grid).
class PeekServer : public TxArrayServer {
 public:
  using TxArrayServer::TxArrayServer;
  // Moves the store itself to the record and back, so the grid gets no notice of a move. `record`
  // and `field` count from 1, while StoreGet counts fields from 0. A record that can't be loaded
  // gives an empty Usual. If the earlier position can't be loaded again, the blank record is
  // loaded in its place.
  Usual Peek(int record, int field) {
    const int32_t was = RecNo();
    if (!StoreLoad(static_cast<uint32_t>(record), false)) return Usual();
    Usual v = StoreGet(field - 1);
    if (!StoreLoad(static_cast<uint32_t>(was), false)) StoreLoadBlank();
    return v;
  }
};

// Each test calls Bind once per grid, drives it with Press, Type or SendKeys, then compares what
// the grid shows (EditorText, CurrentColumn) with what the server stores (Field). The two differ
// while an edit is open, and many checks rest on that difference.
class EditModesKeyboard : public EditorTest {
 protected:
  // The modifiers are cleared first so that a test that stopped halfway through Press leaves no
  // key held for the next one. The server reference is dropped only after the base class has done
  // its own teardown.
  void TearDown() override {
    SetModifiers({});
    EditorTest::TearDown();
    server_.reset();
  }
  // The edit grid of `records` records under the mode, FLAG not editable, NAME frozen, the grid
  // focused in the foreground window, the current cell (column, record 1).
  void Bind(const Usual& autoEdit, int records = 3, int column = kName, int width = 400) {
    // The ASSERT below ends only this method, not the calling test. A round that needs a new grid
    // destroys the old one before it calls Bind again.
    grid_ = MakeShownProbe<EditProbe>(width, 200);
    server_ = MakeRef<PeekServer>(EditStructure(), EditRows(records));
    grid_->Use(Usual(server_));
    // At 70 pixels a column, NAME, AMOUNT, FLAG, DAY and NOTE take 350 pixels. They fit the
    // default width of 400 but not a width of 200, where the grid has to scroll.
    for (const Ref<TxDataColumn>& c : grid_->ColumnList()) {
      c->Width(70);
      c->Editable(true);
    }
    grid_->Recalculate();
    grid_->Editable(true);
    grid_->SetCurrentColumn(column);
    // The column constants count from 1 and ColumnList from 0, hence the `- 1`. This comes after
    // the loop above, which makes every column editable, FLAG included.
    grid_->ColumnList()[kFlag - 1]->Editable(false);
    grid_->Freeze(1);
    // SendKeys feeds the system's input queue, which delivers to the foreground window's focus, so
    // the owner must be in front and the grid focused before any key is sent.
    SetForegroundWindow(owner_->Handle());
    grid_->SetFocus();
    PumpUntilIdle();
    ASSERT_EQ(GetFocus(), grid_->Handle());
    // The mode is set last because `true` opens an editor at once and the focus goes to it. Set
    // earlier, it would make the focus check above fail.
    grid_->AutoEdit(autoEdit);
    PumpUntilIdle();
  }
  // Reads the stored value past the grid, so text still being typed in an open editor does not
  // show here.
  Usual Field(int record, int field) { return server_->Peek(record, field); }
  int32_t RecCount() { return server_->LastRec(); }
  // Null while no edit is open, so a test asserts the handle before it sends messages to it.
  HWND Editor() {
    return grid_->InEdit() && grid_->editControl_ ? grid_->editControl_->Handle() : nullptr;
  }
  // "<closed>" keeps a missing editor apart from an open, empty one, which gives "" as on a newly
  // appended record. Text beyond 255 characters is cut.
  std::string EditorText() {
    HWND e = Editor();
    if (!e) return "<closed>";
    char text[256] = {};
    GetWindowTextA(e, text, sizeof text);
    return text;
  }
  // Pumps the queue, the dialog manager seeing the keys first as in a dialog's loop.
  void Pump() {
    MSG msg;
    // Pumping ends when the queue is empty or after two seconds, so a window that keeps posting to
    // itself can't hang the test. The unsigned subtraction stays right when the tick count wraps.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 2000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Only Tab goes through the dialog manager. It would also take Enter and Escape as the
      // dialog's default and cancel commands, and the editor would never see them. A message it
      // has handled must not be dispatched a second time, hence the `continue`.
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && IsDialogMessageA(owner_->Handle(), &msg)) {
        continue;
      }
      // Turns key presses into the WM_CHAR messages that editors take as text. Without it the
      // digits sent by SendKeys would type nothing.
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // A key pressed and released on the focused window, with these modifiers held.
  void Press(UINT key, std::initializer_list<int> modifiers = {}) {
    // The modifiers stay set until the first Pump has handled the key, because the posted message
    // carries no Ctrl or Shift state. The second Pump runs whatever is still queued with the
    // modifiers released.
    SetModifiers(modifiers);
    PostKey(GetFocus(), key);
    Pump();
    SetModifiers({});
    Pump();
  }
  // Characters typed into the focused window.
  void Type(const std::string& text) {
    // No message is dispatched inside the loop, so all the characters go to the window focused at
    // the start. If the first one opens an editor, the others are still addressed to the grid and
    // have to be carried over to it. The cast keeps characters above 127 from turning into
    // negative codes.
    for (char c : text) PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 1);
    Pump();
  }
  // Replaces the open editor's text as the user would: select all, type.
  void Retype(const std::string& text) {
    ASSERT_TRUE(Editor());
    // The selection is sent and takes effect at once, while the characters are posted, so the
    // first of them replaces the whole text. Type writes to the focused window, so the focus must
    // already be in the editor.
    SendMessageA(Editor(), EM_SETSEL, 0, -1);
    Type(text);
  }
  // Text for failure messages: the current cell, the record and the editor's content at the moment
  // of the check.
  std::string Where() {
    return "cell (" + std::to_string(grid_->CurrentColumn()) + ", rec " +
           std::to_string(grid_->CurrentRecNo()) + "), editor " + EditorText();
  }

  // The server handed to the grid, kept under its own type so that Field can call Peek.
  Ref<PeekServer> server_;
};

// The keys pressed and released through the system's input queue, all before the loop runs, as
// a fast typist or a scanner delivers them.
void SendKeys(const std::vector<WORD>& keys) {
  // Unlike PostKey, this names no window: each key goes to whatever has the focus when it is taken
  // from the queue. For digits the virtual key code equals the character, so '4' can stand in the
  // list as it is.
  std::vector<INPUT> in;
  for (WORD vk : keys) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = vk;
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    in.push_back(down);
    in.push_back(up);
  }
  // SendInput returns how many events it inserted, two for each key: three keys must give 6. A
  // smaller number means the input was blocked and the checks that follow would prove nothing.
  ASSERT_EQ(SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT)), in.size());
}

// In this mode the first Enter opens the cell and the second closes it and moves on, leaving the
// next cell closed. From DAY that leads to NOTE, the last column, where the next move wraps to
// NAME of record 2.
TEST_F(EditModesKeyboard, SensitiveEnterWritesAndWrapsToTheNextRecord) {
  Bind("SENSITIVE"_sym, 3, kDay);
  Press(VK_RETURN);
  ASSERT_TRUE(grid_->InEdit()) << Where();
  Press(VK_RETURN);
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_EQ(grid_->CurrentColumn(), kNote) << Where();
  Type("m");
  ASSERT_TRUE(grid_->InEdit()) << Where();
  Press(VK_RETURN);
  EXPECT_FALSE(grid_->InEdit());
  // The character that opens a text cell goes in front of the old text: "m" before "Note1" gives
  // "mNote1".
  EXPECT_EQ(Field(1, kNote).AsText(), "mNote1");
  EXPECT_EQ(grid_->CurrentRecNo(), 2) << "at the row's end Enter goes on to the next record";
  EXPECT_EQ(grid_->CurrentColumn(), kName) << Where();
  EXPECT_EQ(GetFocus(), grid_->Handle());
}

TEST_F(EditModesKeyboard, PermanentEnterWalksTheEditableCellsAndDownAppends) {
  Bind(true, 2, kName);
  // Needed for the Down on record 2, the last one, to add record 3 further below.
  grid_->AutoAppend(true);
  ASSERT_TRUE(grid_->InEdit()) << Where();
  EXPECT_EQ(EditorText(), "Name1");
  Retype("Ann");
  Press(VK_RETURN);
  EXPECT_EQ(grid_->CurrentColumn(), kAmount) << Where();
  EXPECT_TRUE(grid_->InEdit());
  // NAME is stored at a fixed width of ten, so "Ann" comes back with seven spaces. The editor
  // shows it without them.
  EXPECT_EQ(Field(1, kName).AsText(), "Ann       ");
  Retype("9");
  Press(VK_RETURN);
  EXPECT_EQ(grid_->CurrentColumn(), kDay) << "the FLAG column is not editable; " << Where();
  EXPECT_DOUBLE_EQ(Field(1, kAmount).AsFloat(), 9.0);
  Press(VK_RETURN);
  EXPECT_EQ(grid_->CurrentColumn(), kNote) << Where();
  EXPECT_EQ(EditorText(), "Note1");
  Press(VK_RETURN);
  EXPECT_EQ(grid_->CurrentRecNo(), 2) << Where();
  EXPECT_EQ(grid_->CurrentColumn(), kName) << Where();
  EXPECT_EQ(EditorText(), "Name2");
  Press(VK_DOWN);
  EXPECT_EQ(RecCount(), 3);
  EXPECT_EQ(grid_->CurrentRecNo(), 3) << Where();
  EXPECT_EQ(EditorText(), "");
  Retype("New");
  Press(VK_UP);
  // Going Up writes the typed name to the record being left. The next check makes sure it did not
  // land in record 2, where the cursor arrives.
  EXPECT_EQ(Field(3, kName).AsText(), "New       ") << Where();
  EXPECT_EQ(Field(2, kName).AsText(), "Name2     ");
  EXPECT_EQ(grid_->CurrentRecNo(), 2) << Where();
  EXPECT_EQ(EditorText(), "Name2");
  EXPECT_EQ(GetFocus(), Editor());
}

TEST_F(EditModesKeyboard, PermanentCtrlMovesKeepTheEditorOverItsCellAcrossTheFrozenColumn) {
  // At 200 pixels the row doesn't fit, so these moves scroll the grid while the frozen NAME column
  // stays in place.
  Bind(true, 4, kName, 200);
  ASSERT_TRUE(grid_->InEdit());
  struct Step {
    UINT key;
    int column;
    int recNo;
    const char* text;
  };
  // Each step starts where the one before it ended. Ctrl+Right from AMOUNT skips FLAG and reaches
  // DAY; from NOTE it wraps to NAME of record 2, and Ctrl+Left from there returns to NOTE of
  // record 1.
  const Step steps[] = {{VK_END, kNote, 1, "Note1"},   {VK_HOME, kName, 1, "Name1"},
                        {VK_RIGHT, kAmount, 1, "    1.50"}, {VK_RIGHT, kDay, 1, "05/01/2024"},
                        {VK_RIGHT, kNote, 1, "Note1"}, {VK_RIGHT, kName, 2, "Name2"},
                        {VK_LEFT, kNote, 1, "Note1"}};
  for (const Step& step : steps) {
    Press(step.key, {VK_CONTROL});
    EXPECT_EQ(grid_->CurrentColumn(), step.column) << Where();
    EXPECT_EQ(grid_->CurrentRecNo(), step.recNo) << Where();
    EXPECT_EQ(EditorText(), step.text);
    ASSERT_TRUE(Editor());
    RECT cell{};
    // The cell's rectangle is asked for after the move, when any scrolling is done. An editor left
    // at its position from before the scroll would have a different left edge.
    grid_->GetEditRect(step.column, grid_->CurrentRow(), grid_->CurrentRecNo(), cell);
    EXPECT_EQ(RectInParent(Editor()).left, cell.left) << Where();
  }
  Retype("55");
  // In the permanent mode Escape puts the old text back and leaves the editor open, so the result
  // is "Note1" and not "<closed>".
  Press(VK_ESCAPE);
  EXPECT_EQ(EditorText(), "Note1") << "Esc undoes the typing";
}

TEST_F(EditModesKeyboard, ExcelArrowsWriteAndSkipTheNonEditableColumn) {
  Bind("EXCEL"_sym, 3, kAmount);
  Type("7");
  ASSERT_TRUE(grid_->InEdit()) << Where();
  Press(VK_RIGHT);
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_EQ(grid_->CurrentColumn(), kDay) << Where();
  // The typed 7 takes the place of the old 1.50 in a numeric cell, whereas in the NOTE cell
  // further down "q" is put before the text.
  EXPECT_DOUBLE_EQ(Field(1, kAmount).AsFloat(), 7.0);
  Press(VK_END);
  EXPECT_EQ(grid_->CurrentColumn(), kNote) << Where();
  Type("q");
  Press(VK_DOWN);
  EXPECT_TRUE(grid_->InEdit()) << "Down stays in a multi-line editor";
  // NOTE's editor uses plain Down to move between its lines. With Ctrl the key goes to the grid,
  // which writes the text and moves to record 2.
  Press(VK_DOWN, {VK_CONTROL});
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_EQ(grid_->CurrentRecNo(), 2) << Where();
  EXPECT_EQ(Field(1, kNote).AsText(), "qNote1");
}

TEST_F(EditModesKeyboard, CheckBoxEditorTogglesAndWritesOnTheMove) {
  Bind(true, 3, kAmount);
  // Bind has made FLAG not editable; without this line Ctrl+Right from AMOUNT would skip it and
  // end on DAY.
  grid_->ColumnList()[kFlag - 1]->Editable(true);
  grid_->ViewLogicAs("CHECKBOX"_sym);
  Press(VK_RIGHT, {VK_CONTROL});
  ASSERT_EQ(grid_->CurrentColumn(), kFlag) << Where();
  ASSERT_TRUE(Editor());
  EXPECT_EQ(SendMessageA(Editor(), BM_GETCHECK, 0, 0), BST_CHECKED);
  Press(VK_SPACE);
  EXPECT_EQ(SendMessageA(Editor(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // Record 1 holds TRUE. Space changes only the box, so the stored value lags behind until Down
  // closes the edit and writes FALSE.
  EXPECT_TRUE(Field(1, kFlag).AsLogic()) << "written only when the edit closes";
  Press(VK_DOWN);
  EXPECT_FALSE(Field(1, kFlag).AsLogic());
  EXPECT_EQ(grid_->CurrentRecNo(), 2) << Where();
  ASSERT_TRUE(Editor());
  EXPECT_EQ(SendMessageA(Editor(), BM_GETCHECK, 0, 0), BST_UNCHECKED) << "record 2 is FALSE";
}

// Tab leaves the row's last editable cell for the next control; the focus coming back by Tab
// goes on with the next record (Shift+Tab the other way), the editor reopened in #PERMANENT.
TEST_F(EditModesKeyboard, TabOutOfTheRowAndBackGoesOnWithTheNeighbourRecord) {
  for (const bool permanent : {false, true}) {
    SCOPED_TRACE(permanent ? "PERMANENT" : "SENSITIVE");
    Bind(permanent ? Usual(true) : Usual("SENSITIVE"_sym), 3, kNote);
    grid_->TabKeyMode("MOVETOEDITABLECELL"_sym);
    grid_->AutoSkip(Usual("WHENFOCUSCHANGE"_sym));
    // The dialog manager stops only at windows with this style, so without it Tab in the other
    // control could not come back to the grid.
    SetWindowLongA(grid_->Handle(), GWL_STYLE,
                   GetWindowLongA(grid_->Handle(), GWL_STYLE) | WS_TABSTOP);
    HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 250, 80, 20,
                                 owner_->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    // The permanent mode has its editor open already, so only the other mode types the "n". That
    // is why the text expected below is "Note1" in one case and "nNote1" in the other.
    if (!grid_->InEdit()) Type("n");
    ASSERT_TRUE(grid_->InEdit());
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), other);
    EXPECT_FALSE(grid_->InEdit());
    EXPECT_EQ(Field(1, kNote).AsText(), permanent ? "Note1" : "nNote1");
    // The grid was left from the last cell of record 1, so coming back forward lands on NAME of
    // record 2. Shift+Tab then leaves from that first cell, and the second Shift+Tab returns to
    // NOTE of record 1.
    Press(VK_TAB);
    EXPECT_EQ(grid_->CurrentRecNo(), 2) << Where();
    EXPECT_EQ(grid_->CurrentColumn(), kName) << Where();
    EXPECT_EQ(grid_->InEdit(), permanent) << Where();
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), other);
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(grid_->CurrentRecNo(), 1) << Where();
    EXPECT_EQ(grid_->CurrentColumn(), kNote) << Where();
    EXPECT_EQ(grid_->InEdit(), permanent) << Where();
    DestroyWindow(other);
    // The next round builds a new grid under the same owner window, so this one and its neighbour
    // control must be gone first.
    grid_->Destroy();
    grid_.reset();
    PumpUntilIdle();
  }
}

// Keys typed faster than the editor opens: the character that opens it and everything typed
// after it reach the new editor and the cells after it, in order; none is lost or sent to the
// grid while the editor is still being made.
TEST_F(EditModesKeyboard, KeysTypedAheadOfTheOpeningEditorAreNotLost) {
  for (const char* mode : {"EXCEL", "SENSITIVE"}) {
    SCOPED_TRACE(mode);
    Bind(Symbol::Intern(mode), 3, kAmount);
    // '4' opens the editor while '5' and Enter are already waiting. If '5' were lost the cell
    // would hold 4, and if Enter were lost the edit would still be open.
    SendKeys({'4', '5', VK_RETURN});
    Pump();
    EXPECT_DOUBLE_EQ(Field(1, kAmount).AsFloat(), 45.0) << Where();
    EXPECT_FALSE(grid_->InEdit()) << Where();
    const bool excel = std::string(mode) == "EXCEL";
    // Enter after typing goes down in the EXCEL mode, to AMOUNT of record 2. In the SENSITIVE mode
    // it goes along the row, past FLAG to DAY of record 1.
    EXPECT_EQ(grid_->CurrentRecNo(), excel ? 2 : 1) << Where();
    EXPECT_EQ(grid_->CurrentColumn(), excel ? kAmount : kDay) << Where();
    if (excel) {
      // One burst across two cells: 12 goes into AMOUNT of record 2, Left writes it and moves to
      // NAME, '3' opens that cell in front of "Name2", and Enter writes it and goes down to record
      // 3.
      SendKeys({'1', '2', VK_LEFT, '3', VK_RETURN});
      Pump();
      EXPECT_DOUBLE_EQ(Field(2, kAmount).AsFloat(), 12.0) << Where();
      EXPECT_EQ(Field(2, kName).AsText(), "3Name2    ") << Where();
      EXPECT_EQ(grid_->CurrentRecNo(), 3) << Where();
      EXPECT_EQ(grid_->CurrentColumn(), kName) << Where();
    }
    grid_->Destroy();
    grid_.reset();
    PumpUntilIdle();
  }
}

// Enter opens the editor; the keys typed after it go to that editor.
TEST_F(EditModesKeyboard, KeysTypedAheadOfTheEditorEnterOpensAreNotLost) {
  // The empty Usual is the run with no automatic mode given; Enter opens the cell there as well.
  // In both runs the digits go before the old text: "45Name1", padded to ten.
  for (const Usual& mode : {Usual("SENSITIVE"_sym), Usual()}) {
    Bind(mode, 3, kName);
    SendKeys({VK_RETURN, '4', '5', VK_RETURN});
    Pump();
    EXPECT_EQ(Field(1, kName).AsText(), "45Name1   ") << Where();
    EXPECT_FALSE(grid_->InEdit()) << Where();
    grid_->Destroy();
    grid_.reset();
    PumpUntilIdle();
  }
}

// A column's value list: {display text, value} pairs.
Usual ValueList(std::initializer_list<std::pair<const char*, Usual>> items) {
  // Builds an array of two-element arrays. The value may have another type than its text, as in
  // {"low", 1.5}, so choosing a text can store a number.
  auto list = MakeRef<Array>();
  for (const auto& [text, value] : items) {
    auto pair = MakeRef<Array>();
    pair->Add(Usual(text));
    pair->Add(value);
    list->Add(Usual(pair));
  }
  return Usual(list);
}

TEST_F(EditModesKeyboard, ADropDownComboCommitsWithEnterCancelsWithEscapeAndClosesOnFocusLoss) {
  struct Case {
    const char* name;
    UINT key;  // 0: the focus goes to the owner window
    const char* stored;
  };
  // "Gamma" is not in the value list, so these cases also show that typed text outside the list is
  // stored, both on Enter and when the focus leaves.
  const Case cases[] = {{"Enter", VK_RETURN, "Gamma     "},
                        {"Escape", VK_ESCAPE, "Name1     "},
                        {"focus loss", 0, "Gamma     "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (grid_) grid_->Destroy();
    // Bound with no automatic mode so that the column can be made a combo box before any editor
    // exists; Edit then opens it explicitly.
    Bind(Usual(), 3, kName);
    const Ref<TxDataColumn>& column = grid_->ColumnList()[kName - 1];
    column->ViewValueAs("COMBOBOX"_sym);
    column->PropertyPut("VALUETRANSFORMLIST"_sym,
                        ValueList({{"Alpha", Usual("Alpha")}, {"Beta", Usual("Beta")}}));
    ASSERT_TRUE(grid_->Edit());
    Pump();
    ASSERT_TRUE(grid_->InEdit()) << "the opening keeps its own edit";
    // The focus is in a child of the combo box and not in the window that Editor returns, so the
    // selection is sent to this field.
    const HWND field = GetFocus();
    ASSERT_TRUE(IsChild(Editor(), field)) << "the focus is in the combo box's edit field";
    SendMessageA(field, EM_SETSEL, 0, -1);
    Type("Gamma");
    EXPECT_EQ(EditorText(), "Gamma");
    if (c.key) {
      Press(c.key);
    } else {
      SetFocus(owner_->Handle());
      Pump();
    }
    EXPECT_FALSE(grid_->InEdit()) << Where();
    EXPECT_EQ(Field(1, kName).AsText(), c.stored);
  }
}

TEST_F(EditModesKeyboard, ACharacterTypedOnASensitiveComboCellOpensItAndIsKept) {
  Bind("SENSITIVE"_sym, 3, kName);
  const Ref<TxDataColumn>& column = grid_->ColumnList()[kName - 1];
  column->ViewValueAs("COMBOBOX"_sym);
  column->PropertyPut("VALUETRANSFORMLIST"_sym, ValueList({{"Alpha", Usual("Alpha")}}));
  // All three characters are posted to the grid before the combo box exists. The result is "Zoe"
  // and not "ZoeName1": here the typed text replaces the old one.
  Type("Zoe");
  ASSERT_TRUE(grid_->InEdit()) << Where();
  EXPECT_EQ(EditorText(), "Zoe");
  Press(VK_RETURN);
  EXPECT_FALSE(grid_->InEdit()) << Where();
  EXPECT_EQ(Field(1, kName).AsText(), "Zoe       ");
}

TEST_F(EditModesKeyboard, PermanentEscapeInADroppedComboClosesTheListAndUndoesTheTyping) {
  Bind(Usual(), 3, kName);
  const Ref<TxDataColumn>& column = grid_->ColumnList()[kName - 1];
  column->ViewValueAs("COMBOBOX"_sym);
  column->PropertyPut("VALUETRANSFORMLIST"_sym, ValueList({{"Alpha", Usual("Alpha")}}));
  // Switched on only now: the permanent mode opens its editor at once, and the column had to be a
  // combo box before that.
  grid_->AutoEdit(true);
  Pump();
  ASSERT_TRUE(grid_->InEdit()) << Where();
  Retype("Gamma");
  EXPECT_EQ(EditorText(), "Gamma");
  Press(VK_RETURN, {VK_CONTROL});
  ASSERT_EQ(SendMessageA(Editor(), CB_GETDROPPEDSTATE, 0, 0), 1) << "Ctrl+Enter drops the list";
  // One Escape does both things, closing the list and restoring "Name1", while the edit stays open
  // as this mode requires.
  Press(VK_ESCAPE);
  EXPECT_EQ(SendMessageA(Editor(), CB_GETDROPPEDSTATE, 0, 0), 0);
  ASSERT_TRUE(grid_->InEdit()) << "the edit stays open";
  EXPECT_EQ(EditorText(), "Name1");
  EXPECT_EQ(Field(1, kName).AsText(), "Name1     ");
}

TEST_F(EditModesKeyboard, AComboEditColumnDropsItsListAndTakesTheChosenItem) {
  Bind(Usual(), 3, kAmount);
  const Ref<TxDataColumn>& column = grid_->ColumnList()[kAmount - 1];
  column->ViewValueAs("COMBOEDIT"_sym);
  column->PropertyPut("VALUETRANSFORMLIST"_sym,
                      ValueList({{"low", Usual(1.5)}, {"high", Usual(3.0)}, {"top", Usual(9.75)}}));
  ASSERT_TRUE(grid_->Edit());
  Pump();
  ASSERT_TRUE(grid_->InEdit());
  // The list is a window of its own, and its handle is reached through the control's real type.
  auto* edit = dynamic_cast<TxComboEdit*>(grid_->editControl_.get());
  ASSERT_TRUE(edit);
  EXPECT_EQ(SendMessageA(Editor(), CEM_ISLISTSHOWN, 0, 0), 0);

  Press(VK_RETURN, {VK_CONTROL});
  ASSERT_EQ(SendMessageA(Editor(), CEM_ISLISTSHOWN, 0, 0), 1) << "Ctrl+Enter drops the list";
  HWND list = edit->ListHandle();
  ASSERT_TRUE(list && IsWindowVisible(list));
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  RECT line{};
  // List items count from 0, so 1 is "high". The rectangle is in the list's own coordinates, which
  // the posted mouse messages use too, and its middle keeps the click off the neighbouring items.
  SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&line));
  const int x = (line.left + line.right) / 2;
  const int y = (line.top + line.bottom) / 2;
  PostMouse(list, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  PostMouse(list, WM_LBUTTONUP, x, y);
  Pump();
  EXPECT_EQ(SendMessageA(Editor(), CEM_ISLISTSHOWN, 0, 0), 0) << "choosing closes the list";
  EXPECT_EQ(EditorText(), "high");
  EXPECT_EQ(GetFocus(), Editor()) << "the click leaves the focus in the editor";
  ASSERT_TRUE(grid_->InEdit());
  Press(VK_RETURN);
  EXPECT_FALSE(grid_->InEdit()) << Where();
  EXPECT_DOUBLE_EQ(Field(1, kAmount).AsFloat(), 3.0) << "the chosen item's value is written";

  // Ctrl+Enter again closes the list; Escape with the list open cancels and takes the list away.
  ASSERT_TRUE(grid_->Edit());
  Pump();
  // The second Edit has its own editor control, so the pointer taken during the first edit must
  // not be used again.
  edit = dynamic_cast<TxComboEdit*>(grid_->editControl_.get());
  ASSERT_TRUE(edit);
  Press(VK_RETURN, {VK_CONTROL});
  Press(VK_RETURN, {VK_CONTROL});
  EXPECT_EQ(SendMessageA(Editor(), CEM_ISLISTSHOWN, 0, 0), 0);
  Press(VK_RETURN, {VK_CONTROL});
  list = edit->ListHandle();
  ASSERT_TRUE(list && IsWindowVisible(list));
  // The cell now holds 3.0, which is "high", so one step down gives "top". Escape then drops that
  // choice and the stored value stays 3.0.
  Press(VK_DOWN);
  EXPECT_EQ(EditorText(), "top") << "Down in the open list takes the next item";
  Press(VK_ESCAPE);
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_FALSE(IsWindow(list)) << "the list goes with its editor";
  EXPECT_DOUBLE_EQ(Field(1, kAmount).AsFloat(), 3.0);
}

TEST_F(EditModesKeyboard, APicturedNumericCellRefusesLettersTypedOrPasted) {
  Bind(Usual(), 3, kAmount);
  ASSERT_TRUE(grid_->Edit());
  Pump();
  ASSERT_TRUE(grid_->InEdit());
  // The letters a, x and b are dropped one by one as they arrive and the rest is kept in order: 1,
  // 2, the point and 5 give "12.5".
  Retype("1a2.x5b");
  EXPECT_EQ(EditorText(), "12.5");
  PutClipboardText(owner_->Handle(), "3z9");
  // Puts the caret after the four characters of "12.5". Of the pasted "3z9" the 3 becomes the
  // second decimal, z is a letter and 9 would be a third decimal, so the text ends as "12.53".
  SendMessageA(Editor(), EM_SETSEL, 4, 4);
  PostMessageA(Editor(), WM_PASTE, 0, 0);
  Pump();
  EXPECT_EQ(EditorText(), "12.53") << "letters and a third decimal are refused";
  Press(VK_RETURN);
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_DOUBLE_EQ(Field(1, kAmount).AsFloat(), 12.53);
  // The clipboard belongs to the whole desktop, so the test's text is removed from it at the end.
  ASSERT_TRUE(OpenClipboard(owner_->Handle()));
  EmptyClipboard();
  CloseClipboard();
}


// Keys typed faster than the grid moves from cell to cell (Tab and Enter, the editor reopened in
// #PERMANENT) reach the cells they were typed for: sent all at once they leave the records as
// sent one at a time, with the loop run after each.
TEST_F(EditModesKeyboard, KeysTypedAheadAcrossCellsLeaveTheRecordsOfKeysTypedOneByOne) {
  struct Case {
    const char* name;
    Usual mode;
    std::vector<WORD> keys;
  };
  // The runs start at NAME of record 1. In ExcelTab, for example, '1' is meant for NAME and '5',
  // '0' for the cell that Tab leads to.
  const Case cases[] = {
      {"ExcelTab", Usual("EXCEL"_sym), {'1', VK_TAB, '5', '0', VK_RETURN}},
      {"ExcelEnter", Usual("EXCEL"_sym), {'1', VK_RETURN, '2', VK_TAB, '3', VK_RETURN}},
      {"SensitiveTab", Usual("SENSITIVE"_sym), {'1', VK_TAB, '5', '0', VK_RETURN}},
      {"SensitiveEnter", Usual("SENSITIVE"_sym), {VK_RETURN, '1', VK_RETURN, '5', '0', VK_RETURN}},
      {"PermanentTab", Usual(true), {'1', VK_TAB, '5', '0', VK_TAB, VK_RETURN}},
      {"PermanentEnter", Usual(true), {'1', VK_RETURN, '5', VK_RETURN, VK_RETURN}},
  };
  // NAME and AMOUNT of the first three records, the current cell, whether an edit is open, and
  // the message boxes shown.
  auto outcome = [&](const ActivationWatcher& watcher) {
    // Everything that could differ between the two runs goes into one string, so a single
    // comparison covers it and a failure prints both results in full.
    std::string text;
    for (int r = 1; r <= 3; ++r) {
      text += Trim(Field(r, kName)) + "|" + Str(Field(r, kAmount), Usual(8), Usual(2)) + "; ";
    }
    return text + "cell (" + std::to_string(grid_->CurrentColumn()) + ", rec " +
           std::to_string(grid_->CurrentRecNo()) + ")" + (grid_->InEdit() ? " editing" : "") +
           ", " + std::to_string(watcher.boxes.size()) + " boxes";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string results[2];
    // The same keys run twice on fresh grids and records: first one by one with the loop run after
    // each, then all at once. The first run is the measure for the second, so no expected values
    // are written down.
    for (const bool queued : {false, true}) {
      Bind(c.mode, 3, kName);
      grid_->TabKeyMode("MOVETOEDITABLECELL"_sym);
      // Created after Bind, so that it watches the keys' effects and not the building of the grid.
      ActivationWatcher watcher;
      if (queued) {
        SendKeys(c.keys);
        Pump();
      } else {
        for (WORD vk : c.keys) {
          SendKeys({vk});
          Pump();
        }
      }
      // The bool serves as the index: 0 holds the run key by key, 1 the run sent in one burst. The
      // result is taken before the grid is destroyed, since it reads the current cell from it.
      results[queued] = outcome(watcher);
      grid_->Destroy();
      grid_.reset();
      PumpUntilIdle();
    }
    EXPECT_EQ(results[true], results[false]);
  }
}

}  // namespace
}  // namespace tabrix::test
