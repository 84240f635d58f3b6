// routing_test.cpp: EDITEVENTHANDLER on a grid whose editor is a real host control: the keys by
// automatic edit mode (close, cancel, undo, moves, the multi-line and list guards, the moved
// record), the key-command list, swallowed characters, Tab by TABKEYMODE and AUTOSKIP, focus
// loss and the editor's menu commands.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "grid/input/selection_flags.h"
#include "host/dadar/tx_key_command.h"
#include "host/dadar/tx_key_command_list.h"
#include "host/dadar/routing.h"
#include "host/dadar/tx_combo_edit.h"
#include "host/gui/button_controls.h"
#include "host/gui/combo_box.h"
#include "host/gui/edit_controls.h"
#include "host/gui/focus_change_event.h"
#include "host/gui/menu.h"
#include "host/gui/menu_events.h"
#include "host/gui/window.h"
#include "host/rt/class_info.h"
#include "host/txsystem/tx_code_block.h"
#include "tests/grid/edit/routing_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;
using Calls = std::vector<std::string>;

using EditRouting = RoutingTest;

// The handler ended the message with the number n.
::testing::AssertionResult Answers(const Usual& answer, int32_t n) {
  if (answer.IsNumeric() && answer.AsLong() == n) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "answer is " << (answer.IsNil() ? std::string("NIL")
                                                                          : answer.IsNumeric() ? std::to_string(answer.AsLong())
                                                                                               : std::string("no number"));
}

TEST_F(EditRouting, SensitiveEnterAtTheRowEndGoesOnToTheNextRecord) {
  Bind();
  StandOn(2, 8);
  Open("SENSITIVE");
  EXPECT_TRUE(Answers(Key(VK_RETURN), 0));
  EXPECT_EQ(grid_->currentRecNo_, 3);
  EXPECT_EQ(grid_->currentColumn_, 1);
  ASSERT_GE(grid_->calls.size(), 3u);
  EXPECT_EQ(grid_->calls[0], "EDITCLOSE");
  EXPECT_EQ(grid_->calls[1], "SETCURRENTCOLUMN 1");
  EXPECT_EQ(grid_->calls[2], "SKIP 1 5");
  EXPECT_FALSE(grid_->internalMove_);
}

TEST_F(EditRouting, EnterWithoutAutomaticModeOnlyCloses) {
  Bind();
  StandOn(2, 3);
  Open("");
  EXPECT_TRUE(Answers(Key(VK_RETURN), 0));
  EXPECT_EQ(grid_->calls, Calls{"EDITCLOSE"});
  EXPECT_EQ(grid_->currentColumn_, 3);
  // A refused close: nothing more, the answer stays unset.
  Open("");
  grid_->refuseClose = true;
  EXPECT_TRUE(Key(VK_RETURN).IsNil());
  EXPECT_TRUE(grid_->editOpen);
}

TEST_F(EditRouting, EscCancelsUnlessTheOwnerRefuses) {
  Bind();
  for (const char* mode : {"", "SENSITIVE", "EXCEL"}) {
    Open(mode);
    EXPECT_TRUE(Answers(Key(VK_ESCAPE), 0)) << mode;
    EXPECT_EQ(grid_->calls, Calls{"EDITCANCEL"}) << mode;
    EXPECT_FALSE(grid_->editOpen);
    Open(mode);
    grid_->refuseCancel = true;
    EXPECT_TRUE(Key(VK_ESCAPE).IsNil()) << mode;
    EXPECT_TRUE(grid_->editOpen) << mode;
    grid_->refuseCancel = false;
  }
  // Without an open edit the key is not the grid's.
  Open("EXCEL");
  grid_->editOpen = false;
  EXPECT_TRUE(Key(VK_ESCAPE).IsNil());
  EXPECT_EQ(grid_->calls, Calls{});
}

