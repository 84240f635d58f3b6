// keyboard_test.cpp: KEYDOWN and KEYCHAR on a bound grid: the record and cell moves with their
// selection flags, Space, Enter, F5, Escape, the key commands, the re-entry guard, the answers,
// and the characters that open an editor.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid/input/selection_flags.h"
#include "host/dadar/tx_key_command_list.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/grid/input/keyboard_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;
using Lines = std::vector<std::string>;

// The member answered the number n.
bool Answers(const Usual& answer, int32_t n) { return answer.IsNumeric() && answer.AsLong() == n; }

struct RecordMoveCase {
  const char* name;
  int vk;
  std::vector<int> held;
  Lines lines;  // FLAGS and the move
  int32_t recNoAfter;
};

// kStart is 10 of 30 records with five rows in view: a page is four records.
const RecordMoveCase kRecordMoves[] = {
    {"Down", VK_DOWN, {}, {"FLAGS F F F", "SKIP LINEFORWARDS 5 T"}, 11},
    {"Up", VK_UP, {}, {"FLAGS F F F", "SKIP LINEBACKWARDS 5 T"}, 9},
    {"Shift+Down", VK_DOWN, {VK_SHIFT}, {"FLAGS T F F", "SKIP LINEFORWARDS 5 T"}, 11},
    {"Ctrl+Up", VK_UP, {VK_CONTROL}, {"FLAGS F T F", "SKIP LINEBACKWARDS 5 T"}, 9},
    {"Alt+Down", VK_DOWN, {VK_MENU}, {"FLAGS F F F", "SKIP LINEFORWARDS 5 T"}, 11},
    {"Page Down", VK_NEXT, {}, {"FLAGS F F F", "SKIP PAGEFORWARDS 5 T"}, 14},
    {"Shift+Page Up", VK_PRIOR, {VK_SHIFT}, {"FLAGS T F F", "SKIP PAGEBACKWARDS 5 T"}, 6},
    {"Ctrl+Page Up", VK_PRIOR, {VK_CONTROL}, {"FLAGS F F F", "GOTOP 5 T"}, 1},
    {"Ctrl+Shift+Page Up", VK_PRIOR, {VK_CONTROL, VK_SHIFT}, {"FLAGS T F F", "GOTOP 5 T"}, 1},
    {"Ctrl+Page Down", VK_NEXT, {VK_CONTROL}, {"FLAGS F F F", "GOBOTTOM 5 T"}, 30},
};

// Posted key downs reach KEYDOWN through the window's dispatch and move the record pointer; the
// flags are pending exactly while the move runs, and the notification selects the new row.
TEST_F(KeyboardTest, CursorAndPageKeysMoveTheRecordWithTheirSelectionFlags) {
  for (const RecordMoveCase& c : kRecordMoves) {
    SCOPED_TRACE(c.name);
    MakeKeyGrid();
    ASSERT_EQ(grid_->currentRecNo_, kStart);
    Post(c.vk, c.held);
    EXPECT_EQ(grid_->Lines({"FLAGS", "SKIP", "GOTOP", "GOBOTTOM"}), c.lines);
    EXPECT_EQ(grid_->currentRecNo_, c.recNoAfter);
    EXPECT_EQ(grid_->pendingSelectionFlags_, 0u);
    EXPECT_FALSE(grid_->internalMove_);
    ASSERT_EQ(grid_->selectionList_.size(), 1u);
    EXPECT_EQ(grid_->selectionList_[0].recNo, c.recNoAfter);
    EXPECT_EQ(grid_->CheckBuffers(), "");
  }
}

// A bit already pending when the key comes stays pending after the move; only the key's own
// bits leave with it.
TEST_F(KeyboardTest, ARecordMoveKeepsTheBitsThatWerePendingBeforeIt) {
  MakeKeyGrid();
  grid_->pendingSelectionFlags_ = SELECTIONFLAG_ADD | PENDING_NOAUTOEDIT;
  EXPECT_TRUE(Answers(Press(VK_DOWN), 0));
  EXPECT_EQ(grid_->Lines({"SKIP"}),
            Lines{"SKIP LINEFORWARDS " + std::to_string(SELECTIONFLAG_CLEAR | SELECTIONFLAG_ADD |
                                                        PENDING_NOAUTOEDIT) +
                  " T"});
  EXPECT_EQ(grid_->pendingSelectionFlags_, SELECTIONFLAG_ADD | PENDING_NOAUTOEDIT);
  EXPECT_EQ(grid_->currentRecNo_, kStart + 1);
}

