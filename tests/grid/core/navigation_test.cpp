// navigation_test.cpp: SKIP, GOTOP and GOBOTTOM on real servers: the counts, the consent and the
// editor, what the server is asked to broadcast, the end of the data with and without the
// end-of-file row, automatic append, stale record bounds, a vanished current record, the page
// scroll messages and the switches.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "columns/notification_codes.h"
#include "host/data/db_server.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/grid/core/navigation_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;
using Texts = std::vector<std::string>;

// A client of the server that refuses every move (its answer to code 2).
class RefusingClient : public Object {
 public:
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls = ClassInfo::Define<RefusingClient>("TESTREFUSINGCLIENT", [](ClassInfo& c) {
      c.Method("NOTIFY", [](Object&, Args a) {
        // Only the number 2 as first argument is answered with FALSE. Every other call, even one
        // without arguments, is answered with TRUE, so the client objects to moves and to nothing
        // else.
        return Usual(!(a.size() > 0 && a[0].IsNumeric() && a[0].AsLong() == 2));
      });
    });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
};

class Navigation : public NavigationTest {};

// One argument for Skip, the record it must end on when started from record 10, the answer, and
// the expected list from Heard, written as "code:description".
struct SkipCase {
  const char* name;
  Usual skip;
  int32_t landsOn;
  bool result;
  Texts heard;
};

// A page is one record less than the window's five rows, because the last row is only partly
// visible: from record 10 a page forward lands on 14 and a page back on 6. Zero, an unknown symbol
// and a text leave the record alone and answer false. Each case gets a new server and grid, so no
// position carries over.
TEST_F(Navigation, SkipCountsByArgument) {
  const SkipCase cases[] = {
      {"NIL", Usual(), 11, true, {"3:1"}},
      {"3", Usual(3), 13, true, {"3:3"}},
      {"-2", Usual(-2), 8, true, {"3:-2"}},
      {"LINEFORWARDS", Usual("LINEFORWARDS"_sym), 11, true, {"3:1"}},
      {"LINEBACKWARDS", Usual("LINEBACKWARDS"_sym), 9, true, {"3:-1"}},
      {"PAGEFORWARDS", Usual("PAGEFORWARDS"_sym), 14, true, {"3:4"}},
      {"PAGEBACKWARDS", Usual("PAGEBACKWARDS"_sym), 6, true, {"3:-4"}},
      {"0", Usual(0), 10, false, {}},
      {"another symbol", Usual("SIDEWAYS"_sym), 10, false, {}},
      {"a text", Usual("1"), 10, false, {}},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<TxArrayServer> server = MakeArrayServer(30);
    Ref<NavProbe> grid = MakeNav(5, server, 10);
    EXPECT_EQ(grid->Skip(c.skip), c.result);
    EXPECT_EQ(server->RecNo(), c.landsOn);
    EXPECT_EQ(grid->Heard(), c.heard);
    // The nesting depth of the grid and the suspend count of the server must both be back at zero,
    // also after a skip that did nothing. A suspension left behind would keep later broadcasts
    // from the grid.
    EXPECT_EQ(grid->sequenceDepth_, 0);
    EXPECT_EQ(server->SuspendCount(), 0);
    EXPECT_EQ(grid->CheckBuffers(), "");
    grid->Destroy();
  }
}

TEST_F(Navigation, PagesOfSmallWindowsSkipOneRecord) {
  // One record less than the row count would be 0 for a single row, and the page keys would then
  // do nothing. The step is therefore at least one record, which for two rows is also the ordinary
  // result.
  for (int rows : {1, 2}) {
    SCOPED_TRACE(rows);
    Ref<TxArrayServer> server = MakeArrayServer(30);
    Ref<NavProbe> grid = MakeNav(rows, server, 10);
    EXPECT_TRUE(grid->Skip("PAGEFORWARDS"_sym));
    EXPECT_EQ(server->RecNo(), 11);
    EXPECT_TRUE(grid->Skip("PAGEBACKWARDS"_sym));
    EXPECT_EQ(server->RecNo(), 10);
    EXPECT_EQ(grid->Heard(), (Texts{"3:1", "3:-1"}));
    grid->Destroy();
  }
}

