// conformance_evaluation_test.cpp: order keys, conditions and filters that run inside the server's
// own loops, that raise or that call back into their server, alike for DbServer and TxArrayServer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/rt/codeblock.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/data/server_test_support.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Lets order keys, conditions and filters misbehave while the server is evaluating them, and
// checks that the operation raises and leaves the server consistent. The first test crosses every
// intrusion with every place a block can run, on a fresh server each time: the block is built in
// unarmed, then armed for a single operation. The other tests use key and filter texts that divide
// by zero or assign a field, and check that records, orders, position and notices show no
// half-done work.
class Evaluation : public ServerConformance {};

INSTANTIATE_TEST_SUITE_P(Servers, Evaluation, AllServerKinds(), KindName);

// A record number runs from 1 to LastRec() + 1, and the number past the last record goes together
// with Eof(). With 5 records, 6 is the end position.
void ExpectValidPosition(RecordServer& s) {
  const int32_t recno = s.RecNo();
  EXPECT_GE(recno, 1);
  EXPECT_LE(recno, s.LastRec() + 1);
  EXPECT_EQ(recno == s.LastRec() + 1, s.Eof()) << "record " << recno << " of " << s.LastRec();
}

// What a block does to its own server when it is armed.
struct Intrusion {
  const char* call;
  std::function<void(RecordServer&)> run;
};

// Typed calls and calls by name are both listed, because each way into the server has to meet the
// same refusal.
std::vector<Intrusion> Intrusions() {
  return {
      {"CREATEORDER of its own order", [](RecordServer& s) { s.CreateOrder("BYNAME", "AGE"); }},
      {"CREATEORDER of another order", [](RecordServer& s) { s.CreateOrder("OTHER", "AGE"); }},
      {"SETORDER", [](RecordServer& s) { s.SetOrder(0); }},
      {"SETFILTER", [](RecordServer& s) { s.SetFilter("AGE > 1"); }},
      {"CLOSE", [](RecordServer& s) { s.Close(); }},
      {"CLOSE by name", [](RecordServer& s) { Send(s, "CLOSE"_sym); }},
      {"GOTO", [](RecordServer& s) { s.GoTo(s.LastRec()); }},
      {"SKIP", [](RecordServer& s) { s.Skip(1); }},
      {"GOTOP", [](RecordServer& s) { s.GoTop(); }},
      {"GOBOTTOM", [](RecordServer& s) { s.GoBottom(); }},
      {"SEEK", [](RecordServer& s) { s.Seek("Bob"); }},
      {"APPEND", [](RecordServer& s) { s.Append(); }},
      {"DELETE", [](RecordServer& s) { s.Delete(); }},
      {"RECALL", [](RecordServer& s) { s.Recall(); }},
      {"FIELDPUT of its own record", [](RecordServer& s) { s.FieldPut(2, 77); }},
      {"a field assigned by name", [](RecordServer& s) { IVarPut(s, "AGE"_sym, 77); }},
  };
}

// Where the armed block runs: the server stands on record 2 under the order BYNAME (a key block)
// and, for the filter, with a filter block; then the operation runs.
struct Place {
  // More than a trace label: the test compares it with "a condition on CREATEORDER" to choose what
  // the block answers, so that text must stay the same in both spots.
  const char* where;
  bool filter;  // the block is the filter, else the order's key
  // Gets the block because the CREATEORDER place passes it on as the condition; the other places
  // ignore it.
  std::function<void(RecordServer&, const Ref<CodeBlock>&)> run;
  bool staysOnRecord2;
  // Records that remain although the operation raised: APPEND has added its record before the key
  // is evaluated, so LastRec() is 5 + 1 = 6 there.
  int32_t appended;
};

std::vector<Place> Places() {
  return {
      {"an order key on APPEND", false, [](RecordServer& s, const Ref<CodeBlock>&) { s.Append(); },
       false, 1},
      {"an order key on FIELDPUT", false,
       [](RecordServer& s, const Ref<CodeBlock>&) { s.FieldPut(2, 50); }, true, 0},
      {"a filter on SKIP", true, [](RecordServer& s, const Ref<CodeBlock>&) { s.Skip(1); }, true,
       0},
      {"a filter on SKIP(-1)", true, [](RecordServer& s, const Ref<CodeBlock>&) { s.Skip(-1); },
       true, 0},
      {"a filter on GOBOTTOM", true, [](RecordServer& s, const Ref<CodeBlock>&) { s.GoBottom(); },
       true, 0},
      {"a filter on SEEK", true, [](RecordServer& s, const Ref<CodeBlock>&) { s.Seek("Cid"); },
       true, 0},
      {"a condition on CREATEORDER", false,
       [](RecordServer& s, const Ref<CodeBlock>& block) { s.CreateOrder("COND", "NAME", block); },
       true, 0},
  };
}

