// refresh_test.cpp: REFRESH in each mode (the window it builds, the end-of-file row, the
// pull-down, the current row and selection), AUTOREFRESH's change tests and notices, and the
// automatic-refresh timer.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "columns/notification_codes.h"
#include "host/rt/late_binding.h"
#include "tests/grid/core/navigation_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;
using Records = std::vector<int32_t>;

// Tests how a grid catches up with a server that changed behind its back. Most tests bind a grid
// of 5 or 10 rows to an array server, alter the server inside Unheard so that no notification
// reaches the grid, then call Refresh or AutoRefresh, or let a timer tick do it, and compare the
// buffers, the current row and the recorded notices. Refresh rebuilds the window, while
// AutoRefresh first looks for a difference and then chooses between a data repaint and a full
// refresh. The fixture's probe and recorder note repaints, refreshes and notification codes for
// the checks.
class Refreshing : public NavigationTest {
 protected:
  // Another client's change, made while the grid does not listen.
  template <class F>
  static void Unheard(NavProbe& grid, F&& change) {
    // While suspended the grid keeps its old rows and position, so the refresh under test has to
    // find the difference by itself. Changes that move the server usually end with a GoTo back,
    // unless the new position is what is being tested.
    grid.SuspendNotification();
    change();
    grid.ResetNotification();
  }
  // The screen row (1 = first visible) of the current row, 0 for none.
  static int32_t ScreenRow(const NavProbe& grid) {
    // currentRow_ counts from the start of the row buffer, not of the screen, so the first visible
    // row is subtracted; 0 stays 0 and means that no row is current.
    return grid.currentRow_ == 0 ? 0 : grid.currentRow_ - grid.firstVisibleRowNo_ + 1;
  }
  // Is the timer of the automatic refresh armed? (Asking stops it.)
  static bool TimerArmed(HWND hwnd) { return KillTimer(hwnd, AUTOREFRESHTIMERID) != 0; }
};

TEST_F(Refreshing, FewRecordsStartAtTheFirstWithThePhantomRowAfterTheLast) {
  Ref<TxArrayServer> server = MakeArrayServer(3);
  Ref<NavProbe> grid = MakeNav(10, server, 3);
  EXPECT_TRUE(grid->Refresh());
  // The phantom row carries the last record number plus one, here 4, and the rows left below it
  // repeat that number until all ten are filled.
  const Records expected{1, 2, 3, 4, 4, 4, 4, 4, 4, 4};
  EXPECT_EQ(grid->BufferedRecNos(), expected);
  EXPECT_TRUE(grid->rowBuffer_[3].eof);
  EXPECT_EQ(grid->currentRow_, 3);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Refreshing, TheCurrentRecordIsCentredAndTheLastOneSitsAboveThePhantomRow) {
  Ref<TxArrayServer> server = MakeArrayServer(40);
  Ref<NavProbe> grid = MakeNav(10, server, 20);
  EXPECT_TRUE(grid->Refresh());
  // Row 5 of 10 puts record 16 at the top (20 - 5 + 1).
  EXPECT_EQ(ScreenRow(*grid), 5);
  EXPECT_EQ(grid->currentRecNo_, 20);

  Unheard(*grid, [&] { server->GoTo(40); });
  EXPECT_TRUE(grid->Refresh());
  // Record 40 lands in row 9 rather than 5, because centring it would leave empty rows below the
  // phantom row; the window is 32 to 40 with the phantom row tenth.
  EXPECT_EQ(ScreenRow(*grid), 9);
  EXPECT_TRUE(grid->rowBuffer_[9].eof);

  Unheard(*grid, [&] { server->GoTo(3); });
  EXPECT_TRUE(grid->Refresh());
  // Centring record 3 in row 5 would need a window starting at -1, so it starts at 1 and the
  // record falls in row 3.
  EXPECT_EQ(grid->firstVisibleRecNo_, 1) << "near the first record the window starts at the top";
  EXPECT_EQ(ScreenRow(*grid), 3);
  EXPECT_EQ(server->RecNo(), 3);
  // Both counters must be back at zero: a refresh that left its walk open would keep the server's
  // notifications suspended for later moves.
  EXPECT_EQ(grid->sequenceDepth_, 0);
  EXPECT_EQ(server->SuspendCount(), 0);
}

