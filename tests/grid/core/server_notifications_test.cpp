// server_notifications_test.cpp: NOTIFY on a real array server: which handler each code reaches
// and what runs around it (the walk bracket, INTERNALMOVE, the automatic edit, CELLSELECT), the
// consent to move, the grid's own suspension, the pending refresh and the record-count test.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include "grid/input/selection_flags.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/grid/core/notify_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

using Strings = std::vector<std::string>;

class ServerNotify : public NotifyTest {
 protected:
  // A grid of 10 rows on 30 records, current record 3, set up for the automatic edit with the
  // focus in the grid; its handlers only note their calls.
  void SetUp() override {
    NotifyTest::SetUp();
    grid_ = MakeNotifyProbe(10);
    server_ = MakeArrayServer(30);
    server_->GoTo(3);
    grid_->Use(server_);
    grid_->editable_ = true;
    grid_->autoEditMode_ = "PERMANENT"_sym;
    FocusGrid();
    grid_->stubHandlers = true;
    grid_->events.clear();
  }

  // Gives the grid the keyboard focus with its owner active, so that a late activation of the
  // owner (whose default handling focuses the owner itself) cannot take it away afterwards.
  // Answers whether the grid holds the focus; a few bounded attempts while another process of
  // the session is still giving up the foreground.
  bool FocusGrid() {
    for (int attempt = 0; attempt < 5 && GetFocus() != grid_->Handle(); ++attempt) {
      SetForegroundWindow(owner_->Handle());
      SetActiveWindow(owner_->Handle());
      PumpUntilIdle(200);
      SetFocus(grid_->Handle());
      PumpUntilIdle(200);
    }
    return GetFocus() == grid_->Handle();
  }
  // The notes of the notification's own steps (the refreshes' repaints left out).
  Strings Steps() const {
    return grid_->Events({"NOTIFYRECORDCHANGE", "NOTIFYGOTOP", "NOTIFYGOBOTTOM", "NOTIFYDELETE",
                          "NOTIFYAPPEND", "NOTIFYFIELDCHANGE", "REFRESH", "SELECTIONCHANGE",
                          "CELLSELECT", "EDIT", "EDITCLOSE"});
  }
  // SELECTIONCHANGE with flags for the current cell.
  std::string SelectCurrent(int flags = 5) const {
    return "SELECTIONCHANGE " + std::to_string(flags) + " " + std::to_string(grid_->currentColumn_) + " " +
           std::to_string(grid_->currentRow_) + " " + std::to_string(grid_->currentRecNo_);
  }
  // The walk and the internal-move flag are back as they were before the notification.
  void ExpectFrameClosed() const {
    EXPECT_FALSE(grid_->internalMove_);
    EXPECT_EQ(grid_->sequenceDepth_, 0);
    EXPECT_EQ(server_->SuspendCount(), 0);
  }

  Ref<NotifyProbe> grid_;
  Ref<TxArrayServer> server_;
};

struct DispatchCase {
  const char* name;
  int code;
  Usual description;
  Strings steps;  // "$SELECT" stands for SELECTIONCHANGE 5 of the current cell
};

class ServerNotifyDispatch : public ServerNotify, public ::testing::WithParamInterface<DispatchCase> {};