TEST_F(Navigation, APageMoveScrollsByMessagesBeforeTheBroadcast) {
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Ref<NavProbe> grid = MakeNav(5, server, 10);
  ASSERT_TRUE(grid->Skip("PAGEFORWARDS"_sym));
  // The expected text says that scrollActive_ was set while the message was handled and that
  // lParam held the handle of the grid's own vertical scroll bar.
  const std::string down = "VSCROLL " + std::to_string(SB_PAGEDOWN) + " T BAR";
  const std::string end = "VSCROLL " + std::to_string(SB_ENDSCROLL) + " T BAR";
  Texts moves;
  for (const std::string& s : grid->sequence) {
    // Consent questions are left out, so the positions checked below depend only on the scroll
    // messages and the broadcast.
    if (s != "NOTIFY 2") moves.push_back(s);
  }
  ASSERT_GE(moves.size(), 3u);
  EXPECT_EQ(moves[0], down);
  EXPECT_EQ(moves[1], end);
  EXPECT_EQ(moves[2], "NOTIFY 3");
  // The flag is set only for the length of the scrolling. It must be down again once the command
  // returns.
  EXPECT_FALSE(grid->scrollActive_);

  grid->Forget();
  ASSERT_TRUE(grid->Skip("PAGEBACKWARDS"_sym));
  ASSERT_FALSE(grid->sequence.empty());
  // For the way back only the presence of the message is checked, not its place in the sequence.
  EXPECT_NE(std::find(grid->sequence.begin(), grid->sequence.end(),
                      "VSCROLL " + std::to_string(SB_PAGEUP) + " T BAR"),
            grid->sequence.end());
  grid->Forget();
  ASSERT_TRUE(grid->Skip(1));
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  // A skip by a count must not scroll through messages, unlike a page skip.
  for (const std::string& s : grid->sequence) EXPECT_EQ(s.rfind("VSCROLL", 0), std::string::npos) << s;
}

// Each command, asked while it must not move.
struct Command {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing. Each receives the grid
  // as its base type.
  bool (*run)(Tabrix&);
};
const Command kCommands[] = {
    {"SKIP", [](Tabrix& g) { return g.Skip(1); }},
    {"GOTOP", [](Tabrix& g) { return g.GoTop(); }},
    {"GOBOTTOM", [](Tabrix& g) { return g.GoBottom(); }},
};

// The refusing client is registered with the server beside the grid, so one refusal among several
// clients is enough to stop the move. All three commands must then answer false and leave the
// server on record 10.
TEST_F(Navigation, ARefusedConsentStopsEveryCommand) {
  for (const Command& c : kCommands) {
    SCOPED_TRACE(c.name);
    Ref<TxArrayServer> server = MakeArrayServer(30);
    Ref<NavProbe> grid = MakeNav(5, server, 10);
    Ref<RefusingClient> refusing = MakeRef<RefusingClient>();
    server->RegisterClient(refusing);
    EXPECT_FALSE(c.run(*grid));
    EXPECT_EQ(server->RecNo(), 10);
    EXPECT_EQ(grid->Heard(), Texts{});
    // Heard leaves out code 2 and is empty, so the single notification counted here must be the
    // consent question itself.
    EXPECT_EQ(grid->notifications.size(), 1u) << "the grid was asked for consent too";
    server->UnregisterClient(refusing);
    grid->Destroy();
  }
}

// The editor comes first in the order of checks: while it refuses to close, not even the consent
// question goes out, which is why notifications must be completely empty and not just Heard.
TEST_F(Navigation, AnEditorThatWillNotCloseStopsEveryCommandBeforeTheServerIsAsked) {
  for (const Command& c : kCommands) {
    SCOPED_TRACE(c.name);
    Ref<TxArrayServer> server = MakeArrayServer(30);
    Ref<NavProbe> grid = MakeNav(5, server, 10);
    grid->editOpen = true;
    grid->closeAnswer = false;
    EXPECT_FALSE(c.run(*grid));
    EXPECT_EQ(grid->editCloses, 1);
    EXPECT_TRUE(grid->notifications.empty());
    EXPECT_EQ(server->RecNo(), 10);

    grid->closeAnswer = true;  // an editor that closes lets the command go on
    EXPECT_TRUE(c.run(*grid));
    EXPECT_FALSE(grid->editOpen);
    grid->Destroy();
  }
}