TEST_F(Refreshing, RetainingKeepsTheScreenRowUpToTheLastButOne) {
  Ref<TxArrayServer> server = MakeArrayServer(40);
  Ref<NavProbe> grid = MakeNav(10, server, 20);
  for (const Usual& mode : {Usual(true), Usual("RETAINCURRENTROW"_sym)}) {
    // Set anew for each mode, so that the second pass does not simply inherit the first one's
    // result; 20 - 17 + 1 gives row 4.
    grid->FirstVisibleRecNo(17);  // record 20 in screen row 4
    ASSERT_EQ(ScreenRow(*grid), 4);
    EXPECT_TRUE(grid->Refresh(mode));
    EXPECT_EQ(ScreenRow(*grid), 4);
    EXPECT_EQ(grid->firstVisibleRecNo_, 17);
  }
  grid->FirstVisibleRecNo(11);  // record 20 in the last row
  ASSERT_EQ(ScreenRow(*grid), 10);
  EXPECT_TRUE(grid->Refresh(true));
  // The last row is kept free for what follows the current record, so row 10 becomes 9 even in the
  // retaining mode.
  EXPECT_EQ(ScreenRow(*grid), 9);
}

TEST_F(Refreshing, RefreshBufferRereadsTheSameWindowOnly) {
  Ref<TxArrayServer> server = MakeArrayServer(40);
  Ref<NavProbe> grid = MakeNav(10, server, 20);
  // Records 35 to 40 and the phantom row fill only 7 of the 10 rows, a window that a full refresh
  // would pull down.
  grid->FirstVisibleRecNo(35);  // the window runs into the end of the data
  grid->currentRow_ = 7;        // whatever it is, it stays
  const auto selection = grid->selectionList_;
  Unheard(*grid, [&] {
    server->GoTo(36);
    server->FieldPut(2, Usual("Changed"));
    server->GoTo(20);
  });
  EXPECT_TRUE(grid->Refresh("REFRESHBUFFER"_sym));
  EXPECT_EQ(grid->firstVisibleRecNo_, 35) << "no pull-down";
  // Record 36 is the second row of a window starting at 35 and the changed field is the second
  // one, hence index 1 twice. The text is in the frozen buffer if that one is in use, otherwise in
  // the dynamic one.
  EXPECT_EQ(grid->frozenCellBuffer_.empty() ? grid->dynamicCellBuffer_[1][1].text
                                             : grid->frozenCellBuffer_[1][1].text,
            "Changed");
  EXPECT_EQ(grid->currentRow_, 7);
  EXPECT_EQ(grid->selectionList_, selection);
}

TEST_F(Refreshing, ThePhantomRowStaysCurrentOnlyWithSkipEof) {
  for (bool skipEof : {false, true}) {
    SCOPED_TRACE(skipEof);
    Ref<TxArrayServer> server = MakeArrayServer(5);
    Ref<NavProbe> grid = MakeNav(10, server, 5);
    grid->skipEofEnabled_ = skipEof;
    // Skipping from the last record, 5, puts the server at end of file, which the grid knows as
    // record number 6.
    Unheard(*grid, [&] { server->Skip(1); });
    ASSERT_TRUE(server->Eof());
    EXPECT_TRUE(grid->Refresh());
    EXPECT_EQ(grid->currentRecNo_, grid->eofRecNo_);
    if (skipEof) {
      EXPECT_EQ(grid->currentRow_, 6);
      EXPECT_FALSE(grid->selectionList_.empty());
    } else {
      // The record number is the end-of-file one in both modes; without the skip option no row is
      // current and nothing is selected.
      EXPECT_EQ(grid->currentRow_, 0);
      EXPECT_TRUE(grid->selectionList_.empty());
    }
    grid->Destroy();
  }
}