// Each handler gets both arguments unchanged, inside the bracket and with INTERNALMOVE set; the
// codes that move the current row are followed by the automatic edit.
TEST_P(ServerNotifyDispatch, EachCodeReachesItsHandler) {
  const DispatchCase& c = GetParam();
  ASSERT_TRUE(FocusGrid());
  grid_->events.clear();
  const Usual answer = grid_->Notify(c.code, c.description);
  EXPECT_TRUE(answer.IsNil());
  Strings expected;
  for (const std::string& step : c.steps) expected.push_back(step == "$SELECT" ? SelectCurrent() : step);
  EXPECT_EQ(Steps(), expected);
  ExpectFrameClosed();
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ServerNotifyDispatch,
    ::testing::Values(
        DispatchCase{"RecordChange", 3, Usual(2), {"NOTIFYRECORDCHANGE 3 2 IM 1", "EDIT"}},
        DispatchCase{"GoTop", 5, Usual(), {"NOTIFYGOTOP 5 NIL IM 1", "EDIT"}},
        DispatchCase{"GoBottom", 4, Usual(), {"NOTIFYGOBOTTOM 4 NIL IM 1", "EDIT"}},
        DispatchCase{"Delete", 6, Usual(), {"NOTIFYDELETE 6 NIL IM 1"}},
        DispatchCase{"Append", 7, Usual(), {"NOTIFYAPPEND 7 NIL IM 1", "EDIT"}},
        DispatchCase{"FieldChange", -1, Usual("NAME"_sym), {"NOTIFYFIELDCHANGE -1 NAME IM 1"}},
        DispatchCase{"DataChange", 10, Usual(), {"REFRESH", "$SELECT", "CELLSELECT", "EDIT"}},
        DispatchCase{"CompletionSymbol", 1, Usual("SETORDER"_sym), {"REFRESH T", "$SELECT", "EDIT"}},
        DispatchCase{"CompletionCommit", 1, Usual("COMMIT"_sym), {}},
        DispatchCase{"CompletionText", 1, Usual("SETORDER"), {}},
        DispatchCase{"CompletionNil", 1, Usual(), {}},
        DispatchCase{"Unknown8", 8, Usual(), {}},
        DispatchCase{"UnknownNegative", -2, Usual(), {}}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

TEST_F(ServerNotify, ACodeThatIsNoNumberIsHandledByNothing) {
  EXPECT_TRUE(grid_->Notify(Usual("3"), Usual()).IsNil());
  EXPECT_EQ(Steps(), Strings{});
  EXPECT_TRUE(grid_->Used());
  ExpectFrameClosed();
}

struct AutoEditCase {
  const char* name;
  bool focusInGrid;
  bool editable;
  bool permanent;
  bool noAutoEditBit;
  bool editOpen;
  bool edits;
};

class ServerNotifyAutoEdit : public ServerNotify, public ::testing::WithParamInterface<AutoEditCase> {};

TEST_P(ServerNotifyAutoEdit, OpensTheEditorOnlyWhenEveryConditionHolds) {
  const AutoEditCase& c = GetParam();
  ASSERT_TRUE(FocusGrid());
  if (!c.focusInGrid) {
    SetFocus(owner_->Handle());
    PumpUntilIdle();
  }
  grid_->editable_ = c.editable;
  grid_->autoEditMode_ = c.permanent ? "PERMANENT"_sym : "SENSITIVE"_sym;
  grid_->pendingSelectionFlags_ = c.noAutoEditBit ? PENDING_NOAUTOEDIT : 0;
  grid_->inEdit = c.editOpen;
  grid_->Notify(3, Usual());
  EXPECT_EQ(grid_->Events({"EDIT"}).size(), c.edits ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ServerNotifyAutoEdit,
    ::testing::Values(AutoEditCase{"All", true, true, true, false, false, true},
                      AutoEditCase{"FocusElsewhere", false, true, true, false, false, false},
                      AutoEditCase{"NotEditable", true, false, true, false, false, false},
                      AutoEditCase{"NotPermanent", true, true, false, false, false, false},
                      AutoEditCase{"NoAutoEditBit", true, true, true, true, false, false},
                      AutoEditCase{"EditorOpen", true, true, true, false, true, false}),
    [](const ::testing::TestParamInfo<AutoEditCase>& info) { return std::string(info.param.name); });

TEST_F(ServerNotify, ConsentToMoveFollowsTheOpenEditor) {
  EXPECT_TRUE(grid_->Notify(2, Usual()).AsLogic()) << "no editor open";
  EXPECT_EQ(Steps(), Strings{});

  grid_->inEdit = true;
  grid_->editCloseAnswer = false;
  EXPECT_FALSE(grid_->Notify(2, Usual()).AsLogic());
  EXPECT_EQ(Steps(), Strings{"EDITCLOSE"});
  ExpectFrameClosed();

  // Through the server: the refused consent stops its move.
  EXPECT_FALSE(server_->Skip(1));
  EXPECT_EQ(server_->RecNo(), 3);

  grid_->editCloseAnswer = true;
  grid_->events.clear();
  EXPECT_TRUE(grid_->Notify(2, Usual()).AsLogic());
  EXPECT_EQ(Steps(), Strings{"EDITCLOSE"});
}

TEST_F(ServerNotify, ASuspendedGridIsDeafAndRemembersNothing) {
  grid_->stubHandlers = false;
  const int32_t firstVisible = grid_->firstVisibleRecNo_;
  EXPECT_EQ(grid_->SuspendNotification(), 1);
  server_->GoTo(25);
  EXPECT_EQ(grid_->currentRecNo_, 3);
  EXPECT_EQ(grid_->firstVisibleRecNo_, firstVisible);
  EXPECT_TRUE(grid_->Notify(2, Usual()).AsLogic()) << "no editor open";
  EXPECT_TRUE(grid_->Notify(99, Usual()).AsLogic());
  EXPECT_EQ(grid_->events, Strings{});
  // An open editor still answers for the move: the edit is never written to another record.
  grid_->inEdit = true;
  grid_->editCloseAnswer = false;
  EXPECT_FALSE(grid_->Notify(2, Usual()).AsLogic());
  EXPECT_FALSE(server_->Skip(1));
  EXPECT_EQ(server_->RecNo(), 25);
  grid_->editCloseAnswer = true;
  EXPECT_TRUE(grid_->Notify(2, Usual()).AsLogic());
  EXPECT_EQ(Steps(), (Strings{"EDITCLOSE", "EDITCLOSE", "EDITCLOSE"}));
  grid_->inEdit = false;
  grid_->events.clear();

  EXPECT_EQ(grid_->ResetNotification(), 0);
  server_->GoTo(4);
  EXPECT_EQ(grid_->Events({"NOTIFYRECORDCHANGE"}), Strings{"NOTIFYRECORDCHANGE 3"})
      << "the earlier move is not replayed";
  EXPECT_EQ(grid_->currentRecNo_, 4);
}

// A closing server is let go of also while the grid is deaf, with the walk balanced.
TEST_F(ServerNotify, ASuspendedGridStillLetsGoOfAClosingServer) {
  grid_->stubHandlers = false;
  grid_->SuspendNotification();
  EXPECT_TRUE(server_->Close());
  EXPECT_FALSE(grid_->Server());
  EXPECT_FALSE(grid_->Used());
  EXPECT_TRUE(grid_->ReadRecNos().empty()) << "no stale rows";
  EXPECT_FALSE(grid_->internalMove_);
  EXPECT_EQ(grid_->sequenceDepth_, 0);
  EXPECT_EQ(server_->SuspendCount(), 0);
  grid_->ResetNotification();
}

TEST_F(ServerNotify, TheSuspensionCounterNeverGoesBelowZero) {
  EXPECT_EQ(grid_->ResetNotification(), 0);
  EXPECT_EQ(grid_->ResetNotification(), 0);
  EXPECT_EQ(grid_->SuspendNotification(), 1);
  EXPECT_EQ(Send(*grid_, "SUSPENDNOTIFICATION"_sym).AsLong(), 2);
  EXPECT_EQ(Send(*grid_, "RESETNOTIFICATION"_sym).AsLong(), 1);
  grid_->notifySuspendCount_ = INT_MAX;
  EXPECT_THROW(grid_->SuspendNotification(), HostError);
  EXPECT_EQ(grid_->notifySuspendCount_, INT_MAX);
}

TEST_F(ServerNotify, FieldChangeModeIsStoredAsGiven) {
  EXPECT_TRUE(grid_->FieldChangeMode().IsNull());
  IVarPut(*grid_, "FIELDCHANGEMODE"_sym, "STABLE"_sym);
  EXPECT_EQ(grid_->FieldChangeMode(), "STABLE"_sym);
  EXPECT_EQ(IVarGet(*grid_, "FIELDCHANGEMODE"_sym).AsSymbol(), "STABLE"_sym);
  IVarPut(*grid_, "FIELDCHANGEMODE"_sym, Usual());
  EXPECT_TRUE(grid_->FieldChangeMode().IsNull());
}

struct PendingCase {
  const char* name;
  int code;
  Usual description;
  bool refreshes;  // FALSE: the code's own handler runs and the refresh stays pending
};

class ServerNotifyPending : public ServerNotify, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(ServerNotifyPending, AMoveCodeRefreshesInsteadOfItsHandler) {
  const PendingCase& c = GetParam();
  ASSERT_TRUE(FocusGrid());
  grid_->events.clear();
  grid_->refreshPending_ = true;
  grid_->Notify(c.code, c.description);
  const Strings steps = Steps();
  if (c.refreshes) {
    EXPECT_EQ(steps, (Strings{"REFRESH T", "CELLSELECT", "EDIT"}))
        << "PENDINGSELECTIONFLAGS 0 leaves the selection as it is";
    EXPECT_FALSE(grid_->refreshPending_);
  } else {
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].rfind("NOTIFY", 0), 0u);
    EXPECT_TRUE(grid_->refreshPending_);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ServerNotifyPending,
    ::testing::Values(PendingCase{"RecordChange", 3, Usual(1), true}, PendingCase{"GoTop", 5, Usual(), true},
                      PendingCase{"GoBottom", 4, Usual(), true}, PendingCase{"Append", 7, Usual(), true},
                      PendingCase{"CompletionCommit", 1, Usual("COMMIT"_sym), true},
                      PendingCase{"CompletionNil", 1, Usual(), true},
                      PendingCase{"Delete", 6, Usual(), false},
                      PendingCase{"FieldChange", -1, Usual("ID"_sym), false}),
    [](const ::testing::TestParamInfo<PendingCase>& info) { return std::string(info.param.name); });

TEST_F(ServerNotify, ThePendingRefreshSelectsWithThePendingFlags) {
  grid_->refreshPending_ = true;
  const DWORD flags = SELECTIONFLAG_EXTEND | PENDING_NOAUTOEDIT;
  grid_->pendingSelectionFlags_ = flags;
  grid_->Notify(3, Usual(1));
  EXPECT_EQ(Steps(), (Strings{"REFRESH T", SelectCurrent(static_cast<int>(flags)), "CELLSELECT"}))
      << "the whole field value is passed; its no-auto-edit bit keeps the editor closed";
}

// Records appended while the grid was deaf are found by the count test after any notification,
// outside the bracket and the internal-move flag.
TEST_F(ServerNotify, AChangedRecordCountEndsWithAFullRefresh) {
  grid_->SuspendNotification();
  server_->Append();
  grid_->ResetNotification();
  grid_->events.clear();
  grid_->Notify(8, Usual());
  EXPECT_EQ(Steps(), (Strings{"REFRESH", SelectCurrent()}));
  ExpectFrameClosed();
}

TEST_F(ServerNotify, CloseUnbindsAndSkipsTheCountTest) {
  grid_->stubHandlers = false;
  EXPECT_TRUE(grid_->Notify(0, Usual()).IsNil());
  EXPECT_FALSE(grid_->Server());
  EXPECT_FALSE(server_->IsClient(*grid_));
  EXPECT_EQ(grid_->Events({"REFRESH"}), Strings{});
  EXPECT_FALSE(grid_->internalMove_);
  EXPECT_EQ(server_->SuspendCount(), 0) << "the bracket let go with the server";
}

TEST_F(ServerNotify, TheServersOwnBroadcastsReachTheHandlers) {
  server_->Skip(2);
  server_->GoTop();
  server_->GoBottom();
  server_->Delete();
  server_->FieldPut(2, Usual("X"));
  EXPECT_EQ(grid_->Events({"NOTIFYRECORDCHANGE", "NOTIFYGOTOP", "NOTIFYGOBOTTOM", "NOTIFYDELETE",
                           "NOTIFYFIELDCHANGE"}),
            (Strings{"NOTIFYRECORDCHANGE 3 2 IM 1", "NOTIFYGOTOP 5 NIL IM 1", "NOTIFYGOBOTTOM 4 NIL IM 1",
                     "NOTIFYDELETE 6 NIL IM 1", "NOTIFYFIELDCHANGE -1 NAME IM 1"}));
}

// The handlers are members of the class table too, answering as their typed members do.
TEST_F(ServerNotify, TheHandlersAnswerByName) {
  grid_->stubHandlers = false;
  EXPECT_TRUE(Send(*grid_, "NOTIFYRECORDCHANGE"_sym, 3).AsLogic());
  EXPECT_TRUE(Send(*grid_, "NOTIFYGOTOP"_sym, 5).AsLogic());
  EXPECT_TRUE(Send(*grid_, "NOTIFYGOBOTTOM"_sym, 4).AsLogic());
  EXPECT_TRUE(Send(*grid_, "NOTIFYDELETE"_sym, 6).AsLogic());
  EXPECT_TRUE(Send(*grid_, "NOTIFYFIELDCHANGE"_sym, -1, "NAME"_sym).IsNil());
  EXPECT_TRUE(Send(*grid_, "NOTIFY"_sym, 99).IsNil());
  EXPECT_EQ(grid_->Events({"NOTIFYRECORDCHANGE", "NOTIFYGOTOP", "NOTIFYGOBOTTOM", "NOTIFYDELETE",
                           "NOTIFYFIELDCHANGE"}),
            (Strings{"NOTIFYRECORDCHANGE 3", "NOTIFYGOTOP 5", "NOTIFYGOBOTTOM 4", "NOTIFYDELETE 6",
                     "NOTIFYFIELDCHANGE -1 NAME"}));
}

}  // namespace
}  // namespace tabrix::test
