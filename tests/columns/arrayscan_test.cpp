// arrayscan_test.cpp: ArrayScan's walk, its limits and directions, the comparison modes, and
// the mended edges (start below 1, fractional counts, blocks that change the array).
#include "columns/arrayscan.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/rt/array.h"
#include "host/rt/codeblock.h"
#include "host/rt/host_error.h"
#include "tests/rt/settings_scope.h"

namespace tabrix {
namespace {

Usual Numbers(std::initializer_list<Usual> items) { return Usual(MakeArray(items)); }

// A block that records the elements it sees and never matches (or matches `wanted`).
struct Recorder {
  std::vector<int32_t> seen;
  int32_t wanted = -1;
  Usual Block() {
    return Usual(MakeBlock([this](Args args) {
      seen.push_back(Arg(args, 0).AsLong());
      return Usual(Arg(args, 0).AsLong() == wanted);
    }, 1));
  }
};

TEST(ArrayScan, EdgeCasesOfTheSearch) {
  const Usual a = Numbers({5, 7, 5});
  struct Case {
    const char* name;
    Usual start;
    Usual count;
    std::size_t result;
  };
  const Case cases[] = {
      {"from the front", {}, {}, 1},
      {"count 0 examines nothing", {}, 0, 0},
      {"walking back from the end", {}, -3, 3},
      {"start 2 count 1", 2, 1, 0},
      {"start 2 count 2", 2, 2, 3},
      {"start 3 count -3", 3, -3, 3},
      {"start 4 beyond the end", 4, {}, 0},
      {"start 4 count -3", 4, -3, 0},
      {"start 4 count 0", 4, 0, 0},
      {"start as a float", 2.0, {}, 3},
      {"start that is no number", "2", {}, 1},
      {"count that is no number", {}, "1", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ArrayScan(a, 5, c.start, c.count), c.result) << c.name;
}

TEST(ArrayScan, WhatIsNotANonEmptyArrayGivesZero) {
  for (const Usual& v : {Usual(), Usual(5), Usual("555"), Usual::NullArray(), Numbers({}),
                         Usual::NullObject()}) {
    EXPECT_EQ(ArrayScan(v, 5), 0u) << ValType(v);
  }
}

TEST(ArrayScan, TheDirectionFollowsStartAgainstTheLimit) {
  struct Case {
    const char* name;
    Usual start;
    Usual count;
    std::vector<int32_t> seen;  // elements are their positions
  };
  const Case cases[] = {
      {"all forward", {}, {}, {1, 2, 3, 4, 5}},
      {"all backward", {}, -5, {5, 4, 3, 2, 1}},
      {"start 2 count -5 on five", 2, -5, {2, 1}},
      {"positive count from the last", 5, 3, {5}},
      {"negative count from the first", 1, -3, {1}},
      {"at most count", 2, 2, {2, 3}},
      {"at most count backward", 4, -2, {4, 3}},
  };
  for (const Case& c : cases) {
    Recorder r;
    EXPECT_EQ(ArrayScan(Numbers({1, 2, 3, 4, 5}), r.Block(), c.start, c.count), 0u) << c.name;
    EXPECT_EQ(r.seen, c.seen) << c.name;
  }
  std::vector<int32_t> threeElements{2, 1};
  Recorder r;
  ArrayScan(Numbers({1, 2, 3}), r.Block(), 2, -5);
  EXPECT_EQ(r.seen, threeElements);
}

TEST(ArrayScan, ABlockFindsTheFirstTrueInWalkOrder) {
  Recorder r;
  r.wanted = 3;
  EXPECT_EQ(ArrayScan(Numbers({1, 3, 3, 4}), r.Block()), 2u);
  EXPECT_EQ(r.seen, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(ArrayScan(Numbers({1, 3, 3, 4}), r.Block(), Usual(), -4), 3u);
  // An answer that is not TRUE is no match.
  Usual notLogic = Usual(MakeBlock([](Args) { return Usual(1); }, 1));
  EXPECT_EQ(ArrayScan(Numbers({1, 2}), notLogic), 0u);
}

TEST(ArrayScan, ComparisonFollowsTheExactSetting) {
  SettingsScope restore;
  const Usual a = Usual(MakeArray({"ABC", "AB", "AB  "}));
  SetExact(false);
  EXPECT_EQ(ArrayScan(a, "AB"), 1u);  // "ABC" = "AB" with exact off
  EXPECT_EQ(ArrayScan(a, ""), 1u);
  EXPECT_EQ(ArrayScan(a, "ABCD"), 0u);
  SetExact(true);
  EXPECT_EQ(ArrayScan(a, "AB"), 2u);  // only the equal text
  EXPECT_EQ(ArrayScan(a, "AB  "), 3u);
  EXPECT_EQ(ArrayScan(a, ""), 0u);
  // Mixed types never match and never raise.
  EXPECT_EQ(ArrayScan(Numbers({Usual(), 1, "1", 1.0}), 1.0), 2u);
  EXPECT_EQ(ArrayScan(Numbers({Usual(), 1}), Usual()), 1u);
}

TEST(ArrayScan, ErrorsOfTheBlockReachTheCaller) {
  Usual failing = Usual(MakeBlock([](Args) -> Usual {
    throw HostError(ErrorKind::NoMethod, "test");
  }, 1));
  EXPECT_THROW(ArrayScan(Numbers({1}), failing), HostError);
}

// Mended: a start below 1 would read before the array.
TEST(ArrayScan, AStartBelowOneGivesZero) {
  for (const Usual& start : {Usual(0), Usual(-1), Usual(0.5), Usual(-2147483647)}) {
    for (const Usual& count : {Usual(), Usual(3), Usual(-3)}) {
      Recorder r;
      EXPECT_EQ(ArrayScan(Numbers({1, 2, 3}), r.Block(), start, count), 0u);
      EXPECT_TRUE(r.seen.empty());
    }
  }
}

// Mended: a fractional count never reaches 0 exactly; the walk still stops within it.
TEST(ArrayScan, AFractionalCountStopsTheWalk) {
  struct Case {
    Usual start;
    Usual count;
    std::vector<int32_t> seen;
  };
  const Case cases[] = {
      {{}, 2.5, {1, 2}},
      {{}, 0.5, {}},
      {{}, -1.5, {5}},
      {3, 1.999, {3}},
      {{}, 1e300, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    Recorder r;
    EXPECT_EQ(ArrayScan(Numbers({1, 2, 3, 4, 5}), r.Block(), c.start, c.count), 0u);
    EXPECT_EQ(r.seen, c.seen) << c.count.AsFloat();
  }
}

// Mended: a block that shrinks the array ends the walk instead of reading past its end.
TEST(ArrayScan, ABlockThatShrinksTheArrayEndsTheWalk) {
  Ref<Array> a = MakeArray({1, 2, 3, 4, 5});
  std::vector<int32_t> seen;
  Usual shrink = Usual(MakeBlock([&](Args args) {
    seen.push_back(Arg(args, 0).AsLong());
    ASize(a, 2);
    return Usual(false);
  }, 1));
  EXPECT_EQ(ArrayScan(Usual(a), shrink), 0u);
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2}));

  a = MakeArray({1, 2, 3, 4, 5});
  seen.clear();
  EXPECT_EQ(ArrayScan(Usual(a), shrink, Usual(), -5), 0u);  // from position 5, now gone
  EXPECT_EQ(seen, (std::vector<int32_t>{5}));

  // ADel keeps the length: the walk goes on over the moved elements and the NIL at the end.
  a = MakeArray({1, 2, 3});
  std::vector<bool> nils;
  Usual del = Usual(MakeBlock([&](Args args) {
    nils.push_back(Arg(args, 0).IsNil());
    if (!Arg(args, 0).IsNil()) ADel(a, 1);
    return Usual(false);
  }, 1));
  EXPECT_EQ(ArrayScan(Usual(a), del), 0u);
  EXPECT_EQ(nils, (std::vector<bool>{false, false, true}));
}

// A block that grows the array does not lengthen the walk.
TEST(ArrayScan, ABlockThatGrowsTheArrayKeepsTheLimit) {
  Ref<Array> a = MakeArray({1, 2});
  int calls = 0;
  Usual grow = Usual(MakeBlock([&](Args) {
    ++calls;
    AAdd(a, 9);
    return Usual(false);
  }, 1));
  EXPECT_EQ(ArrayScan(Usual(a), grow), 0u);
  EXPECT_EQ(calls, 2);
}

// The array stays alive for the walk when the block drops the caller's reference.
TEST(ArrayScan, TheArrayOutlivesTheCallersReference) {
  auto holder = std::make_unique<Usual>(Numbers({1, 2, 3}));
  Usual drop = Usual(MakeBlock([&](Args args) {
    holder.reset();
    return Usual(Arg(args, 0).AsLong() == 3);
  }, 1));
  const Usual& array = *holder;
  EXPECT_EQ(ArrayScan(array, drop), 3u);
}

}  // namespace
}  // namespace tabrix