TEST_F(Refreshing, AWindowEndingEarlyIsPulledDownUntilThePhantomRowIsLast) {
  Ref<TxArrayServer> server = MakeArrayServer(20);
  Ref<NavProbe> grid = MakeNav(10, server, 13);
  grid->FirstVisibleRecNo(13);  // records 13..20 and the phantom row, the current one on top
  Unheard(*grid, [&] {
    server->DeletedScope(2);  // this server hides its deleted records
    // With 17 to 20 hidden, only 13 to 16 and the phantom row remain from the old top, 5 rows of
    // 10. The refresh therefore takes in the 5 records before it, 8 to 12.
    for (int32_t r = 17; r <= 20; ++r) {
      server->GoTo(r);
      server->Delete();
    }
    server->GoTo(13);
  });
  EXPECT_TRUE(grid->Refresh(true));
  // The phantom row is still 21, since deleted records count towards the last record number.
  // Record 13 moves from row 1 to row 6, so filling the window outranks retaining the row.
  EXPECT_EQ(grid->BufferedRecNos(), (Records{8, 9, 10, 11, 12, 13, 14, 15, 16, 21}));
  EXPECT_TRUE(grid->rowBuffer_.back().eof);
  EXPECT_EQ(grid->currentRecNo_, 13);
  EXPECT_EQ(ScreenRow(*grid), 6);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Refreshing, AVanishedCurrentRecordGivesWayToTheOneTheServerStandsOn) {
  Ref<TxArrayServer> server = MakeArrayServer(20);
  Ref<NavProbe> grid = MakeNav(10, server, 10);
  Unheard(*grid, [&] { server->SetFilter(Usual("ID <> 10")); });
  EXPECT_TRUE(grid->Refresh());
  EXPECT_EQ(server->RecNo(), 11);
  EXPECT_EQ(grid->currentRecNo_, 11);
  ASSERT_GT(grid->currentRow_, 0);
  // Screen rows count from 1 and the list from 0, hence the - 1.
  EXPECT_EQ(grid->BufferedRecNos()[ScreenRow(*grid) - 1], 11);
}

TEST_F(Refreshing, RefreshRereadsTheOrderTheCountsAndTheBounds) {
  Ref<TxArrayServer> server = MakeArrayServer(20);
  Ref<NavProbe> grid = MakeNav(10, server, 10);
  ASSERT_FALSE(grid->orderActive_);
  Unheard(*grid, [&] {
    // The order, the record count and the end-of-file number all change at once: 21 records make
    // the phantom row 22. Record 10 satisfies the order's condition, so it can stay current.
    server->CreateOrder("BYNAME", Usual("NAME"), Usual("ID > 5"));
    server->Append();
    server->GoTo(10);
  });
  EXPECT_TRUE(grid->Refresh());
  EXPECT_TRUE(grid->orderActive_);
  EXPECT_EQ(grid->cachedLastRec_, 21);
  EXPECT_EQ(grid->cachedRowCount_, server->OrderKeyCount()) << "an order with a condition counts its keys";
  EXPECT_EQ(grid->eofRecNo_, 22);
  EXPECT_EQ(server->RecNo(), 10);
  EXPECT_EQ(grid->currentRecNo_, 10);
  EXPECT_EQ(grid->CheckBuffers(), "");
}

TEST_F(Refreshing, RefreshHoldsTheInternalMoveAndRecalculatesAnOpenEditor) {
  Ref<TxArrayServer> server = MakeArrayServer(20);
  Ref<NavProbe> grid = MakeNav(10, server, 10);
  grid->editOpen = true;
  grid->internalMove_ = false;
  EXPECT_TRUE(grid->Refresh());
  // The flag is put back to its earlier value, not just cleared or left set.
  EXPECT_FALSE(grid->internalMove_);
  EXPECT_EQ(grid->recalculations, 1);
  EXPECT_TRUE(grid->editOpen);

  grid->editOpen = false;
  grid->autoEditMode_ = "PERMANENT"_sym;
  ASSERT_NE(GetFocus(), grid->Handle());
  EXPECT_TRUE(grid->Refresh());
  EXPECT_TRUE(grid->editsInternalMove.empty()) << "the automatic edit wants the focus in the grid";

  server->Close();
  EXPECT_FALSE(grid->Refresh());
  Ref<NavProbe> unbound = MakeNav(5, nullptr);
  EXPECT_FALSE(unbound->Refresh());
  EXPECT_EQ(Brief(Send(*unbound, "REFRESH"_sym)), "F");
}

