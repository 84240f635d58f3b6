// placement_test.cpp: the editor control EDITCREATE makes for a cell (class, style, size, font,
// list, text limit, picture) and where GETEDITRECT and EDITRECALCULATE put it.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "host/dadar/text_metrics.h"
#include "host/dadar/tx_check_box.h"
#include "host/gui/combo_box.h"
#include "host/dadar/tx_view_style.h"
#include "host/gui/edit_controls.h"
#include "host/gui/font.h"
#include "host/rt/array.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "tests/grid/edit/editor_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// The style and height each editor window (id 8001) is created with, seen by a CBT hook of
// this thread.
DWORD createdStyle = 0;
// Written together with createdStyle by the hook. It holds the height asked for at creation, which
// for a combo box differs from the height the finished window reports.
int createdHeight = 0;

// Windows calls this before the new window gets its first message, so the values are the ones
// passed to the creation call, untouched by the control's own window procedure.
LRESULT CALLBACK RecordCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    // For a child window hMenu carries the control id, while for a top-level window it is a menu
    // handle that could equal 8001 by chance. Hence the WS_CHILD test beside the id test.
    if (reinterpret_cast<INT_PTR>(create->hMenu) == 8001 && (create->style & WS_CHILD)) {
      createdStyle = create->style;
      createdHeight = create->cy;
    }
  }
  // The call must be passed on, and its result returned: a nonzero answer to HCBT_CREATEWND would
  // stop the window from being created.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Keeps the hook installed for the lifetime of the object. Declare it before the editor is
// created, and read the results after. They live in the two globals above, so a second object
// alive at the same time would share them.
class CreationStyle {
 public:
  // No module handle is needed, because the hook procedure is in this process and the hook is
  // limited to the current thread.
  CreationStyle() : hook_(SetWindowsHookExA(WH_CBT, RecordCreation, nullptr, GetCurrentThreadId())) {
    createdStyle = 0;
  }
  ~CreationStyle() { UnhookWindowsHookEx(hook_); }
  // Zero means that no window with id 8001 was created since this object was made. A recorded
  // style cannot be zero, since it has at least WS_CHILD.
  DWORD Style() const { return createdStyle; }
  int Height() const { return createdHeight; }

 private:
  HHOOK hook_;
};

// A server of one memo field that reports itself as an "ADSADT" server with a memo length of 9.
class AdsServer : public LoggingServer {
 public:
  using LoggingServer::LoggingServer;
  // Kind 3 is answered with 9 whatever the field, and other kinds go to the logging server, so the
  // column can report 9 although the test defines its field with length 10.
  Usual FieldInfo(int32_t kind, const Usual& field) override {
    if (kind == 3) return Usual(9);
    return LoggingServer::FieldInfo(kind, field);
  }
};

// Shared steps for the tests below. Column numbers are 1-based as the grid counts them, so a
// lookup in ColumnOpenList takes one off.
class Placement : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    MakeEditGrid();
  }
  // Makes the editor for the cell at 1, 1 of a column. A null class and an empty style leave the
  // choice to EditCreate. A failure is recorded with EXPECT, as ASSERT cannot be used in a
  // function that returns a value, so the caller goes on and may hold a null reference.
  Ref<Control> Create(int column, Symbol cls = Symbol(), const Usual& style = Usual()) {
    Ref<Control> editor = grid_->EditCreate(column, 1, 1, cls, style);
    EXPECT_TRUE(editor && editor->Handle());
    return editor;
  }
  // The result is in the same coordinates as RectInParent, so the two can be compared directly. If
  // GetEditRect answers false the test is marked failed and the caller goes on.
  RECT EditRect(int column) {
    RECT r{};
    EXPECT_TRUE(grid_->GetEditRect(column, 1, 1, r));
    return r;
  }
  // The column loses its field specification and keeps a type of its own.
  void OwnColumnType(int column, const char* type, uint32_t length, uint32_t decimals) {
    const Ref<TxDataColumn>& c = grid_->ColumnOpenList()[column - 1];
    c->FieldSpec(nullptr);
    c->ValType(type);
    // Length is set for numbers and text alone. A date, logic or memo column must come to the
    // expected length by its type, which the last assertion checks: 10 for "D", 1 for "L", 10 for
    // "M".
    if (c->ValType() == "N" || c->ValType() == "C") c->Length(length);
    if (c->ValType() == "N") c->Decimals(decimals);
    // A failed ASSERT leaves just this helper, and the calling test continues with the column as
    // it stands.
    ASSERT_EQ(c->ValType(), type);
    ASSERT_EQ(c->Length(), length);
  }
  // The side expected of a check box: the text height measured with no font given.
  static int BoxSide() {
    TEXTMETRICA metric{};
    txfntGetTextMetric(Usual(), &metric, nullptr);
    return metric.tmHeight;
  }
};