// A refused move leaves the current row; the pending flags are taken out all the same.
TEST_F(KeyboardTest, ARefusedMoveLeavesTheRowAndThePendingFlags) {
  MakeKeyGrid(kRecords, kRecords);
  ASSERT_EQ(grid_->currentRecNo_, kRecords);
  EXPECT_TRUE(Answers(Press(VK_DOWN), 0));
  EXPECT_EQ(grid_->currentRecNo_, kRecords);
  EXPECT_EQ(grid_->pendingSelectionFlags_, 0u);
  EXPECT_FALSE(grid_->internalMove_);
}

struct CellMoveCase {
  const char* name;
  int vk;
  bool shift;
  bool ctrl;
  Usual autoSkip;
  const char* line;
};

// Home, End, Left and Right ask SKIPTOCELL for the selectable neighbour under INTERNALMOVE; only
// the logic TRUE of AUTOSKIP wraps to the next row.
TEST_F(KeyboardTest, HomeEndLeftAndRightMoveTheCurrentCell) {
  const CellMoveCase cases[] = {
      {"Home", VK_HOME, false, false, Usual(false), "SKIPTOCELL FIRST SELECTABLE 5 F T"},
      {"Ctrl+Home", VK_HOME, false, true, Usual(false), "SKIPTOCELL FIRST SELECTABLE 5 F T"},
      {"End", VK_END, false, false, Usual(true), "SKIPTOCELL LAST SELECTABLE 5 T T"},
      {"Left", VK_LEFT, false, false, Usual("WHENFOCUSCHANGE"_sym),
       "SKIPTOCELL PREVIOUS SELECTABLE 5 F T"},
      {"Shift+Right", VK_RIGHT, true, false, Usual(true), "SKIPTOCELL NEXT SELECTABLE 5 T T"},
  };
  MakeKeyGrid();
  for (const CellMoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    grid_->log.clear();
    grid_->autoSkip_ = c.autoSkip;
    std::vector<int> held;
    if (c.shift) held.push_back(VK_SHIFT);
    if (c.ctrl) held.push_back(VK_CONTROL);
    EXPECT_TRUE(Answers(Press(c.vk, held), 0));
    const std::string flags = std::string("FLAGS ") + (c.shift ? "T" : "F") + " " + (c.ctrl ? "T" : "F") + " F";
    EXPECT_EQ(grid_->Lines({"FLAGS", "SKIPTOCELL"}), (Lines{flags, c.line}));
    EXPECT_FALSE(grid_->internalMove_);
  }
}

// Without open columns the sideways keys move nothing, and are handled all the same.
TEST_F(KeyboardTest, SidewaysKeysWithoutOpenColumnsMoveNothing) {
  MakeKeyGrid();
  ASSERT_TRUE(grid_->Clear());
  grid_->log.clear();
  grid_->defaults.clear();
  EXPECT_TRUE(Answers(Press(VK_RIGHT), 0));
  EXPECT_TRUE(grid_->Lines({"SKIPTOCELL"}).empty());
  EXPECT_EQ(KeyDefaults(), 0);
}

// The real cell move: Right goes to the next column, End to the last, Home back to the first.
TEST_F(KeyboardTest, PostedSidewaysKeysMoveTheCurrentColumn) {
  MakeKeyGrid();
  ASSERT_EQ(grid_->currentColumn_, 1);
  Post(VK_RIGHT);
  EXPECT_EQ(grid_->currentColumn_, 2);
  Post(VK_HOME);
  EXPECT_EQ(grid_->currentColumn_, 1);
  Post(VK_END);
  EXPECT_EQ(grid_->currentColumn_, 2);
  EXPECT_EQ(grid_->currentRecNo_, kStart);
}

struct SpaceCase {
  const char* name;
  std::vector<int> held;
  const char* mode;  // "" for none
  bool selects;
};

