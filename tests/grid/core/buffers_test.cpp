// buffers_test.cpp: the row and cell buffers: end-of-file rows, the column and row ranges of a
// fill, refills by buffered record numbers, resizing, and the order of the calls per cell and row.
#include <gtest/gtest.h>
#include <windows.h>

#include "columns/tx_data_column.h"
#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/settings.h"
#include "tests/grid/support/binding_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

using Buffers = BindingTest;

// Checks what the row and cell buffers hold after a fill, a partial refill or a resize, and which
// calls a fill makes to get there. Use performs the first fill; tests of later fills usually call
// ForgetCells before FillBuffer, so that the read flags show just the cells of that one call. Cell
// buffers are indexed by column and then by row, both from 0, while the arguments of FillBuffer
// count columns and rows from 1. Records turns a braced list into a vector for the comparisons.
std::vector<int32_t> Records(std::initializer_list<int32_t> r) { return r; }

TEST_F(Buffers, ThreeRecordsInSixRows) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  grid->Use(MakeArrayServer(3));
  EXPECT_EQ(grid->BufferedRecNos(), Records({1, 2, 3, 4, 4, 4}));
  for (int k = 0; k < 6; ++k) {
    const RowEntry& row = grid->rowBuffer_[k];
    // Indexes 0 to 2 hold records 1 to 3; from index 3 on the rows lie past the end of the data.
    EXPECT_EQ(row.eof, k >= 3) << k;
    EXPECT_EQ(row.height, grid->rowHeight_);
    EXPECT_EQ(row.colorSpec.IsNullArray(), k >= 3) << k;
    for (const auto& column : grid->dynamicCellBuffer_) {
      const CellEntry& cell = column[k];
      // A cell counts as read once the fill has dealt with it, even on an end-of-file row where
      // the server had no value to give.
      EXPECT_TRUE(cell.read);
      if (k < 3) continue;
      EXPECT_TRUE(cell.value.IsNil());
      EXPECT_EQ(cell.text, "");
      EXPECT_FALSE(cell.deleted);
      EXPECT_TRUE(cell.colorSpec.IsNullArray());
      EXPECT_FALSE(cell.fontSpec);
    }
  }
  EXPECT_EQ(grid->dynamicCellBuffer_[0][1].value.AsLong(), 2);
  EXPECT_EQ(grid->dynamicCellBuffer_[1][2].text, "Name3");
  // Compares the entries as a whole, so a placeholder that differed in height, colour or flags
  // would fail too.
  EXPECT_EQ(grid->rowBuffer_[4], grid->rowBuffer_[3]) << "placeholders are like the phantom row";
  EXPECT_TRUE(grid->eofRowInBuffer_);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Buffers, EndOfFileCellsCarryTheDataBackgroundWithGridLinesInTheEmptyArea) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  Ref<Brush> background = MakeRef<Brush>(Color(10, 20, 30));
  grid->dataView_->Background(background);
  // Set before Use, because the colour specification is put into the cells during the fill.
  grid->gridInEmptyArea_ = true;
  grid->Use(MakeArrayServer(3));
  // Row 5 of the second column, which lies past the three records.
  const CellEntry& cell = grid->dynamicCellBuffer_[1][4];
  ASSERT_TRUE(cell.colorSpec.IsArray() && !cell.colorSpec.IsNullArray());
  const Ref<Array> spec = cell.colorSpec.AsArray();
  ASSERT_EQ(spec->Size(), 6u);
  // Slot 2 alone carries the brush; the other five stay null objects, which leaves those colours
  // unset.
  EXPECT_TRUE(spec->Get(1).IsNullObject());
  EXPECT_EQ(spec->Get(2).AsObject().get(), background.get());
  for (std::size_t i = 3; i <= 6; ++i) EXPECT_TRUE(spec->Get(i).IsNullObject());
}

TEST_F(Buffers, AnEmptyServerGivesOnlyEndOfFileRows) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(5);
  grid->Use(MakeArrayServer(0));
  // No records plus one. The phantom row exists, but it is not a current row, so currentRow_ is 0.
  EXPECT_EQ(grid->eofRecNo_, 1);
  for (const RowEntry& row : grid->rowBuffer_) EXPECT_TRUE(row.eof);
  EXPECT_EQ(grid->currentRow_, 0);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Buffers, OneRowFromTheServersOwnRecord) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  Ref<LoggingServer> server = MakeLoggingServer(20);
  grid->Use(server);
  // The last argument of the fill below makes it take the server's present record, so the server
  // has to stand on the record of the row that is asked for.
  server->GoTo(4);
  // Clears the read flags left by Use, without which the checks on the neighbouring rows would
  // prove nothing.
  grid->ForgetCells();
  server->ClearLog();
  grid->FillBuffer(Usual(), Usual(), 4, 4, true);
  EXPECT_TRUE(server->Calls({"GOTO", "SKIP"}).empty());
  // Record 4 appears twice because each of the two columns reads its field once.
  EXPECT_EQ(server->RecordsRead(), (std::vector<int32_t>{4, 4}));
  EXPECT_EQ(server->RecNo(), 4);
  // Row 4 is index 3; the rows on both sides of it keep their cleared flags.
  EXPECT_TRUE(grid->dynamicCellBuffer_[0][3].read);
  EXPECT_FALSE(grid->dynamicCellBuffer_[0][2].read);
  EXPECT_FALSE(grid->dynamicCellBuffer_[0][4].read);
}