TEST_P(Evaluation, CodeRunningInsideTheServersLoopsCannotMoveChangeOrCloseIt) {
  for (const Place& place : Places()) {
    for (const Intrusion& intrusion : Intrusions()) {
      SCOPED_TRACE(std::string(intrusion.call) + " in " + place.where);
      Ref<RecordServer> server = People();
      bool armed = false;
      // Captures by reference, so the block, which the server holds as key or filter, doesn't hold
      // a counted reference back to that server.
      auto block = MakeBlock([&](Args a) {
        if (armed) {
          // Disarmed before the intrusion runs, so that it happens once even if the intrusion
          // evaluates the block again. The lowered flag later proves that the block was reached.
          armed = false;
          intrusion.run(*server);
        }
        // A filter or condition needs a logical answer, a key needs the name. In the CREATEORDER
        // place the same block is also the key of BYNAME, which then has the key true for every
        // record.
        return place.filter || place.where == std::string("a condition on CREATEORDER")
                   ? Usual(true)
                   : IVarGet(Arg(a, 0), "NAME"_sym);
      });
      server->CreateOrder("BYNAME", place.filter ? Usual("NAME") : Usual(block));
      if (place.filter) server->SetFilter(block);
      server->GoTo(2);
      const std::vector<int32_t> walk = Walk(*server);
      // Walk moves the server, so record 2 is made current again. The client joins after that and
      // sees just the notices of the tested operation.
      server->GoTo(2);
      Ref<RecordingClient> client = Client(*server);

      armed = true;
      try {
        place.run(*server, block);
        ADD_FAILURE() << "no error";
      } catch (const HostError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::Data) << e.what();
        // The message is checked as well as the kind, because another Data error would not show
        // that the intrusion itself was refused.
        EXPECT_NE(std::string(e.what()).find("evaluates its own"), std::string::npos) << e.what();
      }
      EXPECT_FALSE(armed) << "the block ran";
      ASSERT_TRUE(server->Used());
      // Neither OTHER nor COND may remain, and BYNAME must still be the active order with its
      // first key.
      EXPECT_EQ(server->OrderCount(), 1u);
      EXPECT_EQ(server->IndexOrd(), 1);
      EXPECT_EQ(server->IndexKey(), place.filter ? "NAME" : "{||...}");
      EXPECT_EQ(server->Filter(), place.filter ? "{||...}" : "");
      EXPECT_EQ(server->LastRec(), 5 + place.appended);
      ExpectValidPosition(*server);
      if (place.staysOnRecord2) {
        EXPECT_EQ(server->RecNo(), 2);
        EXPECT_FALSE(server->Bof());
        EXPECT_FALSE(server->Eof());
        EXPECT_EQ(Name(*server), "Bob       ");
        // Still 42: neither the 50 of the outer FIELDPUT nor the 77 of an intrusion was stored.
        EXPECT_TRUE(ExactEquals(server->FieldGet(2), 42));
        for (const Notice& n : client->notices) {
          EXPECT_TRUE(n.code == SERVERNOTIFY_INTENTTOMOVE) << "notice " << n.code;
        }
      }
      // An appended record would lengthen the walk, so the comparison is left to the places that
      // add none. It runs the block again, now unarmed, through the order and filter.
      if (place.appended == 0) {
        EXPECT_EQ(Walk(*server), walk);
      }
    }
  }
}