// Space changes the selection at the current cell unless, without modifiers, a character edit
// mode leaves it to KEYCHAR; either way the host control processes the key too.
TEST_F(KeyboardTest, SpaceSelectsTheCurrentCellUnlessItOpensAnEdit) {
  const SpaceCase cases[] = {
      {"no mode", {}, "", true},
      {"permanent", {}, "PERMANENT", true},
      {"sensitive", {}, "SENSITIVE", false},
      {"excel", {}, "EXCEL", false},
      {"Ctrl in sensitive", {VK_CONTROL}, "SENSITIVE", true},
      {"Shift in excel", {VK_SHIFT}, "EXCEL", true},
  };
  MakeKeyGrid();
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    grid_->log.clear();
    grid_->defaults.clear();
    grid_->autoEditMode_ = *c.mode ? Symbol::Intern(c.mode) : Symbol();
    const bool shift = !c.held.empty() && c.held[0] == VK_SHIFT;
    const bool ctrl = !c.held.empty() && c.held[0] == VK_CONTROL;
    Press(VK_SPACE, c.held);
    if (c.selects) {
      EXPECT_EQ(grid_->Lines({"FLAGS", "SELECTIONCHANGE"}),
                (Lines{std::string("FLAGS ") + (shift ? "T" : "F") + " " + (ctrl ? "T" : "F") + " T",
                       "SELECTIONCHANGE 5 1 10 10"}));
    } else {
      EXPECT_TRUE(grid_->Lines({"FLAGS", "SELECTIONCHANGE"}).empty());
    }
    EXPECT_EQ(KeyDefaults(), 1);
  }
}

// Enter on a buffered row tells the owner as a double click does, then opens the editor under
// INTERNALMOVE when the grid, the column and the row allow it.
TEST_F(KeyboardTest, EnterNotifiesTheDoubleClickAndOpensTheEditor) {
  MakeKeyGrid();
  grid_->editable_ = true;
  grid_->columnOpenList_[0]->Editable(true);
  EXPECT_TRUE(Answers(Press(VK_RETURN), 0));
  EXPECT_EQ(grid_->Lines({"CELLDOUBLECLICK", "EDIT", "SKIP"}), (Lines{"CELLDOUBLECLICK", "EDIT T"}));
  EXPECT_FALSE(grid_->internalMove_);
  EXPECT_EQ(keyOwner_->Count(0xF002), 1);
  EXPECT_EQ(KeyDefaults(), 0);
}

