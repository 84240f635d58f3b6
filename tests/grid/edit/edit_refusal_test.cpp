// edit_refusal_test.cpp: closes that are refused, by the owner or by the editor's validation
// with its message box in English and German, the editor brought back to the front and focused,
// and the clipboard commands. These move the focus and the foreground window: they run alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/dadar/routing.h"
#include "host/data/field_spec.h"
#include "host/data/hyper_label.h"
#include "host/gui/data_window.h"
#include "host/gui/shell_window.h"
#include "host/rt/compare.h"
#include "host/rt/late_binding.h"
#include "host/txsystem/language.h"
#include "tests/grid/edit/activation_watcher.h"
#include "tests/grid/edit/edit_session_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// An editor whose own validation always fails without saying why.
class FailingEdit : public SingleLineEdit {
 public:
  using SingleLineEdit::SingleLineEdit;
  bool PerformValidations() override { return false; }
  Usual Status() const override { return Usual(); }
};

class Validation : public EditSessionTest {
 protected:
  // Closes the open edit with the watcher in place; answers EDITCLOSE.
  bool Close() {
    ActivationWatcher watcher;
    const bool closed = grid_->EditClose();
    boxes_ = watcher.boxes;
    return closed;
  }
  std::string Caption(int column) {
    return std::string(grid_->columnOpenList_[column - 1]->Caption().AsText());
  }
  std::vector<ActivationWatcher::Box> boxes_;
};

TEST_F(Validation, AFailedRuleKeepsTheEditOpenWithItsTextSelected) {
  MakeEditGrid();
  auto editor = Open<SingleLineEdit>(kName);
  auto spec = MakeRef<FieldSpec>(MakeRef<HyperLabel>("NAME"_sym, "Customer"), "C", 10);
  spec->SetRequired(true, "A name is needed.");
  editor->FieldSpec(spec);
  editor->TextValue("   ");
  EXPECT_FALSE(Close());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Customer") << "the status's own texts";
  EXPECT_EQ(boxes_[0].text, "A name is needed.");
  EXPECT_EQ(GetAncestor(boxes_[0].owner, GA_ROOT), owner_->Handle());
  EXPECT_TRUE(grid_->InEdit());
  EXPECT_EQ(GetFocus(), editor->Handle()) << "the user can correct the input";
  Ref<Selection> s = editor->Selection();
  EXPECT_EQ(s->Start(), 0);
  EXPECT_EQ(s->Finish(), 3);
  EXPECT_TRUE(ExactEquals(ColumnValue(kName), Usual("Name1     "))) << "nothing written";

  editor->TextValue("Smith");
  EXPECT_TRUE(Close());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(ExactEquals(ColumnValue(kName), Usual("Smith     ")));
}

// A close asked for while the routed editor has the focus (a menu accelerator, a server asking
// consent to move): the error box takes the focus from the editor, and that focus loss closes
// nothing a second time. One box, and the edit stays open in the editor.
TEST_F(Validation, AFailedCloseOfTheFocusedEditorShowsOneBox) {
  MakeEditGrid();
  SetForegroundWindow(owner_->Handle());
  ASSERT_TRUE(grid_->Edit());
  Ref<Control> editor = grid_->editControl_;
  ASSERT_EQ(GetFocus(), editor->Handle());
  auto spec = MakeRef<FieldSpec>(MakeRef<HyperLabel>("NAME"_sym, "Customer"), "C", 10);
  spec->SetRequired(true, "A name is needed.");
  auto& edit = static_cast<SingleLineEdit&>(*editor);
  edit.FieldSpec(spec);
  edit.TextValue("   ");
  EXPECT_FALSE(Close());
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(grid_->InEdit());
  EXPECT_EQ(GetFocus(), editor->Handle());
  EXPECT_TRUE(grid_->EditCancel());
}

