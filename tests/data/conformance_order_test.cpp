// conformance_order_test.cpp: orders with and without a condition, kept current, and SEEK, alike for
// DbServer and TxArrayServer.
#include <gtest/gtest.h>

#include <algorithm>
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

// Builds orders over a few records and checks the walks, key numbers and seeks they give.
// CreateOrder makes the new order the active one, and Walk, Seek and OrderKeyNo then follow it
// until SetOrder chooses another, so each check depends on the latest of these calls. Further
// tests change fields, append, delete and recall, and expect every order to follow, whether it is
// active or not.
class Orders : public ServerConformance {};

INSTANTIATE_TEST_SUITE_P(Servers, Orders, AllServerKinds(), KindName);

TEST_P(Orders, AnOrderWithoutConditionWalksByKey) {
  Ref<RecordServer> server = People();
  EXPECT_EQ(server->IndexOrd(), 0);
  server->GoTo(2);
  EXPECT_TRUE(server->CreateOrder("BYAGE", "AGE"));
  EXPECT_EQ(server->RecNo(), 2) << "creating an order keeps the position";
  EXPECT_EQ(server->IndexOrd(), 1);
  EXPECT_EQ(server->IndexKey(), "AGE");
  EXPECT_TRUE(ExactEquals(server->OrderInfo(1), ""));
  EXPECT_TRUE(ExactEquals(server->OrderInfo(2), "AGE"));
  EXPECT_EQ(server->OrderKeyCount(), 5);
  // The ages by record are 31, 42, 25, 38 and 29, so ascending keys visit Cid, Eve, Ann, Dan and
  // Bob.
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{3, 5, 1, 4, 2}));
  EXPECT_EQ(WalkBack(*server), (std::vector<int32_t>{2, 4, 1, 5, 3}));
  server->GoTo(1);
  EXPECT_TRUE(ExactEquals(server->OrderKeyNo(), 3));
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "ORDERKEYNO"_sym), 3));
  server->GoBottom();
  server->Skip(1);
  // Past the last key the number is one more than the key count, 5 + 1, and here equals the end
  // record number.
  EXPECT_TRUE(ExactEquals(server->OrderKeyNo(), 6));
  EXPECT_EQ(server->RecNo(), 6);
  EXPECT_TRUE(server->SetOrder(0));
  EXPECT_EQ(server->IndexOrd(), 0);
  EXPECT_EQ(server->IndexKey(), "");
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(server->SetOrder("byage"));
  EXPECT_EQ(server->IndexOrd(), 1);
  // A name or number without an order answers false and leaves the active order as it was.
  EXPECT_FALSE(server->SetOrder("NOSUCH"));
  EXPECT_FALSE(server->SetOrder(2));
  EXPECT_EQ(server->IndexOrd(), 1);
}

TEST_P(Orders, AnOrderWithAConditionHoldsOnlyTheRecordsThatMeetIt) {
  Ref<RecordServer> server = People();
  server->CreateOrder("OLDER", "AGE", "AGE > 28");
  EXPECT_TRUE(ExactEquals(server->OrderInfo(1), "AGE > 28"));
  // Cid's 25 fails the condition and gets no key, while LastRec() still counts all records.
  EXPECT_EQ(server->OrderKeyCount(), 4);
  EXPECT_EQ(server->LastRec(), 5);
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{5, 1, 4, 2}));
  server->GoTo(3);  // Cid, 25: not in the order
  EXPECT_EQ(server->RecNo(), 3);
  EXPECT_TRUE(server->OrderKeyNo().IsNil());
  // A record outside the order still has a key value, and the walk starts from where that value
  // would stand: after 25 comes Eve's 29. Going back, nothing lies before it, so the server stops
  // on the first key with Bof() set.
  server->Skip(1);
  EXPECT_EQ(server->RecNo(), 5) << "the next key after 25";
  server->GoTo(3);
  server->Skip(-1);
  ExpectAt(*server, {5, true, false}, "before every key");
}

