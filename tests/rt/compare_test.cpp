// compare_test.cpp: exact and ordinary equality under both exact settings, and ordering.
#include "host/rt/compare.h"

#include <gtest/gtest.h>

#include "host/rt/array.h"
#include "host/rt/host_error.h"
#include "host/rt/object.h"
#include "host/rt/settings.h"

namespace tabrix {
namespace {

using namespace literals;

// Checks equality and ordering of runtime values with tables of pairs. The equality table runs
// once with the exact setting off and once with it on, and each pair goes through ExactEquals,
// Equals and NotEquals. Ordering is judged by the sign of Compare, and pairs that have no order
// must raise. The exact setting outlives the call that changes it, so this guard keeps the value
// that SetExact replaced and puts it back when its scope ends, even if an exception leaves the
// scope.
class ExactSetting {
 public:
  // SetExact answers the value it replaces, so this one call both switches the setting and yields
  // what the destructor needs.
  explicit ExactSetting(bool on) : previous_(SetExact(on)) {}
  ~ExactSetting() { SetExact(previous_); }

 private:
  bool previous_;
};

TEST(Settings, SetExactAnswersThePreviousValue) {
  // Starts from a known false, so the first expectation does not depend on what ran before.
  ExactSetting restore(false);
  EXPECT_FALSE(SetExact());
  // Setting true answers the old false; the call without an argument on the next line reads the
  // new value and changes nothing.
  EXPECT_FALSE(SetExact(true));
  EXPECT_TRUE(SetExact());
  EXPECT_TRUE(SetExact(false));
  EXPECT_FALSE(SetExact());
}

struct EqualityCase {
  const char* name;
  Usual a;
  Usual b;
  bool exact;        // a == b
  // The right text sets how much is compared, so operand order matters: "ABC" = "AB" holds but
  // "AB" = "ABC" does not, and an empty right text matches any text.
  bool equalsOff;    // a = b with SetExact off
  // Lengths count here except for trailing blanks, which are ignored on both sides: "AB" = "AB  "
  // holds now, though it fails with the setting off.
  bool equalsOn;     // a = b with SetExact on
};

TEST(Equality, TableUnderBothExactSettings) {
  // Held in variables so that a row can pair a reference with itself. A second MakeArray({1}) with
  // the same content must still compare unequal, because arrays are equal by identity.
  Ref<Array> arr = MakeArray({1});
  Ref<Object> obj = MakeRef<Object>();
  const EqualityCase cases[] = {
      {"same text", Usual("ABC"), Usual("ABC"), true, true, true},
      {"text begins with other", Usual("ABC"), Usual("AB"), false, true, false},
      {"text shorter than other", Usual("AB"), Usual("ABC"), false, false, false},
      {"anything = empty text", Usual("ABC"), Usual(""), false, true, false},
      {"empty = empty", Usual(""), Usual(""), true, true, true},
      {"empty = text", Usual(""), Usual("A"), false, false, false},
      {"trailing blank left", Usual("AB  "), Usual("AB"), false, true, true},
      {"trailing blank right", Usual("AB"), Usual("AB  "), false, false, true},
      {"blanks = empty", Usual("   "), Usual(""), false, true, true},
      {"leading blank differs", Usual(" AB"), Usual("AB"), false, false, false},
      {"case differs", Usual("abc"), Usual("ABC"), false, false, false},
      {"long and float", Usual(2), Usual(2.0), true, true, true},
      {"long and other float", Usual(2), Usual(2.5), false, false, false},
      {"longs", Usual(-4), Usual(-4), true, true, true},
      {"dates", Usual(Date{10}), Usual(Date{10}), true, true, true},
      {"other dates", Usual(Date{10}), Usual(Date{11}), false, false, false},
      {"logic", Usual(true), Usual(true), true, true, true},
      {"symbols", Usual("A"_sym), Usual("a"_sym), true, true, true},
      {"symbol and its text", Usual("A"_sym), Usual("A"), false, false, false},
      {"nil and nil", Usual(), Usual(), true, true, true},
      {"nil and 0", Usual(), Usual(0), false, false, false},
      {"nil and empty text", Usual(), Usual(""), false, false, false},
      {"text and number", Usual("1"), Usual(1), false, false, false},
      {"0 and false", Usual(0), Usual(false), false, false, false},
      {"date and long", Usual(Date{5}), Usual(5), false, false, false},
      {"same array", Usual(arr), Usual(arr), true, true, true},
      {"equal-looking arrays", Usual(arr), Usual(MakeArray({1})), false, false, false},
      {"same object", Usual(obj), Usual(obj), true, true, true},
      {"object and null object", Usual(obj), Usual::NullObject(), false, false, false},
      {"pointers", Usual(Ptr{obj.get()}), Usual(Ptr{obj.get()}), true, true, true},
  };
  for (bool exactOn : {false, true}) {
    // Built inside the loop, so each pass puts the setting back before the next one changes it.
    ExactSetting setting(exactOn);
    for (const EqualityCase& c : cases) {
      bool expected = exactOn ? c.equalsOn : c.equalsOff;
      // The same column serves both passes, since == must not depend on the setting.
      EXPECT_EQ(ExactEquals(c.a, c.b), c.exact) << c.name << " (exact " << exactOn << ")";
      EXPECT_EQ(Equals(c.a, c.b), expected) << c.name << " (exact " << exactOn << ")";
      // NotEquals is the opposite of Equals, not of ExactEquals: with the setting off, "ABC" and
      // "AB" fail both == and NotEquals.
      EXPECT_EQ(NotEquals(c.a, c.b), !expected) << c.name << " (exact " << exactOn << ")";
    }
  }
}

TEST(Compare, OrdersNumbersTextsDatesAndLogic) {
  struct Case {
    Usual a, b;
    int sign;
  };
  const Case cases[] = {
      {Usual(1), Usual(2), -1},
      {Usual(2.5), Usual(2), 1},
      {Usual(3), Usual(3.0), 0},
      {Usual("AB"), Usual("ABC"), -1},
      {Usual("B"), Usual("ABC"), 1},
      {Usual(""), Usual(""), 0},
      {Usual("\xE4"), Usual("z"), 1},  // bytes compare unsigned: 0xE4 after 'z'
      {Usual(Date{100}), Usual(Date{99}), 1},
      {Usual(Date{}), Usual(Date{1}), -1},
      {Usual(false), Usual(true), -1},
  };
  for (const Case& c : cases) {
    int r = Compare(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so Compare is free to answer any magnitude: 7 becomes 1 -
    // 0 = 1 and -3 becomes 0 - 1 = -1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << ValType(c.a) << " vs " << ValType(c.b);
  }
}

TEST(Compare, MismatchedOrUnorderedTypesRaise) {
  // Being comparable for equality does not imply an order: two NILs are equal in the table above,
  // yet Compare must raise for them, as it must for symbols and arrays.
  const std::pair<Usual, Usual> cases[] = {
      {Usual(1), Usual("1")},
      {Usual(), Usual()},
      {Usual(Date{1}), Usual(1)},
      {Usual(MakeArray({})), Usual(MakeArray({}))},
      {Usual("A"_sym), Usual("B"_sym)},
  };
  for (const auto& [a, b] : cases) {
    try {
      Compare(a, b);
      // Records the failure without leaving the test, so the remaining pairs are still tried.
      ADD_FAILURE() << ValType(a) << " vs " << ValType(b) << " did not raise";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::TypeMismatch);
      // The error carries both operands.
      EXPECT_EQ(e.Arguments()->Size(), 2u);
    }
  }
}

}  // namespace
}  // namespace tabrix
