// dbf_round_trip_test.cpp: what a user types into the grid reaches DBF tables and their memo
// files, and nothing else does: real editors opened and closed by keys, the table closed and
// read again from disk.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "columns/notification_codes.h"
#include "host/data/db_server.h"
#include "host/gui/combo_box.h"
#include "host/gui/date_time_picker.h"
#include "host/rt/array.h"
#include "host/rt/late_binding.h"
#include "host/rt/dates.h"
#include "host/rt/settings.h"
#include "tests/grid/edit/activation_watcher.h"
#include "tests/grid/edit/editor_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// NAME C 10, AMOUNT N 8.2, DAY D, FLAG L, NOTE M (open column numbers 1 .. 5).
constexpr int kCName = 1;
constexpr int kCAmount = 2;
constexpr int kCDay = 3;
constexpr int kCFlag = 4;
constexpr int kCNote = 5;

std::vector<FieldDef> TableStructure() {
  return {{"NAME", "C", 10, 0}, {"AMOUNT", "N", 8, 2}, {"DAY", "D", 8, 0}, {"FLAG", "L", 1, 0},
          {"NOTE", "M", 10, 0}};
}

std::string LongNote() {
  std::string text;
  for (int line = 1; line <= 60; ++line) {
    text += "Line " + std::to_string(line) + " of a long memo, with some words to fill it out.";
    if (line < 60) text += "\r\n";
  }
  return text;
}

// Record r: NAME "Name<r>", AMOUNT r * 1.25, DAY 2024-03-r, FLAG odd r, NOTE "Note <r>\r\nline 2".
std::vector<std::vector<Usual>> TableRows(int records) {
  std::vector<std::vector<Usual>> rows;
  for (int r = 1; r <= records; ++r) {
    rows.push_back({Usual("Name" + std::to_string(r)), Usual(r * 1.25),
                    Usual(Date{JulianDay(2024, 3, r)}), Usual(r % 2 == 1),
                    Usual("Note " + std::to_string(r) + "\r\nline 2")});
  }
  return rows;
}

std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Format {
  const char* name;
  DbfFormat format;
  const char* memoExtension;
};

// A grid over a DBF table of one format, with the helpers the round trips share.
class DbfTable : public BindingTest {
 protected:
  virtual const Format& TableFormat() const = 0;

  void SetUp() override {
    BindingTest::SetUp();
    hidden_ = SetDeleted(false);
  }
  void TearDown() override {
    SetModifiers({});
    if (grid_) grid_->Destroy();
    grid_.reset();
    if (table_) table_->Close();
    table_.reset();
    SetDeleted(hidden_);
    BindingTest::TearDown();
  }

  // A table of the parameter's format with these rows, closed again.
  void MakeTable(int records) {
    path_ = TempTable(std::string("round_") + TableFormat().name);
    memo_ = path_.substr(0, path_.size() - 4) + TableFormat().memoExtension;
    Ref<DbServer> made = DbServer::Create(path_, TableStructure(), TableFormat().format);
    for (const std::vector<Usual>& row : TableRows(records)) {
      made->Append();
      for (std::size_t i = 0; i < row.size(); ++i) made->FieldPut(static_cast<int32_t>(i + 1), row[i]);
    }
    made->Close();
  }
  // Opens the table and binds a focused, editable grid to it (every column editable), #EXCEL keys.
  void Bind(bool autoAppend = false, const std::function<void(DbServer&)>& prepare = nullptr) {
    table_ = MakeRef<DbServer>(path_);
    if (prepare) prepare(*table_);
    grid_ = MakeShownProbe<EditProbe>(500, 250);
    grid_->Use(Usual(table_));
    for (const Ref<TxDataColumn>& c : grid_->ColumnList()) {
      c->Width(80);
      c->Editable(true);
    }
    grid_->Recalculate();
    grid_->Editable(true);
    grid_->AutoAppend(autoAppend);
    SetForegroundWindow(owner_->Handle());
    grid_->SetFocus();
    grid_->AutoEdit("EXCEL"_sym);
    PumpUntilIdle();
    ASSERT_EQ(GetFocus(), grid_->Handle());
  }
  // Unbinds and closes the table, then reads it with a new server.
  Ref<DbServer> Reopen() {
    grid_->Use(Usual());
    table_->Close();
    table_.reset();
    return MakeRef<DbServer>(path_);
  }
  // A key as the keyboard sends it to hwnd.
  void Press(HWND hwnd, UINT key) {
    SendMessageA(hwnd, WM_KEYDOWN, key, 1);
    PumpUntilIdle();
  }
  // Opens the editor on the current cell, types text there (when given) and leaves it by key.
  void EditCell(int column, std::optional<std::string> text, UINT leave = VK_RIGHT) {
    grid_->SetCurrentColumn(column);
    PumpUntilIdle();
    ASSERT_TRUE(grid_->Edit()) << "column " << column;
    PumpUntilIdle();
    HWND editor = GetDlgItem(grid_->Handle(), 8001);
    ASSERT_TRUE(editor) << "column " << column;
    if (text) SetWindowTextA(editor, text->c_str());
    Press(editor, leave);
    EXPECT_FALSE(grid_->InEdit()) << "column " << column;
  }
  // Moves the grid to the record by the Up and Down keys: up to the top, then down to it.
  void GoToRecord(int recNo) {
    Press(grid_->Handle(), VK_HOME);
    for (int i = 0; i < 20; ++i) Press(grid_->Handle(), VK_UP);
    for (int i = 0; i < 20 && grid_->CurrentRecNo() != recNo; ++i) Press(grid_->Handle(), VK_DOWN);
    ASSERT_EQ(grid_->CurrentRecNo(), recNo);
  }
  // The bytes of record recNo in the table file as read now.
  std::vector<char> RecordBytes(const std::vector<char>& file, int recNo) {
    const auto header = static_cast<uint16_t>(static_cast<unsigned char>(file[8]) |
                                              static_cast<unsigned char>(file[9]) << 8);
    const auto width = static_cast<uint16_t>(static_cast<unsigned char>(file[10]) |
                                             static_cast<unsigned char>(file[11]) << 8);
    const std::size_t at = header + static_cast<std::size_t>(recNo - 1) * width;
    if (at + width > file.size()) return {};
    return {file.begin() + static_cast<std::ptrdiff_t>(at),
            file.begin() + static_cast<std::ptrdiff_t>(at + width)};
  }