// The focus moved from one grid's failing editor to another grid's failing editor: the first
// close fails with one box and its editor gets the focus back; the focus losses that the box and
// the refocusing cause close nothing. Both edits stay open.
TEST_F(Validation, FocusMovedBetweenTwoGridsFailingEditorsShowsOneBox) {
  Ref<EditProbe> first = MakeEditGrid();
  auto firstEditor = Open<FailingEdit>(kName);
  txRegisterByEventHandler(*firstEditor, *first, "EDITEVENTHANDLER"_sym, 0);
  Ref<EditProbe> second = MakeEditGrid();
  SetWindowPos(second->Handle(), nullptr, 0, 210, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  auto secondEditor = Open<FailingEdit>(kName);
  txRegisterByEventHandler(*secondEditor, *second, "EDITEVENTHANDLER"_sym, 0);
  SetForegroundWindow(owner_->Handle());
  SetFocus(firstEditor->Handle());
  PumpUntilIdle();
  ASSERT_EQ(GetFocus(), firstEditor->Handle());
  {
    ActivationWatcher watcher;
    SetFocus(secondEditor->Handle());
    PumpUntilIdle();
    boxes_ = watcher.boxes;
  }
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(first->InEdit());
  EXPECT_TRUE(second->InEdit());
  EXPECT_EQ(GetFocus(), firstEditor->Handle()) << "the editor whose close failed";
  first->editActive_ = false;
  second->editActive_ = false;
  first->Destroy();
}

struct TextCase {
  const char* name;
  LANGID language;
  int column;
  bool objectCaption;  // the column's caption is an object, not a text
  const char* prefix;
  const char* columnWord;
  const char* text;
};

class ValidationTexts : public Validation, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ValidationTexts, WithoutAStatusTheFixedTexts) {
  const TextCase& c = GetParam();
  MakeEditGrid(5, c.column);
  SetUserLanguageForTest(c.language);
  if (c.objectCaption) grid_->columnOpenList_[c.column - 1]->Caption(Usual(MakeRef<TxCell>()));
  Open<FailingEdit>(c.column);
  EXPECT_FALSE(Close());
  ASSERT_EQ(boxes_.size(), 1u);
  const std::string title = c.objectCaption ? std::string(c.columnWord) + std::to_string(c.column)
                                            : Caption(c.column);
  EXPECT_EQ(boxes_[0].caption, c.prefix + title);
  EXPECT_EQ(boxes_[0].text, c.text);
  EXPECT_TRUE(grid_->InEdit());
}

const TextCase kTexts[] = {
    {"English", 0x0409, kName, false, "Error: ", "Column ", "Invalid input value."},
    {"German", 0x0407, kName, false, "Eingabefehler: ", "Spalte ",
     "Der eingegebene Wert ist ung\xFCltig."},
    {"EnglishUntitled", 0x0809, kAmount, true, "Error: ", "Column ", "Invalid input value."},
    {"GermanUntitled", 0x0807, kDay, true, "Eingabefehler: ", "Spalte ",
     "Der eingegebene Wert ist ung\xFCltig."},
};

INSTANTIATE_TEST_SUITE_P(Languages, ValidationTexts, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Validation, ALogicColumnIsNeverValidated) {
  MakeEditGrid(5, kFlag);
  Open<FailingEdit>(kFlag);
  EXPECT_TRUE(Close());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Validation, AnOwnerAnsweringTrueSkipsTheValidationAndNilDoesNot) {
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  Open<FailingEdit>(kName);
  EXPECT_FALSE(Close()) << "NIL: the editor still judges";
  EXPECT_EQ(boxes_.size(), 1u);
  owner->answer = [](TxCellEditEvent&) { return Usual(true); };
  EXPECT_TRUE(Close());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(owner->modes, (std::vector<int32_t>{3, 3, 7, 6})) << "the emptied text is written";
  EXPECT_TRUE(ExactEquals(ColumnValue(kName), Usual("          ")));
}

// The grid going away under an open edit, its window destroyed from outside or the grid's
// DESTROY called: a valid edit is written and an invalid one dropped, with no message box; the
// owner hears which.
struct DestructionCase {
  const char* name;
  bool byDestroy;  // DESTROY, else DestroyWindow of the grid's window
  bool valid;
};

class EditEndedByDestruction : public Validation,
                               public ::testing::WithParamInterface<DestructionCase> {};

TEST_P(EditEndedByDestruction, WritesAValidEditAndDropsAnInvalidOneWithoutABox) {
  const DestructionCase& c = GetParam();
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  Ref<SingleLineEdit> editor =
      c.valid ? Open<SingleLineEdit>(kName) : Ref<SingleLineEdit>(Open<FailingEdit>(kName));
  editor->TextValue("Smith");
  const Ref<Object> server = grid_->Server();
  ASSERT_TRUE(server);
  const HWND window = grid_->Handle();
  {
    ActivationWatcher watcher;
    if (c.byDestroy) {
      grid_->Destroy();
    } else {
      DestroyWindow(window);
    }
    EXPECT_TRUE(watcher.boxes.empty()) << watcher.boxes.front().text;
  }
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(owner->modes, c.valid ? (std::vector<int32_t>{3, 7, 6}) : (std::vector<int32_t>{3, 4, 6}));
  EXPECT_PRED2(ExactEquals, Send(*server, "FIELDGET"_sym, 1), Usual(c.valid ? "Smith     " : "Name1     "));
}

const DestructionCase kDestructions[] = {
    {"ValidByTheWindow", false, true},
    {"InvalidByTheWindow", false, false},
    {"ValidByDestroy", true, true},
    {"InvalidByDestroy", true, false},
};