TEST_F(EditRouting, ATextEditorKeepsItsArrowsWithoutAutomaticMode) {
  Bind();
  StandOn(2, 3);
  for (int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT}) {
    Open("SENSITIVE");
    EXPECT_TRUE(Key(key).IsNil()) << key;
    EXPECT_EQ(grid_->calls, Calls{}) << key;
  }
  // A button editor leaves by them.
  UseEditor(MakeRef<CheckBox>(grid_, Usual(8001), Point(0, 0), Dimension(20, 20)));
  Open("SENSITIVE");
  EXPECT_TRUE(Answers(Key(VK_LEFT), 0));
  EXPECT_EQ(grid_->currentColumn_, 2);
  Open("SENSITIVE");
  EXPECT_TRUE(Answers(Key(VK_DOWN), 0));
  EXPECT_EQ(grid_->currentRecNo_, 3);
  EXPECT_EQ(grid_->calls.front(), "EDITCLOSE");
}

TEST_F(EditRouting, ExcelArrowsHomeAndEndLeaveTheCell) {
  Bind();
  StandOn(2, 3);
  Open("EXCEL");
  EXPECT_TRUE(Answers(Key(VK_LEFT), 0));
  EXPECT_EQ(grid_->currentColumn_, 2);
  EXPECT_EQ(grid_->calls.front(), "EDITCLOSE");
  Open("EXCEL");
  EXPECT_TRUE(Answers(Key(VK_END), 0));
  EXPECT_EQ(grid_->currentColumn_, 8);
  Open("EXCEL");
  EXPECT_TRUE(Answers(Key(VK_HOME), 0));
  EXPECT_EQ(grid_->currentColumn_, 1);
  Open("EXCEL");
  EXPECT_TRUE(Answers(Key(VK_DOWN), 0));
  EXPECT_EQ(grid_->currentRecNo_, 3);
  Open("EXCEL");
  EXPECT_TRUE(Answers(Key(VK_UP), 0));
  EXPECT_EQ(grid_->currentRecNo_, 2);
  EXPECT_FALSE(grid_->internalMove_);
}

TEST_F(EditRouting, MultiLineEditorsKeepVerticalKeysUnlessCtrlIsHeld) {
  Bind();
  StandOn(2, 3);
  UseEditor(MakeRef<MultiLineEdit>(grid_, Usual(8001), Point(0, 0), Dimension(60, 40)));
  for (const char* mode : {"EXCEL", "PERMANENT"}) {
    Open(mode);
    EXPECT_TRUE(Key(VK_DOWN).IsNil()) << mode;
    EXPECT_EQ(grid_->calls, Calls{}) << mode;
  }
  Open("EXCEL");
  SetModifiers({VK_CONTROL});
  const Usual answer = Key(VK_DOWN);
  SetModifiers({});
  EXPECT_TRUE(Answers(answer, 0));
  EXPECT_EQ(grid_->currentRecNo_, 3);
}

TEST_F(EditRouting, ExcelDownAtTheLastRecordAppendsOnlyWithAutoAppend) {
  Bind();
  StandOn(kRecords, 2);
  Open("EXCEL");
  EXPECT_TRUE(Answers(Key(VK_DOWN), 0));
  EXPECT_EQ(grid_->calls, Calls{"EDITCLOSE"});
  EXPECT_EQ(grid_->currentRecNo_, kRecords);
  grid_->autoAppend_ = true;
  Open("EXCEL");
  EXPECT_TRUE(Answers(Key(VK_DOWN), 0));
  ASSERT_GE(grid_->calls.size(), 2u);
  EXPECT_EQ(grid_->calls[0], "EDITCLOSE");
  EXPECT_EQ(grid_->calls[1], "APPEND");
  EXPECT_EQ(server_->LastRec(), kRecords + 1);
  EXPECT_EQ(grid_->currentRecNo_, kRecords + 1) << "the grid follows the appended record";
}

TEST_F(EditRouting, AMovedRecordIsAnnouncedInsteadOfTheKeysOwnMove) {
  Bind();
  StandOn(2, 3);
  grid_->moveServerOnClose = 5;
  Open("EXCEL");
  EXPECT_TRUE(Answers(Key(VK_RETURN), 0));
  EXPECT_EQ(grid_->currentRecNo_, 5) << "the grid followed the GOTO";
  for (const std::string& call : grid_->calls) EXPECT_NE(call.rfind("SKIP", 0), 0u) << call;
  // Sideways keys announce the record and move all the same.
  StandOn(2, 3);
  Open("EXCEL");
  EXPECT_TRUE(Answers(Key(VK_LEFT), 0));
  EXPECT_EQ(grid_->currentRecNo_, 5);
  EXPECT_EQ(grid_->currentColumn_, 2);
}