  std::string path_;
  std::string memo_;
  Ref<DbServer> table_;
  Ref<EditProbe> grid_;
  bool hidden_ = false;
};

class DbfRoundTrip : public DbfTable, public ::testing::WithParamInterface<Format> {
 protected:
  const Format& TableFormat() const override { return GetParam(); }
};

const Format kFormats[] = {{"dbase3", DbfFormat::DBase3Memo, ".dbt"},
                           {"foxpro", DbfFormat::FoxProMemo, ".fpt"}};

std::string FormatName(const ::testing::TestParamInfo<Format>& info) { return info.param.name; }

// Every cell of a record opened and left unchanged writes nothing: the table and memo files
// keep their bytes.
TEST_P(DbfRoundTrip, OpeningAndLeavingEveryCellWritesNothing) {
  MakeTable(3);
  const std::vector<char> table = FileBytes(path_);
  const std::vector<char> memo = FileBytes(memo_);
  Bind();
  GoToRecord(2);
  for (int column = kCName; column <= kCNote; ++column) EditCell(column, std::nullopt);
  Reopen()->Close();
  EXPECT_EQ(FileBytes(path_), table);
  EXPECT_EQ(FileBytes(memo_), memo);
}

// An editor of one kind over record 2 of one column: chosen by the column's EDITCLASS, or made
// by the owner (from the editor's rectangle), over a stored value put there first.
struct EditorKind {
  const char* name;
  int column;
  Usual stored;           // NIL: the table's own value
  const char* editClass;  // "": the grid's choice by type
  std::function<Ref<Control>(Ref<EventContext>, const RECT&)> make;  // the owner's editor, or none
};

// An editor of the owner's own over the edit rectangle r of the grid.
template <class E, class... Extra>
Ref<Control> OwnersEditor(Ref<EventContext> grid, const RECT& r, Extra&&... extra) {
  return MakeRef<E>(std::move(grid), Usual(8001), Point(r.left, r.top),
                    Dimension(r.right - r.left, 80), std::forward<Extra>(extra)...);
}

const char kRtfNote[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 plain \\b bold\\b0  end\\par\n}";

const EditorKind kEditorKinds[] = {
    {"SingleLineText", kCName, Usual(), "SINGLELINEEDIT", nullptr},
    {"MultiLineText", kCName, Usual(), "MULTILINEEDIT", nullptr},
    {"RichText", kCName, Usual(), "RICHEDIT", nullptr},
    {"DropDownListWithTheValue", kCName, Usual(), "",
     [](Ref<EventContext> g, const RECT& r) {
       Ref<Control> combo = OwnersEditor<ComboBox>(g, r, Usual(BOXDROPDOWNLIST));
       Send(*combo, "FILLUSING"_sym,
            Usual(MakeArray({Usual(MakeArray({Usual("Second"), Usual("Name2")}))})));
       return combo;
     }},
    {"ComboEditOnText", kCName, Usual(), "TXCOMBOEDIT", nullptr},
    {"PushButton", kCName, Usual(), "PUSHBUTTON", nullptr},
    {"PicturedNumber", kCAmount, Usual(), "", nullptr},
    {"CheckBoxOnFive", kCAmount, Usual(5), "TXCHECKBOX", nullptr},
    {"SpinnerAboveItsRange", kCAmount, Usual(150), "VERTICALSPINNER", nullptr},
    {"SpinnerOnAFraction", kCAmount, Usual(2.5), "VERTICALSPINNER", nullptr},
    {"Date", kCDay, Usual(), "", nullptr},
    {"DatePicker", kCDay, Usual(), "DATETIMEPICKER", nullptr},
    {"DatePickerWithArrows", kCDay, Usual(), "",
     [](Ref<EventContext> g, const RECT& r) {
       return OwnersEditor<DateTimePicker>(g, r, Usual(int32_t{WS_CHILD | DTS_UPDOWN}));
     }},
    {"Logic", kCFlag, Usual(), "", nullptr},
    {"CheckBox", kCFlag, Usual(), "CHECKBOX", nullptr},
    {"DropDownListOfLogicWords", kCFlag, Usual(), "",
     [](Ref<EventContext> g, const RECT& r) {
       Ref<Control> combo = OwnersEditor<ComboBox>(g, r, Usual(BOXDROPDOWNLIST));
       Send(*combo, "FILLUSING"_sym,
            Usual(MakeArray({Usual(MakeArray({Usual("Yes"), Usual(true)})),
                             Usual(MakeArray({Usual("No"), Usual(false)}))})));
       return combo;
     }},
    {"DropDownListWithoutTheValue", kCName, Usual(), "",
     [](Ref<EventContext> g, const RECT& r) {
       Ref<Control> combo = OwnersEditor<ComboBox>(g, r, Usual(BOXDROPDOWNLIST),
                                                   Usual(int32_t{WS_CHILD | WS_VSCROLL}));
       Send(*combo, "FILLUSING"_sym, Usual(MakeArray({Usual("Other"), Usual("More")})));
       return combo;
     }},
    {"MemoWithTrailingBlanks", kCNote, Usual("Note 2\r\nline 2   "), "", nullptr},
    {"MemoWithTrailingBlanksAsRichText", kCNote, Usual("Note 2\r\nline 2   "), "RICHEDIT", nullptr},
    {"RtfMemo", kCNote, Usual(kRtfNote), "RICHEDIT", nullptr},
    {"PlainMemoAsRichText", kCNote, Usual(), "RICHEDIT", nullptr},
};

