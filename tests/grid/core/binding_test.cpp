// binding_test.cpp: USE on real servers: the window of rows around the current record, the
// end-of-file rows and record number, unbinding, columns, the order of the server calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "host/data/db_server.h"
#include "host/data/work_area.h"
#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Binds grids to real servers through Use and checks the window of rows, the bounds, the columns
// and what is left after unbinding. A test places its server first, because the window is built
// around the record it stands on, then calls Use and reads the probe grid's fields and buffers.
// Logging and counting servers show which calls arrive and in what order, and an empty text from
// CheckBuffers means that the buffers agree with the grid's state. Range includes both ends, so 43
// to 52 gives ten record numbers.
std::vector<int32_t> Range(int32_t from, int32_t to) {
  std::vector<int32_t> r;
  for (int32_t i = from; i <= to; ++i) r.push_back(i);
  return r;
}

using BindingUse = BindingTest;

// The tests here just count how many conditions a grid's list holds after a bind or unbind, so the
// text of this one plays no part in them.
Ref<TxColorCondition> ColorCondition() {
  const Usual args[] = {Usual("ID > 1")};
  return MakeRef<TxColorCondition>(Args(args));
}

// VISIBLEROWCOUNT 10: the current record lands on row 8 when enough records precede it.
struct WindowCase {
  int start;          // the record the server stands on
  int firstVisible;   // FIRSTVISIBLERECNO afterwards
  int position;       // the current record's visible row
};

// Adds a parameter to the ordinary binding fixture, so each start record runs as a test of its
// own.
class BindingWindow : public BindingTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(BindingWindow, PlacesTheCurrentRecordOnRowEightOfTen) {
  const WindowCase c = GetParam();
  Ref<LayoutProbe> grid = MakeProbeWithRows(10);
  Ref<TxArrayServer> server = MakeArrayServer(100);
  server->GoTo(c.start);
  EXPECT_TRUE(grid->Use(server).AsLogic());
  EXPECT_EQ(grid->firstVisibleRecNo_, c.firstVisible);
  EXPECT_EQ(grid->currentRecNo_, c.start);
  // Row numbers count from the first row of the server, not of the window: for start record 50
  // this is 50 - 43 + 1 = 8.
  EXPECT_EQ(grid->currentRow_ - grid->firstVisibleRowNo_ + 1, c.position);
  // Without an order or a filter, row numbers and record numbers coincide.
  EXPECT_EQ(grid->firstVisibleRowNo_, c.firstVisible);
  EXPECT_EQ(grid->lastVisibleRowNo_, c.firstVisible + 9);
  EXPECT_EQ(grid->BufferedRecNos(), Range(c.firstVisible, c.firstVisible + 9));
  // Use moves the server about to build the window, but must leave it on the record where the
  // application had it.
  EXPECT_EQ(server->RecNo(), c.start);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

// Row 8 needs seven records before the current one: 50 - 7 = 43 and 9 - 7 = 2. Record 8 is the
// first that reaches row 8; records 3 and 1 have too few before them, so the window starts at
// record 1 and they keep their own row.
INSTANTIATE_TEST_SUITE_P(Starts, BindingWindow,
                         ::testing::Values(WindowCase{50, 43, 8}, WindowCase{3, 1, 3},
                                           WindowCase{1, 1, 1}, WindowCase{8, 1, 8},
                                           WindowCase{9, 2, 8}));

TEST_F(BindingUse, ReadsTheRecordBoundsAndRegistersLast) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  Ref<LoggingServer> server = MakeLoggingServer(20);
  server->GoTo(5);
  // One log serves both the server and the grid, so their calls can be ordered against each other.
  // It is attached after GoTo, which keeps the test's own move out of it.
  std::vector<std::string> log;
  server->shared = &log;
  grid->log = &log;
  grid->Use(server);
  EXPECT_EQ(grid->firstRecNo_, 1);
  EXPECT_EQ(grid->firstRowNo_, 1);
  EXPECT_EQ(grid->lastRecNo_, 20);
  // One past the last record, 20 + 1.
  EXPECT_EQ(grid->eofRecNo_, 21);
  EXPECT_EQ(grid->cachedLastRec_, 20);
  EXPECT_EQ(grid->cachedRowCount_, 20);
  ASSERT_GE(log.size(), 2u);
  // Registering last means that this server can't notify the grid while the bind is still under
  // way.
  EXPECT_EQ(log.back(), "REGISTERCLIENT");
  EXPECT_EQ(log[log.size() - 2], "CELLSELECT");
  EXPECT_EQ(grid->cellSelects, 1);
  EXPECT_EQ(server->ClientCount(), 1u);
  // The walk: GOTOP, GOBOTTOM, back to the start record, the probe and the backing up.
  std::vector<std::string> moves;
  for (const std::string& e : log) {
    if (e.rfind("GOTOP", 0) == 0 || e.rfind("GOBOTTOM", 0) == 0 || e.rfind("GOTO", 0) == 0 ||
        e.rfind("SKIP", 0) == 0) {
      moves.push_back(e);
    }
    // The first field read marks the start of the fill, whose own moves are left out of the
    // comparison.
    if (e.rfind("FIELDGET", 0) == 0) break;
  }
  // SKIP 1 and the first SKIP -1 are the probe. With six rows the current record belongs on row 4,
  // so three more steps back lead from 5 to 2. GOTO 5 returns to the start record, and GOTO 2
  // begins the fill at the top of the window.
  EXPECT_EQ(moves, (std::vector<std::string>{"GOTOP", "GOBOTTOM", "GOTO 5", "SKIP 1", "SKIP -1", "SKIP -1",
                                             "SKIP -1", "SKIP -1", "GOTO 5", "GOTO 2"}));
  // Each suspension and each sequence opened during the bind has been closed again; one left open
  // would show as a count above zero.
  EXPECT_EQ(server->SuspendCount(), 0);
  EXPECT_EQ(grid->sequenceDepth_, 0);
  // The grid and its server outlive the log: they are let go when the owner closes.
  server->shared = nullptr;
  grid->log = nullptr;
}

