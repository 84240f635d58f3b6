// walks_test.cpp: server walks on real servers: the work area and the suspension of nested
// sequences, record snapshots with child servers, STABILIZESERVER, row numbers and counts, and
// letting go of a server while a walk is open.
#include <gtest/gtest.h>
#include <windows.h>

#include "columns/tx_data_column.h"
#include "host/data/work_area.h"
#include "host/rt/class_info.h"
#include "host/rt/codeblock.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "host/txserver/tx_db_server.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// A client of a server that counts the notifications it hears.
class ListeningClient : public Object {
 public:
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls = ClassInfo::Define<ListeningClient>("TESTLISTENINGCLIENT", [](ClassInfo& c) {
      // The server reaches its clients by this method name, so an object that is no grid can
      // listen as long as its class defines it. The cast holds because the method belongs to this
      // class alone.
      c.Method("NOTIFY", [](Object& o, Args) {
        ++static_cast<ListeningClient&>(o).heard;
        return Usual(true);
      });
    });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  int heard = 0;
};

// Tests that watch the selected work area use MakeTable, since a table has a work area of its own;
// the others can do with servers held in memory.
class Walks : public BindingTest {
 protected:
  Ref<DbServer> MakeTable(const std::string& name, int records) {
    return DbServer::Make(TempTable(name), NumberedStructure(), NumberedRows(records));
  }
};

TEST_F(Walks, NestedSequencesSelectTheWorkAreaOnceAndBalanceTheSuspension) {
  Ref<DbServer> table = MakeTable("nested", 5);
  Ref<DbServer> other = MakeTable("other", 5);
  const uint32_t application = other->WorkArea();
  // The area of the second table plays the part of the application's own selection, which the grid
  // has to leave as it found it.
  RDDSetSelect(application);
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  grid->Use(table);
  EXPECT_EQ(RDDGetSelect(), application);
  EXPECT_EQ(table->SuspendCount(), 0);

  // The first level remembers the selected area, selects the table's and suspends its
  // notifications. Each further level adds one suspension and leaves the selection alone.
  grid->BeginSequence();
  EXPECT_EQ(RDDGetSelect(), table->WorkArea());
  EXPECT_EQ(table->SuspendCount(), 1);
  RDDSetSelect(application);  // something inside the walk selects another area
  grid->BeginSequence();
  EXPECT_EQ(RDDGetSelect(), application) << "only the outermost level selects";
  EXPECT_EQ(table->SuspendCount(), 2);
  grid->EndSequence();
  EXPECT_EQ(RDDGetSelect(), application);
  EXPECT_EQ(table->SuspendCount(), 1);
  // The table's area is selected again before the last level ends; otherwise the application's
  // area would already be in place and its return could not be seen.
  RDDSetSelect(table->WorkArea());
  grid->EndSequence();
  EXPECT_EQ(RDDGetSelect(), application) << "the last level puts the first area back";
  EXPECT_EQ(table->SuspendCount(), 0);
  EXPECT_EQ(grid->sequenceDepth_, 0);
}

TEST_F(Walks, TxDbServerChildrenAreSavedButNotSuspended) {
  const std::string path = TempTable("parent");
  // The file is created and closed first, so that the TxDbServer below can open it by its path.
  DbServer::Make(path, NumberedStructure(), NumberedRows(6))->Close();
  Ref<TxDbServer> parent = MakeRef<TxDbServer>(path);
  Ref<TxArrayServer> child = MakeArrayServer(6);
  parent->AddChild(child);
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  grid->Use(parent);
  EXPECT_TRUE(grid->serverHasChildren_);
  // This server has children but does not count as generic. That difference decides whether a walk
  // suspends the children too, as AGenericServersChildrenAreSuspendedToo shows for the other case.
  EXPECT_FALSE(grid->genericServer_);

  grid->BeginSequence();
  EXPECT_EQ(parent->SuspendCount(), 1);
  EXPECT_EQ(child->SuspendCount(), 0);
  grid->EndSequence();

  parent->GoTo(2);
  child->GoTo(3);
  const RecordSnapshot snapshot = grid->RecordSave();
  ASSERT_EQ(snapshot.children.size(), 1u);
  // Both servers are moved away, so the restore has to bring the parent back from 5 to 2 and the
  // child from 6 to 3.
  parent->GoTo(5);
  child->GoTo(6);
  EXPECT_TRUE(grid->RecordRestore(snapshot));
  EXPECT_EQ(parent->RecNo(), 2);
  EXPECT_EQ(child->RecNo(), 3);
  EXPECT_EQ(child->SuspendCount(), 0);
}