class DbfUntouched : public DbfTable,
                     public ::testing::WithParamInterface<std::tuple<Format, EditorKind>> {
 protected:
  const Format& TableFormat() const override { return std::get<0>(GetParam()); }
  void TearDown() override {
    if (grid_) grid_->CommandOwner(nullptr);
    if (editOwner_) editOwner_->Destroy();
    editOwner_.reset();
    DbfTable::TearDown();
  }
  Ref<EditOwner> editOwner_;
};

// Every kind of editor opened over a stored value and closed untouched writes nothing, whatever
// it made of the value when it was filled: the table and memo files keep their bytes, and the
// owner hears of no written value.
TEST_P(DbfUntouched, OpenedAndClosedWritesNothing) {
  const EditorKind& kind = std::get<1>(GetParam());
  MakeTable(3);
  if (!kind.stored.IsNil()) {
    Ref<DbServer> put = MakeRef<DbServer>(path_);
    put->GoTo(2);
    put->FieldPut(kind.column, kind.stored);
    put->Close();
  }
  const std::vector<char> table = FileBytes(path_);
  const std::vector<char> memo = FileBytes(memo_);
  Bind();
  Ref<TxDataColumn> column = grid_->ColumnOpenList()[static_cast<std::size_t>(kind.column - 1)];
  if (*kind.editClass) column->PropertyPut("EDITCLASS"_sym, Usual(Symbol::Intern(kind.editClass)));
  editOwner_ = MakeRef<EditOwner>();
  editOwner_->answer = [&](TxCellEditEvent& e) {
    if (e.EditMode() == EDITMODE_START && kind.make) {
      RECT r{};
      grid_->GetEditRect(kind.column, grid_->CurrentRow(), grid_->CurrentRecNo(), r);
      e.EditControl(kind.make(Ref<EventContext>(grid_), r));
    }
    return Usual();
  };
  grid_->CommandOwner(editOwner_);
  GoToRecord(2);
  grid_->SetCurrentColumn(kind.column);
  PumpUntilIdle();
  ASSERT_TRUE(grid_->Edit());
  PumpUntilIdle();
  // Closed by the focus going back to the grid, with write-back.
  grid_->SetFocus();
  PumpUntilIdle();
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_EQ(editOwner_->modes, (std::vector<int32_t>{1, 2, 5, 3, 6}));
  grid_->CommandOwner(nullptr);
  Reopen()->Close();
  EXPECT_EQ(FileBytes(path_), table);
  EXPECT_EQ(FileBytes(memo_), memo);
}

INSTANTIATE_TEST_SUITE_P(Editors, DbfUntouched,
                         ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::ValuesIn(kEditorKinds)),
                         [](const ::testing::TestParamInfo<std::tuple<Format, EditorKind>>& info) {
                           return std::string(std::get<1>(info.param).name) + "_" +
                                  std::get<0>(info.param).name;
                         });

// A memo column shown as RTF is edited in a rich editor: an RTF memo edited there keeps its
// formatting as well as what was typed; a plain-text memo edited there stays plain text.
TEST_P(DbfRoundTrip, AnRtfMemoEditedKeepsItsFormattingAndAPlainOneStaysPlain) {
  MakeTable(3);
  {
    Ref<DbServer> put = MakeRef<DbServer>(path_);
    put->GoTo(2);
    put->FieldPut(kCNote, Usual(kRtfNote));
    put->Close();
  }
  Bind();
  grid_->ColumnOpenList()[kCNote - 1]->TextFormat("RTF"_sym);
  for (int recNo : {2, 3}) {
    SCOPED_TRACE(recNo);
    GoToRecord(recNo);
    grid_->SetCurrentColumn(kCNote);
    PumpUntilIdle();
    ASSERT_TRUE(grid_->Edit());
    ASSERT_TRUE(IsInstanceOf(*grid_->EditControl(), "RICHEDIT"_sym));
    const HWND editor = grid_->EditControl()->Handle();
    SendMessageA(editor, EM_SETSEL, 0, 0);
    SendMessageA(editor, WM_CHAR, 'X', 1);
    grid_->SetFocus();
    PumpUntilIdle();
    ASSERT_FALSE(grid_->InEdit());
  }
  Ref<DbServer> again = Reopen();
  again->GoTo(2);
  const std::string rich(again->FieldGet(kCNote).AsText());
  EXPECT_EQ(rich.rfind("{\\rtf", 0), 0u) << rich;
  EXPECT_NE(rich.find("\\b0"), std::string::npos) << "the bold run: " << rich;
  EXPECT_EQ(rich.back(), '}') << "nothing after the closing brace";
  EXPECT_NE(rich.find("Xplain"), std::string::npos) << rich;
  again->GoTo(3);
  EXPECT_EQ(again->FieldGet(kCNote).AsText(), "XNote 3\r\nline 2");
  again->GoTo(1);
  EXPECT_EQ(again->FieldGet(kCNote).AsText(), "Note 1\r\nline 2");
  again->Close();
}

