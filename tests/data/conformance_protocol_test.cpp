// conformance_protocol_test.cpp: the client protocol and what each operation broadcasts, alike for DbServer
// and TxArrayServer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/data/server_test_support.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Checks what registered clients hear from a server and how their answers steer it, alike for both
// kinds. Before a move the server sends code 2 and a false answer cancels the move; otherwise the
// position changes and a second code tells what happened. Closing takes the same path, with 2
// while the table is open and 0 once it is closed. RecordingClient keeps the notices, answers with
// its consent value and can call back into the server through onNotify, which is how the tests
// change the server in the middle of a broadcast. Clients register after the setup moves, so their
// lists hold just the notices under test.
class Protocol : public ServerConformance {};

INSTANTIATE_TEST_SUITE_P(Servers, Protocol, AllServerKinds(), KindName);

// One operation with the exact notices it must send, in order. A notice is a code and a
// description, and {} as description means NIL.
struct MappingCase {
  const char* operation;
  std::function<void(RecordServer&)> prepare;  // before the client registers
  std::function<void(RecordServer&)> run;
  std::vector<Notice> expected;
  // Compared for the operations that are not moves as well, to show that they leave the record
  // alone.
  int32_t recnoAfter;
};

std::vector<MappingCase> MappingCases() {
  auto none = [](RecordServer&) {};
  // Its own CREATEORDER notice goes out before the client registers, so the expected lists leave
  // it out.
  auto byAge = [](RecordServer& s) { s.CreateOrder("AGE", "AGE"); };
  // SKIP describes its 3 with the distance really moved, not the one asked for: SKIP(3) from
  // record 4 reaches 6 and reports 2, and SKIP(-1) on record 1 reports 0. GOTO and SEEK send the
  // same code with NIL. Moves and APPEND ask with 2 first; field writes, DELETE, RECALL and the
  // operations reported by name under code 1 do not ask.
  return {
      {"SKIP(2)", none, [](RecordServer& s) { s.Skip(2); }, {{2, {}}, {3, 2}}, 3},
      {"SKIP(-1) on the first record", none, [](RecordServer& s) { s.Skip(-1); },
       {{2, {}}, {3, 0}}, 1},
      {"SKIP(3) from record 4 reaches the end", [](RecordServer& s) { s.GoTo(4); },
       [](RecordServer& s) { s.Skip(3); }, {{2, {}}, {3, 2}}, 6},
      {"SKIP(-2) from record 4", [](RecordServer& s) { s.GoTo(4); },
       [](RecordServer& s) { s.Skip(-2); }, {{2, {}}, {3, -2}}, 2},
      {"GOTO(4)", none, [](RecordServer& s) { s.GoTo(4); }, {{2, {}}, {3, {}}}, 4},
      {"GOTOP", [](RecordServer& s) { s.GoTo(3); }, [](RecordServer& s) { s.GoTop(); },
       {{2, {}}, {5, {}}}, 1},
      {"GOBOTTOM", none, [](RecordServer& s) { s.GoBottom(); }, {{2, {}}, {4, {}}}, 5},
      {"SEEK", byAge, [](RecordServer& s) { s.Seek(38); }, {{2, {}}, {3, {}}}, 4},
      {"FIELDPUT", none, [](RecordServer& s) { s.FieldPut(2, 33); }, {{-1, "AGE"_sym}}, 1},
      {"APPEND", none, [](RecordServer& s) { s.Append(); }, {{2, {}}, {7, {}}}, 6},
      {"DELETE", none, [](RecordServer& s) { s.Delete(); }, {{6, {}}}, 1},
      {"RECALL", none, [](RecordServer& s) { s.Recall(); }, {{6, {}}}, 1},
      {"COMMIT", none, [](RecordServer& s) { s.Commit(); }, {{1, "COMMIT"_sym}}, 1},
      {"CREATEORDER", none, [](RecordServer& s) { s.CreateOrder("AGE", "AGE"); },
       {{1, "CREATEORDER"_sym}}, 1},
      {"SETORDER", byAge, [](RecordServer& s) { s.SetOrder(0); }, {{1, "SETORDER"_sym}}, 1},
      {"SETFILTER", none, [](RecordServer& s) { s.SetFilter("AGE > 30"); },
       {{1, "SETFILTER"_sym}}, 1},
  };
}

