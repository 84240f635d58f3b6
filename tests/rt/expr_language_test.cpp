// expr_language_test.cpp: tables of expressions and what they evaluate to, each evaluated
// fresh, from a block literal, from a copy and twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/rt/array.h"
#include "host/rt/expr/compiler.h"
#include "host/rt/settings.h"
#include "tests/rt/expr_test_util.h"

namespace tabrix {
namespace {

using exprtest::ForEachWay;
using exprtest::Same;
using exprtest::Show;
using namespace literals;

// A row's expected value fixes the type as well: Same tells a LONG from a FLOAT and compares the
// decimals of a FLOAT, so Usual(2) does not match 2.0.
struct Case {
  const char* text;
  Usual want;
};

// Each row is evaluated five times with the same args. A row that changes an array passed in args
// must therefore leave it as it was, or the later evaluations see another value.
void ExpectCases(const std::vector<Case>& cases, const std::vector<std::string>& params = {},
                 Args args = {}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ForEachWay(c.text, params, args, [&](const Usual& got, const char* way) {
      EXPECT_TRUE(Same(got, c.want)) << way << ": got " << Show(got) << ", want " << Show(c.want);
    });
  }
}

// Several rows fix how operators bind. Powers group from the left: 2 ** 3 ** 2 is 8 ** 2 = 64, not
// 2 ** 9 = 512. A sign binds tighter than a power, so -2 ** 2 is 4. The remainder takes the sign
// of the dividend: -7 % 3 is -1.
TEST(ExprLanguage, Numbers) {
  // The others fix result types. A LONG result that leaves the 32-bit range becomes a FLOAT, and
  // so does the literal 2147483648; the smallest LONG is thus written as -2147483647 - 1. A
  // division that comes out even stays LONG. Sums and differences keep the larger number of
  // decimals, products add them up: 1.25 * 2.5 has 2 + 1 = 3.
  ExpectCases({
      {"42", Usual(42)},
      {"2147483647", Usual(2147483647)},
      {"2147483648", Usual::Float(2147483648.0, -1, 0)},
      {"1.50", Usual::Float(1.5, -1, 2)},
      {".5", Usual::Float(0.5, -1, 1)},
      {"1 + 2 * 3", Usual(7)},
      {"(1 + 2) * 3", Usual(9)},
      {"10 - 2 - 3", Usual(5)},
      {"7 / 2", Usual::Float(3.5, -1, -1)},
      {"6 / 3", Usual(2)},
      {"7 % 3", Usual(1)},
      {"-7 % 3", Usual(-1)},
      {"7.5 % 2", Usual::Float(1.5, -1, 1)},
      {"2 ** 10", Usual(1024)},
      {"2 ^ 3", Usual(8)},
      {"2 ** -1", Usual::Float(0.5, -1, -1)},
      {"2 ** 3 ** 2", Usual(64)},
      {"-2 ** 2", Usual(4)},
      {"2 ** 31", Usual::Float(2147483648.0, -1, -1)},
      {"- -3", Usual(3)},
      {"+5", Usual(5)},
      {"-(1 + 2)", Usual(-3)},
      {"2147483647 + 1", Usual::Float(2147483648.0, -1, 0)},
      {"-2147483647 - 1", Usual(-2147483647 - 1)},
      {"(-2147483647 - 1) / -1", Usual::Float(2147483648.0, -1, 0)},
      {"1.5 + 1", Usual::Float(2.5, -1, 1)},
      {"1.25 * 2.5", Usual::Float(3.125, -1, 3)},
      {"1.5 - 0.25", Usual::Float(1.25, -1, 2)},
      {"-1.50", Usual::Float(-1.5, -1, 2)},
  });
}

// Minus on texts moves the trailing blanks of the left operand to the end of the result: "ab  " -
// "cd" is "abcd  ", of unchanged total length. The empty text counts as contained in nothing,
// unlike in a usual substring search.
TEST(ExprLanguage, TextsAndContainment) {
  ExpectCases({
      {"\"ab\" + \"cd\"", Usual("abcd")},
      {"'say \"hi\"'", Usual("say \"hi\"")},
      {"\"ab  \" - \"cd\"", Usual("abcd  ")},
      {"\"   \" - \"x\"", Usual("x   ")},
      {"\"ab\" - \"\"", Usual("ab")},
      {"\"ab\" $ \"xaby\"", Usual(true)},
      {"\"z\" $ \"abc\"", Usual(false)},
      {"\"\" $ \"abc\"", Usual(false)},
      {"'' + ''", Usual("")},
  });
}

// Ordinary = compares texts only up to the length of the right one, so "ABC" = "AB" holds and the
// reverse does not. The ordering operators follow the same rule, which is why "ABC" > "AB" is
// false; == compares in full. Values of different types are unequal without an error. The operator
// ! binds looser than a comparison, so !1 = 2 means !(1 = 2), and .AND. binds before .OR.
TEST(ExprLanguage, LogicAndComparisons) {
  ExpectCases({
      {".T.", Usual(true)},
      {".f.", Usual(false)},
      {".y.", Usual(true)},
      {".N.", Usual(false)},
      {".T. .AND. .F.", Usual(false)},
      {".T. .and. .T.", Usual(true)},
      {".F. .OR. .T.", Usual(true)},
      {".F. .OR. .F.", Usual(false)},
      {"!.T.", Usual(false)},
      {".NOT. .F.", Usual(true)},
      {"!1 = 2", Usual(true)},
      {".F. .AND. .T. .OR. .T.", Usual(true)},
      {".T. .OR. .F. .AND. .F.", Usual(true)},
      {"!.T. .OR. .T.", Usual(true)},
      {"1 = 1", Usual(true)},
      {"1 == 1.0", Usual(true)},
      {"1 != 2", Usual(true)},
      {"1 <> 1", Usual(false)},
      {"1 # 2", Usual(true)},
      {"1 < 2", Usual(true)},
      {"2 <= 2", Usual(true)},
      {"3 > 2", Usual(true)},
      {"2 >= 3", Usual(false)},
      {"1 + 1 = 2", Usual(true)},
      {"\"ABC\" = \"AB\"", Usual(true)},
      {"\"ABC\" == \"AB\"", Usual(false)},
      {"\"AB\" = \"ABC\"", Usual(false)},
      {"\"ABC\" >= \"AB\"", Usual(true)},
      {"\"ABC\" > \"AB\"", Usual(false)},
      {"\"B\" > \"A\"", Usual(true)},
      {"\"A\" < \"B\"", Usual(true)},
      {"\"abc\" = \"\"", Usual(true)},
      {"NIL = NIL", Usual(true)},
      {"NIL == 0", Usual(false)},
      {"1 = \"1\"", Usual(false)},
      {".T. = .T.", Usual(true)},
  });
}

// With the setting on, = no longer stops at the end of the right text but still ignores trailing
// blanks; == counts them under either setting.
TEST(ExprLanguage, ExactSettingChangesOrdinaryEquality) {
  // SetExact returns the previous value, which is put back at the end because the setting outlives
  // this test and other tables here expect "ABC" = "AB" to be true.
  const bool before = SetExact(true);
  ExpectCases({
      {"\"ABC\" = \"AB\"", Usual(false)},
      {"\"AB \" = \"AB\"", Usual(true)},
      {"\"AB \" == \"AB\"", Usual(false)},
  });
  SetExact(before);
}

// A list has the value of its last expression, and an empty or blank body gives NIL. Left-out
// array elements count as NIL: {1, } has two elements, {} has none. An index is cut to a whole
// number, so 1.9 selects element 1, and [2, 2] means the same as [2][2].
TEST(ExprLanguage, LiteralsListsAndCoreFunctions) {
  ExpectCases({
      {"NIL", Usual()},
      {"nil", Usual()},
      {"#name", Usual("NAME"_sym)},
      {"#Name == #NAME", Usual(true)},
      {"1, 2, 3", Usual(3)},
      {"(1, 2) + 1", Usual(3)},
      {"", Usual()},
      {"   ", Usual()},
      {"IIF(.T., 1, 2)", Usual(1)},
      {"IF(.F., 1, 2)", Usual(2)},
      {"iif(1 < 2, 'y', 'n')", Usual("y")},
      {"IIF(.F., 1)", Usual()},
      {"IIF(.T., IIF(.F., 1, 2), 3) + 10", Usual(12)},
      {"EMPTY('  ')", Usual(true)},
      {"Empty(0)", Usual(true)},
      {"EMPTY(1)", Usual(false)},
      {"EMPTY({})", Usual(true)},
      {"VALTYPE(1)", Usual("N")},
      {"VALTYPE('')", Usual("C")},
      {"VALTYPE(NIL)", Usual("U")},
      {"VALTYPE({})", Usual("A")},
      {"VALTYPE({|| 1})", Usual("B")},
      {"VALTYPE(#A)", Usual("#")},
      {"VALTYPE(.T.)", Usual("L")},
      {"ISNIL(NIL)", Usual(true)},
      {"ALEN({1, 2, 3})", Usual(3)},
      {"ALEN({})", Usual(0)},
      {"ALEN({1, , 3})", Usual(3)},
      {"ALEN({1, })", Usual(2)},
      {"VALTYPE({1, , 3}[2])", Usual("U")},
      {"{10, 20}[2]", Usual(20)},
      {"{{1, 2}, {3, 4}}[2][1]", Usual(3)},
      {"{{1, 2}, {3, 4}}[2, 2]", Usual(4)},
      {"{1, 2}[1.9]", Usual(1)},
      {"STRING2SYMBOL('abc') == #ABC", Usual(true)},
      {"SYMBOL2STRING(#abc)", Usual("ABC")},
      {"ALEN(ACLONE({1, {2}}))", Usual(2)},
  });
}

// An inner block works on the variables of the block around it, not on copies: in the row with a
// := a + 1 the inner assignment is seen by the outer block, which gives 2. Parameters without an
// argument start as NIL and can serve as local variables; surplus arguments are dropped.
TEST(ExprLanguage, CodeBlocksAndEval) {
  ExpectCases({
      {"EVAL({|a, b| a + b}, 2, 3)", Usual(5)},
      {"EVAL({|| })", Usual()},
      {"EVAL({|a| a})", Usual()},
      {"EVAL({|a| a}, 1, 2)", Usual(1)},
      {"EVAL({|x| EVAL({|y| x + y}, 2)}, 1)", Usual(3)},
      {"EVAL(EVAL({|a| {|b| a * b}}, 6), 7)", Usual(42)},
      {"EVAL(EVAL(EVAL({|a| {|b| {|c| a + b + c}}}, 1), 2), 3)", Usual(6)},
      {"EVAL({|a| EVAL({|| a := a + 1}), a}, 1)", Usual(2)},
      {"EVAL({|a| {|| a}, a := 5}, 1)", Usual(5)},
      {"EVAL({|a, b| a := 1, b := a + 1, a + b})", Usual(3)},
  });
}

// D has no argument and is NIL. Parameters start afresh on each evaluation: "a := a + 1, a * 2"
// gives (2 + 1) * 2 = 6 every time, where a value carried over would give 8 the second time.
TEST(ExprLanguage, Parameters) {
  // The rows share this one array through all evaluations. The row that assigns to c[1] therefore
  // writes back the 10 it read.
  const Ref<Array> pair = MakeArray({Usual(10), Usual(MakeArray({Usual("x"), Usual("y")}))});
  const std::vector<Usual> args{Usual(2), Usual(3), Usual(pair)};
  ExpectCases(
      {
          {"a + b", Usual(5)},
          {"A * b", Usual(6)},
          {"a := a + 1, a * 2", Usual(6)},
          {"b := 5", Usual(5)},
          {"a := b := 7, a + b", Usual(14)},
          {"c[1]", Usual(10)},
          {"c[2][2]", Usual("y")},
          {"c[2, 1]", Usual("x")},
          {"c[1] := c[1] + 0, c[1]", Usual(10)},
          {"IIF(a > b, a, b)", Usual(3)},
          {"d", Usual()},
      },
      {"A", "B", "C", "D"}, Args(args));
}

// The arguments lie ten days apart. A difference of dates is a LONG number of days, while a date
// plus or minus a number is a date. The fraction of that number is dropped: a + 1.9 moves on by
// one day.
TEST(ExprLanguage, Dates) {
  const std::vector<Usual> args{Usual(Date{2451545}), Usual(Date{2451535})};
  ExpectCases(
      {
          {"a + 1", Usual(Date{2451546})},
          {"1 + a", Usual(Date{2451546})},
          {"a - 1", Usual(Date{2451544})},
          {"a + 1.9", Usual(Date{2451546})},
          {"a - b", Usual(10)},
          {"b - a", Usual(-10)},
          {"a > b", Usual(true)},
          {"a = b + 10", Usual(true)},
      },
      {"A", "B"}, Args(args));
}

// Blanks around a literal are allowed, and a parameter declared as B is found as b. The surplus 99
// is ignored. A block can also be the result of another one and be evaluated later by the caller.
TEST(ExprLanguage, BlockLiterals) {
  Ref<CodeBlock> sum = Evaluate("  {|a, B| a + b}  ");
  EXPECT_EQ(sum->PCount(), 2);
  EXPECT_TRUE(Same(Eval(sum, 1, 2), Usual(3)));
  EXPECT_TRUE(Same(Eval(sum, 1, 2, 99), Usual(3)));
  Ref<CodeBlock> empty = Evaluate("{||}");
  EXPECT_EQ(empty->PCount(), 0);
  EXPECT_TRUE(Eval(empty).IsNil());
  EXPECT_TRUE(Same(Eval(Evaluate("{|x| x := x * 2, x + 1}"), 5), Usual(11)));
  Usual inner = Eval(Evaluate("{|| {|y| y * 3}}"));
  ASSERT_TRUE(inner.IsCodeBlock());
  EXPECT_TRUE(Same(Eval(inner, 4), Usual(12)));
}

// The array is shared by reference, so writing to a[2] reaches the caller's array, while assigning
// to b changes just the block's own parameter.
TEST(ExprLanguage, AssignmentsChangeTheCallersArrayButNotItsArguments) {
  Ref<Array> a = MakeArray({Usual(1), Usual(2)});
  const std::vector<Usual> args{Usual(a), Usual(5)};
  Ref<CodeBlock> block = CompileBody("a[2] := b, b := 0, a[2]", {"a", "b"});
  EXPECT_TRUE(Same(block->Eval(args), Usual(5)));
  EXPECT_TRUE(Same(a->Get(2), Usual(5)));
  EXPECT_TRUE(Same(args[1], Usual(5)));  // the parameter was a copy
}

// If the literal were built once and shared, a write to one result would show up in the next. The
// 9 put into the first array must leave the second at 1.
TEST(ExprLanguage, ArrayLiteralsAreNewOnEveryEvaluation) {
  Ref<CodeBlock> block = Evaluate("{|| {1, {2, 3}}}");
  Usual first = Eval(block);
  Usual second = Eval(block);
  ASSERT_TRUE(first.IsArray());
  EXPECT_NE(first.Identity(), second.Identity());
  first.AsArray()->Put(1, Usual(9));
  EXPECT_TRUE(Same(second.AsArray()->Get(1), Usual(1)));
  EXPECT_TRUE(Same(first.AsArray()->Get(2).AsArray()->Get(2), Usual(3)));
}

// Each evaluation of maker has its own n, and the block it returns holds on to it: 10 + 1 and 20 +
// 1 come out side by side. The captured n is not a parameter of the inner block, whose count stays
// 1.
TEST(ExprLanguage, NestedBlocksKeepTheirOwnEvaluationsParameters) {
  Ref<CodeBlock> maker = Evaluate("{|n| {|x| n + x}}");
  Usual plus10 = Eval(maker, 10);
  Usual plus20 = Eval(maker, 20);
  EXPECT_TRUE(Same(Eval(plus10, 1), Usual(11)));
  EXPECT_TRUE(Same(Eval(plus20, 1), Usual(21)));
  maker.reset();  // the blocks outlive the block that made them
  EXPECT_TRUE(Same(Eval(plus10, 5), Usual(15)));
  EXPECT_EQ(plus10.AsCodeBlock()->PCount(), 1);
}

// Signs do not count as nesting: 10,000 of them compile, while as many parentheses are refused as
// too deeply nested. Their number is even, so the value is 7 again.
TEST(ExprLanguage, ManyUnarySignsCompileWithoutRecursion) {
  std::string text(20000, '-');
  // Every second character becomes a blank, starting with the one at index 1, which leaves 10,000
  // separate signs.
  for (std::size_t i = 1; i < text.size(); i += 2) text[i] = ' ';
  text += "7";  // 10,000 minus signs
  EXPECT_TRUE(Same(Eval(CompileBody(text, {})), Usual(7)));
}

// The counterpart to the nesting error test: one level below the constant still compiles and
// evaluates.
TEST(ExprLanguage, NestingUpToTheLimitCompiles) {
  const int depth = kMaxExpressionNesting - 1;
  const std::string text = std::string(depth, '(') + "1" + std::string(depth, ')');
  EXPECT_TRUE(Same(Eval(CompileBody(text, {})), Usual(1)));
}

}  // namespace
}  // namespace tabrix