TEST_F(Refreshing, AutoRefreshRepaintsTheDataForAChangedField) {
  Ref<LoggingServer> server = MakeLoggingServer(20);
  Ref<NavProbe> grid = MakeNav(10, server, 10);
  Unheard(*grid, [&] {
    server->GoTo(9);
    server->FieldPut(2, Usual("Other"));
    server->GoTo(10);
  });
  // Emptied after the change, so that only calls made by AutoRefresh itself are counted below.
  server->ClearLog();
  grid->Forget();
  EXPECT_TRUE(grid->AutoRefresh());
  EXPECT_TRUE(grid->refreshes.empty()) << "no full refresh";
  ASSERT_FALSE(grid->redraws.empty());
  EXPECT_EQ(grid->redraws.back().area, "DATA");
  EXPECT_TRUE(server->Calls({"GOTOP", "GOBOTTOM"}).empty()) << "the bounds are not re-read";
  EXPECT_EQ(recorder_->Count(GRIDN_AUTOREFRESH), 1);
  EXPECT_EQ(recorder_->Count(GRIDN_CELLSELECT), 0) << "the server did not move";
  EXPECT_FALSE(grid->autoRefreshActive_);
}

TEST_F(Refreshing, AutoRefreshRefreshesFullyForAnAppendedRecord) {
  Ref<TxArrayServer> server = MakeArrayServer(20);
  Ref<NavProbe> grid = MakeNav(10, server, 10);
  Unheard(*grid, [&] {
    server->Append();
    server->GoTo(10);
  });
  EXPECT_TRUE(grid->AutoRefresh());
  EXPECT_EQ(grid->refreshes, std::vector<std::string>{"T"});
  EXPECT_EQ(grid->lastRecNo_, 21);
  EXPECT_EQ(recorder_->Count(GRIDN_AUTOREFRESH), 1);
}

TEST_F(Refreshing, AutoRefreshTellsTheOwnerWhenTheCurrentRecordVanished) {
  Ref<TxArrayServer> server = MakeArrayServer(20);
  Ref<NavProbe> grid = MakeNav(10, server, 10);
  Unheard(*grid, [&] { server->SetFilter(Usual("ID <> 10")); });
  EXPECT_TRUE(grid->AutoRefresh());
  EXPECT_EQ(grid->refreshes, std::vector<std::string>{"T"});
  EXPECT_EQ(server->RecNo(), 11);
  EXPECT_EQ(grid->currentRecNo_, 11);
  // The whole list is compared, so the order counts too: the new current cell is reported before
  // the refresh notice.
  EXPECT_EQ(recorder_->codes, (std::vector<int32_t>{GRIDN_CELLSELECT, GRIDN_AUTOREFRESH}));
}

TEST_F(Refreshing, AutoRefreshFindsNothingWhenNothingChanged) {
  Ref<LoggingServer> server = MakeLoggingServer(20);
  Ref<NavProbe> grid = MakeNav(10, server, 10);
  server->ClearLog();
  EXPECT_FALSE(grid->AutoRefresh());
  EXPECT_TRUE(grid->redraws.empty());
  EXPECT_TRUE(grid->refreshes.empty());
  EXPECT_TRUE(recorder_->codes.empty());
  EXPECT_FALSE(server->Calls({"GOTOP"}).empty()) << "the bounds are read again";
  // Reading the bounds moves the server, so it must be returned to the record it stood on.
  EXPECT_EQ(server->RecNo(), 10);
}

TEST_F(Refreshing, AutoRefreshStandsAsideWhileEditingOrRunning) {
  Ref<TxArrayServer> server = MakeArrayServer(20);
  Ref<NavProbe> grid = MakeNav(10, server, 10);
  Unheard(*grid, [&] { server->Append(); });
  grid->editOpen = true;
  EXPECT_FALSE(grid->AutoRefresh());
  grid->editOpen = false;
  grid->autoRefreshActive_ = true;
  EXPECT_FALSE(grid->AutoRefresh());
  grid->autoRefreshActive_ = false;
  EXPECT_TRUE(grid->refreshes.empty());
  // The earlier refusals did not use up the change: the appended record is still found once
  // nothing stands in the way.
  EXPECT_TRUE(grid->AutoRefresh());
}