// What keeps Enter from opening the editor: the grid or the column not editable, a deleted
// record, the end-of-file row, an open edit.
TEST_F(KeyboardTest, EnterOpensNoEditorWhereEditingIsNotAllowed) {
  struct Case {
    const char* name;
    bool gridEditable;
    bool columnEditable;
    bool deleted;
    bool eofRow;
  };
  const Case cases[] = {
      {"grid not editable", false, true, false, false},
      {"column not editable", true, false, false, false},
      {"deleted record", true, true, true, false},
      {"end-of-file row", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeKeyGrid(3, 2);
    grid_->editable_ = c.gridEditable;
    grid_->columnOpenList_[0]->Editable(c.columnEditable);
    if (c.deleted) {
      ASSERT_TRUE(server_->Delete());
      PumpUntilIdle();
      ASSERT_TRUE(grid_->columnOpenList_[0]->Deleted());
    }
    if (c.eofRow) {
      grid_->currentRow_ = 4;
      grid_->currentRecNo_ = grid_->eofRecNo_;
      ASSERT_TRUE(grid_->rowBuffer_[3].eof);
    }
    grid_->log.clear();
    EXPECT_TRUE(Answers(Press(VK_RETURN), 0));
    EXPECT_EQ(grid_->Lines({"CELLDOUBLECLICK", "EDIT"}), Lines{"CELLDOUBLECLICK"});
  }
}

// Enter on a row that is not in the row buffer is left to the host control.
TEST_F(KeyboardTest, EnterOutsideTheBufferedRowsIsLeftToTheHost) {
  MakeKeyGrid();
  grid_->currentRow_ = kStart + 20;
  grid_->currentRecNo_ = kStart + 20;
  Press(VK_RETURN);
  EXPECT_TRUE(grid_->Lines({"CELLDOUBLECLICK", "EDIT"}).empty());
  EXPECT_EQ(KeyDefaults(), 1);
}

// In #EXCEL Enter moves one row down instead of opening the editor.
TEST_F(KeyboardTest, EnterInExcelModeMovesOneRowDown) {
  MakeKeyGrid();
  grid_->editable_ = true;
  grid_->columnOpenList_[0]->Editable(true);
  grid_->autoEditMode_ = "EXCEL"_sym;
  EXPECT_TRUE(Answers(Press(VK_RETURN, {VK_SHIFT}), 0));
  EXPECT_EQ(grid_->Lines({"CELLDOUBLECLICK", "FLAGS", "SKIP", "EDIT"}),
            (Lines{"CELLDOUBLECLICK", "FLAGS T F F", "SKIP LINEFORWARDS 5 T"}));
  EXPECT_EQ(grid_->currentRecNo_, kStart + 1);
  EXPECT_EQ(grid_->pendingSelectionFlags_, 0u);
}

// Tab while Enter is held is Enter, with Shift too.
TEST_F(KeyboardTest, TabWhileEnterIsHeldIsTakenAsEnter) {
  MakeKeyGrid();
  EXPECT_TRUE(Answers(Press(VK_TAB, {VK_RETURN}), 0));
  EXPECT_EQ(grid_->Lines({"CELLDOUBLECLICK"}), Lines{"CELLDOUBLECLICK"});
  grid_->log.clear();
  EXPECT_TRUE(Answers(Press(VK_TAB, {VK_RETURN, VK_SHIFT}), 0));
  EXPECT_EQ(grid_->Lines({"CELLDOUBLECLICK"}), Lines{"CELLDOUBLECLICK"});
  grid_->log.clear();
  grid_->defaults.clear();
  Press(VK_TAB);
  EXPECT_TRUE(grid_->Lines({"CELLDOUBLECLICK"}).empty());
  EXPECT_EQ(KeyDefaults(), 1);
}

// A push-button editor opened by Enter is pressed: the grid posts itself the button's click.
TEST_F(KeyboardTest, EnterPressesAPushButtonEditor) {
  MakeKeyGrid();
  grid_->editable_ = true;
  grid_->columnOpenList_[0]->Editable(true);
  grid_->editor = KeyGrid::Editor::PushButton;
  EXPECT_TRUE(Answers(Press(VK_RETURN), 0));
  ASSERT_TRUE(grid_->standIn);
  PumpUntilIdle();
  ASSERT_EQ(grid_->commands.size(), 1u);
  EXPECT_EQ(grid_->commands[0].first, static_cast<WPARAM>(MAKELONG(Tabrix::EDITCONTROLID, BN_CLICKED)));
  EXPECT_EQ(grid_->commands[0].second, reinterpret_cast<LPARAM>(grid_->standIn->Handle()));
}

// A text editor opened by Enter gets no click.
TEST_F(KeyboardTest, EnterPostsNoClickToATextEditor) {
  MakeKeyGrid();
  grid_->editable_ = true;
  grid_->columnOpenList_[0]->Editable(true);
  grid_->editor = KeyGrid::Editor::Text;
  EXPECT_TRUE(Answers(Press(VK_RETURN), 0));
  PumpUntilIdle();
  EXPECT_TRUE(grid_->commands.empty());
}

// F5 refreshes only without modifiers; Escape sends the parent the cancel command with any.
TEST_F(KeyboardTest, F5RefreshesAndEscapeSendsTheParentTheCancelCommand) {
  MakeKeyGrid();
  EXPECT_TRUE(Answers(Press(VK_F5), 0));
  EXPECT_EQ(grid_->Lines({"REFRESH"}), Lines{"REFRESH"});
  EXPECT_EQ(KeyDefaults(), 0);
  for (int modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
    grid_->log.clear();
    grid_->defaults.clear();
    Press(VK_F5, {modifier});
    EXPECT_TRUE(grid_->Lines({"REFRESH"}).empty()) << modifier;
    EXPECT_EQ(KeyDefaults(), 1) << modifier;
  }

  EXPECT_TRUE(Answers(Press(VK_ESCAPE), 0));
  EXPECT_TRUE(Answers(Press(VK_ESCAPE, {VK_SHIFT, VK_CONTROL}), 0));
  EXPECT_EQ(keyOwner_->menuCommands, (std::vector<int32_t>{IDCANCEL, IDCANCEL}));
}

// The keys the grid handles answer 0 and set EVENTRETURNVALUE to 0 without the host's
// processing; the others go to the host control.
TEST_F(KeyboardTest, HandledKeysAnswerZeroAndOthersGoToTheHost) {
  MakeKeyGrid();
  for (int vk : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END, VK_LEFT, VK_RIGHT, VK_RETURN,
                 VK_F5, VK_ESCAPE}) {
    grid_->defaults.clear();
    grid_->EventReturnValue(7);
    EXPECT_TRUE(Answers(Press(vk), 0)) << vk;
    EXPECT_EQ(grid_->EventReturnValue(), 0) << vk;
    EXPECT_EQ(KeyDefaults(), 0) << vk;
  }
  for (int vk : std::vector<int>{'A', VK_F2, VK_INSERT, VK_SPACE}) {
    grid_->defaults.clear();
    Press(vk);
    EXPECT_EQ(KeyDefaults(), 1) << vk;
  }
}

