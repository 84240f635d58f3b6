// visible_rows_columns_test.cpp: moving the window of rows and of scrolling columns, and FREEZE:
// what stays in the buffers and what is read from a logging server.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Collapses the log to the set of records touched. One row is read field by field, so the same
// record number turns up several times.
std::set<int32_t> Distinct(const std::vector<int32_t>& v) { return {v.begin(), v.end()}; }
// Both ends are included, so Span(2, 9) holds eight numbers. With from above to the result is
// empty.
std::vector<int32_t> Span(int32_t from, int32_t to) {
  std::vector<int32_t> r;
  for (int32_t i = from; i <= to; ++i) r.push_back(i);
  return r;
}

class Rows : public BindingTest {
 protected:
  // Use already fills the buffers and leaves its reads in the log, so tests that count reads clear
  // the log first. A second call replaces server_, which then belongs to the newest grid only.
  Ref<LayoutProbe> Bound(int records = 50, int rows = 8) {
    Ref<LayoutProbe> grid = MakeProbeWithRows(rows);
    server_ = MakeLoggingServer(records);
    grid->Use(server_);
    return grid;
  }
  Ref<LoggingServer> server_;
};

// Eight rows starting at 2 end at 2 + 8 - 1 = 9. Records 2 to 8 are already buffered and only
// move, which leaves 9 to read; on the way back only 1 is missing.
TEST_F(Rows, OneRowDownReadsOneRecord) {
  Ref<LayoutProbe> grid = Bound();
  server_->ClearLog();
  EXPECT_TRUE(grid->SetFirstRow(2));
  EXPECT_EQ(Distinct(server_->RecordsRead()), (std::set<int32_t>{9}));
  EXPECT_EQ(grid->BufferedRecNos(), Span(2, 9));
  server_->ClearLog();
  EXPECT_TRUE(grid->SetFirstRow(1));
  EXPECT_EQ(Distinct(server_->RecordsRead()), (std::set<int32_t>{1}));
  EXPECT_EQ(grid->BufferedRecNos(), Span(1, 8));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// The window 21 to 28 shares no row with 1 to 8, so nothing buffered can be kept.
TEST_F(Rows, AJumpBeyondTheWindowReadsItAgain) {
  Ref<LayoutProbe> grid = Bound();
  server_->ClearLog();
  grid->SetFirstRow(21);
  EXPECT_EQ(Distinct(server_->RecordsRead()), (std::set<int32_t>{21, 22, 23, 24, 25, 26, 27, 28}));
  EXPECT_EQ(grid->firstVisibleRecNo_, 21);
  EXPECT_EQ(grid->lastVisibleRowNo_, 28);
  EXPECT_EQ(server_->RecNo(), 1) << "the server stays on its record";
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Rows, SetFirstRowRefusesRowZeroAndRepaintsOnlyWhenMoved) {
  Ref<LayoutProbe> grid = Bound();
  EXPECT_FALSE(grid->SetFirstRow(0));
  // Empties the pending update region, so that the box read afterwards shows only what the next
  // call invalidated. Row 1 is already first: the call succeeds but must leave the box empty.
  Validate(grid->Handle());
  EXPECT_TRUE(grid->SetFirstRow(1));
  RECT box = UpdateBox(grid->Handle());
  EXPECT_TRUE(IsRectEmpty(&box));
  grid->SetFirstRow(3);
  box = UpdateBox(grid->Handle());
  RECT data = grid->dataArea_;
  EXPECT_TRUE(EqualRect(&box, &data));
}

// With ten records, 11 is the position behind the last one. It is accepted as first row only with
// skipEofEnabled_ on; otherwise the window starts at record 10.
TEST_F(Rows, ThePhantomRecordIsNoFirstRow) {
  for (bool skipEof : {false, true}) {
    Ref<LayoutProbe> grid = Bound(10, 4);
    grid->skipEofEnabled_ = skipEof;
    grid->SetFirstRow(11);
    EXPECT_EQ(grid->firstVisibleRecNo_, skipEof ? 11 : 10);
  }
}

// Record 0, the end position of some servers, is never a first row, also with SKIPEOFENABLED.
TEST_F(Rows, RecordZeroIsNoFirstRow) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  server_ = MakeLoggingServer(10);
  // Makes RecNo answer 0 at the end, so moving to row 11 yields record number 0 and not 11.
  server_->recNoAtEof = 0;
  grid->Use(server_);
  grid->skipEofEnabled_ = true;
  grid->SetFirstRow(11);
  EXPECT_EQ(grid->firstVisibleRecNo_, 10);
}