// Each field type typed into its editor reaches the file; the other records keep their bytes.
TEST_P(DbfRoundTrip, TypedValuesOfEveryTypeReachTheFile) {
  MakeTable(3);
  const std::vector<char> before = FileBytes(path_);
  Bind();
  GoToRecord(2);
  const std::string note = LongNote();
  EditCell(kCName, "Typed");
  EditCell(kCAmount, "-9999.99");
  EditCell(kCDay, "12/31/9999");
  EditCell(kCFlag, "F");
  EditCell(kCNote, note);
  Ref<DbServer> again = Reopen();
  again->GoTo(2);
  EXPECT_EQ(again->FieldGet(1).AsText(), "Typed     ");
  EXPECT_DOUBLE_EQ(again->FieldGet(2).AsFloat(), -9999.99);
  EXPECT_EQ(again->FieldGet(3).AsDate().julian, JulianDay(9999, 12, 31));
  EXPECT_FALSE(again->FieldGet(4).AsLogic());
  EXPECT_EQ(again->FieldGet(5).AsText(), note);
  const std::vector<char> after = FileBytes(path_);
  const std::vector<char> record = RecordBytes(after, 2);
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(std::string(record.begin() + 11, record.begin() + 19), "-9999.99");
  EXPECT_EQ(std::string(record.begin() + 19, record.begin() + 27), "99991231");
  for (int recNo : {1, 3}) {
    EXPECT_EQ(RecordBytes(after, recNo), RecordBytes(before, recNo)) << "record " << recNo;
    again->GoTo(recNo);
    EXPECT_EQ(again->FieldGet(5).AsText(), "Note " + std::to_string(recNo) + "\r\nline 2");
  }
  again->Close();
}

// Emptied cells are stored empty: blank text, zero, the empty date, an empty memo.
TEST_P(DbfRoundTrip, EmptiedCellsAreStoredEmpty) {
  MakeTable(2);
  Bind();
  GoToRecord(1);
  EditCell(kCName, "");
  EditCell(kCAmount, "");
  EditCell(kCDay, "");
  EditCell(kCNote, "");
  Ref<DbServer> again = Reopen();
  again->GoTo(1);
  EXPECT_EQ(again->FieldGet(1).AsText(), std::string(10, ' '));
  EXPECT_DOUBLE_EQ(again->FieldGet(2).AsFloat(), 0);
  EXPECT_EQ(again->FieldGet(3).AsDate().julian, Date{}.julian);
  EXPECT_EQ(again->FieldGet(5).AsText(), "");
  const std::vector<char> record = RecordBytes(FileBytes(path_), 1);
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(std::string(record.begin() + 19, record.begin() + 27), std::string(8, ' '));
  again->GoTo(2);
  EXPECT_EQ(again->FieldGet(5).AsText(), "Note 2\r\nline 2");
  again->Close();
}

// Enter on the last record appends one; what is typed there is stored, and only that record is
// added.
TEST_P(DbfRoundTrip, AutoAppendedRecordHoldsWhatWasTyped) {
  MakeTable(2);
  Bind(true);
  GoToRecord(2);
  EditCell(kCName, std::nullopt, VK_RETURN);
  ASSERT_EQ(grid_->CurrentRecNo(), 3) << "Enter on the last record appends";
  EditCell(kCName, "Appended");
  EditCell(kCAmount, "12345.67");
  EditCell(kCNote, "new\r\nmemo");
  Ref<DbServer> again = Reopen();
  EXPECT_EQ(again->LastRec(), 3);
  again->GoTo(3);
  EXPECT_EQ(again->FieldGet(1).AsText(), "Appended  ");
  EXPECT_DOUBLE_EQ(again->FieldGet(2).AsFloat(), 12345.67);
  EXPECT_EQ(again->FieldGet(5).AsText(), "new\r\nmemo");
  again->GoTo(2);
  EXPECT_EQ(again->FieldGet(1).AsText(), "Name2     ");
  again->Close();
}

// A delete through the grid with deleted records hidden, under an order and a filter: the record
// is flagged on disk and left; the next edit goes to the record then current.
TEST_P(DbfRoundTrip, DeleteUnderAnOrderAndAFilterWithDeletedHidden) {
  MakeTable(6);
  SetDeleted(true);
  Bind(false, [](DbServer& table) {
    table.CreateOrder("DOWN", Usual("-AMOUNT"));
    table.SetFilter(Usual("AMOUNT <> 2.5"));
    table.GoTop();
  });
  // 6, 5, 4, 3, 1 in the order; record 2 filtered out.
  ASSERT_EQ(grid_->CurrentRecNo(), 6);
  Press(grid_->Handle(), VK_DOWN);
  ASSERT_EQ(grid_->CurrentRecNo(), 5);
  EXPECT_TRUE(grid_->Delete());
  PumpUntilIdle();
  EXPECT_NE(grid_->CurrentRecNo(), 5) << "a hidden deleted record is left";
  EditCell(kCName, "Edited");
  const int32_t edited = grid_->CurrentRecNo();
  Ref<DbServer> again = Reopen();
  again->GoTo(5);
  EXPECT_TRUE(again->Deleted());
  EXPECT_EQ(again->FieldGet(1).AsText(), "Name5     ");
  again->GoTo(edited);
  EXPECT_EQ(again->FieldGet(1).AsText(), "Edited    ");
  for (int recNo : {1, 2, 3, 4, 6}) {
    again->GoTo(recNo);
    EXPECT_FALSE(again->Deleted()) << recNo;
  }
  again->Close();
}