TEST_P(Protocol, EachOperationBroadcastsItsCodes) {
  for (const MappingCase& c : MappingCases()) {
    SCOPED_TRACE(c.operation);
    Ref<RecordServer> server = People();
    c.prepare(*server);
    Ref<RecordingClient> client = Client(*server);
    c.run(*server);
    // A fatal check, because the loop below indexes the recorded notices by the expected count.
    ASSERT_EQ(client->notices.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(client->notices[i].code, c.expected[i].code) << "notice " << i;
      EXPECT_TRUE(ExactEquals(client->notices[i].description, c.expected[i].description))
          << "notice " << i << " described by " << ValType(client->notices[i].description);
    }
    EXPECT_EQ(server->RecNo(), c.recnoAfter);
  }
}

// The clients are asked first, while the server is open; 0 follows once it is closed.
TEST_P(Protocol, CloseAsksConsentThenBroadcastsZeroWhenClosedAndLetsGoOfClients) {
  Ref<RecordServer> server = People();
  Ref<RecordingClient> client = Client(*server);
  std::vector<bool> usedDuringNotice;
  // Used() is sampled inside the notice, since after Close it would read false for both codes.
  client->onNotify = [&](int32_t) { usedDuringNotice.push_back(server->Used()); };
  EXPECT_TRUE(server->Close());
  EXPECT_EQ(client->Codes(), (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(usedDuringNotice, (std::vector<bool>{true, false}));
  EXPECT_EQ(server->ClientCount(), 0u);
  // Closing again answers false and sends nothing, so the recorded codes stay as they were.
  EXPECT_FALSE(server->Close());
  EXPECT_EQ(client->Codes(), (std::vector<int32_t>{2, 0}));
  EXPECT_THROW(server->RecNo(), HostError);
}

// A client that refuses keeps the table open, on its record, with every client registered.
TEST_P(Protocol, ARefusedConsentKeepsTheServerOpen) {
  Ref<RecordServer> server = People();
  server->GoTo(3);
  Ref<RecordingClient> refusing = Client(*server);
  Ref<RecordingClient> later = Client(*server);
  refusing->consent = false;
  EXPECT_FALSE(server->Close());
  // The same refusal through a late-bound call. This second attempt is why the refusing client has
  // heard 2 twice.
  EXPECT_FALSE(Send(*server, "CLOSE"_sym).AsLogic());
  EXPECT_TRUE(server->Used());
  EXPECT_EQ(server->RecNo(), 3);
  EXPECT_EQ(server->ClientCount(), 2u);
  EXPECT_EQ(refusing->Codes(), (std::vector<int32_t>{2, 2}));
  EXPECT_TRUE(later->notices.empty());
  // A refusal is not remembered: the next Close asks again and now goes through.
  refusing->consent = true;
  EXPECT_TRUE(server->Close());
  EXPECT_FALSE(server->Used());
}

TEST_P(Protocol, ARefusedConsentStopsTheMoveBeforeAnythingChanges) {
  using Move = std::function<bool(RecordServer&)>;
  const std::vector<std::pair<const char*, Move>> moves = {
      {"SKIP", [](RecordServer& s) { return s.Skip(1); }},
      {"GOTO", [](RecordServer& s) { return s.GoTo(4); }},
      {"GOTOP", [](RecordServer& s) { return s.GoTop(); }},
      {"GOBOTTOM", [](RecordServer& s) { return s.GoBottom(); }},
      {"APPEND", [](RecordServer& s) { return s.Append(); }},
      {"SEEK", [](RecordServer& s) { return s.Seek(42); }},
  };
  for (const auto& [name, move] : moves) {
    SCOPED_TRACE(name);
    Ref<RecordServer> server = People();
    // SEEK needs an active order. The other moves run under it too, which does not change what a
    // refusal must do.
    server->CreateOrder("AGE", "AGE");
    server->GoTo(3);
    Ref<RecordingClient> refusing = Client(*server);
    // Clients are asked in the order they registered, so a refusal by the first must keep this one
    // from hearing anything.
    Ref<RecordingClient> later = Client(*server);
    refusing->consent = false;
    EXPECT_FALSE(move(*server));
    EXPECT_EQ(refusing->Codes(), std::vector<int32_t>{2});
    EXPECT_TRUE(later->notices.empty()) << "asked after a refusal";
    EXPECT_EQ(server->RecNo(), 3);
    // The record number alone would not show an APPEND that added a record and then went back, so
    // the count is checked too.
    EXPECT_EQ(server->LastRec(), 5);
  }
}

// The first client agrees and the second refuses. The first has then heard 2 with no 3 after it,
// so a client must not take 2 as proof that a move follows.
TEST_P(Protocol, ConsentIsFalseWhenAnyClientRefuses) {
  Ref<RecordServer> server = People();
  Ref<RecordingClient> first = Client(*server);
  Ref<RecordingClient> second = Client(*server);
  second->consent = false;
  EXPECT_FALSE(server->Skip(1));
  EXPECT_EQ(first->Codes(), std::vector<int32_t>{2});
  EXPECT_EQ(server->RecNo(), 1);
  // Notify(2) returns the combined answer. Only false refuses: with NIL from the second client the
  // result is true.
  EXPECT_TRUE(ExactEquals(server->Notify(2), false));
  second->consent = Usual();  // NIL is no refusal
  EXPECT_TRUE(ExactEquals(server->Notify(2), true));
}

// A code sent from outside goes to the clients unchanged, whether the server sends it itself, like
// 3, or not, like 10. The optional second argument arrives as the description.
TEST_P(Protocol, NotifyAskedByAClientReachesEveryClient) {
  Ref<RecordServer> server = People();
  Ref<RecordingClient> a = Client(*server);
  Ref<RecordingClient> b = Client(*server);
  Send(*server, "NOTIFY"_sym, 10);
  Send(*server, "NOTIFY"_sym, 3, 4);
  EXPECT_EQ(a->Codes(), (std::vector<int32_t>{10, 3}));
  EXPECT_EQ(b->Codes(), (std::vector<int32_t>{10, 3}));
  EXPECT_TRUE(ExactEquals(b->notices[1].description, 4));
}

TEST_P(Protocol, RegisteringTwiceKeepsOneEntryAndObjectsWithoutNotifyAreRefused) {
  Ref<RecordServer> server = People();
  Ref<RecordingClient> client = Client(*server);
  // Answers true although nothing is added. A second entry would show below as each code heard
  // twice.
  EXPECT_TRUE(server->RegisterClient(client));
  EXPECT_EQ(server->ClientCount(), 1u);
  EXPECT_FALSE(server->RegisterClient(Usual(Ref<Object>(MakeRef<HyperLabel>("X"_sym)))));
  EXPECT_FALSE(server->RegisterClient(Usual(42)));
  EXPECT_EQ(server->ClientCount(), 1u);
  server->Skip(1);
  EXPECT_EQ(client->Codes(), (std::vector<int32_t>{2, 3}));
}

// Suspensions nest: after two of them, two resets are needed before clients hear anything. A reset
// at 0 stays at 0; if it went to -1, the next suspension would give 0 and silence nothing.
TEST_P(Protocol, SuspensionSilencesEverythingAndCountsDownToZeroOnly) {
  Ref<RecordServer> server = People();
  Ref<RecordingClient> client = Client(*server);
  client->consent = false;  // not asked while suspended
  EXPECT_EQ(server->SuspendNotification(), 1);
  EXPECT_EQ(server->SuspendNotification(), 2);
  EXPECT_TRUE(server->Skip(2));
  EXPECT_TRUE(server->GoBottom());
  server->FieldPut(1, "Zed");
  EXPECT_TRUE(server->Append());
  server->Delete();
  server->Commit();
  server->Notify(10);
  EXPECT_TRUE(client->notices.empty());
  EXPECT_EQ(server->ResetNotification(), 1);
  server->Notify(10);
  EXPECT_TRUE(client->notices.empty());
  EXPECT_EQ(server->ResetNotification(), 0);
  EXPECT_EQ(server->ResetNotification(), 0);
  EXPECT_EQ(server->SuspendNotification(), 1);
  EXPECT_EQ(server->ResetNotification(), 0);
  server->Notify(10);
  // Notices sent during the suspension are dropped, not queued: just the last 10 arrives.
  EXPECT_EQ(client->Codes(), std::vector<int32_t>{10});
  EXPECT_EQ(Send(*server, "SUSPENDNOTIFICATION"_sym).AsLong(), 1);
  EXPECT_EQ(Send(*server, "RESETNOTIFICATION"_sym).AsLong(), 0);
}

// Membership counts at the moment of delivery, not when the broadcast begins. On code 3 the first
// client removes the second before its turn, so the second has heard only 2. The third leaves
// while answering 2 and gets no 3, yet the move goes on.
TEST_P(Protocol, AClientUnregisteredDuringABroadcastHearsNoMore) {
  Ref<RecordServer> server = People();
  Ref<RecordingClient> a = Client(*server);
  Ref<RecordingClient> b = Client(*server);
  Ref<RecordingClient> c = Client(*server);
  a->onNotify = [&](int32_t code) {
    if (code == 3) server->UnregisterClient(b);
  };
  c->onNotify = [&](int32_t code) {
    if (code == 2) server->UnregisterClient(c);  // itself
  };
  server->Skip(1);
  EXPECT_EQ(a->Codes(), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(b->Codes(), std::vector<int32_t>{2});
  EXPECT_EQ(c->Codes(), std::vector<int32_t>{2});
  EXPECT_EQ(server->ClientCount(), 1u);
}

// The 0 goes out when the server is already closed, so a Close from inside the notice answers
// false and must not start a second round. The other client still hears 0 exactly once, even
// though the list of clients changed before its turn.
TEST_P(Protocol, ACloseNoticeThatUnregistersAndClosesAgainIsHarmless) {
  Ref<RecordServer> server = People();
  Ref<RecordingClient> grid = Client(*server);
  Ref<RecordingClient> other = Client(*server);
  grid->onNotify = [&](int32_t code) {
    if (code == 0) {
      server->UnregisterClient(grid, false);
      EXPECT_FALSE(server->Close());
    }
  };
  EXPECT_TRUE(server->Close());
  EXPECT_EQ(grid->Codes(), (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(other->Codes(), (std::vector<int32_t>{2, 0}));
}

// Asking for consent runs client code, which may close the server before the move resumes. What
// held before the question must be checked again after it, and the move ends in a Data error
// instead of touching a closed table.
TEST_P(Protocol, AServerClosedByAClientAskedToConsentMovesNoFurther) {
  const std::vector<std::pair<const char*, std::function<void(RecordServer&)>>> moves = {
      {"GOTOP", [](RecordServer& s) { s.GoTop(); }},
      {"GOBOTTOM", [](RecordServer& s) { s.GoBottom(); }},
      {"GOTO", [](RecordServer& s) { s.GoTo(3); }},
      {"SKIP", [](RecordServer& s) { s.Skip(1); }},
      {"SEEK", [](RecordServer& s) { s.Seek(38); }},
      {"APPEND", [](RecordServer& s) { s.Append(); }},
  };
  for (const auto& [name, move] : moves) {
    SCOPED_TRACE(name);
    Ref<RecordServer> server = People();
    server->CreateOrder("AGE", "AGE");
    Ref<RecordingClient> client = Client(*server);
    client->onNotify = [&](int32_t code) {
      if (code == SERVERNOTIFY_INTENTTOMOVE) server->Close();
    };
    // Caught by hand and not with EXPECT_THROW, because the kind of the error matters here.
    try {
      move(*server);
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Data) << e.what();
    }
    EXPECT_FALSE(server->Used());
  }

  // A client that drops the active order when asked: SEEK has no order left to walk.
  Ref<RecordServer> server = People();
  server->CreateOrder("AGE", "AGE");
  Ref<RecordingClient> client = Client(*server);
  client->onNotify = [&](int32_t code) {
    if (code == SERVERNOTIFY_INTENTTOMOVE) server->SetOrder(0);
  };
  // The table is still open here, so this is a separate check from the one above: the order has to
  // be looked up again after the clients answer. The failed SEEK leaves the server on record 1.
  EXPECT_THROW(server->Seek(38), HostError);
  EXPECT_EQ(server->RecNo(), 1);
}

TEST_P(Protocol, UnregisterWithCloseWhenLastClosesAfterTheLastClientOnly) {
  Ref<RecordServer> server = People();
  Ref<RecordingClient> a = Client(*server);
  Ref<RecordingClient> b = Client(*server);
  // The flag asks to close only when no client is left. The second one is still registered, so the
  // server stays open.
  EXPECT_TRUE(server->UnregisterClient(a, true));
  EXPECT_TRUE(server->Used());
  EXPECT_TRUE(ExactEquals(Send(*server, "UNREGISTERCLIENT"_sym, b, true), true));
  EXPECT_FALSE(server->Used());
  // Closing this way asks nobody and sends no 0: the leaving client is off the list before the
  // table closes.
  EXPECT_TRUE(a->notices.empty());
  EXPECT_TRUE(b->notices.empty());
  // The client is no longer registered, so the answer is false.
  EXPECT_FALSE(server->UnregisterClient(b, true));

  // Without the flag, the server stays open even after its last client has left.
  Ref<RecordServer> kept = People();
  Ref<RecordingClient> only = Client(*kept);
  EXPECT_TRUE(kept->UnregisterClient(only, false));
  EXPECT_TRUE(kept->Used());
}

}  // namespace
}  // namespace tabrix::test