TEST_F(Rows, FirstAndLastVisibleRows) {
  Ref<LayoutProbe> grid = Bound();
  // The last row is first + count - 1, here 5 + 8 - 1 = 12.
  EXPECT_EQ(grid->GetLastVisibleRow(5), 12);
  // With a count of zero the formula would give 4, a row above the first; the row passed in is the
  // lowest answer.
  grid->visibleRowCount_ = 0;
  EXPECT_EQ(grid->GetLastVisibleRow(5), 5);
  grid->visibleRowCount_ = 8;
  server_->GoTo(7);
  EXPECT_EQ(grid->GetFirstVisibleRow(), 7);
  grid->firstRowNo_ = 10;
  EXPECT_EQ(grid->GetFirstVisibleRow(), 1) << "before FIRSTROWNO: still row 1";
  // In this mode the record number itself is the row, so 7 comes back although firstRowNo_ is
  // still 10.
  grid->RowMode("ABSOLUTE"_sym);
  EXPECT_EQ(grid->GetFirstVisibleRow(), 7);
}

// Another client changed the records: the buffered rows no longer match the server. The whole
// new window is read again.
TEST_F(Rows, AMismatchReadsTheWindowAgain) {
  // Moving up from 5 to 3 would normally keep records 5 to 7. With 6 filtered out, the five rows
  // from 3 on are 3, 4, 5, 7 and 8, so shifting the old rows would leave a hidden record in the
  // buffer.
  Ref<LayoutProbe> grid = Bound(50, 5);
  grid->SetFirstRow(5);
  ASSERT_EQ(grid->BufferedRecNos(), Span(5, 9));
  server_->SetFilter(Usual("ID <> 6"));
  grid->SetFirstRow(3);
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{3, 4, 5, 7, 8}));

  // The same going down. Without record 2 the third row is record 4, so the window becomes 4 to 8.
  // The filter goes to the second server, as Bound has replaced server_.
  Ref<LayoutProbe> down = Bound(50, 5);
  ASSERT_EQ(down->BufferedRecNos(), Span(1, 5));
  server_->SetFilter(Usual("ID <> 2"));
  down->SetFirstRow(3);
  EXPECT_EQ(down->firstVisibleRecNo_, 4);
  EXPECT_EQ(down->BufferedRecNos(), Span(4, 8));
  EXPECT_EQ(down->CheckBuffers(), "");
}

TEST_F(Rows, UpdateVisibleRowsByName) {
  Ref<LayoutProbe> grid = Bound();
  const Usual self{Ref<Object>(grid)};
  // The old range comes first, then the new one. Equal ranges mean there is nothing to move, and
  // the answer is false.
  EXPECT_TRUE(Send(self, "UPDATEVISIBLEROWS"_sym, Usual(MakeRef<Range>(1, 8)), Usual(MakeRef<Range>(4, 11)))
                  .AsLogic());
  EXPECT_EQ(grid->BufferedRecNos(), Span(4, 11));
  EXPECT_FALSE(Send(self, "UPDATEVISIBLEROWS"_sym, Usual(MakeRef<Range>(4, 11)), Usual(MakeRef<Range>(4, 11)))
                   .AsLogic());
}

// Twelve columns of 40 pixels in a 200 pixels wide grid.
class Columns : public BindingTest {
 protected:
  // The widths are set after Use, because the loop needs the columns that exist by then, and
  // Recalculate follows so that the visible range is worked out from 40 pixels per column.
  Ref<LayoutProbe> Bound(int width = 200, int fields = 12) {
    Ref<LayoutProbe> grid = MakeProbeWithRows(4, width);
    grid->horizontalScrollBarMode_ = "NONE"_sym;
    server_ = MakeRef<LoggingServer>(WideStructure(fields), WideRows(6, fields));
    grid->Use(server_);
    for (const Ref<TxDataColumn>& column : grid->ColumnList()) column->Width(40);
    grid->Recalculate();
    return grid;
  }
  // The fields read since the log was cleared.
  std::set<int> FieldsRead() const {
    std::set<int> fields;
    // The prefix "FIELDGET " is nine characters long, and stoi stops at the @ sign: "FIELDGET
    // 12@3" gives field 12.
    for (const std::string& e : server_->Calls({"FIELDGET"})) fields.insert(std::stoi(e.substr(9)));
    return fields;
  }
  // The value each buffered scrolling cell of the first row holds, as column numbers.
  static std::vector<int> ScrollingColumns(LayoutProbe& grid) {
    std::vector<int> columns;
    // Cells hold record * 100 + column, so 307 gives column 7 whatever the record is. This holds
    // for fewer than 100 columns.
    for (const auto& column : grid.dynamicCellBuffer_) columns.push_back(column[0].value.AsLong() % 100);
    return columns;
  }
  Ref<LoggingServer> server_;
};