// Two states are covered: no server at all, and a server that is still assigned to the grid but
// was closed after binding. A command must answer false in both.
TEST_F(Navigation, WithoutAServerInUseNothingMoves) {
  for (const Command& c : kCommands) {
    SCOPED_TRACE(c.name);
    Ref<NavProbe> grid = MakeNav(5, nullptr);
    EXPECT_FALSE(c.run(*grid));
    Ref<TxArrayServer> server = MakeArrayServer(5);
    grid->Use(server);
    server->Close();
    EXPECT_FALSE(c.run(*grid));
    grid->Destroy();
  }
}

// Running past the end puts the server back on its last record, and the command still answers
// true. Whether a broadcast follows depends on whether that record differs from the one the skip
// started on.
TEST_F(Navigation, SkipPastTheLastRecordWithoutTheEndOfFileRow) {
  Ref<TxArrayServer> server = MakeArrayServer(8);
  Ref<NavProbe> grid = MakeNav(5, server, 8);
  EXPECT_TRUE(grid->Skip("LINEFORWARDS"_sym));
  EXPECT_EQ(server->RecNo(), 8);
  EXPECT_FALSE(server->Eof());
  EXPECT_EQ(grid->Heard(), Texts{}) << "the bottom is the start: nothing to broadcast";

  // From further up, a skip that runs past the end lands on the bottom and broadcasts it.
  grid->Forget();
  server->GoTo(6);
  // The direct GoTo is broadcast to the grid as well, so its traces are dropped before the command
  // under test.
  grid->Forget();
  EXPECT_TRUE(grid->Skip(5));
  EXPECT_EQ(server->RecNo(), 8);
  // The move is reported as a move to the bottom, code 4 without a count, and not as code 3 with
  // the two records actually travelled.
  EXPECT_EQ(grid->Heard(), Texts{"4:NIL"});
}

// Here the end-of-file row counts as a place to stand on. The server stays at end of file, and the
// move is broadcast as an ordinary skip of one record.
TEST_F(Navigation, SkipPastTheLastRecordStopsOnTheEndOfFileRow) {
  Ref<TxArrayServer> server = MakeArrayServer(8);
  Ref<NavProbe> grid = MakeNav(5, server, 8);
  grid->EnableSkipEof();
  EXPECT_TRUE(grid->Skip("LINEFORWARDS"_sym));
  EXPECT_TRUE(server->Eof());
  EXPECT_EQ(server->RecNo(), grid->eofRecNo_);
  EXPECT_EQ(grid->Heard(), Texts{"3:1"});
}

TEST_F(Navigation, AutomaticAppendAtTheEndOfAnEditableGrid) {
  // The append must happen with and without the end-of-file row, so that switch must not decide
  // whether a skip past the last record appends.
  for (bool skipEof : {false, true}) {
    SCOPED_TRACE(skipEof);
    Ref<TxArrayServer> server = MakeArrayServer(8);
    Ref<NavProbe> grid = MakeNav(5, server, 8);
    grid->skipEofEnabled_ = skipEof;
    grid->AutoAppend(true);
    grid->editable_ = true;
    recorder_->appendModes.clear();
    EXPECT_TRUE(grid->Skip(1));
    EXPECT_EQ(server->LastRec(), 9);
    // The owner is asked first and told afterwards. Its appendAnswer is NIL here, which counts as
    // consent, since only a logical FALSE refuses an append.
    EXPECT_EQ(recorder_->appendModes, (std::vector<int32_t>{APPENDMODE_REQUEST, APPENDMODE_APPENDED}));

    // A grid that is not editable does not append.
    server->GoBottom();
    grid->editable_ = false;
    recorder_->appendModes.clear();
    grid->Skip(1);
    EXPECT_TRUE(recorder_->appendModes.empty());
    grid->Destroy();
  }
}

TEST_F(Navigation, StaleLastRecordMakesTheSkipRefreshAndAnswerFalse) {
  Ref<TxArrayServer> server = MakeArrayServer(8);
  Ref<NavProbe> grid = MakeNav(5, server, 8);
  // While notifications are suspended the grid keeps 8 as its last record, although the server
  // then has 9. Moving back to record 8 makes both agree on the current record, so only the bound
  // is stale.
  grid->SuspendNotification();  // another client appends unheard
  server->Append();
  server->GoTo(8);
  grid->ResetNotification();
  grid->Forget();
  // Five records on from 8 runs past the end, where the server's last record 9 no longer matches
  // the 8 the grid remembers. The grid refreshes itself and answers false instead of reporting a
  // completed skip.
  EXPECT_FALSE(grid->Skip(5));
  EXPECT_EQ(grid->refreshes, Texts{"NIL"});
  EXPECT_EQ(grid->lastRecNo_, 9);
  // The refresh has to be carried out within the command, not left pending for later.
  EXPECT_FALSE(grid->refreshPending_);
}