// Stored values at the ends of what the fields hold, opened and left under each date and number
// setting a user may have, write nothing.
TEST_P(DbfRoundTrip, ValuesAtTheirRangeEndsAreLeftAsTheyAre) {
  MakeTable(4);
  {
    Ref<DbServer> put = MakeRef<DbServer>(path_);
    const struct { int recNo; double amount; int32_t day; } ends[] = {
        {1, 99999.99, JulianDay(9999, 12, 31)},
        {2, -9999.99, JulianDay(100, 1, 1)},
        {3, 0.01, JulianDay(1899, 12, 31)},
        {4, 0, Date{}.julian}};
    for (const auto& e : ends) {
      put->GoTo(e.recNo);
      put->FieldPut(2, Usual(e.amount));
      put->FieldPut(3, Usual(Date{e.day}));
    }
    put->FieldPut(5, Usual(""));
    put->Close();
  }
  {
    // Record 3's AMOUNT as another program may leave it: all digits, wider than its decimals.
    std::vector<char> bytes = FileBytes(path_);
    const uint16_t header = static_cast<uint16_t>(static_cast<unsigned char>(bytes[8]) |
                                                  static_cast<unsigned char>(bytes[9]) << 8);
    const std::size_t at = header + 2 * RecordBytes(bytes, 1).size() + 11;
    std::copy_n("12345678", 8, bytes.begin() + static_cast<std::ptrdiff_t>(at));
    std::ofstream(path_, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                   static_cast<std::streamsize>(bytes.size()));
  }
  const std::vector<char> table = FileBytes(path_);
  const std::vector<char> memo = FileBytes(memo_);
  struct Setting {
    const char* format;
    char decimal;
    char thousand;
  };
  for (const Setting& setting : {Setting{"MM/DD/YYYY", '.', ','}, Setting{"DD.MM.YYYY", ',', '.'},
                                 Setting{"YYYY-MM-DD", '.', ' '}}) {
    SCOPED_TRACE(setting.format);
    const std::string format = SetDateFormat(setting.format);
    const char decimal = SetDecimalSep(setting.decimal);
    const char thousand = SetThousandSep(setting.thousand);
    Bind();
    for (int recNo = 1; recNo <= 4; ++recNo) {
      GoToRecord(recNo);
      for (int column = kCName; column <= kCNote; ++column) EditCell(column, std::nullopt);
    }
    grid_->Destroy();
    grid_.reset();
    table_->Close();
    table_.reset();
    SetDateFormat(format);
    SetDecimalSep(decimal);
    SetThousandSep(thousand);
    EXPECT_EQ(FileBytes(path_), table);
    EXPECT_EQ(FileBytes(memo_), memo);
  }
}

// An edit that moves its record in the order, or out of the filter, writes to that record only;
// the next cell typed goes to the record the grid then shows as current.
TEST_P(DbfRoundTrip, AnEditThatMovesItsRecordWritesThatRecordOnly) {
  MakeTable(5);
  const std::vector<char> before = FileBytes(path_);
  Bind(false, [](DbServer& table) {
    table.CreateOrder("DOWN", Usual("-AMOUNT"));
    table.SetFilter(Usual("AMOUNT < 50"));
    table.GoTop();
  });
  // 5, 4, 3, 2, 1 in the order.
  GoToRecord(3);
  EditCell(kCAmount, "40");  // to the top of the order
  const int32_t afterOrder = grid_->CurrentRecNo();
  EditCell(kCDay, "01/02/2000");
  GoToRecord(4);
  EditCell(kCAmount, "60");  // out of the filter
  const int32_t afterFilter = grid_->CurrentRecNo();
  EditCell(kCName, "Next");
  Ref<DbServer> again = Reopen();
  again->GoTo(3);
  EXPECT_DOUBLE_EQ(again->FieldGet(2).AsFloat(), 40);
  again->GoTo(4);
  EXPECT_DOUBLE_EQ(again->FieldGet(2).AsFloat(), 60);
  again->GoTo(afterOrder);
  EXPECT_EQ(again->FieldGet(3).AsDate().julian, JulianDay(2000, 1, 2)) << afterOrder;
  again->GoTo(afterFilter);
  EXPECT_EQ(again->FieldGet(1).AsText(), "Next      ") << afterFilter;
  const std::vector<char> after = FileBytes(path_);
  for (int recNo = 1; recNo <= 5; ++recNo) {
    if (recNo == 3 || recNo == 4 || recNo == afterOrder || recNo == afterFilter) continue;
    EXPECT_EQ(RecordBytes(after, recNo), RecordBytes(before, recNo)) << "record " << recNo;
  }
  again->Close();
}

// A record appended by Enter under an order that sorts the blank record first, or another
// order and a filter it passes, takes what is typed there; no other record is touched.
TEST_P(DbfRoundTrip, AppendedRecordUnderAnOrderAndAFilterTakesTheTyping) {
  struct Case {
    const char* key;
    const char* filter;
    int last;  // the last record in the order
  };
  for (const Case& c : {Case{"NAME", "", 3}, Case{"-AMOUNT", "AMOUNT >= 0", 1}, Case{"DAY", "!FLAG", 2}}) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.filter);
    MakeTable(3);
    const std::vector<char> before = FileBytes(path_);
    Bind(true, [&](DbServer& table) {
      table.CreateOrder("KEY", Usual(c.key));
      if (*c.filter) table.SetFilter(Usual(c.filter));
      table.GoTop();
    });
    GoToRecord(c.last);
    EditCell(kCName, std::nullopt, VK_RETURN);
    EXPECT_EQ(table_->LastRec(), 4);
    EXPECT_EQ(grid_->CurrentRecNo(), 4);
    EditCell(kCAmount, "7.5");
    EditCell(kCName, "New");
    EditCell(kCNote, "typed\r\nmemo");
    Ref<DbServer> again = Reopen();
    EXPECT_EQ(again->LastRec(), 4);
    again->GoTo(4);
    EXPECT_EQ(again->FieldGet(1).AsText(), "New       ");
    EXPECT_DOUBLE_EQ(again->FieldGet(2).AsFloat(), 7.5);
    EXPECT_EQ(again->FieldGet(5).AsText(), "typed\r\nmemo");
    const std::vector<char> after = FileBytes(path_);
    for (int recNo = 1; recNo <= 3; ++recNo) {
      EXPECT_EQ(RecordBytes(after, recNo), RecordBytes(before, recNo)) << "record " << recNo;
    }
    again->Close();
    grid_->Destroy();
    grid_.reset();
  }
}

