// conformance_position_test.cpp: position rules, hidden records and filters, alike for DbServer and
// TxArrayServer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/rt/codeblock.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "tests/data/server_test_support.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Runs one set of position rules against both server kinds. Tests move a server of their own and
// check record number, BOF and EOF together, as the flags tell apart positions that share a
// number. The end-of-file position is one past the last record, 6 for the five people. Filters and
// the SET DELETED setting then hide records from SKIP, GOTOP and GOBOTTOM but not from GOTO, and
// Walk and WalkBack list what is still visible.
class Positions : public ServerConformance {};

INSTANTIATE_TEST_SUITE_P(Servers, Positions, AllServerKinds(), KindName);

// The answer and the position are checked apart because neither follows from the other: SKIP past
// an end answers true, while GOTO 0 answers false and still moves, to 6.
TEST_P(Positions, PositionRules) {
  struct Case {
    const char* name;
    std::function<bool(RecordServer&)> move;
    bool answer;
    // Record number, BOF, EOF. {1, true, false} is a SKIP that ran off the top: the number stays
    // 1, and BOF alone tells it from plainly standing on record 1.
    Position after;
  };
  // SKIP is clamped: -5 from record 3 would give -2 and stops at 1, 50 from record 1 would give 51
  // and stops at 6. GOTO is not clamped to the nearest end: 0 and 99 both land on 6.
  const std::vector<Case> cases = {
      {"the server starts on the first record", [](RecordServer&) { return true; }, true,
       {1, false, false}},
      {"skip past the last record", [](RecordServer& s) { s.GoBottom(); return s.Skip(1); },
       true, {6, false, true}},
      {"skip forward at the end stays there",
       [](RecordServer& s) { s.GoTo(6); return s.Skip(1); }, true, {6, false, true}},
      {"skip back from the end", [](RecordServer& s) { s.GoTo(6); return s.Skip(-1); }, true,
       {5, false, false}},
      {"skip back from the first record", [](RecordServer& s) { return s.Skip(-1); }, true,
       {1, true, false}},
      {"skip back past the first record", [](RecordServer& s) { s.GoTo(3); return s.Skip(-5); },
       true, {1, true, false}},
      {"skip far past the last record", [](RecordServer& s) { return s.Skip(50); }, true,
       {6, false, true}},
      {"goto a record", [](RecordServer& s) { return s.GoTo(3); }, true, {3, false, false}},
      {"goto the end-of-file position", [](RecordServer& s) { return s.GoTo(6); }, true,
       {6, false, true}},
      {"goto 0", [](RecordServer& s) { return s.GoTo(0); }, false, {6, false, true}},
      {"goto past the end", [](RecordServer& s) { return s.GoTo(99); }, false, {6, false, true}},
      {"skip 0 stays", [](RecordServer& s) { s.GoTo(4); return s.Skip(0); }, true,
       {4, false, false}},
      {"skip 0 at the end", [](RecordServer& s) { s.GoTo(6); return s.Skip(0); }, true,
       {6, false, true}},
      {"go bottom", [](RecordServer& s) { return s.GoBottom(); }, true, {5, false, false}},
  };
  for (const Case& c : cases) {
    // A new server for each case, so a move starts on record 1 unless its lambda goes elsewhere
    // first.
    Ref<RecordServer> server = People();
    EXPECT_EQ(c.move(*server), c.answer) << c.name;
    ExpectAt(*server, c.after, c.name);
  }
}

// With LastRec 0 the end-of-file position is 0 + 1 = 1, so record 1 is both ends at once and both
// flags are on.
TEST_P(Positions, AnEmptyTableIsAtBothEnds) {
  Ref<RecordServer> server = Make(PeopleFields(), {});
  ExpectAt(*server, {1, true, true}, "opened");
  EXPECT_EQ(server->LastRec(), 0);
  EXPECT_TRUE(server->GoTop());
  ExpectAt(*server, {1, true, true}, "go top");
  EXPECT_TRUE(server->Skip(1));
  ExpectAt(*server, {1, true, true}, "skip");
  EXPECT_TRUE(server->Skip(-1));
  ExpectAt(*server, {1, true, true}, "skip back");
  EXPECT_TRUE(server->GoBottom());
  ExpectAt(*server, {1, true, true}, "go bottom");
  EXPECT_FALSE(server->Deleted());
  // Reading without a record gives blanks of the field's type, but a write has nowhere to go and
  // raises.
  EXPECT_EQ(server->FieldGet(1).AsText(), "          ");
  EXPECT_TRUE(ExactEquals(server->FieldGet(2), 0));
  EXPECT_THROW(server->FieldPut(1, "Ann"), HostError);
  // The new record takes number 1, which was already the position, so just the flags change.
  EXPECT_TRUE(server->Append());
  ExpectAt(*server, {1, false, false}, "appended");
}