TEST_F(Navigation, AVanishedCurrentRecordIsLeftForTheNextBufferedOne) {
  Ref<TxArrayServer> server = MakeArrayServer(20);
  Ref<NavProbe> grid = MakeNav(8, server, 5);
  grid->SuspendNotification();  // another client filters the current record out, unheard
  // Record 5 no longer meets the filter, but the server stays on it until something moves it. The
  // assertion below secures this starting point, without which the test would prove nothing.
  server->SetFilter(Usual("ID <> 5"));
  grid->ResetNotification();
  ASSERT_EQ(server->RecNo(), 5);
  grid->Forget();
  EXPECT_TRUE(grid->Skip("LINEFORWARDS"_sym));
  EXPECT_EQ(server->RecNo(), 6);
  // Leaving the hidden record for 6 already is the one line asked for. The broadcast therefore
  // carries a count of 0, and the server does not go on to 7.
  EXPECT_EQ(grid->Heard(), Texts{"3:0"}) << "the stabilising move used up the count";
}

// An array server whose SKIP can be made to fail after it moved.
class FailingSkipServer : public TxArrayServer {
 public:
  using TxArrayServer::TxArrayServer;
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls = ClassInfo::Define<FailingSkipServer, TxArrayServer>("TESTFAILINGSKIPSERVER");
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  // The real skip is carried out first and only its answer is replaced. This gives the awkward
  // case of a server that reports failure although its record has changed.
  bool Skip(int32_t n) override {
    const bool ok = TxArrayServer::Skip(n);
    return fail ? false : ok;
  }
  bool fail = false;
};

TEST_F(Navigation, AFailedSkipThatMovedIsFollowedAtOnce) {
  Ref<FailingSkipServer> server = MakeRef<FailingSkipServer>(NumberedStructure(), NumberedRows(30));
  Ref<NavProbe> grid = MakeNav(5, server, 10);
  // The failure is switched on only after the grid is bound, so that setting up works normally,
  // and off again before the results are checked.
  server->fail = true;
  EXPECT_FALSE(grid->Skip(1));
  server->fail = false;
  EXPECT_EQ(server->RecNo(), 11);
  Texts handled;
  for (const std::string& s : grid->sequence) {
    if (s != "NOTIFY 2") handled.push_back(s);
  }
  EXPECT_EQ(handled, Texts{"NOTIFYRECORDCHANGE 3 NIL"}) << "the grid's own handler, no broadcast";
  // The command answers false, yet the grid must not stay on record 10 while the server stands on
  // 11. Both counters checked next must also be balanced on this failure path.
  EXPECT_EQ(grid->currentRecNo_, 11);
  EXPECT_EQ(grid->sequenceDepth_, 0);
  EXPECT_EQ(server->SuspendCount(), 0);
}

TEST_F(Navigation, AnUnmovedSkipBringsThePartlyVisibleCurrentRowIntoView) {
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Ref<NavProbe> grid = MakeNav(5, server, 10);
  // The five rows now hold records 6 to 10. The window moved but the server did not, so record 10
  // is still current.
  grid->FirstVisibleRecNo(6);  // record 10 is now in the last, partly visible row
  ASSERT_EQ(grid->BufferedRecNos().back(), 10);
  ASSERT_GT(grid->currentRow_, 0);
  grid->Forget();
  EXPECT_FALSE(grid->Skip(0));
  // Nothing moved, so the answer is false, but a notification with a count of 0 still reaches the
  // grid and gives it the occasion to show the row in full.
  EXPECT_EQ(grid->Heard(), Texts{"3:0"});
  EXPECT_EQ(grid->notifications.size(), 2u) << "asked for consent, then notified directly";
}