// Memos longer than an edit control takes by default, opened and left, keep their text; one
// typed in whole is stored whole.
TEST_P(DbfRoundTrip, VeryLongMemosSurviveTheEditor) {
  MakeTable(2);
  std::string huge;
  while (huge.size() < 70000) huge += LongNote() + "\r\n";
  {
    Ref<DbServer> put = MakeRef<DbServer>(path_);
    put->GoTo(1);
    put->FieldPut(5, Usual(huge));
    put->Close();
  }
  const std::vector<char> record = RecordBytes(FileBytes(path_), 1);
  Bind();
  GoToRecord(1);
  EditCell(kCNote, std::nullopt);
  GoToRecord(2);
  EditCell(kCNote, huge + "more");
  Ref<DbServer> again = Reopen();
  again->GoTo(1);
  EXPECT_EQ(again->FieldGet(5).AsText().size(), huge.size());
  EXPECT_TRUE(again->FieldGet(5).AsText() == huge);
  again->GoTo(2);
  EXPECT_EQ(again->FieldGet(5).AsText().size(), huge.size() + 4);
  again->Close();
  EXPECT_EQ(RecordBytes(FileBytes(path_), 1), record) << "record 1's memo kept in place";
}

// Under a two-digit year a date of another century, opened and left, keeps its century.
TEST_P(DbfRoundTrip, ADateOfAnotherCenturyLeftUnderTwoDigitYearsIsKept) {
  MakeTable(2);
  {
    Ref<DbServer> put = MakeRef<DbServer>(path_);
    put->GoTo(1);
    put->FieldPut(3, Usual(Date{JulianDay(1850, 6, 15)}));
    put->Close();
  }
  const std::vector<char> table = FileBytes(path_);
  const bool century = SetCentury(false);
  Bind();
  GoToRecord(1);
  EditCell(kCDay, std::nullopt);
  grid_->Destroy();
  grid_.reset();
  table_->Close();
  table_.reset();
  SetCentury(century);
  EXPECT_EQ(FileBytes(path_), table);
  Ref<DbServer> again = MakeRef<DbServer>(path_);
  EXPECT_EQ(again->FieldGet(3).AsDate().julian, JulianDay(1850, 6, 15)) << DToS(again->FieldGet(3));
  again->Close();
}

// With deleted records hidden, deleting every record leaves nothing to edit; a record appended
// then takes the typing, and the deleted ones keep their values.
TEST_P(DbfRoundTrip, DeletingEveryRecordThenAppending) {
  MakeTable(2);
  SetDeleted(true);
  Bind();
  GoToRecord(1);
  EXPECT_TRUE(grid_->Delete());
  PumpUntilIdle();
  EXPECT_TRUE(grid_->Delete());
  PumpUntilIdle();
  EXPECT_EQ(grid_->CheckBuffers(), "");
  grid_->SetCurrentColumn(kCName);
  EXPECT_FALSE(grid_->Edit()) << "no visible record to edit";
  EXPECT_TRUE(grid_->Append());
  PumpUntilIdle();
  EXPECT_EQ(grid_->CurrentRecNo(), 3);
  EditCell(kCName, "Only");
  EXPECT_EQ(grid_->CheckBuffers(), "");
  Ref<DbServer> again = Reopen();
  SetDeleted(false);
  EXPECT_EQ(again->LastRec(), 3);
  for (int recNo : {1, 2}) {
    again->GoTo(recNo);
    EXPECT_TRUE(again->Deleted());
    EXPECT_EQ(again->FieldGet(1).AsText(), "Name" + std::to_string(recNo) + "     ");
    EXPECT_EQ(again->FieldGet(5).AsText(), "Note " + std::to_string(recNo) + "\r\nline 2");
  }
  again->GoTo(3);
  EXPECT_FALSE(again->Deleted());
  EXPECT_EQ(again->FieldGet(1).AsText(), "Only      ");
  again->Close();
}

