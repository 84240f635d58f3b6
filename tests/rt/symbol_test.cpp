// symbol_test.cpp: interning, case folding and the null symbol.
#include "host/rt/symbol.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace tabrix {
namespace {

using namespace literals;

// Checks that a symbol is identified by its upper-cased name however it was spelled or made, that
// an empty name gives the null symbol, and that symbols work as keys of an unordered map.
TEST(Symbol, InternsCaseInsensitivelyInUpperCase) {
  Symbol a = String2Symbol("cellSelect");
  EXPECT_EQ(a, String2Symbol("CELLSELECT"));
  EXPECT_EQ(a, "CellSelect"_sym);
  EXPECT_EQ(Symbol2String(a), "CELLSELECT");
  EXPECT_NE(a, String2Symbol("CELLEDIT"));
}

TEST(Symbol, NullSymbolIsDistinctFromEveryName) {
  Symbol null;
  EXPECT_TRUE(null.IsNull());
  EXPECT_EQ(Symbol2String(null), "");
  EXPECT_EQ(String2Symbol(""), null);
  EXPECT_NE(String2Symbol("NIL"), null);
  EXPECT_NE(String2Symbol(" "), null);
}

TEST(Symbol, KeysAnUnorderedMap) {
  std::unordered_map<Symbol, int> m;
  m["left"_sym] = 1;
  m["RIGHT"_sym] = 2;
  // The null symbol is a usable key with an entry of its own.
  m[Symbol()] = 3;
  EXPECT_EQ(m.at("LEFT"_sym), 1);
  EXPECT_EQ(m.at("right"_sym), 2);
  EXPECT_EQ(m.at(Symbol()), 3);
}

}  // namespace
}  // namespace tabrix