TEST_P(Orders, OrdersFollowFieldChangesAndAppends) {
  Ref<RecordServer> server = People();
  server->CreateOrder("BYAGE", "AGE");
  server->CreateOrder("OLDER", "AGE", "AGE > 30");
  server->SetOrder("BYAGE");
  server->GoTo(3);
  server->FieldPut(2, 50);  // Cid becomes the oldest
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{5, 1, 4, 2, 3}));
  server->Append();
  EXPECT_EQ(server->RecNo(), 6);
  EXPECT_TRUE(ExactEquals(server->OrderKeyNo(), 1)) << "a blank key sorts first";
  server->FieldPut(1, "Fay");
  server->FieldPut(2, 40);
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{5, 1, 4, 6, 2, 3}));
  server->SetOrder("OLDER");
  // OLDER was not active during the changes, yet Cid entered it with 50 and Fay with 40.
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{1, 4, 6, 2, 3}));
  EXPECT_EQ(server->OrderKeyCount(), 5);
  server->GoTo(1);
  // Age 20 fails AGE > 30, so the change removes Ann's key instead of moving it.
  server->FieldPut(2, 20);  // Ann leaves the condition
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{4, 6, 2, 3}));
}

TEST_P(Orders, OrdersAndFiltersAsCodeBlocks) {
  Ref<RecordServer> server = People();
  auto name = MakeBlock([](Args a) { return IVarGet(Arg(a, 0), "NAME"_sym); });
  auto notAnn = MakeBlock([](Args a) { return Usual(IVarGet(Arg(a, 0), "AGE"_sym).AsLong() != 31); });
  // The empty third argument means no condition, and the fourth is the text that IndexKey() shows
  // for a block key.
  server->CreateOrder("NAMES", name, Usual(), "NAME");
  EXPECT_EQ(server->IndexKey(), "NAME");
  server->SetFilter(notAnn);
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{2, 3, 4, 5}));
  server->CreateOrder("COND", name, notAnn);
  EXPECT_FALSE(server->OrderInfo(1).AsText().empty()) << "a block condition still shows";
  EXPECT_EQ(server->OrderKeyCount(), 4);
}

TEST_P(Orders, AConditionOnTheDeletedFlagFollowsDeleteAndRecall) {
  Ref<RecordServer> server = People();
  auto live = MakeBlock([](Args a) { return Usual(!IVarGet(Arg(a, 0), "DELETED"_sym).AsLogic()); });
  server->CreateOrder("LIVE", "AGE", live);
  EXPECT_EQ(server->OrderKeyCount(), 5);
  server->GoTo(1);
  // No field changes here, yet the condition reads the deleted flag, so Delete and Recall have to
  // evaluate it again as FieldPut does.
  server->Delete();
  EXPECT_EQ(server->OrderKeyCount(), 4);
  EXPECT_TRUE(server->OrderKeyNo().IsNil()) << "a deleted record left the order";
  EXPECT_EQ(Walk(*server), (std::vector<int32_t>{3, 5, 4, 2}));
  server->GoTo(1);
  server->Recall();
  EXPECT_EQ(server->OrderKeyCount(), 5);
  // Ann's 31 returns to its old place behind 25 and 29.
  EXPECT_TRUE(ExactEquals(server->OrderKeyNo(), 3));
}

TEST_P(Orders, SeekFindsKeysAndPrefixes) {
  Ref<RecordServer> server = People();
  EXPECT_THROW(server->Seek(38), HostError) << "no active order";
  server->CreateOrder("BYAGE", "AGE");
  EXPECT_TRUE(server->Seek(38));
  EXPECT_EQ(server->RecNo(), 4);
  EXPECT_TRUE(server->Found());
  EXPECT_FALSE(server->Seek(39));
  // A plain seek that fails goes to the end, record 5 + 1.
  ExpectAt(*server, {6, false, true}, "not found");
  // A soft seek answers false as well, since 39 itself isn't there, but it stops on Bob's 42. For
  // 50 no greater key exists and it ends at Eof().
  EXPECT_FALSE(server->Seek(39, true));
  EXPECT_EQ(server->RecNo(), 2) << "soft seek: the next greater key";
  EXPECT_FALSE(server->Eof());
  EXPECT_FALSE(server->Seek(50, true));
  EXPECT_TRUE(server->Eof());
  EXPECT_THROW(server->Seek("Ann"), HostError) << "a text against number keys";

  server->CreateOrder("NAMES", "NAME");
  // NAMES is now the active order, and a shorter text matches the start of a key: "Da" finds Dan.
  EXPECT_TRUE(server->Seek("Da"));
  EXPECT_EQ(server->RecNo(), 4);
  EXPECT_TRUE(ExactEquals(Send(*server, "SEEK"_sym, "Eve"), true));
  EXPECT_EQ(server->RecNo(), 5);
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "FOUND"_sym), true));
}