TEST_F(Placement, TheEditRectangleLiesInsideTheCellsGridLines) {
  Ref<TxGrid> grid = grid_->GetColumnGrid("DATA"_sym, grid_->ColumnOpenList()[kName - 1]);
  ASSERT_TRUE(grid);
  // The two line sizes differ, so a mix-up of the axes would show. A cell of (10, 20, 110, 40)
  // must give (12, 23, 108, 37).
  grid->Width(2);
  grid->Height(3);
  RECT cell{};
  ASSERT_TRUE(grid_->GetCellRect(kName, 1, 1, cell));
  EXPECT_PRED2(Same, EditRect(kName),
               (RECT{cell.left + 2, cell.top + 3, cell.right - 2, cell.bottom - 3}));

  // A push-button column also loses the grid's cell margins.
  grid_->ColumnOpenList()[kName - 1]->ViewValueAs("PUSHBUTTON"_sym);
  // Four different margins tell the sides apart. Added to the lines of 2 and 3 they give 2+1=3 at
  // the left, 3+2=5 at the top, 2+3=5 at the right and 3+4=7 at the bottom.
  grid->SpaceLeft(1);
  grid->SpaceTop(2);
  grid->SpaceRight(3);
  grid->SpaceBottom(4);
  ASSERT_TRUE(grid_->GetCellRect(kName, 1, 1, cell));
  EXPECT_PRED2(Same, EditRect(kName),
               (RECT{cell.left + 3, cell.top + 5, cell.right - 5, cell.bottom - 7}));

  // Column 6 is not open. The sevens show that a false answer leaves the caller's rectangle
  // unwritten.
  RECT untouched{7, 7, 7, 7};
  EXPECT_FALSE(grid_->GetEditRect(6, 1, 1, untouched));
  EXPECT_PRED2(Same, untouched, (RECT{7, 7, 7, 7}));
}

TEST_F(Placement, AnEditorIsAHiddenBorderlessChildOfTheGridAtItsCell) {
  Ref<Control> editor = Create(kName);
  HWND hwnd = editor->Handle();
  EXPECT_EQ(GetParent(hwnd), grid_->Handle());
  EXPECT_EQ(GetDlgCtrlID(hwnd), 8001);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_EQ(Style(hwnd) & WS_BORDER, 0u);
  EXPECT_EQ(ExStyle(hwnd) & WS_EX_CLIENTEDGE, 0u);
  EXPECT_PRED2(Same, RectInParent(hwnd), EditRect(kName));
  EXPECT_TRUE(IsInstanceOf(*editor, "SINGLELINEEDIT"_sym));
}