TEST_F(Walks, AGenericServersChildrenAreSuspendedToo) {
  Ref<ParentServer> parent = MakeRef<ParentServer>(NumberedStructure(), NumberedRows(6));
  Ref<TxArrayServer> child = MakeArrayServer(6);
  parent->children.push_back(child);
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  grid->Use(parent);
  EXPECT_TRUE(grid->genericServer_);
  grid->BeginSequence();
  EXPECT_EQ(child->SuspendCount(), 1);
  grid->EndSequence();
  EXPECT_EQ(child->SuspendCount(), 0);
}

TEST_F(Walks, RecordRestoreMovesOnlyWhatMoved) {
  Ref<ParentServer> parent = MakeRef<ParentServer>(NumberedStructure(), NumberedRows(6));
  Ref<TxArrayServer> closing = MakeArrayServer(6);
  Ref<TxArrayServer> moving = MakeArrayServer(6);
  parent->children = {closing, moving};
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  grid->Use(parent);
  parent->GoTo(4);
  moving->GoTo(2);
  const RecordSnapshot snapshot = grid->RecordSave();
  // One entry for the server itself and one for each of its two children.
  EXPECT_EQ(snapshot.ToArray()->Size(), 3u);
  // A child closed since the snapshot has no record to return to; the restore must pass over it
  // and still answer true.
  closing->Close();
  moving->GoTo(5);
  // The log is emptied so that the GOTO calls found below can only come from the restore.
  parent->ClearLog();
  EXPECT_TRUE(grid->RecordRestore(snapshot));
  EXPECT_TRUE(parent->Calls({"GOTO"}).empty()) << "the server stood on the saved record";
  EXPECT_EQ(moving->RecNo(), 2);

  RecordSnapshot elsewhere = snapshot;
  elsewhere.recNo = 99;  // a record the server cannot go to
  moving->GoTo(6);
  EXPECT_FALSE(grid->RecordRestore(elsewhere));
  EXPECT_EQ(moving->RecNo(), 6) << "children stay where they are when the server refused";
  // The refused restore leaves early, and must still undo its own suspension.
  EXPECT_EQ(parent->SuspendCount(), 0);
}

struct StabilizeCase {
  const char* name;
  int standOn;             // the record the server stands on
  const char* filter;      // hides the vanished records ("" for none)
  bool forward;
  bool moved;
  // The record number the server must stand on afterwards, whether or not it moved.
  int landsOn;
  // The distance in rows from the old place to the new one, negative towards the top. When the old
  // record is not in the buffer it is 1.
  int skipped;
};

class Stabilize : public Walks, public ::testing::WithParamInterface<StabilizeCase> {};

// The window shows records 1 to 6 of 10.
TEST_P(Stabilize, MovesToABufferedNeighbour) {
  const StabilizeCase c = GetParam();
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  Ref<LoggingServer> server = MakeLoggingServer(10);
  grid->Use(server);
  ASSERT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  grid->SuspendNotification();  // the window of rows stays where it is while the server moves
  server->GoTo(c.standOn);
  if (*c.filter) server->SetFilter(Usual(c.filter));
  int32_t skipped = 0;
  EXPECT_EQ(grid->StabilizeServer(c.forward, skipped), c.moved);
  // The move is checked on the server, since the suspended grid does not follow it.
  EXPECT_EQ(server->RecNo(), c.landsOn);
  EXPECT_EQ(skipped, c.skipped);
  EXPECT_EQ(server->SuspendCount(), 0);
}

// The neighbour is looked for in the given direction first. From 3 with 4 gone as well, record 5
// is taken and 2 is counted. From 6, the last buffered row, nothing follows, so the search turns
// back to 5 and counts -1. Record 9 was never buffered, so the first buffered row is taken in
// either direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stabilize,
    ::testing::Values(
        StabilizeCase{"Reachable", 4, "", true, false, 4, 0},
        StabilizeCase{"LastRecordOfTheTable", 10, "", true, false, 10, 0},
        StabilizeCase{"NextIsReachable", 3, "ID <> 3", true, true, 4, 1},
        StabilizeCase{"NextVanishedToo", 3, "ID <> 3 .AND. ID <> 4", true, true, 5, 2},
        StabilizeCase{"LastBufferedRow", 6, "ID <> 6", true, true, 5, -1},
        StabilizeCase{"Backward", 3, "ID <> 3", false, true, 2, -1},
        StabilizeCase{"BackwardFromTheFirst", 1, "ID <> 1", false, true, 2, 1},
        StabilizeCase{"NotBufferedForward", 9, "ID <> 9", true, true, 1, 1},
        StabilizeCase{"NotBufferedBackward", 9, "ID <> 9", false, true, 1, 1}),
    [](const ::testing::TestParamInfo<StabilizeCase>& info) { return std::string(info.param.name); });