TEST_P(Orders, SeekSkipsHiddenRecordsAndFindsTheLastOfEqualKeys) {
  Ref<RecordServer> server = Make(PeopleFields(), {{"Ann", 30}, {"Bob", 30}, {"Cid", 30}, {"Dan", 40}});
  server->CreateOrder("BYAGE", "AGE");
  EXPECT_TRUE(server->Seek(30));
  EXPECT_EQ(server->RecNo(), 1);
  // The third argument asks for the last of the equal keys: records 1 to 3 share 30, so record 3
  // is found.
  EXPECT_TRUE(server->Seek(30, false, true));
  EXPECT_EQ(server->RecNo(), 3);
  server->GoTo(1);
  server->Delete();
  // Deleting alone doesn't hide Ann; this setting makes the seek pass over her to record 2.
  SetDeleted(true);
  EXPECT_TRUE(server->Seek(30));
  EXPECT_EQ(server->RecNo(), 2);
  server->SetFilter("NAME = 'D'");
  EXPECT_FALSE(server->Seek(30));
  EXPECT_TRUE(server->Eof());
  // The filter hides every record with key 30, so the soft seek goes on to the next visible one,
  // Dan's 40, and still answers false.
  EXPECT_FALSE(server->Seek(30, true));
  EXPECT_EQ(server->RecNo(), 4);
}

TEST_P(Orders, AnOrderKeyOfMixedTypesRaises) {
  Ref<RecordServer> server = People();
  server->GoTo(2);
  // Bob's 42 yields a text and the other records a number, and such keys have no common order. The
  // failed order leaves neither an active order nor a changed position.
  EXPECT_THROW(server->CreateOrder("MIXED", "IIF(AGE > 40, NAME, AGE)"), HostError);
  EXPECT_EQ(server->IndexOrd(), 0);
  EXPECT_EQ(server->RecNo(), 2);
  EXPECT_THROW(server->CreateOrder("NONE", Usual()), HostError);
}

TEST_P(Orders, KeysThatAreNotANumberStandAfterEveryNumber) {
  std::vector<std::vector<Usual>> rows;
  // 17 and 40 share no factor, so i * 17 % 40 takes each value from 0 to 39 once and the ages are
  // -10 to 29, ten of them negative.
  for (int i = 0; i < 40; ++i) rows.push_back({Usual("R"), Usual((i * 17) % 40 - 10)});
  Ref<RecordServer> server = Make(PeopleFields(), rows);
  server->CreateOrder("ROOT", "AGE ** 0.5");  // NaN for the negative ages
  server->GoTo(1);
  // Record 1 goes from -10 to 16 and record 2 from 7 to -16, so one key leaves the NaN group,
  // another joins it, and ten negative ages remain.
  server->FieldPut(2, 16);
  server->GoTo(2);
  server->FieldPut(2, -16);
  // Every record once: the roots in order, then the negative ages; then the end.
  std::vector<int32_t> ages;
  // NaN compares false with every number, and an order that relied on plain comparison could
  // repeat records. The size limit ends such a walk, and the assertion after it then fails instead
  // of the loop running on.
  for (server->GoTop(); !server->Eof() && ages.size() <= rows.size(); server->Skip(1)) {
    ages.push_back(server->FieldGet(2).AsLong());
    EXPECT_TRUE(ExactEquals(server->OrderKeyNo(), int32_t(ages.size())));
  }
  ASSERT_EQ(ages.size(), rows.size());
  const auto firstNegative =
      std::find_if(ages.begin(), ages.end(), [](int32_t a) { return a < 0; });
  EXPECT_EQ(ages.end() - firstNegative, 10);
  EXPECT_TRUE(std::is_sorted(ages.begin(), firstNegative));
  EXPECT_TRUE(std::all_of(firstNegative, ages.end(), [](int32_t a) { return a < 0; }));
  EXPECT_EQ(WalkBack(*server).size(), rows.size());
  // The key is the root, so 4 finds a record with age 16.
  EXPECT_TRUE(server->Seek(4));
  EXPECT_EQ(server->FieldGet(2).AsLong(), 16);
}

}  // namespace
}  // namespace tabrix::test