// Checks the order of precedence. The class passed by the caller wins over the EDITCLASS property,
// that over the view kind, and the type decides when none of them is set. The view kind is also
// refined by the type: CHECKBOX gives TXCHECKBOX for a number but CHECKBOX for text.
TEST_F(Placement, TheClassComesFromTheCallerThePropertyTheViewKindOrTheType) {
  struct Case {
    const char* name;
    int column;
    Symbol symClass;
    Symbol editClass;    // the column's EDITCLASS property
    Symbol viewValueAs;  // the column's VIEWVALUEAS
    Symbol viewLogicAs;  // the grid's VIEWLOGICAS
    Symbol textFormat;
    const char* made;
  } cases[] = {
      {"text", kName, {}, {}, {}, {}, {}, "SINGLELINEEDIT"},
      {"number", kAmount, {}, {}, {}, {}, {}, "SINGLELINEEDIT"},
      {"date", kDay, {}, {}, {}, {}, {}, "SINGLELINEEDIT"},
      {"logic as text", kFlag, {}, {}, {}, {}, {}, "SINGLELINEEDIT"},
      {"logic as check box", kFlag, {}, {}, {}, "CHECKBOX"_sym, {}, "CHECKBOX"},
      {"logic as combo box", kFlag, {}, {}, {}, "COMBOBOX"_sym, {}, "COMBOBOX"},
      {"logic as push button", kFlag, {}, {}, {}, "PUSHBUTTON"_sym, {}, "PUSHBUTTON"},
      {"memo", kNote, {}, {}, {}, {}, {}, "MULTILINEEDIT"},
      {"rich-text memo", kNote, {}, {}, {}, {}, "RTF"_sym, "RICHEDIT"},
      {"number shown as check box", kAmount, {}, {}, "CHECKBOX"_sym, {}, {}, "TXCHECKBOX"},
      {"text shown as check box", kName, {}, {}, "CHECKBOX"_sym, {}, {}, "CHECKBOX"},
      {"text shown as combo box", kName, {}, {}, "COMBOBOX"_sym, {}, {}, "COMBOBOX"},
      {"combo edit", kName, {}, {}, "COMBOEDIT"_sym, {}, {}, "TXCOMBOEDIT"},
      {"push button", kName, {}, {}, "PUSHBUTTON"_sym, {}, {}, "PUSHBUTTON"},
      {"a date picker by the property", kDay, {}, "DATETIMEPICKER"_sym, {}, {}, {}, "DATETIMEPICKER"},
      {"the property before the view kind", kName, {}, "MULTILINEEDIT"_sym, "CHECKBOX"_sym, {}, {},
       "MULTILINEEDIT"},
      {"the caller before the property", kName, "PUSHBUTTON"_sym, "MULTILINEEDIT"_sym, {}, {}, {},
       "PUSHBUTTON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ref<TxDataColumn>& column = grid_->ColumnOpenList()[c.column - 1];
    // The cases share columns and one grid, so each round writes all the settings, null ones
    // included. Otherwise the CHECKBOX view of one case would still be in force in the next.
    column->ViewValueAs(c.viewValueAs);
    column->TextFormat(c.textFormat);
    // A null symbol in the table stands for a column without the property, so the property is
    // removed instead of being set to null.
    if (c.editClass.IsNull()) {
      column->PropertyDelete("EDITCLASS"_sym);
    } else {
      column->PropertyPut("EDITCLASS"_sym, Usual(c.editClass));
    }
    grid_->viewLogicAs_ = c.viewLogicAs;
    Ref<Control> editor = Create(c.column, c.symClass);
    // Stops the test here, because the class name below is read through the reference.
    ASSERT_TRUE(editor);
    EXPECT_EQ(ClassName(*editor).Name(), c.made);
    editor->Destroy();
  }
}

TEST_F(Placement, EachFamilyHasItsDefaultStyle) {
  // Without word break the memo edits scroll sideways, which adds these two bits: 0x40210044
  // becomes 0x403100C4. With word break both are absent, and the edit wraps its lines because
  // ES_AUTOHSCROLL is missing.
  const DWORD memoScroll = WS_HSCROLL | ES_AUTOHSCROLL;
  struct Case {
    const char* name;
    Symbol cls;
    bool wordBreak;
    bool flat;
    int column;
    DWORD style;
  } cases[] = {
      {"single-line edit", "SINGLELINEEDIT"_sym, false, true, kName, 0x40010080},
      {"multi-line edit", "MULTILINEEDIT"_sym, false, true, kNote, 0x40210044 | memoScroll},
      {"multi-line edit with word break", "MULTILINEEDIT"_sym, true, true, kNote, 0x40210044},
      {"rich edit", "RICHEDIT"_sym, false, true, kNote, 0x40210044 | memoScroll},
      {"rich edit with word break", "RICHEDIT"_sym, true, true, kNote, 0x40210044},
      {"numeric check box, flat grid", "TXCHECKBOX"_sym, false, true, kAmount, 0x40010000 | 6 | 0x8000},
      {"numeric check box, raised grid", "TXCHECKBOX"_sym, false, false, kAmount, 0x40010000 | 6},
      {"logic check box", "CHECKBOX"_sym, false, false, kFlag, 0x40010000 | 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid_->wordBreakInMemo_ = c.wordBreak;
    // Flatness matters to the numeric check box rows, where a flat grid adds 0x8000.
    grid_->GetColumnGrid("DATA"_sym, grid_->ColumnOpenList()[c.column - 1])->Flat(c.flat);
    // A fresh recorder for each round sets the style back to zero, so a round that makes no window
    // cannot pass on the style of the round before.
    CreationStyle created;
    Ref<Control> editor = Create(c.column, c.cls);
    EXPECT_EQ(created.Style(), c.style);
    editor->Destroy();
  }
  CreationStyle created;
  // The bare WS_CHILD must come through alone, without the other bits of the single-line default
  // 0x40010080. The editor is not kept, since the hook has noted the style by the time the call
  // returns.
  Create(kName, "SINGLELINEEDIT"_sym, Usual(static_cast<int32_t>(WS_CHILD)));
  EXPECT_EQ(created.Style(), DWORD{WS_CHILD}) << "a given style replaces the default";
}

TEST_F(Placement, ALogicComboBoxIsWidenedRaisedAndFilledWithTheLogicWords) {
  grid_->viewLogicAs_ = "COMBOBOX"_sym;
  Ref<TxGrid> grid = grid_->GetColumnGrid("DATA"_sym, grid_->ColumnOpenList()[kFlag - 1]);
  // Lines of 1 put the edit rectangle 1 inside the cell, so the sides expected below, 1 further
  // out, are those of the cell itself.
  grid->Width(1);
  grid->Height(1);
  const RECT edit = EditRect(kFlag);
  CreationStyle created;
  Ref<Control> editor = Create(kFlag);
  ASSERT_TRUE(IsInstanceOf(*editor, "COMBOBOX"_sym));
  // The height has to come from the hook, because the finished window reports the height of its
  // field and not the 80 it was given.
  EXPECT_EQ(created.Height(), 80) << "the field and its dropped list";
  EXPECT_EQ(created.Style(), DWORD{0x40010040 | CBS_DROPDOWN}) << "combo type 2";
  HWND hwnd = editor->Handle();
  const RECT placed = RectInParent(hwnd);
  EXPECT_EQ(placed.left, edit.left - 1);
  EXPECT_EQ(placed.top, edit.top - 1);
  EXPECT_EQ(placed.right, edit.right + 1);
  ASSERT_EQ(SendMessageA(hwnd, CB_GETCOUNT, 0, 0), 2);
  // CB_GETLBTEXT takes no buffer size and copies the whole item, so the buffer must hold the
  // longest word and its terminating zero.
  char text[8] = {};
  SendMessageA(hwnd, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Y");
  SendMessageA(hwnd, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "N");
  auto* combo = static_cast<ComboBox*>(editor.get());
  // Items are numbered from 1 here, unlike the list box indexes above, so 2 chooses "N".
  // GetItemValue(0) then answers for the chosen item, whose value is the logical false and not the
  // word.
  combo->CurrentItemNo(2);
  EXPECT_TRUE(ExactEquals(combo->GetItemValue(0), Usual(false)));
}

TEST_F(Placement, AValueComboBoxIsFilledFromTheColumnsTransformList) {
  const Ref<TxDataColumn>& column = grid_->ColumnOpenList()[kName - 1];
  column->ViewValueAs("COMBOBOX"_sym);
  // A column without a transform list still gets its combo box, with no items in it.
  Ref<Control> empty = Create(kName);
  EXPECT_EQ(SendMessageA(empty->Handle(), CB_GETCOUNT, 0, 0), 0);
  empty->Destroy();
  auto list = MakeRef<Array>();
  for (const char* word : {"red", "green", "blue"}) {
    // A pair holds the shown text first and the value second, for example "red" and "red!".
    auto pair = MakeRef<Array>();
    pair->Add(Usual(word));
    pair->Add(Usual(std::string(word) + "!"));
    list->Add(Usual(pair));
  }
  // The list is set before the second combo box is created, since the items are filled in during
  // creation.
  column->PropertyPut("VALUETRANSFORMLIST"_sym, Usual(list));
  Ref<Control> filled = Create(kName);
  EXPECT_EQ(SendMessageA(filled->Handle(), CB_GETCOUNT, 0, 0), 3);
}

TEST_F(Placement, AComboEditIsFilledFromTheColumnsTransformListAndShowsItsTexts) {
  const Ref<TxDataColumn>& column = grid_->ColumnOpenList()[kAmount - 1];
  column->ViewValueAs("COMBOEDIT"_sym);
  auto list = MakeRef<Array>();
  // Texts paired with numbers, so the conversion can be followed both ways: 3.0 gives "high", and
  // "low" gives 1.5.
  for (const auto& [text, value] : {std::pair{"low", 1.5}, std::pair{"high", 3.0}}) {
    auto pair = MakeRef<Array>();
    pair->Add(Usual(text));
    pair->Add(Usual(value));
    list->Add(Usual(pair));
  }
  column->PropertyPut("VALUETRANSFORMLIST"_sym, Usual(list));
  Ref<Control> editor = Create(kAmount);
  ASSERT_TRUE(IsInstanceOf(*editor, "TXCOMBOEDIT"_sym));
  IVarPut(*editor, "VALUE"_sym, Usual(3.0));
  EXPECT_EQ(IVarGet(*editor, "TEXTVALUE"_sym).AsText(), "high") << "an item's value shows its text";
  IVarPut(*editor, "TEXTVALUE"_sym, Usual("low"));
  EXPECT_TRUE(ExactEquals(IVarGet(*editor, "VALUE"_sym), Usual(1.5))) << "an item's text is its value";
  // This text matches no item and has leading blanks, so the value has to come from reading the
  // text itself.
  IVarPut(*editor, "TEXTVALUE"_sym, Usual("  7.25"));
  EXPECT_EQ(IVarGet(*editor, "VALUE"_sym).AsFloat(), 7.25) << "other text is read as a number";
}

TEST_F(Placement, TheEditorTakesTheFontTheCellsArePaintedWith) {
  // A stock object has one handle for the whole process, so comparing handles is enough to
  // recognise the font.
  const HGDIOBJ cellFont = GetStockObject(ANSI_VAR_FONT);
  for (const char* cls : {"SINGLELINEEDIT", "MULTILINEEDIT", "COMBOBOX", "TXCOMBOEDIT"}) {
    Ref<Control> editor = Create(kName, Symbol::Intern(cls));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(editor->Handle(), WM_GETFONT, 0, 0)), cellFont)
        << cls << " without a font in the data views";
    editor->Destroy();
  }
  // WM_SETFONT does not copy a font, so its handle must stay valid while the editor uses it.
  // Declared before the editor, this reference is released after it.
  auto font = MakeRef<Font>("Courier", 14);
  grid_->dataView_ = MakeRef<TxViewStyle>(nullptr, nullptr, 0, font, nullptr);
  Ref<Control> editor = Create(kName);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(editor->Handle(), WM_GETFONT, 0, 0)), font->Handle())
      << "the grid's data view font";
}