// A typed edit left by scrolling the grid and clicking a cell of another record is written to
// the record it was opened on; the clicked record is not touched.
TEST_P(DbfRoundTrip, AnEditLeftByScrollingAndClickingWritesItsOwnRecord) {
  MakeTable(30);
  const std::vector<char> before = FileBytes(path_);
  Bind();
  GoToRecord(2);
  grid_->SetCurrentColumn(kCName);
  ASSERT_TRUE(grid_->Edit());
  PumpUntilIdle();
  HWND editor = GetDlgItem(grid_->Handle(), 8001);
  ASSERT_TRUE(editor);
  SetWindowTextA(editor, "Scrolled");
  for (WPARAM code : {SB_PAGEDOWN, SB_LINEDOWN, SB_PAGEDOWN}) {
    SendMessageA(grid_->Handle(), WM_VSCROLL, MAKELONG(code, 0), 0);
    PumpUntilIdle();
  }
  const int32_t row = grid_->firstVisibleRowNo_ + 1;
  ASSERT_FALSE(grid_->rowBuffer_.empty());
  const int32_t clicked = grid_->rowBuffer_[1].recNo;
  ASSERT_GT(clicked, 2);
  RECT r{};
  ASSERT_TRUE(grid_->GetCellRect(kCAmount, row, clicked, r));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageA(grid_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(grid_->Handle(), WM_LBUTTONUP, 0, at);
  PumpUntilIdle();
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_EQ(grid_->CurrentRecNo(), clicked);
  EditCell(kCAmount, "3.75");
  Ref<DbServer> again = Reopen();
  again->GoTo(2);
  EXPECT_EQ(again->FieldGet(1).AsText(), "Scrolled  ");
  again->GoTo(clicked);
  EXPECT_DOUBLE_EQ(again->FieldGet(2).AsFloat(), 3.75);
  EXPECT_EQ(again->FieldGet(1).AsText(), "Name" + std::to_string(clicked) + std::string(clicked < 10 ? 5 : 4, ' '));
  const std::vector<char> after = FileBytes(path_);
  for (int recNo = 1; recNo <= 30; ++recNo) {
    if (recNo == 2 || recNo == clicked) continue;
    EXPECT_EQ(RecordBytes(after, recNo), RecordBytes(before, recNo)) << "record " << recNo;
  }
  again->Close();
}

// Memos as other programs leave them (bare line feeds, trailing blank lines, tabs, high
// characters), opened and left, are not rewritten.
TEST_P(DbfRoundTrip, MemosOfOtherProgramsAreNotRewritten) {
  const char* texts[] = {"one\ntwo\nthree", "text\r\n\r\n\r\n", "a\tb\r\n  indented  ",
                         "caf\xE9 \xFC\xDF"};
  MakeTable(4);
  {
    Ref<DbServer> put = MakeRef<DbServer>(path_);
    for (int recNo = 1; recNo <= 4; ++recNo) {
      put->GoTo(recNo);
      put->FieldPut(5, Usual(texts[recNo - 1]));
    }
    put->Close();
  }
  const std::vector<char> table = FileBytes(path_);
  const std::vector<char> memo = FileBytes(memo_);
  Bind();
  for (int recNo = 1; recNo <= 4; ++recNo) {
    GoToRecord(recNo);
    EditCell(kCNote, std::nullopt);
  }
  Reopen()->Close();
  EXPECT_EQ(FileBytes(path_), table);
  EXPECT_EQ(FileBytes(memo_), memo);
}

// Under a decimal comma and day-first dates, what the editor shows is the stored value and what
// is typed is stored as meant.
TEST_P(DbfRoundTrip, DecimalCommaAndDayFirstDates) {
  MakeTable(2);
  const std::string format = SetDateFormat("DD.MM.YYYY");
  const char decimal = SetDecimalSep(',');
  const char thousand = SetThousandSep('.');
  Bind();
  GoToRecord(1);
  grid_->SetCurrentColumn(kCAmount);
  ASSERT_TRUE(grid_->Edit());
  PumpUntilIdle();
  char shown[64] = {};
  GetWindowTextA(GetDlgItem(grid_->Handle(), 8001), shown, sizeof shown);
  EXPECT_EQ(std::string(shown), "    1,25");
  SetWindowTextA(GetDlgItem(grid_->Handle(), 8001), "-1234,56");
  Press(GetDlgItem(grid_->Handle(), 8001), VK_RIGHT);
  EditCell(kCDay, "31.12.1999");
  Ref<DbServer> again = Reopen();
  SetDateFormat(format);
  SetDecimalSep(decimal);
  SetThousandSep(thousand);
  again->GoTo(1);
  EXPECT_DOUBLE_EQ(again->FieldGet(2).AsFloat(), -1234.56);
  EXPECT_EQ(again->FieldGet(3).AsDate().julian, JulianDay(1999, 12, 31));
  again->Close();
}

// With deleted records shown, a delete marks the record's flag on disk and a recall clears it,
// leaving the file as it was.
TEST_P(DbfRoundTrip, DeleteThenRecallLeavesTheFileAsItWas) {
  MakeTable(3);
  const std::vector<char> before = FileBytes(path_);
  Bind();
  GoToRecord(2);
  EXPECT_TRUE(grid_->Delete());
  PumpUntilIdle();
  EXPECT_EQ(grid_->CurrentRecNo(), 2);
  EXPECT_EQ(RecordBytes(FileBytes(path_), 2)[0], '*');
  EXPECT_TRUE(grid_->Recall());
  PumpUntilIdle();
  EXPECT_EQ(grid_->CheckBuffers(), "");
  Reopen()->Close();
  EXPECT_EQ(FileBytes(path_), before);
}

// A logic column shown as check boxes: a space typed on the grid opens the box and toggles it,
// leaving it stores the new value; a box opened and left stores the value it had.
TEST_P(DbfRoundTrip, CheckBoxLogicToggledBySpace) {
  MakeTable(2);
  Bind();
  grid_->viewLogicAs_ = "CHECKBOX"_sym;
  grid_->Recalculate();
  GoToRecord(1);
  grid_->SetCurrentColumn(kCFlag);
  PumpUntilIdle();
  SendMessageA(grid_->Handle(), WM_CHAR, ' ', 1);
  PumpUntilIdle();
  ASSERT_TRUE(grid_->InEdit());
  HWND box = GetDlgItem(grid_->Handle(), 8001);
  ASSERT_TRUE(box);
  SendMessageA(box, WM_KEYUP, VK_SPACE, 0xC0000001);
  PumpUntilIdle();
  Press(box, VK_RIGHT);
  EXPECT_FALSE(grid_->InEdit());
  GoToRecord(2);
  EditCell(kCFlag, std::nullopt);
  Ref<DbServer> again = Reopen();
  again->GoTo(1);
  EXPECT_FALSE(again->FieldGet(4).AsLogic()) << "toggled from TRUE";
  again->GoTo(2);
  EXPECT_FALSE(again->FieldGet(4).AsLogic()) << "left as it was";
  again->Close();
}

// A filter set under an open edit hides its record: what was typed goes to that record, and its
// neighbour, where the grid's refresh left the server, keeps its bytes.
TEST_P(DbfRoundTrip, AFilterThatHidesTheEditedRecordLeavesItsNeighbourAlone) {
  MakeTable(5);
  const std::vector<char> before = FileBytes(path_);
  Bind();
  GoToRecord(4);
  grid_->SetCurrentColumn(kCName);
  PumpUntilIdle();
  ASSERT_TRUE(grid_->Edit());
  HWND editor = GetDlgItem(grid_->Handle(), 8001);
  ASSERT_TRUE(editor);
  SetWindowTextA(editor, "Typed");
  table_->SetFilter(Usual("AMOUNT <> 5"));  // record 4 holds 5.00
  PumpUntilIdle();
  if (grid_->InEdit()) Press(editor, VK_RETURN);
  EXPECT_FALSE(grid_->InEdit());
  Ref<DbServer> again = Reopen();
  again->GoTo(4);
  EXPECT_EQ(again->FieldGet(1).AsText(), "Typed     ");
  const std::vector<char> after = FileBytes(path_);
  for (int recNo : {1, 2, 3, 5}) {
    EXPECT_EQ(RecordBytes(after, recNo), RecordBytes(before, recNo)) << "record " << recNo;
  }
  again->Close();
}

// Closing the table asks the grid first: an open edit is written before the table closes; one
// that cannot close keeps the table open and its text.
TEST_P(DbfRoundTrip, ClosingTheTableUnderAnOpenEdit) {
  MakeTable(3);
  Bind();
  GoToRecord(2);
  grid_->SetCurrentColumn(kCName);
  PumpUntilIdle();
  ASSERT_TRUE(grid_->Edit());
  SetWindowTextA(GetDlgItem(grid_->Handle(), 8001), "Closing");
  EXPECT_TRUE(table_->Close());
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_FALSE(grid_->Server());
  {
    Ref<DbServer> again = MakeRef<DbServer>(path_);
    again->GoTo(2);
    EXPECT_EQ(again->FieldGet(1).AsText(), "Closing   ");
    again->Close();
  }
  grid_->Destroy();
  grid_.reset();
  PumpUntilIdle();

  Bind();
  GoToRecord(3);
  grid_->SetCurrentColumn(kCDay);
  PumpUntilIdle();
  ASSERT_TRUE(grid_->Edit());
  HWND editor = GetDlgItem(grid_->Handle(), 8001);
  SetWindowTextA(editor, "503/02/2024");
  {
    ActivationWatcher watcher;
    EXPECT_FALSE(table_->Close());
    EXPECT_EQ(watcher.boxes.size(), 1u);
  }
  EXPECT_TRUE(table_->Used());
  EXPECT_TRUE(grid_->InEdit());
  char text[32] = {};
  GetWindowTextA(editor, text, sizeof text);
  EXPECT_STREQ(text, "503/02/2024");
  EXPECT_EQ(table_->RecNo(), 3);
  grid_->EditCancel();
  EXPECT_TRUE(table_->Close());
  Ref<DbServer> again = MakeRef<DbServer>(path_);
  again->GoTo(3);
  EXPECT_EQ(again->FieldGet(3).AsDate().julian, JulianDay(2024, 3, 3));
  again->Close();
  table_.reset();
}

// A date, number or logic text that does not convert is refused with the validation's message
// and kept in the editor; the stored value stays.
TEST_P(DbfRoundTrip, ATextThatDoesNotConvertIsRefusedAndKept) {
  struct Case {
    int column;
    const char* text;
  };
  MakeTable(2);
  const std::vector<char> before = FileBytes(path_);
  Bind();
  GoToRecord(2);
  for (const Case& c : {Case{kCDay, "503/02/2024"}, Case{kCAmount, "abc"}, Case{kCFlag, "X"}}) {
    SCOPED_TRACE(c.text);
    grid_->SetCurrentColumn(c.column);
    PumpUntilIdle();
    ASSERT_TRUE(grid_->Edit());
    PumpUntilIdle();
    HWND editor = GetDlgItem(grid_->Handle(), 8001);
    ASSERT_TRUE(editor);
    SetWindowTextA(editor, c.text);
    {
      ActivationWatcher watcher;
      Press(editor, VK_RETURN);
      ASSERT_EQ(watcher.boxes.size(), 1u);
      EXPECT_EQ(watcher.boxes[0].text, "Invalid input value.");
    }
    EXPECT_TRUE(grid_->InEdit());
    EXPECT_EQ(grid_->CurrentRecNo(), 2);
    char text[32] = {};
    GetWindowTextA(editor, text, sizeof text);
    EXPECT_STREQ(text, c.text);
    EXPECT_TRUE(grid_->EditCancel());
  }
  EditCell(kCAmount, "0.00");  // zero, spelled out, is a value
  EditCell(kCFlag, "N");
  Reopen()->Close();
  const std::vector<char> after = FileBytes(path_);
  EXPECT_EQ(RecordBytes(after, 1), RecordBytes(before, 1));
  const std::vector<char> record = RecordBytes(after, 2);
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(std::string(record.begin() + 19, record.begin() + 27), "20240302");
  EXPECT_EQ(std::string(record.begin() + 11, record.begin() + 19), "    0.00");
  EXPECT_EQ(record[27], 'F');
}

// The blank record Enter appends under a filter that hides it stays editable until the user
// leaves it; what is typed there is stored in it.
TEST_P(DbfRoundTrip, ARecordAppendedUnderAFilterThatHidesItTakesTheTyping) {
  MakeTable(3);
  Bind(true, [](DbServer& table) {
    table.SetFilter(Usual("AMOUNT > 0"));
    table.GoTop();
  });
  GoToRecord(3);
  EditCell(kCName, std::nullopt, VK_RETURN);
  ASSERT_EQ(table_->LastRec(), 4);
  ASSERT_EQ(grid_->CurrentRecNo(), 4);
  EditCell(kCName, "New");
  EditCell(kCAmount, "7.5");
  Ref<DbServer> again = Reopen();
  EXPECT_EQ(again->LastRec(), 4);
  again->GoTo(4);
  EXPECT_EQ(again->FieldGet(1).AsText(), "New       ");
  EXPECT_DOUBLE_EQ(again->FieldGet(2).AsFloat(), 7.5);
  again->Close();
}

INSTANTIATE_TEST_SUITE_P(Formats, DbfRoundTrip, ::testing::ValuesIn(kFormats), FormatName);

}  // namespace
}  // namespace tabrix::test