TEST_F(Buffers, TheServerCallsOfAFill) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(3);
  Ref<LoggingServer> server = MakeLoggingServer(20);
  grid->Use(server);
  grid->SuspendNotification();  // the window of rows stays where it is while the server moves
  server->GoTo(9);
  server->ClearLog();
  grid->FillBuffer();
  // The fill goes to the first visible record and skips once after each of the three rows, the
  // last included. The return to record 9 has a suspension of its own inside the outer one, so the
  // server is back in place before the final RESET lets notifications through.
  EXPECT_EQ(server->Calls({"SUSPEND", "RESET", "GOTO", "SKIP"}),
            (std::vector<std::string>{"SUSPEND", "GOTO 1", "SKIP 1", "SKIP 1", "SKIP 1", "SUSPEND", "GOTO 9",
                                      "RESET", "RESET"}));
  EXPECT_EQ(server->RecordsRead(), (std::vector<int32_t>{1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(server->RecNo(), 9);
}

// A column that notes its members as the fill calls them.
class LoggingColumn : public TxDataColumn {
 public:
  explicit LoggingColumn(Args args) : TxDataColumn(args) {}
  // The comma operator notes the call before the inherited member runs, so the log shows the order
  // of entry: calls that the base member makes to the server come after the column's own line.
  Usual Value() override { return Note("VALUE"), TxDataColumn::Value(); }
  std::string Transform(const Usual& v) override { return Note("TRANSFORM"), TxDataColumn::Transform(v); }
  bool Deleted() override { return Note("DELETED"), TxDataColumn::Deleted(); }
  // Just the column number is noted, which is enough to tell the cells of a row apart.
  Ref<Array> GetColorSpec(const Usual& c, const Usual& r) override {
    return Note("GETCOLORSPEC " + std::to_string(c.AsLong())), TxDataColumn::GetColorSpec(c, r);
  }
  Usual GetFontSpec(const Usual& c, const Usual& r) override {
    return Note("GETFONTSPEC " + std::to_string(c.AsLong())), TxDataColumn::GetFontSpec(c, r);
  }
  std::vector<std::string>* log = nullptr;

 private:
  int Note(const std::string& what) {
    // Without a log nothing is noted, so the column can still be called after the test has
    // detached it.
    if (log) log->push_back("COL:" + what);
    return 0;
  }
};

TEST_F(Buffers, TheCallsPerCellAndPerRow) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(2);
  Ref<LoggingServer> server = MakeLoggingServer(5);
  // The empty field list binds the server without columns, leaving room for the logging ones added
  // by hand.
  grid->Use(server, Usual(MakeRef<Array>()));
  std::vector<std::string> log;
  std::vector<Ref<LoggingColumn>> columns;
  for (const char* field : {"ID", "NAME"}) {
    const Usual args[] = {Usual(Ref<Object>(grid)), Usual(server), Usual(field), Usual("FIELD"_sym)};
    auto column = MakeRef<LoggingColumn>(Args(args));
    column->log = &log;
    columns.push_back(column);
    grid->AddColumn(column);
    grid->OpenColumn(Usual(column));
  }
  server->shared = &log;
  grid->log = &log;
  // Drops what adding and opening the columns caused, so that one explicit fill remains.
  log.clear();
  grid->FillBuffer();
  std::vector<std::string> calls;
  for (const std::string& e : log) {
    // Keeps the calls made per cell and per row; field reads, suspensions and positioning are left
    // out.
    if (e.rfind("COL:", 0) == 0 || e.rfind("GRID:", 0) == 0 || e == "DELETED" || e.rfind("SKIP", 0) == 0) {
      calls.push_back(e);
    }
  }
  // A cell gets its value first, then its text, its deleted state, colours and font. The row
  // follows when its cells are done, with column number 0 standing for the row as a whole, then
  // its height, and last the step to the next record. Moving earlier would make the row's members
  // see the wrong record.
  const std::vector<std::string> row = {
      "COL:VALUE", "COL:TRANSFORM", "COL:DELETED", "DELETED", "COL:GETCOLORSPEC 1", "COL:GETFONTSPEC 1",
      "COL:VALUE", "COL:TRANSFORM", "COL:DELETED", "DELETED", "COL:GETCOLORSPEC 2", "COL:GETFONTSPEC 2",
      "DELETED",   "GRID:GETCOLORSPEC 0", "GRID:GETFONTSPEC 0", "GRID:GETROWHEIGHT", "SKIP 1"};
  std::vector<std::string> expected = row;
  expected.insert(expected.end(), row.begin(), row.end());
  EXPECT_EQ(calls, expected);
  // The grid, its server and its columns outlive the log: they are let go when the owner closes.
  for (const Ref<LoggingColumn>& column : columns) column->log = nullptr;
  server->shared = nullptr;
  grid->log = nullptr;
}

struct RangeCase {
  const char* name;
  Usual from;
  Usual to;
  std::vector<int> columns;  // the open columns whose cells are read
};

// Gives each column range a test of its own.
class FillRanges : public BindingTest, public ::testing::WithParamInterface<RangeCase> {};

// Twelve open columns of 30 pixels, three of them frozen, all in view.
TEST_P(FillRanges, ReadsTheColumnsAsked) {
  const RangeCase& c = GetParam();
  // Twelve columns of 30 pixels need 360, so a width of 600 leaves no column outside the window
  // that could be skipped for that reason.
  Ref<LayoutProbe> grid = MakeProbeWithRows(4, 600);
  grid->Use(MakeRef<TxArrayServer>(WideStructure(12), WideRows(6, 12)));
  for (const Ref<TxDataColumn>& column : grid->ColumnOpenList()) column->Width(30);
  grid->Freeze(3);
  // The expected lists assume these bounds: columns 1 to 3 are frozen and 4 to 12 scroll.
  ASSERT_EQ(grid->firstVisibleColumn_, 4);
  ASSERT_EQ(grid->lastVisibleColumn_, 12);
  // Use has already read the cells, so without this every column would look as if the range had
  // covered it.
  grid->ForgetCells();
  grid->FillBuffer(c.from, c.to);
  std::vector<int> read;
  for (int col = 1; col <= 12; ++col) {
    // Frozen and scrolling cells live in separate buffers. Column 3 is index 2 of the first, and
    // column 8 is index 4 of the second.
    const auto& column = col <= 3 ? grid->frozenCellBuffer_[col - 1] : grid->dynamicCellBuffer_[col - 4];
    if (column[0].read) read.push_back(col);
  }
  EXPECT_EQ(read, c.columns);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// A start inside the frozen part is taken as given, but an end there is extended to the last
// frozen column, so 1 to 2 also reads 3. An end past the last column is cut back: 11 to 40 reads
// 11 and 12.
INSTANTIATE_TEST_SUITE_P(
    Columns, FillRanges,
    ::testing::Values(RangeCase{"All", Usual(), Usual(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      RangeCase{"FromFrozen2", Usual(2), Usual(), {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      RangeCase{"Frozen1To2", Usual(1), Usual(2), {1, 2, 3}},
                      RangeCase{"Scrolling8To9", Usual(8), Usual(9), {8, 9}},
                      RangeCase{"PastTheLast", Usual(11), Usual(40), {11, 12}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(Buffers, RefillByBufferedRecordNumbersShowsADeletedRecord) {
  // With hiding turned off the deleted record keeps its row, so its flag can be seen in the
  // buffer.
  const bool hidden = SetDeleted(false);
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  Ref<TxArrayServer> server = MakeArrayServer(10);
  grid->Use(server);
  server->GoTo(3);
  server->Delete();
  // The sixth argument refills the rows by the record numbers they already hold, so the window
  // stays as it was and the flag of record 3 is brought up to date.
  grid->FillBuffer(Usual(), Usual(), Usual(), Usual(), Usual(), true);
  EXPECT_EQ(grid->BufferedRecNos(), Records({1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(grid->rowBuffer_[2].deleted);
  EXPECT_FALSE(grid->rowBuffer_[1].deleted);
  SetDeleted(hidden);
}

TEST_F(Buffers, ResizeKeepsWhatStays) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  grid->Use(MakeArrayServer(3));
  const RowEntry first = grid->rowBuffer_[0];
  // Growing adds empty rows with record number 0 and unread cells; reading them is left to a later
  // fill.
  grid->ResizeBuffer(Usual(), 8);
  EXPECT_EQ(grid->BufferedRecNos(), Records({1, 2, 3, 4, 4, 4, 0, 0}));
  EXPECT_EQ(grid->rowBuffer_[0], first);
  EXPECT_FALSE(grid->dynamicCellBuffer_[0][7].read);
  grid->ResizeBuffer(Usual(), 4);
  EXPECT_EQ(grid->BufferedRecNos(), Records({1, 2, 3, 4}));
  // The fourth row is the phantom row, so one end-of-file row survives the cut.
  EXPECT_TRUE(grid->eofRowInBuffer_);
  grid->ResizeBuffer(Usual(), 0);
  EXPECT_TRUE(grid->rowBuffer_.empty());
  // With no rows left the two columns keep their places in the buffer, each of them empty.
  EXPECT_EQ(grid->dynamicCellBuffer_.size(), 2u);
  for (const auto& column : grid->dynamicCellBuffer_) EXPECT_TRUE(column.empty());
  EXPECT_FALSE(grid->eofRowInBuffer_);
  // A negative count is treated like 0.
  grid->ResizeBuffer(Usual(), -3);
  EXPECT_TRUE(grid->rowBuffer_.empty());
}

// Ranges before the window are clipped to it; without an open server nothing is read.
TEST_F(Buffers, RangesOutsideTheWindowAreClipped) {
  // At 200 pixels, with columns of 40, some of the twelve must lie outside the window.
  Ref<LayoutProbe> grid = MakeProbeWithRows(4, 200);
  Ref<TxArrayServer> server = MakeRef<TxArrayServer>(WideStructure(12), WideRows(40, 12));
  server->GoTo(20);
  grid->Use(server);
  for (const Ref<TxDataColumn>& column : grid->ColumnOpenList()) column->Width(40);
  grid->Recalculate();
  grid->SetFirstColumn(6);
  ASSERT_EQ(grid->firstVisibleColumn_, 6);
  // Taken after scrolling, so that the row range below is measured from the window as it now
  // stands.
  const int32_t first = grid->firstVisibleRowNo_;
  grid->ForgetCells();
  // Column 3 lies left of the window and is moved up to 6. The row range starts five above the
  // window and is cut to its first row, so the second row stays unread.
  EXPECT_TRUE(grid->FillBuffer(3, Usual(), first - 5, first).AsLogic());
  EXPECT_TRUE(grid->dynamicCellBuffer_[0][0].read);
  EXPECT_FALSE(grid->dynamicCellBuffer_[0][1].read);
  // A wide row holds record number * 100 + column number, so column 6 of record 19 would hold
  // 1906. This shows that clipping chose the right column, not just the right place in the buffer.
  EXPECT_EQ(grid->dynamicCellBuffer_[0][0].value.AsLong(), grid->firstVisibleRecNo_ * 100 + 6);
  EXPECT_EQ(grid->CheckBuffers(), "");

  Ref<LayoutProbe> unbound = MakeProbeWithRows(4);
  // False says that nothing was filled; a bound but closed server gives the same answer below.
  EXPECT_FALSE(unbound->FillBuffer().AsLogic());
  Ref<TxArrayServer> closed = MakeArrayServer(5);
  closed->Close();
  unbound->Use(closed);
  EXPECT_FALSE(unbound->FillBuffer().AsLogic());
  EXPECT_TRUE(unbound->rowBuffer_.empty());
}

// An array server whose SKIP raises when it leaves record failAt (0: never).
class RaisingSkipServer : public TxArrayServer {
 public:
  using TxArrayServer::TxArrayServer;
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls = ClassInfo::Define<RaisingSkipServer, TxArrayServer>("TESTRAISINGSKIPSERVER");
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  bool Skip(int32_t n) override {
    // Tested before moving, so the record failAt can still be read and the error comes on the way
    // to the next one.
    if (failAt != 0 && RecNo() == failAt) throw HostError(ErrorKind::TypeMismatch, "no skip", "TEST:SKIP", {});
    return TxArrayServer::Skip(n);
  }
  int32_t failAt = 0;
};

TEST_F(Buffers, AServerThatRaisesInTheWalkIsPutBackOnItsRecord) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  auto server = MakeRef<RaisingSkipServer>(NumberedStructure(), NumberedRows(20));
  server->GoTo(2);
  grid->Use(server);
  // Set after Use, so the bind succeeds and the failure falls in the middle of the second fill,
  // with records still to be read.
  server->failAt = 4;
  EXPECT_THROW(grid->FillBuffer(), HostError);
  EXPECT_EQ(server->RecNo(), 2) << "the application's record";
  // Both counters must come back to zero on the error path too; a suspension left open would keep
  // later notifications from the grid.
  EXPECT_EQ(server->SuspendCount(), 0);
  EXPECT_EQ(grid->sequenceDepth_, 0);
  server->failAt = 0;
  server->GoTo(3);
  // The move reaches the grid through a notification, which shows that the failed fill left it
  // registered and listening.
  EXPECT_EQ(grid->currentRecNo_, 3) << "the grid still follows its server";
}

}  // namespace
}  // namespace tabrix::test