TEST_F(Walks, StabilizeAtTheEndOfFileDoesNotProbe) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  Ref<LoggingServer> server = MakeLoggingServer(10);
  grid->Use(server);
  server->GoBottom();
  // One step beyond the last record puts the server at the end of file. The log is cleared after
  // that, so the SKIP looked for below would be a probe made by StabilizeServer.
  server->Skip(1);
  server->ClearLog();
  int32_t skipped = 0;
  EXPECT_FALSE(grid->StabilizeServer(true, skipped));
  EXPECT_TRUE(server->Calls({"SKIP"}).empty());
  EXPECT_TRUE(server->Eof());
}

TEST_F(Walks, StabilizeOnTheLastRecordOfATableGoesToTheBottom) {
  Ref<DbServer> table = MakeTable("last", 8);
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  grid->Use(table);
  grid->SuspendNotification();
  // Record 8 lies outside the six buffered rows but can still be reached, so the server has to
  // stay on it.
  table->GoTo(8);
  int32_t skipped = 0;
  EXPECT_FALSE(grid->StabilizeServer(true, skipped));
  EXPECT_EQ(table->RecNo(), 8);
  table->GoTo(8);
  // Now the record is hidden. The suspended grid keeps its rows 1 to 6, none of which is a
  // neighbour of 8.
  table->SetFilter(Usual("ID <> 8"));
  EXPECT_TRUE(grid->StabilizeServer(true, skipped));
  EXPECT_EQ(table->RecNo(), 1) << "record 8 is not buffered: the first buffered record";
  EXPECT_EQ(skipped, 1);
}

// A row that was never read names no record: it is no neighbour.
TEST_F(Walks, StabilizeNeverTakesARowThatWasNeverRead) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(6);
  Ref<LoggingServer> server = MakeLoggingServer(10);
  grid->Use(server);
  grid->ResizeBuffer(Usual(), 7);  // row 7 is never read
  grid->SuspendNotification();
  server->GoTo(6);
  server->SetFilter(Usual("ID <> 6"));
  server->ClearLog();
  int32_t skipped = 0;
  // Going forward from 6 would lead to the unread row 7; it is passed over and the search turns
  // back to record 5.
  EXPECT_TRUE(grid->StabilizeServer(true, skipped));
  EXPECT_EQ(server->RecNo(), 5);
  EXPECT_EQ(skipped, -1);
  // A GOTO 0 would mean that the empty record number of the unread row had been tried.
  for (const std::string& call : server->Calls({"GOTO"})) EXPECT_NE(call, "GOTO 0");
}

TEST_F(Walks, GetRowNoRetriesWithDeletedRecordsShown) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  Ref<LoggingServer> server = MakeLoggingServer(10);
  server->CreateOrder("DOWN", Usual("-ID"));
  grid->Use(server);
  ASSERT_TRUE(grid->orderActive_);
  server->GoTo(3);
  // Deleted records are hidden on purpose here: GetRowNo must show them while it asks for the
  // position, and hide them again before it returns.
  const bool before = SetDeleted(true);
  server->ClearLog();
  server->hideDeletedSeen.clear();
  // The server gives no key number for the first three requests. Each failure is followed by a
  // SKIP 0 and a new request, which makes three skips and four requests.
  server->nilKeyNos = 3;
  EXPECT_EQ(grid->GetRowNo(), 8);  // record 3 of 10 stands at position 8 in descending order
  EXPECT_EQ(server->Calls({"SKIP"}), (std::vector<std::string>{"SKIP 0", "SKIP 0", "SKIP 0"}));
  EXPECT_EQ(server->hideDeletedSeen, (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(SetDeleted());

  server->ClearLog();
  // More failures than GetRowNo will bear: it gives up after 20 retries and answers row 1.
  server->nilKeyNos = 25;
  EXPECT_EQ(grid->GetRowNo(), 1);
  EXPECT_EQ(server->Calls({"SKIP"}).size(), 20u);
  EXPECT_TRUE(SetDeleted());

  // The order is taken away while the grid still believes in it. After one failed request GetRowNo
  // finds that out, clears orderActive_ and answers the record number.
  server->nilKeyNos = 1;
  server->SetOrder(Usual(0));
  EXPECT_EQ(grid->GetRowNo(), 3) << "the order went: record numbers";
  EXPECT_FALSE(grid->orderActive_);
  SetDeleted(before);
}

TEST_F(Walks, GetRowNoAbsoluteOnRecordZero) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  Ref<LoggingServer> server = MakeLoggingServer(3);
  // This server reports record 0 at the end of file. Absolute row numbers are record numbers, but
  // rows count from 1, so 0 must not come out as a row.
  server->recNoAtEof = 0;
  grid->Use(server);
  grid->RowMode("ABSOLUTE"_sym);
  server->GoBottom();
  server->Skip(1);
  EXPECT_EQ(grid->GetRowNo(), 1);
}