// The filter hides record 1 unheard, so the grid still takes 1 for the first record while the
// server cannot go back beyond 2. A skip back that does not move exposes the difference, and the
// refresh corrects firstRecNo_.
TEST_F(Navigation, AnUnmovedBackwardSkipWithAStaleTopRefreshes) {
  Ref<TxArrayServer> server = MakeArrayServer(10);
  Ref<NavProbe> grid = MakeNav(5, server, 2);
  grid->SuspendNotification();
  server->SetFilter(Usual("ID > 1"));
  grid->ResetNotification();
  grid->Forget();
  EXPECT_FALSE(grid->Skip(-1));  // record 2 is the first now
  EXPECT_EQ(server->RecNo(), 2);
  EXPECT_EQ(grid->refreshes, Texts{"NIL"});
  EXPECT_EQ(grid->firstRecNo_, 2);
}

TEST_F(Navigation, PermanentAutomaticEditOpensOnlyWhenThePointerStays) {
  Ref<TxArrayServer> server = MakeArrayServer(6);
  Ref<NavProbe> grid = MakeNav(5, server, 1);
  grid->autoEditMode_ = "PERMANENT"_sym;
  // From record 1 there is nothing to go back to, so the pointer stays and the editor is asked to
  // open. internalMove_ is set during that call and cleared again afterwards.
  EXPECT_FALSE(grid->Skip(-1));
  EXPECT_EQ(grid->editsInternalMove, std::vector<bool>{true});
  EXPECT_FALSE(grid->internalMove_);

  server->GoTo(6);
  grid->Forget();
  EXPECT_TRUE(grid->Skip(1));  // the end of the data is reached first: no edit from SKIP
  EXPECT_TRUE(grid->editsInternalMove.empty());
}

TEST_F(Navigation, GoTopBroadcastsUnlessTheWindowAlreadyBeginsThere) {
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Ref<NavProbe> grid = MakeNav(5, server, 10);
  EXPECT_TRUE(grid->GoTop());
  EXPECT_EQ(server->RecNo(), 1);
  EXPECT_EQ(grid->Heard(), Texts{"5:NIL"});

  // The server already stands on record 1. With the window also beginning there, the command has
  // nothing to change, but it still answers true.
  grid->FirstVisibleRecNo(1);
  grid->Forget();
  EXPECT_TRUE(grid->GoTop());
  EXPECT_EQ(grid->Heard(), Texts{}) << "on the first record with the window at the top";

  // Only the window moves here and the current record remains 1. Standing on the first record is
  // thus not enough to leave out the broadcast.
  grid->FirstVisibleRecNo(3);
  grid->Forget();
  EXPECT_TRUE(grid->GoTop());
  EXPECT_EQ(grid->Heard(), Texts{"5:NIL"}) << "the window does not begin at the top";
}

TEST_F(Navigation, GoTopWithAStaleFirstRecordRefreshesThenBroadcasts) {
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Ref<NavProbe> grid = MakeNav(5, server, 10);
  grid->SuspendNotification();
  // The filter hides records 1 and 2, so the top is record 3 while the grid still remembers 1. The
  // bound is put right by a refresh before the move is broadcast.
  server->SetFilter(Usual("ID > 2"));
  grid->ResetNotification();
  grid->Forget();
  EXPECT_TRUE(grid->GoTop());
  EXPECT_EQ(server->RecNo(), 3);
  EXPECT_EQ(grid->refreshes, Texts{"NIL"});
  EXPECT_EQ(grid->firstRecNo_, 3);
  EXPECT_EQ(grid->Heard(), Texts{"5:NIL"});
}

// With five rows, a window from 26 shows 30 in its fifth row, which is cut off, so a broadcast is
// needed to bring it fully into view. A window from 27 has 30 in the fourth row, and the broadcast
// is left out.
TEST_F(Navigation, GoBottomBroadcastsForALastRecordInThePartlyVisibleRow) {
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Ref<NavProbe> grid = MakeNav(5, server, 10);
  EXPECT_TRUE(grid->GoBottom());
  EXPECT_EQ(server->RecNo(), 30);
  EXPECT_EQ(grid->Heard(), Texts{"4:NIL"});

  grid->FirstVisibleRecNo(26);  // record 30 in the last, partly visible row
  grid->Forget();
  EXPECT_TRUE(grid->GoBottom());
  EXPECT_EQ(grid->Heard(), Texts{"4:NIL"});

  grid->FirstVisibleRecNo(27);  // record 30 fully visible
  grid->Forget();
  EXPECT_TRUE(grid->GoBottom());
  EXPECT_EQ(grid->Heard(), Texts{});
}

