// data_column_property_list_test.cpp: the property-list mechanism shared by columns and grids:
// insertion order, replacement in place, NIL values, deletion.
#include "columns/property_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/rt/array.h"

namespace tabrix {
namespace {

using namespace literals;

// The names of the pairs in their order, and their values as whole numbers (-1 for NIL).
std::vector<std::string> Names(const Ref<Array>& list) {
  // A null list gives no names, so a list that was never filled compares like an empty one.
  std::vector<std::string> names;
  if (list) {
    for (const Usual& pair : *list) names.push_back(pair.AsArray()->Get(1).AsSymbol().Name());
  }
  return names;
}

TEST(DataColumnPropertyList, PutKeepsThePlaceOfAKnownName) {
  Ref<Array> list;
  EXPECT_TRUE(PropertyPut(list, "A"_sym, 1));
  EXPECT_TRUE(PropertyPut(list, "B"_sym, 2));
  // The lower-case name has to find the pair of A: its value goes from 1 to 3, and no third pair
  // appears behind B.
  EXPECT_TRUE(PropertyPut(list, "a"_sym, 3));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(PropertyGet(list, "A"_sym).AsLong(), 3);
  // Positions count from 1, which leaves 0 free to mean "not found", for a null list as well.
  EXPECT_EQ(PropertyFind(list, "B"_sym), 2u);
  EXPECT_EQ(PropertyFind(list, "Z"_sym), 0u);
  EXPECT_EQ(PropertyFind(nullptr, "A"_sym), 0u);
  EXPECT_EQ(PropertyGet(nullptr, "A"_sym, 8).AsLong(), 8);
}

TEST(DataColumnPropertyList, ANilValueIsAValue) {
  Ref<Array> list;
  PropertyPut(list, "KEY"_sym, Usual());
  // The fallback 5 is for a missing name only. Without a fallback, a missing name and a stored NIL
  // read alike.
  EXPECT_TRUE(PropertyGet(list, "KEY"_sym, 5).IsNil());
  EXPECT_EQ(PropertyGet(list, "OTHER"_sym, 5).AsLong(), 5);
  EXPECT_TRUE(PropertyGet(list, "OTHER"_sym).IsNil());
}

TEST(DataColumnPropertyList, DeleteClosesTheGap) {
  Ref<Array> list;
  for (const char* name : {"A", "B", "C"}) PropertyPut(list, String2Symbol(name), 1);
  EXPECT_FALSE(PropertyDelete(list, "D"_sym));
  EXPECT_EQ(list->Size(), 3u);
  EXPECT_TRUE(PropertyDelete(list, "A"_sym));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"B", "C"}));
  // A deleted name has lost its place: put again, A goes behind C instead of returning to the
  // front.
  PropertyPut(list, "A"_sym, 2);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_TRUE(PropertyDelete(list, "C"_sym));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"B", "A"}));
  EXPECT_FALSE(PropertyDelete(nullptr, "A"_sym));
}

}  // namespace
}  // namespace tabrix