TEST_F(EditRouting, PermanentKeysUndoAndMoveTheEdit) {
  Bind();
  StandOn(2, 3);
  Open("PERMANENT");
  EXPECT_TRUE(Key(VK_ESCAPE).IsNil());
  EXPECT_EQ(grid_->calls, Calls{"EDITUNDO"});
  EXPECT_TRUE(grid_->editOpen);
  for (int key : {VK_HOME, VK_END, VK_LEFT, VK_RIGHT, int('A')}) {
    Open("PERMANENT");
    EXPECT_TRUE(Key(key).IsNil()) << key;
    EXPECT_EQ(grid_->calls, Calls{}) << key;
  }
  Open("PERMANENT");
  EXPECT_TRUE(Answers(Key(VK_RETURN), 0));
  EXPECT_EQ(grid_->currentColumn_, 4);
  EXPECT_EQ(grid_->calls.front(), "EDITCLOSE");
  EXPECT_EQ(grid_->calls.back(), "EDIT internal");
  // Ctrl+Home: SKIPTOCELL closes, then the edit is reopened here.
  Open("PERMANENT");
  SetModifiers({VK_CONTROL});
  const Usual home = Key(VK_HOME);
  SetModifiers({});
  EXPECT_TRUE(Answers(home, 0));
  EXPECT_EQ(grid_->currentColumn_, 1);
  EXPECT_EQ(grid_->calls, (Calls{"EDITCLOSE", "SELECTIONCHANGE 5 1 2", "SETCURRENTCOLUMN 1",
                                 "CELLSELECT", "EDIT internal"}));
  // Ctrl+Home on the first editable cell: nothing moves, the edit stays open.
  Open("PERMANENT");
  SetModifiers({VK_CONTROL});
  const Usual again = Key(VK_HOME);
  SetModifiers({});
  EXPECT_TRUE(Answers(again, 0));
  EXPECT_EQ(grid_->calls, Calls{});
  EXPECT_TRUE(grid_->editOpen);
}

TEST_F(EditRouting, PermanentKeyCommandsComeFirst) {
  Bind();
  StandOn(2, 3);
  int ran = 0;
  auto list = MakeRef<TxKeyCommandList>();
  list->Add(Usual(MakeRef<TxKeyCommand>(
      VK_RETURN, MakeRef<TxCodeBlock>(MakeBlock([&ran](Args) {
        ++ran;
        return Usual();
      })))));
  grid_->keyCommand_ = list;
  Open("PERMANENT");
  EXPECT_TRUE(Answers(Key(VK_RETURN), 0));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(grid_->calls, Calls{}) << "the bound command consumed the key";
  // Other modes do not offer the key.
  Open("EXCEL");
  EXPECT_TRUE(Answers(Key(VK_RETURN), 0));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(grid_->calls.front(), "EDITCLOSE");
}

TEST_F(EditRouting, TheCharactersOfHandledKeysAreSwallowed) {
  Bind();
  Open("EXCEL");
  EXPECT_TRUE(Answers(Char(27), 0));
  EXPECT_TRUE(Answers(Char(13), 0));
  EXPECT_TRUE(Answers(Char(9), 0));
  EXPECT_TRUE(Char('a').IsNil());
  grid_->internalMove_ = true;
  EXPECT_TRUE(Answers(Char('a'), 0));
  grid_->internalMove_ = false;
  // A multi-line editor that takes Enter keeps its new lines; Ctrl+Enter's character goes.
  UseEditor(MakeRef<MultiLineEdit>(grid_, Usual(8001), Point(0, 0), Dimension(60, 40),
                                   Usual(static_cast<int32_t>(WS_CHILD | ES_MULTILINE | ES_WANTRETURN))));
  Open("SENSITIVE");
  EXPECT_TRUE(Char(13).IsNil());
  EXPECT_TRUE(Char(10).IsNil());
  SetModifiers({VK_CONTROL});
  const Usual ctrlEnter = Char(13);
  SetModifiers({});
  EXPECT_TRUE(Answers(ctrlEnter, 0));
  EXPECT_EQ(grid_->calls, Calls{});
}