TEST_F(Navigation, GoBottomWithAStaleLastRecordRefreshesThenBroadcasts) {
  Ref<TxArrayServer> server = MakeArrayServer(10);
  Ref<NavProbe> grid = MakeNav(5, server, 3);
  grid->SuspendNotification();
  server->Append();
  // The append moves the server to the new record 11. Returning to 3 restores the record the grid
  // believes to be current and leaves only its last record out of date.
  server->GoTo(3);
  grid->ResetNotification();
  grid->Forget();
  EXPECT_TRUE(grid->GoBottom());
  EXPECT_EQ(server->RecNo(), 11);
  EXPECT_EQ(grid->lastRecNo_, 11);
  EXPECT_EQ(grid->refreshes, Texts{"NIL"});
  EXPECT_EQ(grid->Heard(), Texts{"4:NIL"});
}

// The grid follows its own commands through the server's broadcasts: the current row, the window
// and the buffers afterwards.
struct FollowCase {
  const char* name;
  int32_t start;
  bool skipEof;
  bool (*run)(Tabrix&);
  int32_t recNo;  // the current record afterwards (0: the end-of-file record)
};

// Several cases chain two skips with &&, so the second runs only if the first answered true. From
// record 5, a skip of -2 reaches 3, and a further -4 would pass the beginning and must end on 1.
TEST_F(Navigation, TheGridFollowsItsOwnCommands) {
  const FollowCase cases[] = {
      {"a line forward", 10, false, [](Tabrix& g) { return g.Skip(1); }, 11},
      {"a line back from the top row", 8, false, [](Tabrix& g) { return g.Skip(-1); }, 7},
      {"a page forward", 10, false, [](Tabrix& g) { return g.Skip("PAGEFORWARDS"_sym); }, 14},
      {"a page back", 10, false, [](Tabrix& g) { return g.Skip("PAGEBACKWARDS"_sym); }, 6},
      {"far forward", 10, false, [](Tabrix& g) { return g.Skip(12); }, 22},
      {"to the top", 10, false, [](Tabrix& g) { return g.GoTop(); }, 1},
      {"to the bottom", 10, false, [](Tabrix& g) { return g.GoBottom(); }, 30},
      {"past the end", 29, false, [](Tabrix& g) { return g.Skip(5); }, 30},
      {"onto the end-of-file row", 30, true, [](Tabrix& g) { return g.Skip(1); }, 0},
      // From the top row of a window that starts at record 3, back past the first record.
      {"back past the top", 5, false, [](Tabrix& g) { return g.Skip(-2) && g.Skip(-4); }, 1},
      {"a page back past the top", 5, false,
       [](Tabrix& g) { return g.Skip(-2) && g.Skip("PAGEBACKWARDS"_sym); }, 1},
  };
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<TxArrayServer> server = MakeArrayServer(30);
    Ref<NavProbe> grid = MakeNav(5, server, c.start);
    grid->skipEofEnabled_ = c.skipEof;
    grid->currentColumn_ = 1;
    EXPECT_TRUE(c.run(*grid));
    PumpUntilIdle();
    // The number of the end-of-file record is held by the grid, so the table writes 0 and the real
    // value is put in here.
    const int32_t expected = c.recNo == 0 ? grid->eofRecNo_ : c.recNo;
    EXPECT_EQ(server->RecNo(), expected);
    EXPECT_EQ(grid->currentRecNo_, expected);
    ASSERT_GT(grid->currentRow_, 0);
    EXPECT_TRUE(grid->IsRowVisible(grid->currentRow_, grid->currentRecNo_, false))
        << "the current row is fully shown";
    const std::vector<int32_t> rows = grid->BufferedRecNos();
    // currentRow_ and firstVisibleRowNo_ are row numbers in the same count, and their difference
    // is the index into the buffered rows, starting at 0.
    EXPECT_EQ(rows[grid->currentRow_ - grid->firstVisibleRowNo_], expected);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      // Nothing is filtered, so record numbers rise by one from row to row. The minimum covers
      // rows below the last record, which all hold the end-of-file record.
      EXPECT_EQ(rows[k], std::min(grid->firstVisibleRecNo_ + static_cast<int32_t>(k), grid->eofRecNo_))
          << "the rows are the records from the first visible one on, row " << k + 1;
    }
    // The selection must have moved along with the current record: one entry, and not a second one
    // left from the starting record.
    ASSERT_EQ(grid->selectionList_.size(), 1u);
    EXPECT_EQ(grid->selectionList_[0].recNo, expected);
    EXPECT_EQ(grid->CheckBuffers(), "");
    EXPECT_EQ(grid->CheckSelection(), "");
    grid->Destroy();
  }
}