TEST_P(Positions, SkipStepsOverRecordsTheFilterRefusesButGotoLandsOnThem) {
  Ref<RecordServer> server = People();
  server->SetFilter("AGE > 30");
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(WalkBack(*server), (std::vector<int32_t>{4, 2, 1}));
  // GOTO does not ask the filter. Record 3 is hidden, yet its fields read, and SKIP counts visible
  // records from there.
  EXPECT_TRUE(server->GoTo(3));
  EXPECT_EQ(Name(*server), "Cid       ");
  server->Skip(1);
  EXPECT_EQ(server->RecNo(), 4);
  server->GoTo(5);
  server->Skip(-1);
  EXPECT_EQ(server->RecNo(), 4);
  server->GoTo(5);
  server->Skip(1);
  ExpectAt(*server, {6, false, true}, "past a hidden last record");
}

// BOF belongs to the first visible record, 3 here, and not to record 1.
TEST_P(Positions, AFilterHidingTheFirstRecordsMovesTheTopAndBof) {
  Ref<RecordServer> server = People();
  server->SetFilter("AGE < 30");  // Cid 25, Eve 29
  server->GoTop();
  EXPECT_EQ(server->RecNo(), 3);
  server->Skip(-1);
  ExpectAt(*server, {3, true, false}, "skip back from the first visible record");
  server->GoTo(1);  // hidden, before every visible record
  server->Skip(-1);
  ExpectAt(*server, {3, true, false}, "skip back from a hidden record before the top");
  // Both flags go on as in an empty table, but the number is 6 because the five records still
  // exist.
  server->SetFilter("AGE > 99");
  server->GoTop();
  ExpectAt(*server, {6, true, true}, "nothing visible");
  server->Skip(-1);
  ExpectAt(*server, {6, true, true}, "skip back with nothing visible");
}

TEST_P(Positions, DeletedRecordsAreHiddenWhileSetDeletedIsOnReadAtEveryMove) {
  Ref<RecordServer> server = People();
  server->GoTo(2);
  EXPECT_TRUE(server->Delete());
  EXPECT_TRUE(server->Deleted());
  server->GoTo(5);
  server->Delete();
  SetDeleted(false);
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  SetDeleted(true);
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{1, 3, 4}));
  server->GoBottom();
  EXPECT_EQ(server->RecNo(), 4);
  // With the setting on, SKIP(-1) from 3 would pass over deleted record 2 to 1. Turned off, the
  // same move reaches 2.
  server->GoTo(3);
  SetDeleted(false);
  server->Skip(-1);
  EXPECT_EQ(server->RecNo(), 2);
  EXPECT_TRUE(server->Deleted());
  SetDeleted(true);
  server->GoTo(2);  // lands on a hidden record
  EXPECT_EQ(server->RecNo(), 2);
  EXPECT_TRUE(server->Recall());
  EXPECT_FALSE(server->Deleted());
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_P(Positions, FilterTextAndBlock) {
  Ref<RecordServer> server = People();
  EXPECT_EQ(server->Filter(), "");
  server->SetFilter("AGE >= 38");
  EXPECT_EQ(server->Filter(), "AGE >= 38");
  EXPECT_EQ(IVarGet(*server, "FILTER"_sym).AsText(), "AGE >= 38");
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{2, 4}));
  // The block decides and the text is what Filter() reports. Only record 4 has a name starting
  // with D.
  server->SetFilter(MakeBlock([](Args a) {
    return Usual(IVarGet(Arg(a, 0), "NAME"_sym).AsText()[0] != 'D');
  }), "NAME <> 'D'");
  EXPECT_EQ(server->Filter(), "NAME <> 'D'");
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{1, 2, 3, 5}));
  // A block given without text still reports some text, so an empty Filter() can be read as no
  // filter.
  server->SetFilter(MakeBlock([](Args) { return Usual(true); }));
  EXPECT_FALSE(server->Filter().empty());
  server->SetFilter(Usual());
  EXPECT_EQ(server->Filter(), "");
  EXPECT_EQ(Walk(*server).size(), 5u);
  // NAME is ten characters wide and still matches 'B': the comparison ends with the shorter right
  // side.
  Send(*server, "SETFILTER"_sym, "NAME = 'B'");
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{2}));
  server->SetFilter("");
  EXPECT_EQ(server->Filter(), "");
}

// Text that does not compile raises at once and sets no filter. "AGE + 1" compiles, so its number
// is refused only when a move evaluates it.
TEST_P(Positions, AFilterThatAnswersNoLogicOrDoesNotCompileRaises) {
  Ref<RecordServer> server = People();
  EXPECT_THROW(server->SetFilter("AGE >"), HostError);
  EXPECT_EQ(server->Filter(), "");
  server->SetFilter("AGE + 1");
  EXPECT_THROW(server->GoTop(), HostError);
}

}  // namespace
}  // namespace tabrix::test