TEST_F(BindingUse, AFillReadsOnlyTheVisibleRecords) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(8);
  // A thousand records make a fill that strays outside the eight visible rows show up in the
  // smallest or largest record read.
  Ref<LoggingServer> server = MakeLoggingServer(1000);
  server->GoTo(500);
  grid->Use(server);
  const std::vector<int32_t> read = server->RecordsRead();
  ASSERT_FALSE(read.empty());
  EXPECT_EQ(*std::min_element(read.begin(), read.end()), grid->firstVisibleRecNo_);
  EXPECT_EQ(*std::max_element(read.begin(), read.end()), grid->firstVisibleRecNo_ + 7);
  EXPECT_EQ(read.size(), 8u * 2u);  // two columns, each read once per visible row
}

TEST_F(BindingUse, PhantomRowAtTheEndOfFile) {
  for (bool skipEof : {false, true}) {
    Ref<LayoutProbe> grid = MakeProbeWithRows(10);
    grid->skipEofEnabled_ = skipEof;
    Ref<TxArrayServer> server = MakeArrayServer(30);
    server->GoBottom();
    // One step past record 30 puts the server at end of file.
    server->Skip(1);
    ASSERT_TRUE(server->Eof());
    grid->Use(server);
    EXPECT_EQ(grid->eofRecNo_, 31);
    EXPECT_EQ(grid->currentRecNo_, 31);
    // The phantom row is on row VISIBLEROWCOUNT - 2 = 8.
    ASSERT_EQ(grid->rowBuffer_.size(), 10u);
    // Index 7 is visible row 8. The last real record, 30, stands directly above it at index 6.
    EXPECT_EQ(grid->rowBuffer_[7].recNo, 31);
    EXPECT_TRUE(grid->rowBuffer_[7].eof);
    EXPECT_FALSE(grid->rowBuffer_[6].eof);
    EXPECT_EQ(grid->rowBuffer_[6].recNo, 30);
    // Without skipEofEnabled_ the phantom row doesn't count as a current row, which 0 expresses;
    // with it the row is numbered like a real one, seven after the first visible row.
    EXPECT_EQ(grid->currentRow_, skipEof ? grid->firstVisibleRowNo_ + 7 : 0) << skipEof;
    grid->Destroy();
  }
}