TEST_F(Columns, OneColumnRightFetchesOnlyTheNewColumn) {
  Ref<LayoutProbe> grid = Bound();
  // Taken from the grid, not written as a number, since it depends on the width left for the
  // scrolling area.
  const int last = grid->lastVisibleColumn_;
  server_->ClearLog();
  grid->SetFirstColumn(2);
  EXPECT_EQ(grid->lastVisibleColumn_, last + 1);
  EXPECT_EQ(FieldsRead(), (std::set<int>{last + 1}));
  std::vector<int> expected;
  for (int c = 2; c <= last + 1; ++c) expected.push_back(c);
  EXPECT_EQ(ScrollingColumns(*grid), expected);
  server_->ClearLog();
  grid->SetFirstColumn(1);
  EXPECT_EQ(FieldsRead(), (std::set<int>{1}));
  EXPECT_EQ(grid->CheckBuffers(), "");
  server_->ClearLog();
  // Columns 9 to 12 do not overlap the old window, so all four are fetched; the strip ends at the
  // last column.
  grid->SetFirstColumn(9);
  EXPECT_EQ(FieldsRead(), (std::set<int>{9, 10, 11, 12}));
  EXPECT_EQ(ScrollingColumns(*grid), (std::vector<int>{9, 10, 11, 12}));
}

