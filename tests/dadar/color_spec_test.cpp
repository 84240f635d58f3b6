// color_spec_test.cpp: txMergeColorSpec and txArrayCompare tables, and txRGB.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/dadar/array_compare.h"
#include "host/dadar/color_spec.h"
#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Six spec entries written as letters: '-' the null object, 'n' NIL, other letters the named
// object of the fixture.
class MergeColorSpec : public testing::Test {
 protected:
  // Answers the same object each time a letter comes up, which lets Letters trace a merged entry
  // back to its source. New letters alternate between colours and brushes: the first becomes
  // Color(0, 0, 0), the second a brush, the third Color(2, 0, 0).
  Usual Object(char c) {
    for (auto& [name, value] : objects_) {
      if (name == c) return value;
    }
    Usual made = (objects_.size() % 2 == 0) ? Usual(MakeRef<Color>(static_cast<int32_t>(objects_.size()), 0, 0))
                                            : Usual(MakeRef<Brush>(Color(0, 0, 0)));
    objects_.emplace_back(c, made);
    return made;
  }
  // "" is the empty array, "null" the null array, "nil" NIL.
  Usual Spec(const std::string& letters) {
    // The two whole words are tested before the letters are read; otherwise "nil" would become an
    // array of NIL and two objects.
    if (letters == "null") return Usual::NullArray();
    if (letters == "nil") return Usual();
    Ref<Array> spec = ArrayNew();
    for (char c : letters) spec->Add(c == '-' ? Usual::NullObject() : c == 'n' ? Usual() : Object(c));
    return Usual(spec);
  }
  // The reverse of Spec for arrays. An entry that is neither the null object nor one of the
  // fixture's objects comes out as '?', so a NIL left in a merged spec makes the comparison fail.
  std::string Letters(const Ref<Array>& spec) {
    std::string out;
    for (const Usual& entry : *spec) {
      char letter = '?';
      if (entry.IsNullObject()) letter = '-';
      for (auto& [name, value] : objects_) {
        // Objects are matched by identity, not by colour, since all the brushes made here look
        // alike.
        if (value.Identity() == entry.Identity() && entry.IsObject() && !entry.IsNullObject()) letter = name;
      }
      out += letter;
    }
    return out;
  }
  // The number of entries decides which kind of object comes next. GoogleTest builds a new fixture
  // for each test, so the letters start afresh there but are shared by all cases within one test.
  std::vector<std::pair<char, Usual>> objects_;
};

TEST_F(MergeColorSpec, TakesEachEntryFromTheCellFirstThenTheRow) {
  struct Case {
    const char* cell;
    const char* row;
    // A '-' in the result means that neither the cell nor the row sets the entry.
    const char* merged;
  };
  const Case cases[] = {
      {"abcdef", "ghijkl", "abcdef"},  // the cell sets everything
      {"------", "ghijkl", "ghijkl"},  // the cell sets nothing
      {"a-c-e-", "ghijkl", "ahcjel"},  // entry by entry
      {"annnnn", "-h----", "ah----"},  // NIL counts as not set
      {"", "ghijkl", "ghijkl"},        // an empty cell spec (an end-of-file row's)
      {"abcdef", "", "abcdef"},
      {"null", "-h-j--", "-h-j--"},
      {"nil", "ab", "ab----"},         // a short spec sets its first entries
      {"", "", ""},                    // both empty: empty
      {"null", "nil", ""},
      {"------", "------", "------"},
  };
  for (const Case& c : cases) {
    Usual cell = Spec(c.cell);
    Usual row = Spec(c.row);
    Ref<Array> merged = txMergeColorSpec(cell, row);
    EXPECT_EQ(Letters(merged), c.merged) << c.cell << " + " << c.row;
    EXPECT_NE(merged.get(), cell.Identity()) << "a new array";
    EXPECT_NE(merged.get(), row.Identity()) << "a new array";
  }
}

TEST_F(MergeColorSpec, LeavesItsInputsAsTheyWere) {
  Usual cell = Spec("a-c---");
  Usual row = Spec("ghijkl");
  Ref<Array> merged = txMergeColorSpec(cell, row);
  // Writing to the result would show up in an input if the two shared storage. The second merge
  // below must still begin with 'a'.
  merged->Put(1, Usual::NullObject());
  EXPECT_EQ(Letters(cell.AsArray()), "a-c---");
  EXPECT_EQ(Letters(row.AsArray()), "ghijkl");
  EXPECT_EQ(Letters(txMergeColorSpec(cell, row)), "ahcjkl");
}

Usual Nested(std::initializer_list<Usual> items) { return Usual(MakeArray(items)); }

