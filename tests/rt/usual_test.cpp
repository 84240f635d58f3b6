// usual_test.cpp: Usual types, accessors, ValType, Empty and the five "nothing" values.
#include "host/rt/usual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/rt/array.h"
#include "host/rt/codeblock.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/object.h"

namespace tabrix {
namespace {

using namespace literals;

// Checks how a Usual holds each type of value and what it answers when asked for it. One table of
// samples drives the ValType and Empty checks; the other tests build their own values for
// equality, number conversion, wrong access and the sharing of texts. NIL, the null object, the
// null symbol, the null array and an empty array all count as empty, yet none of them equals
// another. This variable lends its address to the non-null pointer sample, and its value is not
// read.
int marker;

struct Sample {
  const char* name;
  Usual value;
  const char* valType;
  bool empty;
};

// Whole numbers and floats both answer "N". Zero, false and a text of blanks, tabs and line ends
// are empty, but -1 is not. An array holding a single NIL is not empty either, since its elements
// are counted and not looked into.
std::vector<Sample> Samples() {
  return {
      {"nil", Usual(), "U", true},
      {"long 0", Usual(0), "N", true},
      {"long 7", Usual(7), "N", false},
      {"long -1", Usual(-1), "N", false},
      {"float 0", Usual(0.0), "N", true},
      {"float 0.5", Usual(0.5), "N", false},
      {"date empty", Usual(Date{}), "D", true},
      {"date", Usual(Date{2451545}), "D", false},
      {"text empty", Usual(""), "C", true},
      {"text blanks", Usual("  \t\r\n "), "C", true},
      {"text", Usual(" x "), "C", false},
      {"logic false", Usual(false), "L", true},
      {"logic true", Usual(true), "L", false},
      {"null symbol", Usual::NullSymbol(), "#", true},
      {"symbol", Usual("ALL"_sym), "#", false},
      {"null array", Usual::NullArray(), "A", true},
      {"empty array", Usual(ArrayNew()), "A", true},
      {"array", Usual(MakeArray({Usual()})), "A", false},
      {"null object", Usual::NullObject(), "O", true},
      {"object", Usual(MakeRef<Object>()), "O", false},
      {"block", Usual(MakeBlock([](Args) { return Usual(); })), "B", false},
      {"null pointer", Usual(Ptr{}), "P", true},
      {"pointer", Usual(Ptr{&marker}), "P", false},
  };
}

TEST(Usual, ValTypeAndEmptyForEveryType) {
  for (const Sample& s : Samples()) {
    // Compared as C strings, because comparing the pointers would only compare addresses.
    EXPECT_STREQ(ValType(s.value), s.valType) << s.name;
    EXPECT_EQ(Empty(s.value), s.empty) << s.name;
  }
}

TEST(Usual, TheFiveNothingValuesAreDistinct) {
  const std::vector<Usual> nothings = {Usual(), Usual::NullObject(), Usual::NullSymbol(),
                                       Usual::NullArray(), Usual(ArrayNew())};
  // Runs through all 25 ordered pairs, so each comparison is also made with its sides exchanged.
  for (std::size_t i = 0; i < nothings.size(); ++i) {
    for (std::size_t j = 0; j < nothings.size(); ++j) {
      EXPECT_EQ(ExactEquals(nothings[i], nothings[j]), i == j) << i << " == " << j;
      EXPECT_EQ(Equals(nothings[i], nothings[j]), i == j) << i << " = " << j;
    }
  }
  EXPECT_TRUE(nothings[0].IsNil());
  EXPECT_TRUE(nothings[1].IsNullObject());
  EXPECT_TRUE(nothings[2].IsSymbol() && nothings[2].AsSymbol().IsNull());
  EXPECT_TRUE(nothings[3].IsNullArray());
  EXPECT_TRUE(nothings[4].IsArray() && !nothings[4].IsNullArray());
  EXPECT_EQ(nothings[4].AsArray()->Size(), 0u);
  // Each kind of nothing stays equal to another of its own kind.
  EXPECT_TRUE(ExactEquals(Usual::NullObject(), Usual(Ref<Object>())));
  // A null array reference gives the same value as NullArray, so code may use either.
  EXPECT_TRUE(ExactEquals(Usual::NullArray(), Usual(Ref<Array>())));
  EXPECT_FALSE(ExactEquals(Usual(ArrayNew()), Usual(ArrayNew())));  // two arrays, two identities
}

TEST(Usual, NumbersKeepTheirKindAndConvert) {
  EXPECT_TRUE(Usual(5).IsLong());
  EXPECT_TRUE(Usual(5.0).IsFloat());
  EXPECT_TRUE(Usual(5).IsNumeric() && Usual(5.0).IsNumeric());
  EXPECT_TRUE(Usual(std::size_t{3}).IsLong());
  // Integers stay whole only within the 32-bit range; 2 to the power of 40 does not fit and
  // becomes a float, which still holds it exactly.
  EXPECT_TRUE(Usual(int64_t{1} << 40).IsFloat());
  EXPECT_EQ(Usual(int64_t{1} << 40).AsFloat(), 1099511627776.0);
  EXPECT_EQ(Usual(2.9).AsLong(), 2);
  // The fraction is cut off toward zero; rounding down would give -3.
  EXPECT_EQ(Usual(-2.9).AsLong(), -2);
  EXPECT_EQ(Usual(7).AsFloat(), 7.0);

  // A float can carry a width and a number of decimals beside its value, and copies keep them. A
  // float made from a plain double answers -1 for its decimals.
  Usual f = Usual::Float(3.25, 10, 2);
  EXPECT_EQ(f.AsFloat(), 3.25);
  EXPECT_EQ(f.FloatDigits(), 10);
  EXPECT_EQ(f.FloatDecimals(), 2);
  EXPECT_EQ(Usual(3.25).FloatDecimals(), -1);
  Usual copy = f;
  EXPECT_EQ(copy.FloatDecimals(), 2);
}

TEST(Usual, WrongTypeAccessRaisesTypeMismatch) {
  struct Case {
    const char* name;
    void (*access)();
    ErrorKind kind;
  };
  // A wrong type raises TypeMismatch, and the text "1" is not parsed as a number. A float of the
  // right type that no long can hold, such as 3e9 or NaN, raises ConversionOverflow.
  const Case cases[] = {
      {"NIL as long", [] { (void)Usual().AsLong(); }, ErrorKind::TypeMismatch},
      {"NIL as float", [] { (void)Usual().AsFloat(); }, ErrorKind::TypeMismatch},
      {"text as long", [] { (void)Usual("1").AsLong(); }, ErrorKind::TypeMismatch},
      {"long as text", [] { (void)Usual(1).AsText(); }, ErrorKind::TypeMismatch},
      {"NIL as C string", [] { (void)Usual().AsCString(); }, ErrorKind::TypeMismatch},
      {"long as logic", [] { (void)Usual(1).AsLogic(); }, ErrorKind::TypeMismatch},
      {"NIL as array", [] { (void)Usual().AsArray(); }, ErrorKind::TypeMismatch},
      {"null symbol as object", [] { (void)Usual::NullSymbol().AsObject(); },
       ErrorKind::TypeMismatch},
      {"long as date", [] { (void)Usual(1).AsDate(); }, ErrorKind::TypeMismatch},
      {"huge float as long", [] { (void)Usual(3e9).AsLong(); }, ErrorKind::ConversionOverflow},
      {"NaN as long", [] { (void)Usual(std::nan("")).AsLong(); }, ErrorKind::ConversionOverflow},
  };
  for (const Case& c : cases) {
    try {
      c.access();
      // Records the failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << c.name << " did not raise";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), c.kind) << c.name << ": " << e.what();
    }
  }
}

TEST(Usual, TextsShareOnCopyAndSurviveMoves) {
  Usual a(std::string(100, 'x'));
  Usual b = a;
  // The same identity shows that the copy shares the characters and does not duplicate them.
  EXPECT_EQ(a.Identity(), b.Identity());
  Usual c = std::move(a);
  // A moved-from Usual is defined to be NIL here, so reading it after the move is intended.
  EXPECT_TRUE(a.IsNil());
  EXPECT_EQ(c.AsText(), std::string(100, 'x'));
  // Letting go of one holder must not release the text that c still refers to.
  b = Usual(1);
  EXPECT_EQ(c.AsText().size(), 100u);
  // A null C string becomes an empty text, not NIL.
  EXPECT_EQ(Usual(static_cast<const char*>(nullptr)).AsText(), "");
  // The explicit length keeps the NUL inside the text; read as a C string it would end after "ab".
  EXPECT_EQ(Usual(std::string_view("ab\0c", 4)).AsText().size(), 4u);
}

TEST(Usual, TextsReadAsViewsAndAsNulTerminatedStrings) {
  for (const std::string& text : {std::string(), std::string("a"), std::string(40, 'y')}) {
    const Usual u(text);
    EXPECT_EQ(u.AsText(), text);
    // Even an empty text has a real address, so its data can be handed to functions that take no
    // null pointer.
    EXPECT_NE(u.AsText().data(), nullptr);
    EXPECT_EQ(std::string(u.AsCString()), text);
    EXPECT_EQ(u.AsCString()[text.size()], '\0');
  }
  const Usual shared("shared text");
  const Usual copy = shared;
  EXPECT_EQ(copy.AsText().data(), shared.AsCString()) << "copies read the same characters";
}

TEST(Usual, NullCodeBlockReferenceIsNil) {
  // A null code block turns into NIL, unlike null arrays and null objects, which keep their own
  // type.
  EXPECT_TRUE(Usual(Ref<CodeBlock>()).IsNil());
}

}  // namespace
}  // namespace tabrix