TEST_F(EditRouting, WantReturnMultiLineEditorCommitsOnCtrlEnter) {
  Bind();
  StandOn(2, 3);
  Permissions("eeeeeeee");
  UseEditor(MakeRef<MultiLineEdit>(grid_, Usual(8001), Point(0, 0), Dimension(60, 40),
                                   Usual(static_cast<int32_t>(WS_CHILD | ES_MULTILINE | ES_WANTRETURN))));
  Open("SENSITIVE");
  EXPECT_TRUE(Key(VK_RETURN).IsNil()) << "Enter is a new line";
  EXPECT_EQ(grid_->calls, Calls{});
  SetModifiers({VK_CONTROL});
  const Usual answer = Key(VK_RETURN);
  SetModifiers({});
  EXPECT_TRUE(Answers(answer, 0));
  EXPECT_EQ(grid_->currentColumn_, 4);
}

TEST_F(EditRouting, TabClosesAndMovesByTabKeyMode) {
  Bind();
  StandOn(2, 7);
  Open("");
  EXPECT_TRUE(Answers(DialogCode(0), 0x8D)) << "no message";
  EXPECT_TRUE(Answers(DialogCode(VK_LEFT), 0x8D));
  EXPECT_EQ(grid_->calls, Calls{});
  // #MOVETOCONTROL: closed, and the dialog manager may move the focus.
  EXPECT_TRUE(Answers(DialogCode(VK_TAB), DLGC_WANTTAB));
  EXPECT_EQ(grid_->calls, Calls{"EDITCLOSE"});
  // A cell mode: the next cell, and the editor keeps the key.
  grid_->tabKeyMode_ = "MOVETOSELECTABLECELL"_sym;
  Open("");
  EXPECT_TRUE(Answers(DialogCode(VK_TAB), 0x8D));
  EXPECT_EQ(grid_->currentColumn_, 8);
  // At the row's end with #WHENFOCUSCHANGE the way back in is remembered.
  grid_->autoSkip_ = "WHENFOCUSCHANGE"_sym;
  Open("");
  EXPECT_TRUE(Answers(DialogCode(VK_TAB), DLGC_WANTTAB));
  EXPECT_EQ(grid_->currentColumn_, 8);
  EXPECT_NE(grid_->pendingSelectionFlags_ & PENDING_FOCUSFORWARDSELECTABLE, 0u);
  grid_->pendingSelectionFlags_ = 0;
  // A refused close keeps the Tab in the editor.
  Open("");
  grid_->refuseClose = true;
  EXPECT_TRUE(Answers(DialogCode(VK_TAB), 0x8D));
  EXPECT_FALSE(grid_->internalMove_);
  grid_->refuseClose = false;
  // Tab with Enter held: closed, then left alone.
  Open("");
  SetModifiers({VK_RETURN});
  const Usual withEnter = DialogCode(VK_TAB);
  SetModifiers({});
  EXPECT_TRUE(withEnter.IsNil());
  EXPECT_EQ(grid_->calls, Calls{"EDITCLOSE"});
  // Ctrl+Tab in a single-line editor is the editor's.
  Open("");
  SetModifiers({VK_CONTROL});
  const Usual ctrlTab = DialogCode(VK_TAB);
  SetModifiers({});
  EXPECT_TRUE(Answers(ctrlTab, 0x8D));
  EXPECT_EQ(grid_->calls, Calls{});
}

TEST_F(EditRouting, TabWhileEnterIsHeldCountsAsEnter) {
  Bind();
  StandOn(2, 3);
  Open("EXCEL");
  SetModifiers({VK_RETURN});
  const Usual answer = Key(VK_TAB);
  SetModifiers({});
  EXPECT_TRUE(Answers(answer, 0));
  EXPECT_EQ(grid_->currentRecNo_, 3) << "Enter's forward row step";
}

