// record_commands_test.cpp: SETDELETED, DELETE, RECALL and APPEND on real servers: the moves off
// a hidden record, the broadcasts, the refusals by editor, consent and owner, and the owner's
// append notices.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "columns/notification_codes.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "tests/grid/core/navigation_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;
using Texts = std::vector<std::string>;
using Modes = std::vector<int32_t>;

// A client of the server that refuses every move (its answer to code 2).
class Refuser : public Object {
 public:
  // The function-local static defines the class once, on the first call, and later calls return
  // the same description. NOTIFY is registered by name for late-bound calls.
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls = ClassInfo::Define<Refuser>("TESTRECORDREFUSER", [](ClassInfo& c) {
      c.Method("NOTIFY", [](Object&, Args a) {
        // False only for a first argument that is the number 2. Code 10, a text or an empty
        // argument list gives true, so this client blocks consent and nothing else.
        return Usual(!(a.size() > 0 && a[0].IsNumeric() && a[0].AsLong() == 2));
      });
    });
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
};

// An array server whose APPEND fails.
class NoAppendServer : public TxArrayServer {
 public:
  using TxArrayServer::TxArrayServer;
  static const ClassInfo& StaticClass() {
    // The second template argument names the base class in the runtime's class description,
    // matching the C++ base.
    static const ClassInfo& cls = ClassInfo::Define<NoAppendServer, TxArrayServer>("TESTNOAPPENDSERVER");
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  // The base is not called, so no record is added.
  bool Append() override { return false; }
};

// Runs the record commands of a grid bound to a server and compares the answer, the server's state
// and the codes the grid heard. SetDeleted is a setting outside the grid, so tests that depend on
// it set it first.
class RecordCommands : public NavigationTest {
 protected:
  // Marks record r deleted without the grid hearing it.
  static void DeleteUnheard(NavProbe& grid, TxArrayServer& server, int32_t r) {
    // Suspended around the whole detour: both moves and the deletion would otherwise reach the
    // grid. The old position is restored before the grid listens again, so grid and server still
    // agree.
    grid.SuspendNotification();
    const int32_t at = server.RecNo();
    server.GoTo(r);
    server.Delete();
    server.GoTo(at);
    grid.ResetNotification();
  }
};

// One run of the hiding test: the grid stands on record current, which is deleted, and the server
// must end on landsOn.
struct HideCase {
  const char* name;
  int records;
  int32_t current;
  int32_t landsOn;
};

// The move goes forward if it can, from 4 to 5, and back from the last record, from 8 to 7. With a
// single record there is nowhere to go and the position stays 1.
TEST_F(RecordCommands, HidingDeletedRecordsLeavesADeletedCurrentRecordThenRefreshesAll) {
  const HideCase cases[] = {
      {"the last record", 8, 8, 7},
      {"a middle record", 8, 4, 5},
      {"the only record", 1, 1, 1},
  };
  for (const HideCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round ends with the setting on, so it is switched off before the next grid is made.
    SetDeleted(false);
    Ref<TxArrayServer> server = MakeArrayServer(c.records);
    Ref<NavProbe> grid = MakeNav(5, server, c.current);
    DeleteUnheard(*grid, *server, c.current);
    grid->Forget();
    EXPECT_TRUE(grid->SetDeletedRecords(true));
    EXPECT_TRUE(SetDeleted());
    EXPECT_EQ(grid->Heard(), Texts{"10:NIL"}) << "the move itself is not broadcast";
    ASSERT_FALSE(grid->recNoAtNotify.empty());
    // The position is the one seen while the broadcast ran, which proves the order of move and
    // broadcast; the server's position afterwards would not.
    EXPECT_EQ(grid->recNoAtNotify.back(), c.landsOn) << "moved before the broadcast";
    // The walk depth and the server's suspend count must both be back at 0, or later notifications
    // would be held back.
    EXPECT_EQ(grid->sequenceDepth_, 0);
    EXPECT_EQ(server->SuspendCount(), 0);
    grid->Destroy();
  }
}

// Nothing has to be left when records come into view, so the server stays on record 4.
TEST_F(RecordCommands, ShowingDeletedRecordsOnlyRefreshesAll) {
  SetDeleted(true);
  Ref<TxArrayServer> server = MakeArrayServer(8);
  Ref<NavProbe> grid = MakeNav(5, server, 4);
  EXPECT_TRUE(Send(*grid, "SETDELETED"_sym, false).AsLogic());
  EXPECT_FALSE(SetDeleted());
  EXPECT_EQ(server->RecNo(), 4);
  EXPECT_EQ(grid->Heard(), Texts{"10:NIL"});
}

// Three refusals: an editor that stays open, another client of the server, and a grid without a
// server. The setting is read after each one, since it must not change before the command is sure
// to go on.
TEST_F(RecordCommands, SetDeletedRefusedChangesNothing) {
  SetDeleted(false);
  Ref<TxArrayServer> server = MakeArrayServer(8);
  Ref<NavProbe> grid = MakeNav(5, server, 4);
  grid->editOpen = true;
  grid->closeAnswer = false;
  EXPECT_FALSE(grid->SetDeletedRecords(true));
  EXPECT_FALSE(SetDeleted());
  // The editor is asked first; when it refuses, no notification has reached the grid yet.
  EXPECT_TRUE(grid->notifications.empty());

  // With the editor out of the way, only the other client can cause the refusal.
  grid->editOpen = false;
  Ref<Refuser> refuser = MakeRef<Refuser>();
  server->RegisterClient(refuser);
  EXPECT_FALSE(grid->SetDeletedRecords(true));
  EXPECT_FALSE(SetDeleted());
  server->UnregisterClient(refuser);

  Ref<NavProbe> unbound = MakeNav(5, nullptr);
  EXPECT_FALSE(unbound->SetDeletedRecords(true));
  EXPECT_FALSE(SetDeleted());
}

// One run of the delete test: hide is the setting while record current is deleted, landsOn the
// server's position afterwards.
struct DeleteCase {
  const char* name;
  bool hide;
  int32_t current;
  int32_t landsOn;
};

TEST_F(RecordCommands, DeleteMovesOffTheRecordOnlyWhenDeletedRecordsAreHidden) {
  const DeleteCase cases[] = {
      {"hidden, the last record", true, 8, 7},
      {"hidden, another record", true, 4, 5},
      {"shown", false, 4, 4},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetDeleted(c.hide);
    Ref<TxArrayServer> server = MakeArrayServer(8);
    Ref<NavProbe> grid = MakeNav(5, server, c.current);
    EXPECT_TRUE(grid->Delete());
    EXPECT_EQ(server->RecNo(), c.landsOn);
    // Going back to read the flag is the test's own move, so the grid must not follow it.
    grid->SuspendNotification();
    server->GoTo(c.current);
    EXPECT_TRUE(server->Deleted());
    grid->ResetNotification();
    ASSERT_FALSE(grid->Heard().empty());
    // Only the first code is compared, as a move off the record may add others.
    EXPECT_EQ(grid->Heard().front(), "6:NIL") << "the server tells about the deletion";
    grid->Destroy();
  }
}

// Covers an editor that refuses, a position without a record, and a grid without a server.
TEST_F(RecordCommands, DeleteRefusedOrFailing) {
  SetDeleted(false);
  Ref<TxArrayServer> server = MakeArrayServer(3);
  Ref<NavProbe> grid = MakeNav(5, server, 2);
  grid->editOpen = true;
  grid->closeAnswer = false;
  EXPECT_FALSE(grid->Delete());
  EXPECT_FALSE(server->Deleted());

  grid->editOpen = false;
  grid->SuspendNotification();
  server->GoBottom();
  server->Skip(1);  // the end-of-file position: nothing to delete
  grid->ResetNotification();
  EXPECT_FALSE(grid->Delete());
  EXPECT_EQ(Brief(Send(*MakeNav(5, nullptr), "DELETE"_sym)), "F");
}

// The count of close requests goes 1, 2, 3 over the three editor runs, so each recall asks the
// editor exactly once, suspended or not.
TEST_F(RecordCommands, RecallAsksForConsentButDoesNotCloseTheEditorItself) {
  SetDeleted(false);
  Ref<TxArrayServer> server = MakeArrayServer(8);
  Ref<NavProbe> grid = MakeNav(5, server, 4);
  DeleteUnheard(*grid, *server, 4);
  grid->editOpen = true;
  grid->closeAnswer = false;
  // The grid's own consent (code 2) is what closes an editor, also while the grid is deaf to
  // everything else; the editor refuses here.
  grid->SuspendNotification();
  EXPECT_FALSE(grid->Recall());
  grid->ResetNotification();
  EXPECT_EQ(grid->editCloses, 1);
  EXPECT_TRUE(grid->editOpen);
  EXPECT_TRUE(server->Deleted());
  ASSERT_FALSE(grid->notifications.empty());
  EXPECT_EQ(grid->notifications.front().first, 2) << "consent first";

  // Listening, the same.
  EXPECT_FALSE(grid->Recall());
  EXPECT_EQ(grid->editCloses, 2);
  EXPECT_TRUE(server->Deleted());

  // An editor that closes lets the recall through.
  grid->closeAnswer = true;
  grid->SuspendNotification();
  EXPECT_TRUE(grid->Recall());
  grid->ResetNotification();
  EXPECT_EQ(grid->editCloses, 3);
  EXPECT_FALSE(grid->editOpen);
  EXPECT_FALSE(server->Deleted());
  // The recall cleared the flag, so record 4 is deleted again for the refusal by another client.
  DeleteUnheard(*grid, *server, 4);
  grid->closeAnswer = false;

  grid->editOpen = false;
  Ref<Refuser> refuser = MakeRef<Refuser>();
  server->RegisterClient(refuser);
  EXPECT_FALSE(grid->Recall());
  EXPECT_TRUE(server->Deleted());
  server->UnregisterClient(refuser);
}

// One grid goes through a deletion, an append and the return of the deleted record, with pending
// messages pumped before its buffers are compared.
TEST_F(RecordCommands, TheGridFollowsDeletionsAndAppends) {
  SetDeleted(true);
  Ref<TxArrayServer> server = MakeArrayServer(8);
  Ref<NavProbe> grid = MakeNav(10, server, 4);
  EXPECT_TRUE(grid->Delete());
  PumpUntilIdle();
  // Seven of the eight records are left for ten rows; the other three rows hold 9, one past the
  // last record.
  EXPECT_EQ(grid->BufferedRecNos(), (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 8, 9, 9, 9}));
  EXPECT_EQ(grid->currentRecNo_, 5);
  EXPECT_EQ(grid->CheckBuffers(), "");