TEST_F(Placement, WithoutFieldSpecTheLimitFollowsTheColumnAndThePictureItsType) {
  // The separator comes from the current settings, not from a fixed character. Length 8 with 2
  // decimals leaves 8-2-1=5 places before it, which gives the five signs here.
  const std::string decimals = std::string("#####") + SetDecimalSep() + "##";
  struct Case {
    const char* name;
    int column;
    const char* type;
    uint32_t length;
    uint32_t decimals;
    const char* picture;
    int32_t limit;  // 0: the edit's own limit stays
  } cases[] = {
      {"number of length 8 with 2 decimals", kAmount, "N", 8, 2, decimals.c_str(), 8},
      {"number without decimals", kAmount, "N", 4, 0, "####", 4},
      {"text of length 10", kName, "C", 10, 0, "XXXXXXXXXX", 10},
      {"date", kDay, "D", 10, 0, "@D", 0},
      {"logic", kFlag, "L", 1, 0, "L", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnColumnType(c.column, c.type, c.length, c.decimals);
    Ref<Control> editor = Create(c.column, "SINGLELINEEDIT"_sym);
    auto* edit = static_cast<SingleLineEdit*>(editor.get());
    // The control's own limit is measured on a plain edit made on the same grid, so the date case,
    // which has limit 0 in the table, does not depend on a fixed number.
    const int32_t ownLimit = MakeRef<SingleLineEdit>(grid_, Usual(1), Point(0, 0), Dimension(5, 5))->TextLimit();
    EXPECT_EQ(edit->Picture(), c.picture);
    EXPECT_EQ(edit->TextLimit(), c.limit ? c.limit : ownLimit);
    EXPECT_FALSE(edit->FieldSpec());
    editor->Destroy();
  }
  // A memo edit takes 60000 characters.
  OwnColumnType(kNote, "M", 10, 0);
  Ref<Control> memo = Create(kNote);
  EXPECT_EQ(static_cast<tabrix::Edit*>(memo.get())->TextLimit(), 60000);
}

TEST_F(Placement, AFieldSpecIsCopiedAndTheLimitLeftAlone) {
  const Ref<TxDataColumn>& column = grid_->ColumnOpenList()[kName - 1];
  ASSERT_TRUE(column->FieldSpec());
  Ref<Control> editor = Create(kName);
  auto* edit = static_cast<SingleLineEdit*>(editor.get());
  ASSERT_TRUE(edit->FieldSpec());
  // The editor holds a separate object, so a change to its field specification does not reach the
  // column's.
  EXPECT_NE(edit->FieldSpec().get(), static_cast<Object*>(column->FieldSpec().get()));
  EXPECT_EQ(edit->Picture(), "XXXXXXXXXX") << "the picture follows the type all the same";
  // The picture has ten places, but with a field specification the text limit is not cut down to
  // 10.
  EXPECT_GT(edit->TextLimit(), 10);
}

// The two placements differ on purpose. Take an edit rectangle of (0, 0, 60, 20) and a box of 13:
// the margins leave (2, 1, 58, 19), creation puts the box at (45, 1, 58, 14), and placing it again
// gives (23, 1, 36, 14).
TEST_F(Placement, ACheckBoxIsASquareAlignedByTypeAtCreationAndCentredWhenPlacedAgain) {
  grid_->dataView_->Alignment(0);
  Ref<TxGrid> grid = grid_->GetColumnGrid("DATA"_sym, grid_->ColumnOpenList()[kAmount - 1]);
  grid->SpaceLeft(2);
  grid->SpaceTop(1);
  grid->SpaceRight(2);
  grid->SpaceBottom(1);
  grid_->ColumnOpenList()[kAmount - 1]->ViewValueAs("CHECKBOX"_sym);
  const RECT edit = EditRect(kAmount);
  // The grid's cell margins come off the edit rectangle before the box is aligned within it.
  const RECT inner{edit.left + 2, edit.top + 1, edit.right - 2, edit.bottom - 1};
  const int box = BoxSide();
  Ref<Control> editor = Create(kAmount);
  ASSERT_TRUE(IsInstanceOf(*editor, "TXCHECKBOX"_sym));
  IVarPut(*editor, "VALUE"_sym, Usual(1));
  EXPECT_TRUE(ExactEquals(IVarGet(*editor, "VALUE"_sym), Usual(1))) << "a number, for a number";
  IVarPut(*editor, "VALUE"_sym, Usual(2));
  EXPECT_TRUE(ExactEquals(IVarGet(*editor, "VALUE"_sym), Usual(2))) << "the third state";
  EXPECT_PRED2(Same, RectInParent(editor->Handle()),
               (RECT{inner.right - box, inner.top, inner.right, inner.top + box}))
      << "a number's box stands at the right";

  // With the editor and its cell all given, no edit has to be open for the call to succeed.
  ASSERT_TRUE(grid_->EditRecalculate(Usual(editor), Usual(kAmount), Usual(1), Usual(1)));
  // Integer division drops an odd pixel: a width of 56 and a box of 13 give (56-13)/2=21.
  const int left = inner.left + (inner.right - inner.left - box) / 2;
  EXPECT_PRED2(Same, RectInParent(editor->Handle()), (RECT{left, inner.top, left + box, inner.top + box}));
}

TEST_F(Placement, TheColumnsVerticalAndTheGridsHorizontalAlignmentPlaceTheBox) {
  const Ref<TxDataColumn>& column = grid_->ColumnOpenList()[kFlag - 1];
  // The column's own view supplies the vertical part, expected to be centred. The 2 in the grid's
  // data view supplies the horizontal part, expected at the right.
  column->DataView(MakeRef<TxViewStyle>(nullptr, nullptr, 0x300, nullptr, nullptr));
  grid_->dataView_->Alignment(2);
  grid_->viewLogicAs_ = "CHECKBOX"_sym;
  Ref<TxGrid> grid = grid_->GetColumnGrid("DATA"_sym, column);
  const RECT edit = EditRect(kFlag);
  const RECT inner{edit.left + grid->SpaceLeft(), edit.top + grid->SpaceTop(),
                   edit.right - grid->SpaceRight(), edit.bottom - grid->SpaceBottom()};
  const int box = BoxSide();
  Ref<Control> editor = Create(kFlag);
  // With an inner height of 30 and a box of 13 the top lies (30-13)/2=8 below the inner top.
  const int top = inner.top + (inner.bottom - inner.top - box) / 2;
  EXPECT_PRED2(Same, RectInParent(editor->Handle()), (RECT{inner.right - box, top, inner.right, top + box}));
}

TEST_F(Placement, EditRecalculateFollowsTheEditCellOrAnswersFalse) {
  EXPECT_FALSE(grid_->EditRecalculate()) << "no edit open";
  Ref<Control> editor = Create(kName);
  // An open edit is put together by hand from the control, the active flag and the cell. InEdit
  // confirms that the grid accepts the three as one.
  grid_->editControl_ = editor;
  grid_->editActive_ = true;
  grid_->editCell_ = MakeRef<TxCell>(kName, 1, 1);
  ASSERT_TRUE(grid_->InEdit());
  // A lone number is taken as the new column. The edit cell itself moves to column 3, and so does
  // the control.
  EXPECT_TRUE(grid_->EditRecalculate(Usual(3)));
  EXPECT_EQ(grid_->editCell_->Column(), 3);
  EXPECT_PRED2(Same, RectInParent(editor->Handle()), EditRect(3));

  // After a scroll the editor goes back over its cell's new place.
  grid_->SetFirstColumn(2);
  EXPECT_TRUE(grid_->EditRecalculate());
  EXPECT_PRED2(Same, RectInParent(editor->Handle()), EditRect(3));
  // Ends the hand-made edit, so the fixture is not torn down with an edit still marked active.
  grid_->editActive_ = false;
}

TEST_F(Placement, AComboBoxPlacedAgainIsWidenedAndRaisedAgain) {
  grid_->viewLogicAs_ = "COMBOBOX"_sym;
  Ref<TxGrid> grid = grid_->GetColumnGrid("DATA"_sym, grid_->ColumnOpenList()[kFlag - 1]);
  grid->Width(1);
  grid->Height(1);
  // Rows taller than the combo's field: a height given by the cell would reach its list.
  grid_->RowHeight(40);
  // Lays the grid out with the new row height before the editor is made and measured.
  grid_->Recalculate();
  Ref<Control> editor = Create(kFlag);
  RECT made{};
  // This rectangle is in screen coordinates, which does no harm here because just its height is
  // used.
  SendMessageA(editor->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&made));
  ASSERT_TRUE(grid_->EditRecalculate(Usual(editor), Usual(kFlag), Usual(1), Usual(1)));
  const RECT edit = EditRect(kFlag);
  // (Windows keeps a drop-down combo box as high as its field, so only the sides are seen.)
  const RECT placed = RectInParent(editor->Handle());
  EXPECT_EQ(placed.left, edit.left - 1);
  EXPECT_EQ(placed.top, edit.top - 1);
  EXPECT_EQ(placed.right, edit.right + 1);
  // Its list keeps the height it was made with.
  RECT dropped{};
  SendMessageA(editor->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  // Makes sure the list is taller than the cell. Without that difference the next check could not
  // tell a kept height from one taken from the cell.
  EXPECT_GT(made.bottom - made.top, edit.bottom - edit.top);
  EXPECT_EQ(dropped.bottom - dropped.top, made.bottom - made.top);
  // Placed again without an editor argument, over the open edit's cell.
  grid_->editControl_ = editor;
  grid_->editCell_ = MakeRef<TxCell>(kFlag, 1, 1);
  grid_->editActive_ = true;
  // The path without arguments finds the control and its cell in the open edit, and has to
  // preserve the list height as well.
  ASSERT_TRUE(grid_->EditRecalculate());
  SendMessageA(editor->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, made.bottom - made.top);
  grid_->editActive_ = false;
}

TEST_F(Placement, ASpinnerAskedForByNameGetsItsOwnStyleAndTheCellsSize) {
  CreationStyle created;
  Ref<Control> editor = Create(kAmount, "VERTICALSPINNER"_sym);
  ASSERT_TRUE(IsInstanceOf(*editor, "VERTICALSPINNER"_sym));
  // A class outside the grid's own families gets no default from the grid. Unlike a combo box, it
  // also fills the edit rectangle exactly, without widening.
  EXPECT_EQ(created.Style(), DWORD{WS_CHILD | WS_TABSTOP | UDS_ARROWKEYS}) << "its class's default";
  EXPECT_PRED2(Same, RectInParent(editor->Handle()), EditRect(kAmount));
}

TEST_F(Placement, AClassThatDoesNotExistIsReportedByTheInstanceCreation) {
  EXPECT_THROW(grid_->EditCreate(kName, 1, 1, "NOSUCHEDITOR"_sym), HostError);
  // The failed creation must leave no child window with the editor's id behind.
  EXPECT_FALSE(GetDlgItem(grid_->Handle(), 8001));
}

TEST_F(Placement, AColumnOutsideTheOpenOnesMakesNoEditorAndMovesNone) {
  // Both ends are tried: 6 lies past the last open column, and 0 below the first, as columns count
  // from 1. Creation throws for them, while EditRecalculate answers false and leaves the editor
  // where it was.
  EXPECT_THROW(grid_->EditCreate(6, 1, 1, Symbol()), HostError);
  EXPECT_THROW(grid_->EditCreate(0, 1, 1, Symbol()), HostError);
  Ref<Control> editor = Create(kName);
  const RECT before = RectInParent(editor->Handle());
  EXPECT_FALSE(grid_->EditRecalculate(Usual(editor), Usual(6), Usual(1), Usual(1)));
  EXPECT_PRED2(Same, RectInParent(editor->Handle()), before);
}

TEST_F(Placement, AnAdsMemoOfLengthNineIsEditedWithLengthTen) {
  auto server = MakeRef<AdsServer>(std::vector<FieldDef>{{"NOTE", "M", 10, 0}},
                                   std::vector<std::vector<Usual>>{{Usual("memo")}});
  // The name is set before the grid starts to use the server, so it is in place whenever the grid
  // asks for it.
  server->rddName = "ADSADT";
  grid_->Use(server);
  grid_->Recalculate();
  const Ref<TxDataColumn>& column = grid_->ColumnOpenList()[0];
  // The specification carries the 9 too, so the 10 found in the editor cannot come from the
  // column.
  column->FieldSpec(MakeRef<FieldSpec>(MakeRef<HyperLabel>("NOTE"_sym), "M", 9));
  Ref<Control> editor = Create(1);
  auto* memo = static_cast<tabrix::Edit*>(editor.get());
  ASSERT_TRUE(memo->FieldSpec());
  EXPECT_TRUE(ExactEquals(IVarGet(*memo->FieldSpec(), "LENGTH"_sym), Usual(10)));
  // The length was raised in the editor's copy, and the column's specification keeps its 9.
  EXPECT_EQ(column->FieldSpec()->Length(), 9);
}

}  // namespace
}  // namespace tabrix::test