TEST_F(EditRouting, FocusWithinTheEditorKeepsTheEditOpen) {
  Bind();
  Open("");
  EXPECT_TRUE(KillFocus(editor_->Handle()).IsNil());
  auto part = MakeRef<PushButton>(editor_, Usual(1), Point(0, 0), Dimension(10, 10));
  ASSERT_TRUE(part->Handle());
  EXPECT_TRUE(KillFocus(part->Handle()).IsNil());
  EXPECT_EQ(grid_->calls, Calls{});
  EXPECT_TRUE(grid_->editOpen);
  // Any other window closes it with write-back.
  EXPECT_TRUE(Answers(KillFocus(owner_->Handle()), 0));
  EXPECT_EQ(grid_->calls, Calls{"EDITCLOSE"});
  EXPECT_FALSE(grid_->internalMove_);
  Open("");
  EXPECT_TRUE(Answers(KillFocus(nullptr), 0));
  EXPECT_EQ(grid_->calls, Calls{"EDITCLOSE"});
  // The grid's own work closes nothing.
  Open("");
  grid_->internalMove_ = true;
  EXPECT_TRUE(KillFocus(owner_->Handle()).IsNil());
  grid_->internalMove_ = false;
  EXPECT_EQ(grid_->calls, Calls{});
}

// An owner window that notes the menu commands it is given.
class MenuOwner : public Window {
 public:
  using Window::Window;
  Usual PreMenuCommand(MenuCommandEvent& event) override {
    commands.push_back(event.NameSym());
    return Usual(true);
  }
  std::vector<Symbol> commands;
};

TEST_F(EditRouting, EditorMenuCommandsGoToTheCommandOwner) {
  Bind();
  auto owner = MakeRef<MenuOwner>();
  grid_->CommandOwner(owner);
  auto menu = MakeRef<Menu>();
  menu->AppendItem(77, "Copy", "EDITCOPY"_sym);
  Open("");
  EXPECT_TRUE(Command(77).IsNil()) << "an editor without a context menu";
  editor_->ContextMenu(menu);
  EXPECT_TRUE(Answers(Command(77), 1));
  ASSERT_EQ(owner->commands.size(), 1u);
  EXPECT_EQ(owner->commands[0], "EDITCOPY"_sym);
  // A control's notification is the editor's own.
  EXPECT_TRUE(Command(MAKEWPARAM(77, EN_CHANGE)).IsNil());
  owner->Destroy();
}

// The picture processor of PictureEdit: notes each character it is handed.
class Keystrokes : public Object {
 public:
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls = ClassInfo::Define<Keystrokes>("TESTKEYSTROKES", [](ClassInfo& c) {
      c.Method("PROCESSCHAR", [](Object& o, Args a) {
        static_cast<Keystrokes&>(o).typed += Arg(a, 0).AsText();
        return Usual();
      });
    });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  std::string typed;
};

// A single-line editor with a picture processor and a selected text of its own.
class PictureEdit : public SingleLineEdit {
 public:
  using SingleLineEdit::SingleLineEdit;
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls =
        ClassInfo::Define<PictureEdit, SingleLineEdit>("TESTPICTUREEDIT", [](ClassInfo& c) {
          c.Access("__EDITSTRING",
                   [](Object& o) { return Usual(static_cast<PictureEdit&>(o).keys); })
              .Access("SELECTEDTEXT",
                      [](Object& o) { return Usual(static_cast<PictureEdit&>(o).selected); });
        });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  Ref<Keystrokes> keys = MakeRef<Keystrokes>();
  std::string selected;
};

TEST_F(EditRouting, PasteGoesThroughThePictureCutToTheRoomLeft) {
  Bind();
  PutClipboardText(owner_->Handle(), "0123456789");
  // A plain single-line editor (no picture processor) pastes by itself.
  Open("");
  EXPECT_TRUE(Message(WM_PASTE).IsNil());
  auto edit = MakeRef<PictureEdit>(grid_, Usual(8001), Point(0, 0), Dimension(60, 20));
  UseEditor(edit);
  edit->TextLimit(8);
  edit->TextValue("abc");
  edit->selected = "b";
  Open("");
  EXPECT_TRUE(Answers(Message(WM_PASTE), 0));
  EXPECT_EQ(edit->keys->typed, "012345") << "room: 8 - 3 + 1";
  // No room: nothing is typed.
  edit->keys->typed.clear();
  edit->selected.clear();
  edit->TextLimit(3);
  EXPECT_TRUE(Answers(Message(WM_PASTE), 0));
  EXPECT_EQ(edit->keys->typed, "");
  // A multi-line editor pastes by itself.
  UseEditor(MakeRef<MultiLineEdit>(grid_, Usual(8001), Point(0, 0), Dimension(60, 40)));
  Open("");
  EXPECT_TRUE(Message(WM_PASTE).IsNil());
  ASSERT_TRUE(OpenClipboard(owner_->Handle()));
  EmptyClipboard();
  CloseClipboard();
}