  EXPECT_TRUE(grid->Append());
  PumpUntilIdle();
  EXPECT_EQ(grid->currentRecNo_, 9);
  const std::vector<int32_t> rows = grid->BufferedRecNos();
  // Fatal, because a current row of 0 would put the index below the first row.
  ASSERT_GT(grid->currentRow_, 0);
  EXPECT_EQ(rows[grid->currentRow_ - grid->firstVisibleRowNo_], 9);
  EXPECT_EQ(grid->CheckBuffers(), "");

  EXPECT_TRUE(grid->SetDeletedRecords(false));
  PumpUntilIdle();
  EXPECT_EQ(grid->refreshes.back(), "NIL") << "the data-change broadcast refreshes fully";
  EXPECT_EQ(grid->BufferedRecNos().size(), 10u);
  // Index 3 is the fourth row, which held record 5 while record 4 was hidden.
  EXPECT_EQ(grid->BufferedRecNos()[3], 4) << "the deleted record is shown again";
}

// The owner is asked before the server, and the editor before the owner: a refusing owner sees
// only the request, and an open editor that stays leaves the list of modes empty.
TEST_F(RecordCommands, AppendAsksTheOwnerAndTellsItTheOutcome) {
  Ref<TxArrayServer> server = MakeArrayServer(8);
  Ref<NavProbe> grid = MakeNav(5, server, 4);

  recorder_->appendAnswer = false;
  EXPECT_FALSE(grid->Append());
  EXPECT_EQ(server->LastRec(), 8) << "the server is not asked";
  EXPECT_EQ(recorder_->appendModes, Modes{APPENDMODE_REQUEST});

  recorder_->appendModes.clear();
  // NIL is not a refusal: the append goes on and the owner hears of the request and then of the
  // outcome.
  recorder_->appendAnswer = Usual();
  EXPECT_TRUE(grid->Append());
  EXPECT_EQ(server->LastRec(), 9);
  EXPECT_EQ(recorder_->appendModes, (Modes{APPENDMODE_REQUEST, APPENDMODE_APPENDED}));

  recorder_->appendModes.clear();
  grid->editOpen = true;
  grid->closeAnswer = false;
  EXPECT_FALSE(grid->Append());
  EXPECT_TRUE(recorder_->appendModes.empty());
}

// The failure notice takes the place of the appended notice, so the owner's request is still
// followed by an outcome.
TEST_F(RecordCommands, AFailingAppendIsReportedToTheOwner) {
  Ref<NoAppendServer> server = MakeRef<NoAppendServer>(NumberedStructure(), NumberedRows(4));
  Ref<NavProbe> grid = MakeNav(5, server, 2);
  EXPECT_EQ(Brief(Send(*grid, "APPEND"_sym)), "F");
  EXPECT_EQ(recorder_->appendModes, (Modes{APPENDMODE_REQUEST, APPENDMODE_FAILED}));
}

}  // namespace
}  // namespace tabrix::test