INSTANTIATE_TEST_SUITE_P(Paths, EditEndedByDestruction, ::testing::ValuesIn(kDestructions),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- refusals bring the editor back

using Refusal = EditSessionTest;

TEST_F(Refusal, AnOwnerRefusingTheCloseGetsTheEditorBackInFront) {
  MakeEditGrid();
  Ref<EditOwner> owner = MakeOwner();
  auto editor = Open<SingleLineEdit>(kName);
  editor->TextValue("Typed");
  owner->answer = [](TxCellEditEvent&) { return Usual(false); };
  auto elsewhere = MakeRef<Window>();
  elsewhere->Show();
  SetForegroundWindow(elsewhere->Handle());
  PumpUntilIdle();
  ASSERT_NE(GetFocus(), editor->Handle());

  {
    ActivationWatcher watcher;
    EXPECT_FALSE(grid_->EditClose());
    EXPECT_TRUE(watcher.Activated(owner_->Handle())) << "the grid's window came to the front";
  }
  EXPECT_EQ(GetFocus(), editor->Handle());
  Ref<Selection> s = editor->Selection();
  EXPECT_EQ(s->Finish(), 5) << "all of the text selected";
  EXPECT_TRUE(grid_->InEdit());
  EXPECT_EQ(grid_->editFlags_, 0u) << "as the owner left them";
  EXPECT_TRUE(ExactEquals(ColumnValue(kName), Usual("Name1     ")));

  // A refused cancel brings it back too, without selecting.
  SetForegroundWindow(elsewhere->Handle());
  PumpUntilIdle();
  editor->Selection(Selection(1, 2));
  EXPECT_FALSE(grid_->EditCancel());
  EXPECT_EQ(GetFocus(), editor->Handle());
  s = editor->Selection();
  EXPECT_EQ(s->Start(), 1);
  EXPECT_EQ(s->Finish(), 2);
  EXPECT_TRUE(grid_->InEdit());
  elsewhere->Destroy();
}

TEST_F(Refusal, InAShellTheGridsChildWindowBecomesActiveAgain) {
  auto shell = MakeRef<ShellWindow>();
  shell->Show();
  auto form = MakeRef<DataWindow>(Ref<EventContext>(shell));
  form->Show();
  auto other = MakeRef<DataWindow>(Ref<EventContext>(shell));
  other->Show();
  auto grid = MakeRef<EditProbe>(Ref<EventContext>(form), Usual(100), Point(0, 0),
                                 Dimension(300, 150), Usual(static_cast<int32_t>(WS_CHILD)));
  grid->Show();
  grid->Use(MakeRef<TxArrayServer>(EditStructure(), EditRows(3)));
  auto editor = MakeRef<SingleLineEdit>(Ref<EventContext>(grid), Usual(8001), Point(0, 20),
                                        Dimension(60, 18));
  editor->Show();
  grid->editControl_ = editor;
  grid->editCell_ = MakeRef<TxCell>(1, 1, 1);
  grid->editActive_ = true;
  auto owner = MakeRef<EditOwner>();
  owner->answer = [](TxCellEditEvent&) { return Usual(false); };
  grid->CommandOwner(owner);

  SendMessageA(shell->Handle(ShellWindow::kClientHandle), WM_MDIACTIVATE,
               reinterpret_cast<WPARAM>(other->Handle()), 0);
  PumpUntilIdle();
  ASSERT_EQ(reinterpret_cast<HWND>(
                SendMessageA(shell->Handle(ShellWindow::kClientHandle), WM_MDIGETACTIVE, 0, 0)),
            other->Handle());
  auto elsewhere = MakeRef<Window>();
  elsewhere->Show();
  SetForegroundWindow(elsewhere->Handle());
  PumpUntilIdle();

  {
    ActivationWatcher watcher;
    EXPECT_FALSE(grid->EditClose());
    EXPECT_TRUE(watcher.Activated(shell->Handle())) << "the shell came to the front";
  }
  EXPECT_EQ(reinterpret_cast<HWND>(
                SendMessageA(shell->Handle(ShellWindow::kClientHandle), WM_MDIGETACTIVE, 0, 0)),
            form->Handle());
  EXPECT_EQ(GetFocus(), editor->Handle());

  grid->CommandOwner(nullptr);
  owner->Destroy();
  elsewhere->Destroy();
  shell->Destroy();
  PumpUntilIdle();
}

// ---- the clipboard

using Clipboard = EditSessionTest;

TEST_F(Clipboard, PasteAndCutReachTheOpenEditorOnly) {
  MakeEditGrid();
  PutClipboardText(owner_->Handle(), "Pasted");
  auto editor = Open<SingleLineEdit>(kName);
  editor->TextValue("");
  EXPECT_EQ(Send(*grid_, "PASTE"_sym).Identity(), grid_.get());
  EXPECT_EQ(editor->TextValue(), "Pasted");

  editor->Selection(Selection(0, 3));
  EXPECT_EQ(&grid_->Cut(), grid_.get());
  EXPECT_EQ(editor->TextValue(), "ted");

  grid_->editActive_ = false;  // no edit open: the editor is left alone
  grid_->Paste();
  EXPECT_EQ(editor->TextValue(), "ted");
}

}  // namespace
}  // namespace tabrix::test