// An owner that hears of its controls' focus changes.
class FocusOwner : public Window {
 public:
  using Window::Window;
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls = ClassInfo::Define<FocusOwner, Window>("TESTFOCUSOWNER", [](ClassInfo& c) {
      c.Method("CONTROLFOCUSCHANGE", [](Object& o, Args a) {
        Ref<FocusChangeEvent> event = EventArg<FocusChangeEvent>(Arg(a, 0), "CONTROLFOCUSCHANGE");
        static_cast<FocusOwner&>(o).notices.push_back(event->GotFocus());
        return Usual();
      });
    });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  std::vector<bool> notices;  // GOTFOCUS of each notice
};

TEST_F(EditRouting, FocusChangesReachAnOwnerThatAsksForThem) {
  Bind();
  auto owner = MakeRef<FocusOwner>();
  grid_->CommandOwner(owner);
  grid_->ownerCapabilities_.controlFocusChange = true;
  Open("");
  EXPECT_TRUE(Message(WM_SETFOCUS).IsNil());
  EXPECT_TRUE(KillFocus(editor_->Handle()).IsNil());
  EXPECT_EQ(owner->notices, (std::vector<bool>{true, false}));
  grid_->ownerCapabilities_.controlFocusChange = false;
  EXPECT_TRUE(Message(WM_SETFOCUS).IsNil());
  EXPECT_EQ(owner->notices.size(), 2u);
  owner->Destroy();
}

// A page key moves inside the edit's INTERNALMOVE guard; the page scroll within that move keeps
// it set for the rest of the move, and the guard is back as it was afterwards.
TEST_F(EditRouting, APageKeyStaysGuardedPastItsScroll) {
  Bind();
  SizeGrid(*grid_, 200, HeightForRows(*grid_, 3));
  PumpUntilIdle();
  for (const char* mode : {"EXCEL", "PERMANENT"}) {
    SCOPED_TRACE(mode);
    StandOn(1, 3);
    Open(mode);
    grid_->guardedAfterSkip.clear();
    EXPECT_TRUE(Answers(Key(VK_NEXT), 0));
    EXPECT_GT(grid_->firstVisibleRecNo_, 1) << "the window scrolled";
    EXPECT_EQ(grid_->guardedAfterSkip, std::vector<bool>{true});
    EXPECT_FALSE(grid_->internalMove_);
  }
}

// A routed message handled inside another guarded phase leaves that phase guarded.
TEST_F(EditRouting, TheGuardOfAnOuterPhaseStaysSet) {
  Bind();
  Open("");
  grid_->internalMove_ = true;
  DialogCode(VK_TAB);
  EXPECT_TRUE(grid_->internalMove_);
  EXPECT_FALSE(grid_->editOpen) << "the edit was closed";
  grid_->internalMove_ = false;
}

TEST_F(EditRouting, PageKeysAndTheLastRecordInPermanentMode) {
  Bind();
  StandOn(2, 3);
  Open("EXCEL");
  SetModifiers({VK_CONTROL});
  const Usual bottom = Key(VK_NEXT);
  SetModifiers({});
  EXPECT_TRUE(Answers(bottom, 0));
  EXPECT_EQ(grid_->currentRecNo_, kRecords);
  // #PERMANENT: Down on the last record without AUTOAPPEND leaves the edit closed, unset.
  Open("PERMANENT");
  EXPECT_TRUE(Key(VK_DOWN).IsNil());
  EXPECT_EQ(grid_->calls, Calls{"EDITCLOSE"});
  EXPECT_FALSE(grid_->editOpen);
  // Up: SKIP closes the edit itself.
  Open("PERMANENT");
  EXPECT_TRUE(Answers(Key(VK_UP), 0));
  EXPECT_EQ(grid_->currentRecNo_, kRecords - 1);
  ASSERT_GE(grid_->calls.size(), 2u);
  EXPECT_EQ(grid_->calls[0], "SKIP LINEBACKWARDS 5");
  EXPECT_EQ(grid_->calls[1], "EDITCLOSE");
}