TEST_F(BindingUse, AFilteredStartRecordGivesNoCurrentRow) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(10);
  Ref<TxArrayServer> server = MakeArrayServer(100);
  server->GoTo(50);
  server->SetFilter(Usual("ID <> 50"));
  // Setting the filter doesn't move the server, so it now stands on a record that its own filter
  // hides. The rest of the test depends on this.
  ASSERT_EQ(server->RecNo(), 50);
  grid->Use(server);
  // The probe moved to the neighbour 49, around which the window is built.
  EXPECT_EQ(grid->firstVisibleRecNo_, 42);
  EXPECT_EQ(grid->currentRecNo_, 50);
  // The current record has no row in the window, yet currentRecNo_ still names it and the server
  // is put back on it.
  EXPECT_EQ(grid->currentRow_, 0);
  EXPECT_EQ(server->RecNo(), 50);
  const std::vector<int32_t> rows = grid->BufferedRecNos();
  EXPECT_EQ(std::count(rows.begin(), rows.end(), 50), 0);
}

struct DriverCase {
  const char* rddName;
  int32_t eofRecNo;
};

// Runs the same bind once per driver name.
class BindingDriver : public BindingTest, public ::testing::WithParamInterface<DriverCase> {};

// Only the exact text "ADSADT" takes the record number from a skip past the last record.
TEST_P(BindingDriver, EndOfFileRecordNumber) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(5);
  Ref<LoggingServer> server = MakeLoggingServer(12);
  server->rddName = GetParam().rddName;
  // A number that twelve records can't produce by counting: 77 in the result shows that it came
  // from the skip, while 13 is the last record number plus one.
  server->recNoAtEof = 77;
  grid->Use(server);
  EXPECT_EQ(grid->eofRecNo_, GetParam().eofRecNo);
}

// The second and third names differ from the first just in case and in a trailing space, and both
// already fall back to counting.
INSTANTIATE_TEST_SUITE_P(Names, BindingDriver,
                         ::testing::Values(DriverCase{"ADSADT", 77}, DriverCase{"adsadt", 13},
                                           DriverCase{"ADSADT ", 13}, DriverCase{"DBFNTX", 13}));

TEST_F(BindingUse, AServerThatIsNotOpen) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(5);
  Ref<LoggingServer> server = MakeLoggingServer(12);
  server->Close();
  // Drops the calls made so far, so that the count below covers Use alone.
  server->ClearLog();
  grid->Use(server);
  // A closed server is still accepted, bound and registered; it merely gives no columns, no rows
  // and bounds of zero.
  EXPECT_EQ(grid->Server().get(), server.get());
  EXPECT_EQ(server->Calls({"REGISTERCLIENT"}).size(), 1u);
  EXPECT_EQ(grid->cellSelects, 1);
  EXPECT_EQ(grid->ColumnCount(), 0);
  EXPECT_TRUE(grid->rowBuffer_.empty());
  EXPECT_EQ(grid->lastRecNo_, 0);
  EXPECT_EQ(grid->eofRecNo_, 0);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(BindingUse, UnbindingANeverBoundGridCallsNoServerAndRedrawsNothing) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(5);
  // Clears the pending paint area first, so whatever UpdateBox finds afterwards was caused by Use.
  Validate(grid->Handle());
  EXPECT_TRUE(grid->Use(Usual()).AsLogic());
  // The cell selection runs once even when there is no server to bind.
  EXPECT_EQ(grid->cellSelects, 1);
  const RECT box = UpdateBox(grid->Handle());
  EXPECT_TRUE(IsRectEmpty(&box));
}

