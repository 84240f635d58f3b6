// order_test.cpp: an order's entries stay sorted by key and record number through adds and updates.
#include "host/data/order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/rt/compare.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Record numbers in the order that Compare and then the record number give.
std::vector<uint32_t> Expected(const std::vector<Usual>& keys) {
  // Starts in ascending record order, and the stable sort keeps that order among equal keys: with
  // "Ann" in records 2 and 4, 2 stays first. Record r has its key at index r - 1.
  std::vector<uint32_t> recnos;
  for (uint32_t r = 1; r <= keys.size(); ++r) recnos.push_back(r);
  std::stable_sort(recnos.begin(), recnos.end(), [&](uint32_t a, uint32_t b) {
    return Compare(keys[a - 1], keys[b - 1]) < 0;
  });
  return recnos;
}

std::vector<uint32_t> Entries(const Order& order) {
  std::vector<uint32_t> recnos;
  for (std::size_t i = 0; i < order.Count(); ++i) recnos.push_back(order.RecnoAt(i));
  return recnos;
}

// Adds the keys as records 1, 2, 3 and so on, then sorts once, before anything reads the entries
// by position.
Order Build(const std::vector<Usual>& keys) {
  Order order("T", nullptr, "", nullptr, "");
  for (uint32_t r = 1; r <= keys.size(); ++r) order.Add(r, keys[r - 1]);
  order.Sort();
  return order;
}

TEST(Order, SortsEveryKindOfKeyAsCompareDoes) {
  // Keys that differ only after a long common start, so comparing their first bytes alone cannot
  // settle the order.
  const std::string shared(16, 'x');  // keys alike in their first 16 bytes
  const std::vector<std::vector<Usual>> tables = {
      {"Bob", "Ann", "", "Ann", "ann", "An", "\xE9t\xE9", "Zed", "A\x01", "A"},
      {shared + "b", shared + "a", shared, shared + "a", shared + std::string(1, '\0'), "x", shared + "\xFF"},
      {std::string("a\0b", 3), std::string("a\0a", 3), "a", std::string("a\0", 2)},
      {3, 1.5, -2, 1.5, 0, Usual::Float(-2.0, 5, 1), 100000, -0.25},
      {Date{2451911}, Date{}, Date{2451000}, Date{2451911}},
      {true, false, true, false},
  };
  for (const auto& keys : tables) {
    EXPECT_EQ(Entries(Build(keys)), Expected(keys)) << "keys of type " << ValType(keys[0]);
  }
}

TEST(Order, UpdatesKeepTheSortAndTheCondition) {
  std::vector<Usual> keys = {"Dan", "Ann", "Cid", "Bob"};
  Order order = Build(keys);
  // Gives Bob 4, Cid 3, Dan 1, Eve 2.
  order.Update(2, Usual("Eve"));  // Ann moves to the end
  keys[1] = "Eve";
  EXPECT_EQ(Entries(order), Expected(keys));
  // No key means that the record does not belong to the order; its entry goes, but it can return
  // with a later update.
  order.Update(3, std::nullopt);  // Cid leaves
  EXPECT_FALSE(order.Contains(3));
  EXPECT_EQ(Entries(order), (std::vector<uint32_t>{4, 1, 2}));
  order.Update(3, Usual("Aaron"));
  EXPECT_EQ(Entries(order), (std::vector<uint32_t>{3, 4, 1, 2}));
  // Record 1 has an entry, so it is found although the key passed is NIL.
  EXPECT_EQ(order.PositionOf(1, Usual()), 2u);
  // Counts as known but gets no entry.
  order.Add(5, std::nullopt);
  EXPECT_EQ(order.Known(), 5u);
  // "Cid" would stand after Aaron and Bob and before Dan, hence position 2.
  EXPECT_EQ(order.PositionOf(5, Usual("Cid")), 2u) << "where a record outside the order would stand";
  EXPECT_EQ(order.LowerBound(Usual("C")), 2u);
  // Past the last key, the result is the number of entries.
  EXPECT_EQ(order.LowerBound(Usual("Zz")), 4u);
  EXPECT_THROW(order.Update(1, Usual(5)), HostError) << "a key of another kind";
  EXPECT_EQ(Entries(order), (std::vector<uint32_t>{3, 4, 1, 2})) << "a refused key changes nothing";
  EXPECT_THROW(order.Add(6, Usual(MakeArray({}))), HostError);
}

}  // namespace
}  // namespace tabrix