TEST_P(Evaluation, AFieldPutWhoseNewKeyRaisesWritesNothing) {
  Ref<RecordServer> server = Make({{"NAME", "C", 10, 0}, {"QTY", "N", 4, 0}},
                                  {{"Ann", 3}, {"Bob", 9}, {"Cid", 5}});
  // The keys are 10 / (3 - 7) = -2.5, 10 / (9 - 7) = 5 and 10 / (5 - 7) = -5. BYQTY is created
  // later and is the active order, so the raising key belongs to an order that isn't active.
  server->CreateOrder("RATIO", "10 / (QTY - 7)");
  server->CreateOrder("BYQTY", "QTY");
  server->GoTo(2);
  Ref<RecordingClient> client = Client(*server);
  try {
    // A quantity of 7 makes the RATIO key divide by zero. The keys of all orders must be known
    // before the field or BYQTY changes, or the orders would disagree with the record.
    server->FieldPut(2, 7);
    ADD_FAILURE() << "no error";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::DivisionByZero) << e.what();
  }
  EXPECT_TRUE(client->notices.empty());
  EXPECT_TRUE(ExactEquals(server->FieldGet(2), 9));
  server->GoTo(1);
  server->GoTo(2);  // read again from the store
  EXPECT_TRUE(ExactEquals(server->FieldGet(2), 9));
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{1, 3, 2}));
  server->SetOrder("RATIO");
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{3, 1, 2}));

  // A key that fits is written and orders the record anew.
  server->GoTo(2);
  client->notices.clear();
  // With 4 the RATIO key is 10 / -3, and BYQTY sees 3, 4, 5 in record order.
  server->FieldPut(2, 4);
  EXPECT_EQ(client->Codes(), (std::vector<int32_t>{SERVERNOTIFY_FIELDCHANGE}));
  server->SetOrder("BYQTY");
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{1, 2, 3}));
}

TEST_P(Evaluation, AKeyTextThatAssignsAFieldOfItsOwnRecordIsRefused) {
  Ref<RecordServer> server = People();
  try {
    // If this were allowed, building the order would itself change the data: Ann's 31 would become
    // 32 while her key is computed.
    server->CreateOrder("BUMP", "(AGE := AGE + 1, AGE)");
    ADD_FAILURE() << "no error";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Data) << e.what();
  }
  EXPECT_EQ(server->OrderCount(), 0u);
  std::vector<int32_t> ages;
  for (server->GoTop(); !server->Eof(); server->Skip(1)) ages.push_back(server->FieldGet(2).AsLong());
  EXPECT_EQ(ages, (std::vector<int32_t>{31, 42, 25, 38, 29}));
}

TEST_P(Evaluation, AWalkWhoseFilterRaisesStaysWhereItStarted) {
  struct Case {
    const char* walk;
    const char* order;  // AGE puts Cid first, DOWN last
    int32_t from;
    std::function<void(RecordServer&)> run;
  };
  // Each walk has Cid in its way. SKIP(3) from record 1 passes Bob and raises on the second step;
  // DOWN runs Bob, Dan, Ann, Eve, Cid, so one step from Eve reaches him; a soft SEEK of 20 lands
  // on his 25. The counts of 2147483647 check the largest int32_t in both directions.
  const std::vector<Case> cases = {
      {"SKIP onto Cid", "", 2, [](RecordServer& s) { s.Skip(1); }},
      {"SKIP(3) over Cid", "", 1, [](RecordServer& s) { s.Skip(3); }},
      {"SKIP(-1) onto Cid", "", 4, [](RecordServer& s) { s.Skip(-1); }},
      {"SKIP(-2147483647)", "", 5, [](RecordServer& s) { s.Skip(-2147483647); }},
      {"SKIP(2147483647)", "", 1, [](RecordServer& s) { s.Skip(2147483647); }},
      {"SKIP in an order", "DOWN", 5, [](RecordServer& s) { s.Skip(1); }},
      {"GOTOP", "AGE", 4, [](RecordServer& s) { s.GoTop(); }},
      {"GOBOTTOM", "DOWN", 1, [](RecordServer& s) { s.GoBottom(); }},
      {"SEEK", "AGE", 5, [](RecordServer& s) { s.Seek(20, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.walk);
    Ref<RecordServer> server = People();
    server->CreateOrder("AGE", "AGE");
    server->CreateOrder("DOWN", "-AGE");
    server->SetOrder(c.order);
    // The other four ages give a nonzero quotient and pass the filter, so nothing but Cid can stop
    // a walk.
    server->SetFilter("10 / (AGE - 25) <> 0");  // raises on Cid
    server->GoTo(c.from);
    Ref<RecordingClient> client = Client(*server);
    try {
      c.run(*server);
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::DivisionByZero) << e.what();
    }
    EXPECT_EQ(server->RecNo(), c.from);
    EXPECT_FALSE(server->Eof());
    EXPECT_FALSE(server->Bof());
    // Names have three letters in a field of 10, hence seven blanks. Record numbers start at 1 and
    // the rows at 0.
    EXPECT_EQ(Name(*server), std::string(PeopleRows()[size_t(c.from - 1)][0].AsText()) + "       ");
    // Clients hear of the intended move once, and no notice claims that it took place.
    EXPECT_EQ(client->Codes(), (std::vector<int32_t>{SERVERNOTIFY_INTENTTOMOVE}));
    ExpectValidPosition(*server);
  }
}

}  // namespace
}  // namespace tabrix::test