// A server whose RESETNOTIFICATION fails while refuse is set.
class RefusingResetServer : public LoggingServer {
 public:
  using LoggingServer::LoggingServer;
  int32_t ResetNotification() override {
    // The error is thrown before the base class is reached, so the suspension it was meant to lift
    // stays in place.
    if (refuse) throw HostError(ErrorKind::Data, "the server cannot resume", "RESETNOTIFICATION");
    return LoggingServer::ResetNotification();
  }
  bool refuse = false;
};

// The resume that ends a row count or number runs on the way out of the member: its failure
// reaches the caller as the error it is, and the setting of deleted records is back.
TEST_F(Walks, AFailingResumeReachesTheCaller) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  Ref<RefusingResetServer> server = MakeRef<RefusingResetServer>(NumberedStructure(), NumberedRows(10));
  server->CreateOrder("BYID", Usual("ID"));
  grid->Use(server);
  ASSERT_TRUE(grid->orderActive_);
  // Hiding is switched on so that the check after the two failures can tell whether the setting
  // was put back despite the error.
  const bool before = SetDeleted(true);
  server->refuse = true;
  EXPECT_THROW(grid->GetRowCount(), HostError);
  EXPECT_THROW(grid->GetRowNo(), HostError);
  EXPECT_TRUE(SetDeleted());
  server->refuse = false;
  // Once the server resumes again the same member works, so the failures have left nothing in the
  // grid that blocks a later count.
  EXPECT_EQ(grid->GetRowCount(), 10);
  SetDeleted(before);
}

struct CountCase {
  const char* mode;
  const char* condition;  // of the active order; nullptr: no order
  int32_t rows;
};

class RowCount : public Walks, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RowCount, CountsByTheMode) {
  const CountCase c = GetParam();
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  Ref<LoggingServer> server = MakeLoggingServer(10);
  // Without a condition pointer the server has no order at all; with one it gets an order by ID,
  // limited only if the text holds something.
  if (c.condition) server->CreateOrder("BYID", Usual("ID"), *c.condition ? Usual(c.condition) : Usual());
  grid->Use(server);
  grid->RowCountMode(Symbol::Intern(c.mode));
  EXPECT_EQ(grid->GetRowCount(), c.rows);
  EXPECT_EQ(server->SuspendCount(), 0);
}

// The condition leaves 7 of the 10 records in the order. AUTO and KEYCOUNT count those, while
// RECCOUNT counts the whole table. Without an order KEYCOUNT has no keys to count and still
// answers 10.
INSTANTIATE_TEST_SUITE_P(Modes, RowCount,
                         ::testing::Values(CountCase{"AUTO", nullptr, 10}, CountCase{"AUTO", "", 10},
                                           CountCase{"AUTO", "ID > 3", 7}, CountCase{"KEYCOUNT", "ID > 3", 7},
                                           CountCase{"KEYCOUNT", nullptr, 10},
                                           CountCase{"RECCOUNT", "ID > 3", 10}));