// The same KEYDOWN serves WM_SYSKEYDOWN: Alt+Page Down pages.
TEST_F(KeyboardTest, SystemKeyDownsMoveLikeKeyDowns) {
  MakeKeyGrid();
  EXPECT_TRUE(Answers(Press(VK_NEXT, {VK_MENU}, WM_SYSKEYDOWN), 0));
  EXPECT_EQ(grid_->currentRecNo_, kStart + kRows - 1);
}

// A posted WM_SYSKEYDOWN (Alt held) reaches KEYDOWN through the grid's window handler.
TEST_F(KeyboardTest, APostedSystemKeyDownMovesTheRecord) {
  MakeKeyGrid();
  Hold({VK_MENU});
  PostMessageA(grid_->Handle(), WM_SYSKEYDOWN, VK_DOWN, 1 | (1 << 29));
  PumpUntilIdle();
  Hold({});
  EXPECT_EQ(grid_->currentRecNo_, kStart + 1);
}

// KEYDOWN and KEYCHAR by name meet the grid's members.
TEST_F(KeyboardTest, TheMembersAreReachedByName) {
  MakeKeyGrid();
  auto down = MakeRef<KeyEvent>(grid_->Handle(), WM_KEYDOWN, VK_DOWN, 1, Ref<EventContext>(grid_));
  EXPECT_TRUE(Answers(Send(*grid_, "KEYDOWN"_sym, Usual(down)), 0));
  EXPECT_EQ(grid_->currentRecNo_, kStart + 1);
  grid_->autoEditMode_ = "SENSITIVE"_sym;
  auto typed = MakeRef<KeyEvent>(grid_->Handle(), WM_CHAR, 'a', 1, Ref<EventContext>(grid_));
  EXPECT_TRUE(Answers(Send(*grid_, "KEYCHAR"_sym, Usual(typed)), 0));
  EXPECT_EQ(grid_->Lines({"EDIT"}), Lines{"EDIT F"});
}

// While INTERNALMOVE is set every key answers 0 and does nothing.
TEST_F(KeyboardTest, KeysDoNothingWhileInternalMoveIsSet) {
  MakeKeyGrid();
  grid_->internalMove_ = true;
  for (int vk : std::vector<int>{VK_DOWN, VK_RIGHT, VK_RETURN, VK_F5, VK_ESCAPE, 'A'}) {
    EXPECT_TRUE(Answers(Press(vk), 0)) << vk;
  }
  grid_->internalMove_ = false;
  EXPECT_TRUE(grid_->log.empty());
  EXPECT_EQ(KeyDefaults(), 0);
  EXPECT_TRUE(keyOwner_->menuCommands.empty());
  EXPECT_EQ(grid_->currentRecNo_, kStart);
}