TEST_F(Refreshing, AutoRefreshTimeArmsAndStopsTheTimer) {
  Ref<NavProbe> grid = MakeNav(5, nullptr);
  IVarPut(*grid, "AUTOREFRESHTIME"_sym, 5000);
  EXPECT_EQ(IVarGet(*grid, "AUTOREFRESHTIME"_sym).AsLong(), 5000);
  EXPECT_TRUE(TimerArmed(grid->Handle()));
  // The check above has just stopped the timer. It is armed again here, since otherwise the check
  // after setting 0 would hold whatever that call did.
  grid->AutoRefreshTime(5000);
  grid->AutoRefreshTime(0);
  EXPECT_FALSE(TimerArmed(grid->Handle()));
  EXPECT_EQ(grid->AutoRefreshTime(), 0u);
}

// One state of the grid when the tick arrives: editing opens the editor, busy sets the
// internal-move flag, and runs tells whether the tick should reach AutoRefresh.
struct TickCase {
  const char* name;
  bool hidden;
  bool whenHidden;
  bool editing;
  bool busy;
  bool runs;
};

TEST_F(Refreshing, ATimerTickRefreshesWhenItMayAndIsArmedAgain) {
  const TickCase cases[] = {
      {"visible", false, false, false, false, true},
      {"hidden", true, false, false, false, false},
      {"hidden, refreshing when hidden", true, true, false, false, true},
      {"editing", false, false, true, false, false},
      {"busy moving", false, false, false, true, false},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<TxArrayServer> server = MakeArrayServer(20);
    Ref<NavProbe> grid = MakeNav(10, server, 10);
    // A full minute, so that no real tick interferes; the test sends the timer message itself, and
    // SendMessageA returns only after it was handled.
    grid->AutoRefreshTime(60000);
    if (c.hidden) grid->Hide();
    if (c.whenHidden) grid->PropertyPut("AUTOREFRESHWHENHIDDEN"_sym, true);
    grid->editOpen = c.editing;
    grid->internalMove_ = c.busy;
    const LRESULT answer = SendMessageA(grid->Handle(), WM_TIMER, AUTOREFRESHTIMERID, 0);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(grid->autoRefreshes, c.runs ? 1 : 0);
    EXPECT_EQ(grid->internalMove_, c.busy);
    EXPECT_TRUE(TimerArmed(grid->Handle())) << "armed again in every case";
    grid->Destroy();
  }
}

TEST_F(Refreshing, AStoppedTimerIsNotArmedAgainByATick) {
  Ref<TxArrayServer> server = MakeArrayServer(20);
  Ref<NavProbe> grid = MakeNav(10, server, 10);
  // No refresh time was set here, so the tick refreshes once but must leave no timer behind.
  SendMessageA(grid->Handle(), WM_TIMER, AUTOREFRESHTIMERID, 0);
  EXPECT_EQ(grid->autoRefreshes, 1);
  EXPECT_FALSE(TimerArmed(grid->Handle()));
  SendMessageA(grid->Handle(), WM_TIMER, AUTOREFRESHTIMERID + 1, 0);
  EXPECT_EQ(grid->autoRefreshes, 1) << "another timer is not the grid's";
}

TEST_F(Refreshing, TheTimerFindsAChangeMadeByAnotherClient) {
  Ref<TxArrayServer> server = MakeArrayServer(20);
  Ref<NavProbe> grid = MakeNav(10, server, 10);
  Unheard(*grid, [&] {
    server->GoTo(11);
    server->FieldPut(2, Usual("Timer"));
    server->GoTo(10);
  });
  grid->AutoRefreshTime(10);
  // Bounded to 300 rounds of 10 ms, about three seconds, so a dead timer fails the assertion below
  // instead of hanging. The second tick is awaited to show that a change already taken over is not
  // reported twice.
  for (int i = 0; i < 300 && grid->autoRefreshes < 2; ++i) PumpFor(10);
  ASSERT_GE(grid->autoRefreshes, 2) << "the timer kept ticking";
  EXPECT_EQ(recorder_->Count(GRIDN_AUTOREFRESH), 1) << "the first tick found the change, later ones nothing";
  EXPECT_EQ(grid->BufferedRecNos().size(), 10u);
  grid->AutoRefreshTime(0);
}

}  // namespace
}  // namespace tabrix::test