TEST_F(Walks, RowModeSetsTheCountMode) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  grid->RowMode("ABSOLUTE"_sym);
  EXPECT_EQ(grid->RowCountMode(), "RECCOUNT"_sym);
  // A count mode set by hand lasts only until the next RowMode, which replaces it: RELATIVE brings
  // AUTO back. Whoever wants both must set the row mode first.
  grid->RowCountMode("KEYCOUNT"_sym);
  grid->RowMode("RELATIVE"_sym);
  EXPECT_EQ(grid->RowCountMode(), "AUTO"_sym);
  // The property is also set by name, as late-bound code does, and must arrive in the same place
  // as the typed call.
  IVarPut(Usual(Ref<Object>(grid)), "ROWMODE"_sym, Usual("ABSOLUTE"_sym));
  EXPECT_EQ(grid->RowMode(), "ABSOLUTE"_sym);
}

// Without a server these members have nothing to send to.
TEST_F(Walks, AnUnboundGridAnswersWithoutAServer) {
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  EXPECT_EQ(grid->GetRowNo(), 1);
  EXPECT_EQ(grid->GetRowCount(), 0);
  EXPECT_TRUE(grid->RecordSave().IsEmpty());
  EXPECT_FALSE(grid->RecordRestore(RecordSnapshot()));
  int32_t skipped = 0;
  EXPECT_FALSE(grid->StabilizeServer(true, skipped));
  const Usual self{Ref<Object>(grid)};
  EXPECT_EQ(Send(self, "RECORDSAVE"_sym).AsArray()->Size(), 0u);
  EXPECT_FALSE(Send(self, "RECORDRESTORE"_sym, MakeArray({Usual(1)})).AsLogic());
  // The call answers true, but no level is opened, so no ENDSEQUENCE is owed for it.
  EXPECT_TRUE(Send(self, "BEGINSEQUENCE"_sym).AsLogic());
  EXPECT_EQ(grid->sequenceDepth_, 0);
}

// A column whose value lets go of the server while the fill's walk is open.
Ref<TxDataColumn> LettingGoColumn(LayoutProbe& grid, const Ref<Object>& server, bool destroy) {
  // The block keeps its own reference, so the grid object outlives the Destroy that is called from
  // within its own fill.
  Ref<LayoutProbe> keep(&grid);
  auto block = MakeBlock([keep, destroy](Args) -> Usual {
    // Once the grid has let go it has no server, so later evaluations of the block only return the
    // value.
    if (keep->Server()) {
      if (destroy) {
        keep->Destroy();
      } else {
        keep->Use(Usual());
      }
    }
    return Usual(1);
  });
  return TxDataColumn::Make(Usual(Ref<Object>(&grid)), Usual(server), Usual(block), "EXPRESSION"_sym);
}

TEST_F(Walks, LettingGoInsideAWalkBalancesTheSuspension) {
  for (bool destroy : {false, true}) {
    Ref<LayoutProbe> grid = MakeProbeWithRows(4);
    Ref<TxArrayServer> server = MakeArrayServer(10);
    Ref<ListeningClient> other = MakeRef<ListeningClient>();
    // A client that is no grid stays on the server. It can hear a move only if the suspension of
    // the interrupted walk has been lifted.
    server->RegisterClient(Usual(Ref<Object>(other)));
    grid->Use(server);
    Ref<TxDataColumn> column = LettingGoColumn(*grid, server, destroy);
    grid->AddColumn(column);
    grid->OpenColumn(Usual(column), 1);  // read first in each row, the other columns after it
    EXPECT_FALSE(grid->Server());
    EXPECT_EQ(server->SuspendCount(), 0) << destroy;
    // The count is taken after the grid has let go, so only the GoTop below can raise it.
    const int heard = other->heard;
    server->GoTop();
    EXPECT_GT(other->heard, heard) << "the other client still hears the server";
  }
}

TEST_F(Walks, AClosingTableGivesTheApplicationItsWorkAreaBack) {
  Ref<DbServer> table = MakeTable("closing", 5);
  Ref<DbServer> other = MakeTable("kept", 5);
  Ref<LayoutProbe> grid = MakeProbeWithRows(4);
  grid->Use(table);
  // The application selects another area before the close. The grid's bracket around the
  // notification selects the closing table's area and must still return to this one, although its
  // table is gone by then.
  RDDSetSelect(other->WorkArea());
  table->Close();  // the grid hears the close inside its notification bracket and lets go
  EXPECT_FALSE(grid->Server());
  EXPECT_EQ(RDDGetSelect(), other->WorkArea());
  // The bracket was open when the grid lost its server; a level left behind would make the next
  // walk believe it is nested, and it would select no work area.
  EXPECT_EQ(grid->sequenceDepth_, 0);
}

}  // namespace
}  // namespace tabrix::test