class KeyCommandTest : public KeyboardTest {
 protected:
  // A list with Down (plain) and Enter (with Shift) bound to commands that note the key and
  // whether INTERNALMOVE was set as they ran.
  void SetUp() override {
    KeyboardTest::SetUp();
    MakeKeyGrid();
    auto list = MakeRef<TxKeyCommandList>();
    auto noting = [this](Args a) {
      ran.push_back(std::to_string(IVarGet(Arg(a, 0), "KEY"_sym).AsLong()) +
                    (grid_->internalMove_ ? " T" : " F"));
      return Usual();
    };
    list->Add(Usual(MakeRef<TxKeyCommand>(VK_DOWN, MakeRef<TxCodeBlock>(MakeBlock(noting)))));
    list->Add(Usual(MakeRef<TxKeyCommand>(VK_RETURN, MakeRef<TxCodeBlock>(MakeBlock(noting)), false,
                                          true, false)));
    list->Add(Usual(MakeRef<TxKeyCommand>(VK_F9, MakeRef<TxCodeBlock>(MakeBlock([](Args) -> Usual {
                                            throw HostError(ErrorKind::Argument, "the command failed");
                                          })))));
    grid_->keyCommand_ = list;
  }
  std::vector<std::string> ran;
};

// A bound key runs its command under INTERNALMOVE and goes no further; the answer is 0 and
// EVENTRETURNVALUE is left as it was.
TEST_F(KeyCommandTest, ABoundKeyRunsItsCommandInsteadOfTheGrids) {
  grid_->EventReturnValue(7);
  EXPECT_TRUE(Answers(Press(VK_DOWN), 0));
  EXPECT_EQ(ran, Lines{"40 T"});
  EXPECT_FALSE(grid_->internalMove_);
  EXPECT_TRUE(grid_->Lines({"SKIP"}).empty());
  EXPECT_EQ(grid_->currentRecNo_, kStart);
  EXPECT_EQ(grid_->EventReturnValue(), 7);
}

// The modifiers must match: Shift+Down is the grid's.
TEST_F(KeyCommandTest, AKeyWithOtherModifiersIsTheGrids) {
  EXPECT_TRUE(Answers(Press(VK_DOWN, {VK_SHIFT}), 0));
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(grid_->currentRecNo_, kStart + 1);
}

// Shift+Tab with Enter held reaches the list as Shift+Enter.
TEST_F(KeyCommandTest, TabWithEnterHeldReachesTheListAsEnter) {
  EXPECT_TRUE(Answers(Press(VK_TAB, {VK_RETURN, VK_SHIFT}), 0));
  EXPECT_EQ(ran, Lines{"13 T"});
  EXPECT_TRUE(grid_->Lines({"CELLDOUBLECLICK"}).empty());
}

// A command that fails leaves INTERNALMOVE clear: the next key is handled.
TEST_F(KeyCommandTest, AFailingCommandLeavesTheGridAnsweringKeys) {
  EXPECT_THROW(Press(VK_F9), HostError);
  EXPECT_FALSE(grid_->internalMove_);
  EXPECT_TRUE(Answers(Press(VK_UP), 0));
  EXPECT_EQ(grid_->currentRecNo_, kStart - 1);
}

struct CharCase {
  const char* name;
  UINT message;
  const char* mode;  // "" for none
  int ch;
  std::vector<int> held;
  int32_t answer;
  bool edits;
};

// Which characters open an edit: WM_CHAR in #SENSITIVE or #EXCEL, no Alt or Ctrl, not Enter,
// Tab or Escape. A refused edit still answers 0.
TEST_F(KeyboardTest, CharactersOpenAnEditInTheCharacterModes) {
  const CharCase cases[] = {
      {"letter, sensitive", WM_CHAR, "SENSITIVE", 'a', {}, 0, true},
      {"space, excel", WM_CHAR, "EXCEL", ' ', {}, 0, true},
      {"backspace, excel", WM_CHAR, "EXCEL", VK_BACK, {}, 0, true},
      {"Shift+letter", WM_CHAR, "SENSITIVE", 'A', {VK_SHIFT}, 0, true},
      {"system character", WM_SYSCHAR, "SENSITIVE", 'a', {}, 1, false},
      {"permanent", WM_CHAR, "PERMANENT", 'a', {}, 1, false},
      {"no mode", WM_CHAR, "", 'a', {}, 1, false},
      {"Enter", WM_CHAR, "SENSITIVE", 13, {}, 1, false},
      {"Tab", WM_CHAR, "SENSITIVE", 9, {}, 1, false},
      {"Escape", WM_CHAR, "EXCEL", 27, {}, 1, false},
      {"Alt", WM_CHAR, "SENSITIVE", 'a', {VK_MENU}, 1, false},
      {"Ctrl", WM_CHAR, "SENSITIVE", 1, {VK_CONTROL}, 1, false},
  };
  MakeKeyGrid();
  for (const CharCase& c : cases) {
    SCOPED_TRACE(c.name);
    grid_->log.clear();
    grid_->autoEditMode_ = *c.mode ? Symbol::Intern(c.mode) : Symbol();
    EXPECT_TRUE(Answers(Char(c.ch, c.held, c.message), c.answer));
    EXPECT_EQ(grid_->Lines({"EDIT"}), c.edits ? Lines{"EDIT F"} : Lines{});
  }
}