TEST_F(BindingUse, UnbindingABoundGridLetsGoAndRedrawsAll) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(5);
  Ref<CountingServer> server = MakeCountingServer(12);
  grid->Use(server);
  // Asking for the lists brings them into being, so colorCondition_ can be used directly below.
  grid->ColorCondition();
  grid->FontCondition();
  grid->colorCondition_->Add(ColorCondition());
  // Holds the column past the unbind, so its reference count can be read once the grid has let go.
  Ref<TxDataColumn> first = grid->ColumnList()[0];
  Validate(grid->Handle());
  EXPECT_TRUE(grid->Use(Usual()).AsLogic());
  EXPECT_EQ(server->unregisterCalls, 1);
  // AutoClose was not turned on, so the grid signs off from the server and leaves it open for its
  // owner.
  EXPECT_EQ(server->closeCalls, 0);
  EXPECT_EQ(grid->colorCondition_->Count(), 0);
  EXPECT_EQ(grid->ColumnCount(), 0);
  EXPECT_EQ(grid->ColumnOpenCount(), 0);
  EXPECT_TRUE(grid->rowBuffer_.empty());
  EXPECT_EQ(grid->firstVisibleRecNo_, 0);
  EXPECT_EQ(first->RefCount(), 1);  // released, not destroyed
  RECT client;
  GetClientRect(grid->Handle(), &client);
  const RECT box = UpdateBox(grid->Handle());
  // The whole client area must be repainted, since both the columns and the rows are gone.
  EXPECT_TRUE(EqualRect(&box, &client));
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(BindingUse, BindingTheSameServerAgainWithAutoCloseTrue) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(5);
  Ref<CountingServer> server = MakeCountingServer(12);
  grid->Use(server);
  grid->AutoClose(true);
  // Use lets go of the bound server before it takes the new one. Here they are the same object, so
  // AutoClose closes it and the second bind finds a closed server: it is registered again but
  // gives no columns.
  grid->Use(server);
  EXPECT_EQ(server->closeCalls, 1);
  EXPECT_FALSE(server->Used());
  EXPECT_EQ(grid->Server().get(), server.get());
  EXPECT_EQ(grid->ColumnCount(), 0);
  EXPECT_EQ(server->registerCalls, 2);
}

TEST_F(BindingUse, FieldsAndOpenColumnArguments) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(5);
  Ref<TxArrayServer> server = MakeArrayServer(12);
  // An empty array asks for no columns, while leaving the argument out, as below, gives one per
  // field. The rows are buffered in either case, as they don't depend on columns.
  grid->Use(server, Usual(MakeRef<Array>()));
  EXPECT_EQ(grid->ColumnCount(), 0);
  EXPECT_EQ(grid->BufferedRecNos(), Range(1, 5));
  EXPECT_TRUE(grid->dynamicCellBuffer_.empty());
  EXPECT_TRUE(grid->frozenCellBuffer_.empty());

  // False creates the columns without opening them, so they are counted but have no place among
  // the open ones.
  grid->Use(server, Usual(), false);
  EXPECT_EQ(grid->ColumnCount(), 2);
  EXPECT_EQ(grid->ColumnOpenCount(), 0);
  EXPECT_EQ(grid->BufferedRecNos(), Range(1, 5));

  // An empty third argument acts like an omitted one, and the named column is opened.
  grid->Use(server, Usual(MakeArray({Usual("NAME")})), Usual());
  ASSERT_EQ(grid->ColumnOpenCount(), 1);
  EXPECT_EQ(grid->ColumnOpenList()[0]->FieldName(), "NAME");
  ASSERT_EQ(grid->dynamicCellBuffer_.size(), 1u);
  // Cell buffers are indexed by column first, then by row: this is the third visible row of the
  // first open column.
  EXPECT_EQ(grid->dynamicCellBuffer_[0][2].text, "Name3");
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(BindingUse, ASecondServerEmptiesTheGridsConditions) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(5);
  grid->ColorCondition()->Add(ColorCondition());
  grid->Use(MakeArrayServer(3));
  // Conditions set before the first bind survive it; it is replacing a bound server that empties
  // the list.
  EXPECT_EQ(grid->colorCondition_->Count(), 1);
  grid->Use(MakeArrayServer(3));
  EXPECT_EQ(grid->colorCondition_->Count(), 0);
}

// The grid's condition lists hold the bound server while they have none of the application's;
// unbinding takes back what was lent, and a server the application set stays throughout.
TEST_F(BindingUse, TheConditionListsBorrowTheBoundServerOnly) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(5);
  Ref<TxArrayServer> first = MakeArrayServer(3);
  Ref<TxArrayServer> own = MakeArrayServer(2);
  grid->ColorCondition();
  // This list has a server of the application's before any bind, so no bind or unbind below may
  // replace it. The colour list has none and can borrow.
  grid->FontCondition()->Server(Usual(own));
  grid->Use(first);
  // Compares object identity, because another server with equal rows would not do.
  EXPECT_EQ(grid->ColorCondition()->Server().Identity(), first.get());
  EXPECT_EQ(grid->FontCondition()->Server().Identity(), own.get());

  Ref<TxArrayServer> second = MakeArrayServer(4);
  grid->Use(second);
  EXPECT_EQ(grid->ColorCondition()->Server().Identity(), second.get());
  EXPECT_EQ(grid->FontCondition()->Server().Identity(), own.get());

  grid->Use(Usual());
  EXPECT_TRUE(grid->ColorCondition()->Server().IsNil());
  EXPECT_EQ(grid->FontCondition()->Server().Identity(), own.get());

  // A list made while a server is bound gets it at once; one the application changed keeps its own.
  Ref<LayoutProbe> later = MakeProbeWithRows(5);
  later->Use(first);
  EXPECT_EQ(later->FontCondition()->Server().Identity(), first.get());
  // Setting a server replaces the borrowed one, and from then on the unbind leaves the list alone.
  later->FontCondition()->Server(Usual(own));
  later->Use(Usual());
  EXPECT_EQ(later->FontCondition()->Server().Identity(), own.get());
}