TEST_F(EditRouting, ComboBoxListsToggleAndKeepTheirKeysWhileDropped) {
  Bind();
  StandOn(2, 3);
  auto combo = MakeRef<ComboBox>(grid_, Usual(8001), Point(0, 0), Dimension(60, 120),
                                 Usual(BOXDROPDOWNLIST));
  auto items = MakeRef<Array>();
  for (const char* text : {"one", "two", "three"}) items->Add(Usual(text));
  combo->FillUsing(Usual(items));
  UseEditor(combo);
  auto dropped = [&] { return SendMessageA(combo->Handle(), CB_GETDROPPEDSTATE, 0, 0) == 1; };
  Open("EXCEL");
  SetModifiers({VK_CONTROL});
  const Usual opened = Key(VK_RETURN);
  SetModifiers({});
  EXPECT_TRUE(Answers(opened, 0));
  EXPECT_TRUE(dropped());
  EXPECT_EQ(grid_->calls, Calls{}) << "the list opened, the edit stays";
  EXPECT_TRUE(Key(VK_DOWN).IsNil()) << "the dropped list keeps Down";
  EXPECT_EQ(grid_->calls, Calls{});
  // #PERMANENT Esc closes the list and undoes.
  Open("PERMANENT");
  EXPECT_TRUE(Key(VK_ESCAPE).IsNil());
  EXPECT_FALSE(dropped());
  EXPECT_EQ(grid_->calls, Calls{"EDITUNDO"});
}

// Answers a TXCOMBOEDIT's list messages in place of the control: the list is "shown" between
// CEM_SHOWLIST and CEM_HIDELIST.
class ListMessages : public Object {
 public:
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls = ClassInfo::Define<ListMessages>("TESTLISTMESSAGES", [](ClassInfo& c) {
      c.Method("NOTE", [](Object& o, Args a) {
        auto& self = static_cast<ListMessages&>(o);
        const UINT message = ControlEventArg(Arg(a, 0), "NOTE")->UMsg();
        if (message == 0x1301) self.shown = true;
        if (message == 0x1302) self.shown = false;
        if (message == 0x1303) return Usual(self.shown ? 1 : 0);
        return message >= 0x1301 && message <= 0x1302 ? Usual(0) : Usual();
      });
    });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  bool shown = false;
};

TEST_F(EditRouting, ComboEditListsToggleByTheirOwnMessages) {
  Bind();
  auto edit = MakeRef<TxComboEdit>(grid_, Usual(8001), Point(0, 0), Dimension(60, 20));
  auto list = MakeRef<ListMessages>();
  ASSERT_TRUE(txRegisterByEventHandler(*edit, *list, "NOTE"_sym, 0));
  UseEditor(edit);
  for (const char* mode : {"", "EXCEL", "PERMANENT"}) {
    Open(mode);
    SetModifiers({VK_CONTROL});
    const Usual shown = Key(VK_RETURN);
    const bool afterShow = list->shown;
    const Usual hidden = Key(VK_RETURN);
    SetModifiers({});
    EXPECT_TRUE(Answers(shown, 0)) << mode;
    EXPECT_TRUE(afterShow) << mode;
    EXPECT_TRUE(Answers(hidden, 0)) << mode;
    EXPECT_FALSE(list->shown) << mode;
    EXPECT_EQ(grid_->calls, Calls{}) << mode;
  }
  // A plain single-line editor has no list: Ctrl+Enter is left to it.
  UseEditor(MakeRef<SingleLineEdit>(grid_, Usual(8001), Point(0, 0), Dimension(60, 20)));
  Open("EXCEL");
  SetModifiers({VK_CONTROL});
  const Usual none = Key(VK_RETURN);
  SetModifiers({});
  EXPECT_TRUE(none.IsNil());
}

}  // namespace
}  // namespace tabrix::test
