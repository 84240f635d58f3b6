// array_test.cpp: array functions, bounds, reference semantics and deep clones.
#include "host/rt/array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/object.h"

namespace tabrix {
namespace {

// The elements as text: numbers as digits, NIL as "U", texts as they stand.
std::string Show(const Ref<Array>& a) {
  std::string out;
  for (const Usual& v : *a) {
    if (!out.empty()) out += ",";
    if (v.IsNil()) out += "U";
    else if (v.IsLong()) out += std::to_string(v.AsLong());
    else if (v.IsString()) out += v.AsText();
    else out += ValType(v);
  }
  return out;
}

// ADel and AIns keep the length: ADel moves the tail down and leaves NIL at the end, and AIns
// pushes the last element out. From 1,2,3, deleting at 1 gives 2,3,U and inserting at 2 gives
// 1,U,2. AAdd and ASize are the calls here that change the length, and AFill stops at the end of
// the array when the count runs past it.
TEST(Array, FunctionsTable) {
  struct Case {
    const char* name;
    void (*apply)(const Ref<Array>&);
    const char* result;
  };
  const Case cases[] = {
      {"AAdd", [](const Ref<Array>& a) { EXPECT_EQ(AAdd(a, 9).AsLong(), 9); }, "1,2,3,9"},
      {"ADel first", [](const Ref<Array>& a) { ADel(a, 1); }, "2,3,U"},
      {"ADel last", [](const Ref<Array>& a) { ADel(a, 3); }, "1,2,U"},
      {"AIns first", [](const Ref<Array>& a) { AIns(a, 1); }, "U,1,2"},
      {"AIns middle", [](const Ref<Array>& a) { AIns(a, 2); }, "1,U,2"},
      {"AIns last", [](const Ref<Array>& a) { AIns(a, 3); }, "1,2,U"},
      {"ASize grows", [](const Ref<Array>& a) { ASize(a, 5); }, "1,2,3,U,U"},
      {"ASize shrinks", [](const Ref<Array>& a) { ASize(a, 1); }, "1"},
      {"ASize 0", [](const Ref<Array>& a) { ASize(a, 0); }, ""},
      {"AFill all", [](const Ref<Array>& a) { AFill(a, "x"); }, "x,x,x"},
      {"AFill from 2", [](const Ref<Array>& a) { AFill(a, "x", 2); }, "1,x,x"},
      {"AFill 1 from 2", [](const Ref<Array>& a) { AFill(a, "x", 2, 1); }, "1,x,3"},
      {"AFill past end", [](const Ref<Array>& a) { AFill(a, "x", 3, 10); }, "1,2,x"},
      {"AFill start beyond", [](const Ref<Array>& a) { AFill(a, "x", 9); }, "1,2,3"},
      {"Put", [](const Ref<Array>& a) { a->Put(2, "b"); }, "1,b,3"},
  };
  for (const Case& c : cases) {
    // A fresh array for each case keeps one case's changes out of the next.
    Ref<Array> a = MakeArray({1, 2, 3});
    c.apply(a);
    EXPECT_EQ(Show(a), c.result) << c.name;
  }
}

// Indexes start at 1, so for three elements both 0 and 4 are out of bounds.
TEST(Array, OutOfBoundsRaisesBoundError) {
  struct Case {
    const char* name;
    void (*apply)(const Ref<Array>&);
  };
  const Case cases[] = {
      {"Get 0", [](const Ref<Array>& a) { (void)a->Get(0); }},
      {"Get past end", [](const Ref<Array>& a) { (void)a->Get(4); }},
      {"Put past end", [](const Ref<Array>& a) { a->Put(4, 1); }},
      {"ADel 0", [](const Ref<Array>& a) { ADel(a, 0); }},
      {"AIns past end", [](const Ref<Array>& a) { AIns(a, 4); }},
  };
  for (const Case& c : cases) {
    Ref<Array> a = MakeArray({1, 2, 3});
    try {
      c.apply(a);
      ADD_FAILURE() << c.name << " did not raise";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Bound) << c.name;
    }
    // A refused call must leave the elements as they were.
    EXPECT_EQ(Show(a), "1,2,3") << c.name;
  }
  // An empty array has no position 1 to delete, and a null array raises an error even for ALen and
  // AAdd.
  EXPECT_THROW(ADel(ArrayNew(), 1), HostError);
  EXPECT_THROW(ALen(Ref<Array>()), HostError);
  EXPECT_THROW(AAdd(Usual::NullArray().AsArray(), 1), HostError);
}

TEST(Array, IsAReference) {
  Ref<Array> a = ArrayNew(2);
  Usual u(a);
  // The write goes through the Usual and is read back through the Ref, which shows that both refer
  // to one array.
  u.AsArray()->Put(1, "seen");
  EXPECT_EQ(a->Get(1).AsText(), "seen");
  EXPECT_EQ(ALen(a), 2u);
  EXPECT_TRUE(a->Get(2).IsNil());
}

TEST(Array, CloneIsDeepForNestedArrays) {
  Ref<Object> obj = MakeRef<Object>();
  Ref<Array> inner = MakeArray({"x"});
  // The same inner array sits at 2 and 4, so the copy must hold one new array at both places.
  Ref<Array> a = MakeArray({1, inner, obj, inner, Usual::NullArray()});

  Ref<Array> copy = AClone(a);
  ASSERT_EQ(ALen(copy), 5u);
  EXPECT_NE(copy, a);
  Ref<Array> innerCopy = copy->Get(2).AsArray();
  EXPECT_NE(innerCopy, inner);
  EXPECT_EQ(innerCopy->Get(1).AsText(), "x");
  EXPECT_EQ(copy->Get(4).AsArray(), innerCopy);  // shared structure stays shared
  EXPECT_TRUE(ExactEquals(copy->Get(3), Usual(obj)));  // objects are not copied
  EXPECT_TRUE(copy->Get(5).IsNullArray());

  // A write to the copied inner array must not reach the original one.
  innerCopy->Put(1, "changed");
  EXPECT_EQ(inner->Get(1).AsText(), "x");
}

TEST(Array, CloneOfACycleEnds) {
  Ref<Array> a = MakeArray({1, Usual()});
  a->Put(2, a);
  Ref<Array> copy = AClone(a);
  // The copy's second element must be the copy itself and not the original, so the clone has its
  // own cycle.
  EXPECT_EQ(copy->Get(2).AsArray(), copy);
  a->Put(2, Usual());  // break the cycles so the counts can free them
  copy->Put(2, Usual());
}

constexpr int kDepth = 300000;

// {kDepth - 1, {kDepth - 2, ... {0, {"bottom"}}}}: far deeper than a call stack could recurse.
Ref<Array> DeepArray() {
  Ref<Array> outer = MakeArray({"bottom"});
  // Built from the inside out: the last pass puts kDepth - 1 in the outermost array, and each
  // level holds the only lasting reference to the next.
  for (int i = 0; i < kDepth; ++i) outer = MakeArray({i, outer});
  return outer;
}

TEST(Array, DeepNestingIsReleased) {
  Ref<Array> outer = DeepArray();
  // The walk down stops at the innermost array, the only one with a single element, and ends up
  // holding just that level.
  Ref<Array> bottom = outer;
  while (bottom->Size() == 2) bottom = bottom->Get(2).AsArray();
  // Dropping the top reference sets off the release of all 300000 levels above the bottom.
  outer.reset();
  EXPECT_EQ(bottom->RefCount(), 1);  // every level above it is gone
  EXPECT_EQ(bottom->Get(1).AsText(), "bottom");
}

TEST(Array, DeepNestingIsCloned) {
  Ref<Array> outer = DeepArray();

  Ref<Array> copy = AClone(outer);
  int depth = 0;
  Ref<Array> original = outer, level = copy;
  while (level->Size() == 2) {
    ASSERT_NE(level, original);
    // The numbers fall by one per level, from 299999 at the top to 0 just above the bottom.
    EXPECT_EQ(level->Get(1).AsLong(), kDepth - 1 - depth);
    original = original->Get(2).AsArray();
    level = level->Get(2).AsArray();
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(level->Get(1).AsText(), "bottom");
  // Both walkers still hold the innermost arrays; letting go leaves outer and copy as the sole
  // owners of their chains.
  original.reset();
  level.reset();

  outer.reset();  // the original goes; the copy stays whole
  EXPECT_EQ(copy->Get(2).AsArray()->Get(1).AsLong(), kDepth - 2);
  copy.reset();
}

// An array held twice by its parent is released once, after its last reference.
TEST(Array, ReleaseOfSharedNestedArray) {
  Ref<Array> inner = MakeArray({"kept"});
  // Inner now has four references: the local one, two in outer and one in the nested array. The
  // release must take away exactly three.
  Ref<Array> outer = MakeArray({inner, inner, MakeArray({inner})});
  outer.reset();
  EXPECT_EQ(inner->RefCount(), 1);
  EXPECT_EQ(inner->Get(1).AsText(), "kept");
}

}  // namespace
}  // namespace tabrix