// Row numbers of a filtered order count the records the filter hides, so a skip back can carry
// the current record further than the window can move: the window is then placed anew.
TEST_F(Navigation, ASkipBackFurtherThanTheWindowCanMoveInAFilteredOrder) {
  Ref<DbServer> table = DbServer::Make(TempTable("down"), NumberedStructure(), NumberedRows(40));
  // The filter hides every multiple of 3 and the order runs from 40 down. The visible records are
  // 40, 38, 37, 35, 34, 32 and so on.
  table->SetFilter(Usual("ID % 3 <> 0"));
  table->CreateOrder("DOWN", Usual("-ID"));
  Ref<NavProbe> grid = MakeNav(7, table, 32);
  grid->FirstVisibleRecNo(35);  // 35 34 32 31 29 28 26: three records above the window
  ASSERT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{35, 34, 32, 31, 29, 28, 26}));
  // Four visible records back from 32 are 34, 35, 37 and 38. In the unfiltered order 32 is the 9th
  // key and 38 the 3rd, a distance of six, while only 37, 38 and 40 lie above the window.
  EXPECT_TRUE(grid->Skip(-4));
  EXPECT_EQ(table->RecNo(), 38);
  EXPECT_EQ(grid->currentRecNo_, 38);
  const std::vector<int32_t> rows = grid->BufferedRecNos();
  // The check walks the server through the rows of the window. Without the suspension the grid
  // would follow each step and change the state being checked, so the rows are copied first and
  // the server is put back on 38 before notifications resume.
  table->SuspendNotification();
  table->GoTo(grid->firstVisibleRecNo_);
  for (std::size_t k = 0; k < rows.size(); ++k, table->Skip(1)) {
    EXPECT_EQ(rows[k], table->RecNo()) << "row " << k + 1 << " in the order of the server";
  }
  table->GoTo(38);
  table->ResetNotification();
  ASSERT_GT(grid->currentRow_, 0);
  EXPECT_EQ(rows[grid->currentRow_ - grid->firstVisibleRowNo_], 38);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Navigation, TheSwitchesByName) {
  Ref<NavProbe> grid = MakeNav(5, nullptr);
  EXPECT_EQ(Brief(Send(*grid, "ISSKIPEOFENABLED"_sym)), "F");
  // The method answers the grid itself, so calls by name can be chained.
  EXPECT_EQ(Send(*grid, "ENABLESKIPEOF"_sym).Identity(), grid.get());
  EXPECT_TRUE(grid->IsSkipEofEnabled());
  Send(*grid, "ENABLESKIPEOF"_sym, false);
  EXPECT_FALSE(grid->IsSkipEofEnabled());
  Send(*grid, "ENABLESKIPEOF"_sym, true);
  EXPECT_EQ(Brief(Send(*grid, "ISSKIPEOFENABLED"_sym)), "T");
  Send(*grid, "ENABLESKIPEOF"_sym, 7);  // anything but NIL or TRUE switches off
  EXPECT_FALSE(grid->IsSkipEofEnabled());

  EXPECT_EQ(Brief(IVarGet(*grid, "AUTOAPPEND"_sym)), "F");
  IVarPut(*grid, "AUTOAPPEND"_sym, true);
  EXPECT_TRUE(grid->AutoAppend());
  EXPECT_TRUE(grid->redraws.empty()) << "the switches repaint nothing";
}

// The commands must also work when looked up by name. Comparing the text "T" checks the type as
// well, because a numeric answer would give "1".
TEST_F(Navigation, CommandsByName) {
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Ref<NavProbe> grid = MakeNav(5, server, 10);
  EXPECT_EQ(Brief(Send(*grid, "SKIP"_sym, 2)), "T");
  EXPECT_EQ(server->RecNo(), 12);
  EXPECT_EQ(Brief(Send(*grid, "GOBOTTOM"_sym)), "T");
  EXPECT_EQ(server->RecNo(), 30);
  EXPECT_EQ(Brief(Send(*grid, "GOTOP"_sym)), "T");
  EXPECT_EQ(server->RecNo(), 1);
}

}  // namespace
}  // namespace tabrix::test