TEST(ArrayCompare, IsZeroExactlyWhenTheArraysAreEqualItemByItem) {
  Ref<Color> red = MakeRef<Color>(255, 0, 0);
  // The same colour value in a second object, used to show that objects are equal only when they
  // are the same one.
  Ref<Color> otherRed = MakeRef<Color>(255, 0, 0);
  struct Case {
    const char* what;
    Usual a;
    Usual b;
    int expected;
  };
  const Case cases[] = {
      {"empty arrays", Nested({}), Nested({}), 0},
      {"same scalars", Nested({1, "x", true, Usual()}), Nested({1, "x", true, Usual()}), 0},
      {"long and float", Nested({1}), Nested({1.0}), 0},
      {"other number", Nested({1, 2}), Nested({1, 3}), 1},
      {"other length", Nested({1, 2}), Nested({1, 2, 3}), 1},
      {"text with a trailing blank", Nested({"AB"}), Nested({"AB "}), 1},
      {"text prefix", Nested({"ABC"}), Nested({"AB"}), 1},
      {"nested equal", Nested({1, Nested({2, Nested({"deep"})})}), Nested({1, Nested({2, Nested({"deep"})})}), 0},
      {"nested differs deep down", Nested({1, Nested({2, Nested({"deep"})})}),
       Nested({1, Nested({2, Nested({"Deep"})})}), 1},
      {"array against scalar", Nested({Nested({})}), Nested({0}), 1},
      {"same object", Nested({Usual(red)}), Nested({Usual(red)}), 0},
      {"equal-looking objects", Nested({Usual(red)}), Nested({Usual(otherRed)}), 1},
      {"null objects", Nested({Usual::NullObject()}), Nested({Usual::NullObject()}), 0},
      {"null array and empty array", Usual::NullArray(), Nested({}), 1},
      {"null arrays", Usual::NullArray(), Usual::NullArray(), 0},
      {"nested null and empty", Nested({Usual::NullArray()}), Nested({Nested({})}), 1},
  };
  for (const Case& c : cases) {
    // The two extra NIL arguments must make no difference to the answer, as the shorter call below
    // shows. The swapped call also expects 1 for a difference, so the result tells equal from
    // unequal and gives no order.
    EXPECT_EQ(txArrayCompare(c.a, c.b, Usual(), Usual()), c.expected) << c.what;
    EXPECT_EQ(txArrayCompare(c.b, c.a), c.expected) << c.what << " (swapped)";
  }
}

TEST(ArrayCompare, EndsOnCyclicArraysAndDeepNesting) {
  Ref<Array> a = MakeArray({1});
  Ref<Array> b = MakeArray({1});
  // Each array now holds itself as its second item. A comparison that simply followed the items
  // would never come back.
  a->Add(Usual(a));
  b->Add(Usual(b));
  EXPECT_EQ(txArrayCompare(Usual(a), Usual(b)), 0);
  // The first items are now 1 and 2, so a difference has to be found although both arrays are
  // still cyclic.
  b->Put(1, 2);
  EXPECT_EQ(txArrayCompare(Usual(a), Usual(b)), 1);
  a->Put(2, Usual());  // break the cycles so the arrays can go
  b->Put(2, Usual());

  Ref<Array> deepA = MakeArray({"end"});
  Ref<Array> deepB = MakeArray({"end"});
  // Wraps each array in 100000 further levels. A comparison that used a call frame per level could
  // run out of stack.
  for (int i = 0; i < 100000; ++i) {
    deepA = MakeArray({Usual(deepA)});
    deepB = MakeArray({Usual(deepB)});
  }
  EXPECT_EQ(txArrayCompare(Usual(deepA), Usual(deepB)), 0);
  // Let the chains go one level at a time: a plain release would recurse 100000 deep.
  while (deepA && deepA->Size() && deepA->Get(1).IsArray()) deepA = deepA->Get(1).AsArray();
  while (deepB && deepB->Size() && deepB->Get(1).IsArray()) deepB = deepB->Get(1).AsArray();
}

TEST(RGB, AnswersTheColourValue) {
  Color teal(0, 128, 128);
  EXPECT_EQ(txRGB(teal), RGB(0, 128, 128));
  EXPECT_EQ(txRGB(Usual(MakeRef<Color>(1, 2, 3))), RGB(1, 2, 3));
  // A number passes through unchanged as a colour value, whose lowest byte is red: here red is
  // 0x33 and blue 0x11.
  EXPECT_EQ(txRGB(Usual(0x00112233)), 0x00112233u);
  for (const Usual& bad : {Usual(), Usual::NullObject(), Usual("red"), Usual(MakeRef<Brush>(Color(0, 0, 0)))}) {
    // EXPECT_THROW checks only the exception's type; catching it by hand allows its kind to be
    // checked too.
    try {
      txRGB(bad);
      // Without this line a call that raises nothing would let the test pass.
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::TypeMismatch);
    }
  }
}

}  // namespace
}  // namespace tabrix