// A DBF table walked through a descending order with a condition (records 1 and 2 fail it), a
// filter (record 10) and deleted records hidden (4 and 26).
TEST_F(BindingUse, ADbfTableThroughItsOrderFilterAndHiddenDeletedRecords) {
  // The earlier setting is kept and put back at the end of the test, since SetDeleted reaches
  // beyond this table.
  const bool hidden = SetDeleted(true);
  Ref<DbServer> table = DbServer::Make(TempTable("ordered"), NumberedStructure(), NumberedRows(30));
  for (int recNo : {4, 26}) {
    table->GoTo(recNo);
    table->Delete();
  }
  table->SetFilter(Usual("ID <> 10"));
  table->CreateOrder("DOWN", Usual("-ID"), Usual("ID > 2"));
  table->GoTo(20);
  const uint32_t application = RDDGetSelect();
  Ref<LayoutProbe> grid = MakeProbeWithRows(10);
  grid->Use(table);
  EXPECT_TRUE(grid->orderActive_);
  // The key is -ID, so the highest record comes first, and record 3 is the last one that meets ID
  // > 2.
  EXPECT_EQ(grid->firstRecNo_, 30);
  EXPECT_EQ(grid->lastRecNo_, 3);
  // Counted from the physical end of the table, 30 + 1, and not from the order's last record.
  EXPECT_EQ(grid->eofRecNo_, 31);
  // Keys are counted without regard to the filter or to deleted records: 30 less records 1 and 2.
  EXPECT_EQ(grid->cachedRowCount_, 28) << "#AUTO with a condition: the order's key count";
  // Seven visible records stand before 20: 28, 27, 25, 24, 23, 22 and 21, with deleted 26 passed
  // over. After it come 19 and 18.
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{28, 27, 25, 24, 23, 22, 21, 20, 19, 18}));
  EXPECT_EQ(grid->firstVisibleRowNo_, 3);
  // Row numbers count the visible records alone: 30, 29, 28, 27, 25, 24, 23, 22, 21, 20 makes ten.
  // The order's key for 26 is not counted, though it is part of cachedRowCount_.
  EXPECT_EQ(grid->currentRow_, 10);
  EXPECT_EQ(grid->currentRow_ - grid->firstVisibleRowNo_ + 1, 8);
  EXPECT_EQ(table->RecNo(), 20);
  EXPECT_EQ(table->SuspendCount(), 0);
  // Binding a table that isn't necessarily current must not leave the application in another work
  // area.
  EXPECT_EQ(RDDGetSelect(), application);
  EXPECT_EQ(grid->CheckBuffers(), "");
  SetDeleted(hidden);
}

TEST_F(BindingUse, NonServerValuesAreRefused) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(5);
  // The number is refused outright and the grid stays unbound.
  EXPECT_THROW(grid->Use(Usual(42)), HostError);
  EXPECT_FALSE(grid->Server());
  // An object that is no data server is refused before anything changes, so the grid can still
  // be unbound and destroyed.
  Ref<TxArrayServer> server = MakeArrayServer(3);
  grid->Use(server);
  EXPECT_THROW(grid->Use(Usual(MakeRef<Brush>(Color(255, 0, 0)))), HostError);
  EXPECT_EQ(grid->Server().get(), server.get());
  // Three records in five rows: the end-of-file number 4 fills the two rows left over.
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{1, 2, 3, 4, 4}));
  EXPECT_TRUE(grid->Use(Usual()).AsLogic());
  EXPECT_FALSE(grid->Server());
  EXPECT_NO_THROW(grid->Destroy());
}

}  // namespace
}  // namespace tabrix::test