TEST_F(Columns, TheSameFirstColumnKeepsItsCellsWhenTheStripShrinksOrGrows) {
  Ref<LayoutProbe> grid = Bound();
  const int last = grid->lastVisibleColumn_;
  ASSERT_GT(last, 2);
  server_->ClearLog();
  // Passes the old and the new range directly. Shrinking drops the cells of the last column
  // without a read, so growing again has to fetch exactly that column.
  EXPECT_TRUE(grid->UpdateVisibleColumns(Range(1, last), Range(1, last - 1)));
  EXPECT_TRUE(FieldsRead().empty());
  std::vector<int> expected;
  for (int c = 1; c < last; ++c) expected.push_back(c);
  EXPECT_EQ(ScrollingColumns(*grid), expected);
  EXPECT_TRUE(grid->UpdateVisibleColumns(Range(1, last - 1), Range(1, last)));
  EXPECT_EQ(FieldsRead(), (std::set<int>{last}));
  expected.push_back(last);
  EXPECT_EQ(ScrollingColumns(*grid), expected);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Columns, SetLastColumnAndTheFirstThatFits) {
  Ref<LayoutProbe> grid = Bound();
  EXPECT_FALSE(grid->SetLastColumn(13));
  EXPECT_FALSE(grid->SetFirstColumn(0));
  // Integer division counts the whole columns that fit. An area of 180 pixels holds 180 / 40 = 4,
  // so with 12 as last column the first is 12 - 4 + 1 = 9.
  const int width = grid->dynamicDataArea_.right - grid->dynamicDataArea_.left;
  EXPECT_TRUE(grid->SetLastColumn(12));
  EXPECT_EQ(grid->lastVisibleColumn_, 12);
  EXPECT_EQ(grid->firstVisibleColumn_, 12 - width / 40 + 1);
  EXPECT_TRUE(grid->IsColumnVisible(12, false));
  // ColumnList counts from 0 and the grid from 1, so index 11 is column 12. At 500 pixels it
  // cannot fit, yet it must be its own first column.
  grid->ColumnList()[11]->Width(500);
  EXPECT_EQ(grid->GetFirstVisibleColumn(12), 12) << "a column wider than the area";
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// Columns 9 to 12 take 4 * 40 = 160 pixels, the full area once the vertical scroll bar is gone. A
// comparison that refused an exact fit would answer 10.
TEST_F(Columns, AnExactFitIncludesTheColumnAtTheLeftEdge) {
  Ref<LayoutProbe> grid = Bound(160);
  grid->VerticalScrollBarMode("NONE"_sym);
  ASSERT_EQ(grid->dynamicDataArea_.right - grid->dynamicDataArea_.left, 160);
  EXPECT_EQ(grid->GetFirstVisibleColumn(12), 9);
}

// Scrolling starts right after the frozen columns, at 3. Had the window stayed at 7, columns 3 to
// 6 would be in neither buffer. The values 101 and 102 are fields 1 and 2 of record 1.
TEST_F(Columns, FreezingWhileScrolledScrollsBackFirst) {
  Ref<LayoutProbe> grid = Bound(400);
  grid->SetFirstColumn(7);
  grid->Freeze(2);
  EXPECT_EQ(grid->firstVisibleColumn_, 3);
  ASSERT_EQ(grid->frozenCellBuffer_.size(), 2u);
  EXPECT_EQ(grid->frozenCellBuffer_[0][0].value.AsLong(), 101);
  EXPECT_EQ(grid->frozenCellBuffer_[1][0].value.AsLong(), 102);
  EXPECT_EQ(ScrollingColumns(*grid).front(), 3);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Columns, UnfreezingMovesTheCellsWithoutReadingThem) {
  // Five columns need 200 pixels, so at 600 all are visible before and after, and no newly exposed
  // column can cause a read.
  Ref<LayoutProbe> grid = Bound(600, 5);
  grid->Freeze(2);
  server_->ClearLog();
  grid->Freeze(1);
  EXPECT_TRUE(FieldsRead().empty());
  EXPECT_EQ(ScrollingColumns(*grid), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(grid->frozenCellBuffer_[0][0].value.AsLong(), 101);
  server_->ClearLog();
  grid->Freeze(0);
  EXPECT_EQ(grid->firstVisibleColumn_, 1);
  EXPECT_EQ(ScrollingColumns(*grid), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(FieldsRead().empty()) << "unfreezing everything reads every visible cell";
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Columns, FreezeAssignments) {
  Ref<LayoutProbe> grid = Bound();
  grid->Freeze(2);
  Validate(grid->Handle());
  grid->Freeze(2);
  RECT box = UpdateBox(grid->Handle());
  EXPECT_TRUE(IsRectEmpty(&box)) << "the same count repaints nothing";
  // More than the twelve columns: none is left to scroll, which shows as 0 for both ends. The
  // count itself is stored as given, not cut to 12.
  grid->Freeze(20);
  EXPECT_EQ(grid->firstVisibleColumn_, 0);
  EXPECT_EQ(grid->lastVisibleColumn_, 0);
  EXPECT_EQ(grid->CheckBuffers(), "");
  EXPECT_THROW(grid->Freeze(-1), HostError);
  EXPECT_EQ(grid->Freeze(), 20);
  // Assigning by name has to refuse negative counts as well, and the exception must not leave
  // internalMove_ set.
  EXPECT_THROW(IVarPut(Usual(Ref<Object>(grid)), "FREEZE"_sym, -2), HostError);
  EXPECT_FALSE(grid->internalMove_);

  Ref<LayoutProbe> empty = MakeProbeWithRows(4);
  empty->Freeze(3);
  EXPECT_EQ(empty->Freeze(), 3);
  EXPECT_EQ(empty->firstVisibleColumn_, 0);
}

// Columns count from 1, so 0 is no valid current column. Going from twelve frozen columns to none
// has to bring it back to column 1.
TEST_F(Columns, FreezeRepairsACurrentColumnThatLeftTheWindow) {
  Ref<LayoutProbe> grid = Bound();
  grid->currentColumn_ = 0;
  grid->Freeze(0);
  grid->currentColumn_ = 0;
  grid->Freeze(12);
  grid->Freeze(0);
  EXPECT_EQ(grid->currentColumn_, 1);
}

// Unfreezing widens the scrolling area: a current column that stays in view stays current and
// keeps its selection.
TEST_F(Columns, UnfreezingKeepsACurrentColumnThatStaysInView) {
  Ref<LayoutProbe> grid = Bound();
  grid->Freeze(2);
  ASSERT_EQ(grid->firstVisibleColumn_, 3);
  // Column 4 has to be in view both before and after unfreezing, otherwise the test would prove
  // nothing; the assertions on the last column ensure this.
  ASSERT_GE(grid->lastVisibleColumn_, 5);
  grid->currentColumn_ = 4;
  grid->SelectionChange(0, 4, grid->currentRow_, grid->currentRecNo_);
  ASSERT_TRUE(grid->IsCellSelected(4, grid->currentRow_, grid->currentRecNo_));
  grid->Freeze(0);
  EXPECT_EQ(grid->firstVisibleColumn_, 1);
  ASSERT_GE(grid->lastVisibleColumn_, 5);
  EXPECT_EQ(grid->currentColumn_, 4);
  EXPECT_TRUE(grid->IsCellSelected(4, grid->currentRow_, grid->currentRecNo_));
  EXPECT_FALSE(grid->IsCellSelected(1, grid->currentRow_, grid->currentRecNo_));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

}  // namespace
}  // namespace tabrix::test