// An open edit takes no second one from a character.
TEST_F(KeyboardTest, ACharacterDuringAnEditOpensNothing) {
  MakeKeyGrid();
  grid_->autoEditMode_ = "SENSITIVE"_sym;
  grid_->editor = KeyGrid::Editor::Text;
  EXPECT_TRUE(Answers(Char('a'), 0));
  ASSERT_TRUE(grid_->InEdit());
  grid_->log.clear();
  EXPECT_TRUE(Answers(Char('b'), 1));
  EXPECT_TRUE(grid_->Lines({"EDIT"}).empty());
}

// The new text editor receives the typed character.
TEST_F(KeyboardTest, TheNewEditorReceivesTheCharacter) {
  MakeKeyGrid();
  grid_->autoEditMode_ = "SENSITIVE"_sym;
  grid_->editor = KeyGrid::Editor::Text;
  EXPECT_TRUE(Answers(Char('x'), 0));
  ASSERT_TRUE(grid_->standIn);
  PumpUntilIdle();
  char text[16] = {};
  GetWindowTextA(grid_->standIn->Handle(), text, sizeof text);
  EXPECT_STREQ(text, "x");
}

// A check-box editor typed a space receives the key down of Space first, then the character;
// any other character arrives as that character only (never as the key of the same code).
// The pump translates the key down of Space into one more space, as the host's loop does.
TEST_F(KeyboardTest, ACheckBoxEditorReceivesAKeyDownForASpaceOnly) {
  struct Case {
    int ch;
    std::vector<WPARAM> keyDowns;
  };
  const Case cases[] = {
      {' ', {VK_SPACE}},
      {'x', {}},
      {'(', {}},  // '(' is the code of Down
      {'t', {}},  // 't' is the code of F5
  };
  MakeKeyGrid();
  grid_->autoEditMode_ = "EXCEL"_sym;
  grid_->editor = KeyGrid::Editor::CheckBox;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ch);
    EXPECT_TRUE(Answers(Char(c.ch), 0));
    auto* box = dynamic_cast<RecordingCheckBox*>(grid_->standIn.get());
    ASSERT_NE(box, nullptr);
    box->received.clear();
    PumpUntilIdle();
    std::vector<WPARAM> keyDowns;
    std::vector<WPARAM> chars;
    for (const auto& [message, wParam] : box->received) {
      if (message == WM_KEYDOWN) keyDowns.push_back(wParam);
      if (message == WM_CHAR) chars.push_back(wParam);
      if (message == WM_CHAR && keyDowns.size() < c.keyDowns.size()) ADD_FAILURE() << "a character before the key down";
    }
    EXPECT_EQ(keyDowns, c.keyDowns);
    ASSERT_FALSE(chars.empty());
    EXPECT_EQ(chars.front(), static_cast<WPARAM>(c.ch));
    EXPECT_EQ(std::count(chars.begin(), chars.end(), static_cast<WPARAM>(c.ch)), static_cast<long>(chars.size()));
    grid_->DropStandIn();
  }
}

// A character posted to the grid window reaches KEYCHAR and opens the editor.
TEST_F(KeyboardTest, APostedCharacterOpensTheEditor) {
  MakeKeyGrid();
  grid_->autoEditMode_ = "SENSITIVE"_sym;
  grid_->editor = KeyGrid::Editor::Text;
  PostMessageA(grid_->Handle(), WM_CHAR, 'q', 1);
  PumpUntilIdle();
  EXPECT_EQ(grid_->Lines({"EDIT"}), Lines{"EDIT F"});
  ASSERT_TRUE(grid_->standIn);
  char text[16] = {};
  GetWindowTextA(grid_->standIn->Handle(), text, sizeof text);
  EXPECT_STREQ(text, "q");
}

}  // namespace
}  // namespace tabrix::test
