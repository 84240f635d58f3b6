// expr_error_test.cpp: texts that do not compile (reason and position), the block-escape text,
// nesting and length limits, and faults while a block runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/rt/expr/compiler.h"
#include "host/rt/function_registry.h"
#include "tests/rt/expr_test_util.h"

namespace tabrix {
namespace {

using exprtest::CompileFailure;
using exprtest::LiteralFailure;
using exprtest::Position;
using exprtest::Reason;
using exprtest::RunFailure;

// One row of a table. The reason is compared for equality as a whole, so a row for a function
// error has to spell the name as the compiler reports it. The text is a std::string because one
// row is built from an explicit std::string.
struct Malformed {
  std::string text;
  const char* reason;
  int position;  // 1-based
};

// The flag selects the entry point: true sends the text through Evaluate, which wants a complete
// block, false through CompileBody with no parameters. The same text can therefore fail for
// different reasons: "{1, 2}" is a fine body but no block literal.
void ExpectMalformed(const std::vector<Malformed>& cases, bool literal) {
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.text);
    const HostError e = literal ? LiteralFailure(c.text) : CompileFailure(c.text);
    EXPECT_EQ(e.Kind(), ErrorKind::Compile);
    // Reason and Position read the first and second argument stored in the error, not its message.
    // A mismatch in kind or argument layout shows up here as an empty reason or as position -1.
    EXPECT_EQ(Reason(e), c.reason);
    EXPECT_EQ(Position(e), c.position);
    // The message has to carry the position too. This is a substring test, so "position 1" is also
    // found in "position 10"; the comparison above is what pins the exact number.
    EXPECT_NE(e.Description().find("position " + std::to_string(c.position)), std::string::npos)
        << e.Description();
  }
}

// Which character a position names depends on the reason. An unexpected end lies one past the
// text: "3+" has two characters and reports 3. A bracket left open is reported where it opened, a
// stray closer where it stands: "(1+2" gives 1, "1+2)" gives 4. A call counts as opened at its
// function name, so "EMPTY(1" reports 1 and not the parenthesis at 6.
TEST(ExprErrors, MalformedBodies) {
  // A refused assignment is reported at the operator, not at its target: in "a + b := 1" that is
  // 7. An unknown function or a wrong argument count is reported at the start of the name, 5 in "1
  // + Empty(1, 2)", and the reason gives the name in upper case however it was typed.
  ExpectMalformed(
      {
          {"3+", "unexpected end", 3},
          {"3 *", "unexpected end", 4},
          {"!", "unexpected end", 2},
          {"1,", "unexpected end", 3},
          {"(3+", "unexpected end", 4},
          {"(1+2", "unbalanced parenthesis", 1},
          {"1+2)", "unbalanced parenthesis", 4},
          {"EMPTY(1", "unbalanced parenthesis", 1},
          {"{1, 2)", "unbalanced parenthesis", 6},
          {"a[1", "unbalanced bracket", 2},
          {"1 ]", "unbalanced bracket", 3},
          {"(1]", "unbalanced bracket", 3},
          {"{1, 2", "unbalanced brace", 1},
          {"{|| 1", "unbalanced brace", 1},
          {"1}", "unbalanced brace", 2},
          {"1 & 2", "unknown operator", 3},
          {"1 ~ 2", "unknown operator", 3},
          {"&macro", "unknown operator", 1},
          {"a . b", "unknown operator", 3},
          {".X.", "unknown operator", 1},
          {"1 ; 2", "unknown operator", 3},
          {"a @ b", "unknown operator", 3},
          {"1 ? 2", "unknown operator", 3},
          {std::string("1 \x80 2"), "unknown operator", 3},
          {"1 2", "missing operator", 3},
          {"'it''s'", "missing operator", 5},
          {"a b", "missing operator", 3},
          {"1 (2)", "missing operator", 3},
          {"x .NOT. y", "missing operator", 3},
          {"* 2", "unexpected token", 1},
          {"()", "unexpected token", 2},
          {",", "unexpected token", 1},
          {"(,1)", "unexpected token", 2},
          {"a[]", "unexpected token", 3},
          {"a[1,]", "unexpected token", 5},
          {"1 -> a", "unexpected token", 3},
          {"1 | 2", "unexpected token", 3},
          {"EMPTY(-)", "unexpected token", 8},
          {"{|| 1, }", "unexpected token", 8},
          {"\"abc", "unterminated text", 1},
          {"'abc\"", "unterminated text", 1},
          {"99999999999999999999999999999999999999999999999999999999999999999999999999999999999"
           "99999999999999999999999999999999999999999999999999999999999999999999999999999999999"
           "99999999999999999999999999999999999999999999999999999999999999999999999999999999999"
           "99999999999999999999999999999999999999999999999999999999999999999999999999999999999",
           "bad number", 1},
          {"a:", "name expected", 3},
          {"a:1", "name expected", 3},
          {"#1", "name expected", 1},
          {"# A", "name expected", 1},
          {"x->1", "name expected", 4},
          {"{|a, a| a}", "duplicate parameter", 6},
          {"{|a, | a}", "bad parameter list", 6},
          {"{|a b| a}", "bad parameter list", 5},
          {"{|1| 1}", "bad parameter list", 3},
          {"{|nil| 1}", "bad parameter list", 3},
          {"1 := 2", "cannot assign to this", 3},
          {"a + b := 1", "cannot assign to this", 7},
          {"EMPTY(a) := 1", "cannot assign to this", 10},
          {"(a) := 1", "cannot assign to this", 5},
          {"-a := 1", "cannot assign to this", 4},
          {"IIF(.T., a, b) := 1", "cannot assign to this", 16},
          {"NOSUCHFUNCTION(1)", "unknown function NOSUCHFUNCTION", 1},
          {"1 + nosuch()", "unknown function NOSUCH", 5},
          {"EMPTY()", "wrong number of arguments for EMPTY", 1},
          {"1 + Empty(1, 2)", "wrong number of arguments for EMPTY", 5},
          {"IIF(.T.)", "wrong number of arguments for IIF", 1},
          {"If()", "wrong number of arguments for IF", 1},
          {"IIF(.T., 1, 2, 3)", "wrong number of arguments for IIF", 1},
      },
      false);
}

// A literal must be one block from its first to its last token. What follows the closing brace is
// reported where it starts: "{|| 1}" takes six characters and a blank follows, so the "+" of "{||
// 1} + 1" is at 8. A text that stops straight after its parameter list is an unexpected end, while
// one that stops after a complete body blames the open brace at 1.
TEST(ExprErrors, MalformedBlockLiterals) {
  ExpectMalformed(
      {
          {"", "code block expected", 1},
          {"1 + 1", "code block expected", 1},
          {"{1, 2}", "code block expected", 1},
          {"|| 1}", "code block expected", 1},
          {"{|| 1} + 1", "trailing text", 8},
          {"{|| 1}}", "trailing text", 7},
          {"{|| 1} {|| 2}", "trailing text", 8},
          {"{|| 1", "unbalanced brace", 1},
          {"{|a| a + }", "unexpected token", 10},
          {"{|a|", "unexpected end", 5},
      },
      true);
}

// A column's expression is compiled as a body: a text cannot close the block early and run code
// of its own around it.
TEST(ExprErrors, ABodyCannotCloseItsBlock) {
  // Static storage lets the lambda below count without a capture.
  static int calls = 0;  // F stands for any code the text would smuggle in
  // The registry refuses a name it already holds, so F must stay unused by other tests that run in
  // the same program. It takes no arguments and is entered as not pure, since each call changes
  // the counter.
  RegisterFunction({String2Symbol("F"), 0, 0, false, [](Args) {
                      ++calls;
                      return Usual(true);
                    }});
  // Put between the braces of a block, this text would read as a block, a call of F and a second
  // block. Compiled as a body, its first "}" has no opening partner, hence the error at position
  // 2.
  const std::string escape = "1}, F(), {|| 2";
  const HostError e = CompileFailure(escape);
  EXPECT_EQ(e.Kind(), ErrorKind::Compile);
  EXPECT_EQ(Reason(e), "unbalanced brace");
  EXPECT_EQ(Position(e), 2);
  try {
    // CompileFailure compiles without parameters; this repeats the attempt with the parameter list
    // that columns use.
    CompileBody(escape, kColumnExpressionParameters);
    ADD_FAILURE() << "compiled";
  } catch (const HostError& err) {
    EXPECT_EQ(err.Kind(), ErrorKind::Compile);
  }
  // Pasted into a literal it does not compile either: the whole text must be one block.
  const HostError pasted =
      LiteralFailure("{|Server, Arg2, Arg3, Arg4, Arg5| " + escape + "}");
  // The literal ends at the first "}", so the comma after it is already trailing text and F() is
  // never reached.
  EXPECT_EQ(Reason(pasted), "trailing text");
  // This has to come before the direct call below, which raises the counter to 1. Up to here there
  // were three failed compilations, and none of them may have run F.
  EXPECT_EQ(calls, 0);
  // The function itself is callable: the block text is what failed.
  EXPECT_TRUE(Eval(CompileBody("F()", {})).AsLogic());
  EXPECT_EQ(calls, 1);
}

// Each row repeats an opener far beyond the limit, so a parser that simply recursed would use
// stack for every level. The row without closers shows that the limit is reported before the
// missing parentheses are noticed.
TEST(ExprErrors, DeepNestingIsACleanCompileError) {
  struct Deep {
    const char* open;
    const char* inner;
    const char* close;
    // This is 1 for "a[", where the bracket and not the name before it is the token that fails.
    // For "EMPTY(" it is 0, because the call is reported at its name.
    int at;  // where in open the token that fails stands
    int times;
  };
  for (const Deep& d : std::vector<Deep>{{"(", "1", ")", 0, 10000},
                                          {"{", "1", "}", 0, 10000},
                                          {"{|| ", "1", "}", 0, 10000},
                                          {"EMPTY(", "1", ")", 0, 5000},
                                          {"a[", "1", "]", 1, 10000},
                                          {"(", "", "", 0, 10000}}) {
    std::string text;
    for (int i = 0; i < d.times; ++i) text += d.open;
    text += d.inner;
    for (int i = 0; i < d.times; ++i) text += d.close;
    SCOPED_TRACE(d.open);
    const HostError e = CompileFailure(text);
    EXPECT_EQ(Reason(e), "too deeply nested");
    // kMaxExpressionNesting openers are accepted and the next one fails. With the six characters
    // of "EMPTY(" that is position 1 + 6 * kMaxExpressionNesting.
    EXPECT_EQ(Position(e),
              1 + d.at + static_cast<int>(std::string(d.open).size()) * kMaxExpressionNesting);
  }
}

// Checks both sides of the limit: a text of exactly kMaxExpressionLength characters compiles, one
// character more does not.
TEST(ExprErrors, TextLengthIsLimited) {
  std::string text = "1";
  while (text.size() < kMaxExpressionLength) text += "+1";
  // The loop adds two characters at a time and can overshoot by one. Were the limit 8, the text
  // would grow to 9, be cut to "1+1+1+1+" and end in an operator, so the next line turns that last
  // "+" into a blank to keep the body complete.
  text.resize(kMaxExpressionLength);
  if (text.back() == '+') text.back() = ' ';
  EXPECT_NO_THROW(CompileBody(text, {}));
  // A blank is enough to exceed the limit: the raw length counts, not the tokens.
  text += " ";
  EXPECT_EQ(Reason(CompileFailure(text)), "text too long");
  EXPECT_EQ(Reason(LiteralFailure("{|| " + text + "}")), "text too long");
}

// Names passed in by the caller must meet the same demands as names in a block's own parameter
// list: not empty, a single identifier, and not the word nil. The body "1" is valid, so the
// exception can come only from the name.
TEST(ExprErrors, BadParameterNamesGivenByTheCaller) {
  for (std::string_view bad : {"", "1a", "a b", "nil", "x-y"}) {
    EXPECT_THROW(CompileBody("1", {bad}), HostError) << bad;
  }
  // Names are compared without regard to case, so these two are duplicates.
  EXPECT_THROW(CompileBody("1", {"a", "A"}), HostError);
}

// A body that compiles but must fail when evaluated, with the error kind it raises.
struct Fault {
  const char* text;
  ErrorKind kind;
};

// Some rows separate neighbouring rules. NIL < NIL is a type error although NIL = NIL is true. The
// index 3000000000 does not fit a LONG, so it overflows on conversion before a bound is checked. A
// wrong right operand of .AND. or .OR. is found when the left one has not decided the result.
TEST(ExprErrors, FaultsWhileABlockRuns) {
  const std::vector<Fault> faults{
      {"1 / 0", ErrorKind::DivisionByZero},
      {"1.5 / 0", ErrorKind::DivisionByZero},
      {"1 / 0.0", ErrorKind::DivisionByZero},
      {"5 % 0", ErrorKind::DivisionByZero},
      {"1 + 'a'", ErrorKind::TypeMismatch},
      {"'a' * 2", ErrorKind::TypeMismatch},
      {"'a' / 'b'", ErrorKind::TypeMismatch},
      {"NIL + 1", ErrorKind::TypeMismatch},
      {"-'a'", ErrorKind::TypeMismatch},
      {"+'a'", ErrorKind::TypeMismatch},
      {"!1", ErrorKind::TypeMismatch},
      {"1 .AND. .T.", ErrorKind::TypeMismatch},
      {".T. .AND. 1", ErrorKind::TypeMismatch},
      {".F. .OR. 'x'", ErrorKind::TypeMismatch},
      {"IIF(1, 2, 3)", ErrorKind::TypeMismatch},
      {"IIF(NIL, 2, 3)", ErrorKind::TypeMismatch},
      {"1 < 'a'", ErrorKind::TypeMismatch},
      {"NIL < NIL", ErrorKind::TypeMismatch},
      {"1 $ 'a'", ErrorKind::TypeMismatch},
      {"{1, 2}[3]", ErrorKind::Bound},
      {"{1, 2}[0]", ErrorKind::Bound},
      {"{1, 2}[-1]", ErrorKind::Bound},
      {"{}[1]", ErrorKind::Bound},
      {"1[1]", ErrorKind::TypeMismatch},
      {"{1}['a']", ErrorKind::TypeMismatch},
      {"{1}[3000000000]", ErrorKind::ConversionOverflow},
      {"EVAL(1)", ErrorKind::TypeMismatch},
      {"1:NAME", ErrorKind::TypeMismatch},
      {"1:NAME := 2", ErrorKind::TypeMismatch},
      {"a + a", ErrorKind::TypeMismatch},
      {"a - 2147483647 - 2147483647", ErrorKind::ConversionOverflow},
  };
  // RunFailure names its parameters A and B; only A gets a value, the date with day number 1. In
  // the last row the first subtraction gives -2147483646, which still fits, and the second gives
  // -4294967293, which does not.
  const std::vector<Usual> args{Usual(Date{1})};
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.text);
    // RunFailure compiles outside its try block, so a row that fails to compile raises out of the
    // test instead of passing as a run-time fault.
    const HostError e = RunFailure(f.text, args);
    EXPECT_EQ(e.Kind(), f.kind) << e.what();
  }
}

// An unknown name is no compile error; it is looked up when the block runs and raises NoVariable
// there. The message shows it in upper case, with its alias if it has one. Assigning to an unknown
// name raises as well and does not create a variable.
TEST(ExprErrors, UnknownNamesWithoutAFieldHookNameTheName) {
  const HostError bare = RunFailure("1 + CUSTNAME");
  EXPECT_EQ(bare.Kind(), ErrorKind::NoVariable);
  EXPECT_NE(bare.Description().find("CUSTNAME"), std::string::npos) << bare.Description();
  const HostError aliased = RunFailure("orders->qty");
  EXPECT_EQ(aliased.Kind(), ErrorKind::NoVariable);
  EXPECT_NE(aliased.Description().find("ORDERS->QTY"), std::string::npos) << aliased.Description();
  const HostError assigned = RunFailure("QTY := 1");
  EXPECT_EQ(assigned.Kind(), ErrorKind::NoVariable);
}

// The second block arrives as b and evaluates itself with itself as argument, without an end. The
// nesting of evaluations is limited, so this ends in an ordinary Argument error that a caller can
// catch.
TEST(ExprErrors, SelfEvaluationEndsWithAnErrorNotACrash) {
  const HostError e = RunFailure("EVAL({|b| EVAL(b, b)}, {|b| EVAL(b, b)})");
  EXPECT_EQ(e.Kind(), ErrorKind::Argument);
  // The evaluator is usable afterwards: the nesting count went back down.
  EXPECT_EQ(Eval(Evaluate("{|b| EVAL(b, 2)}"), Evaluate("{|x| x * 2}")).AsLong(), 4);
}

TEST(ExprErrors, AnEvaluationBudgetBoundsTheSteps) {
  // 2^40 evaluations, never deeper than 40: only the budget ends it.
  Ref<CodeBlock> doubling =
      Evaluate("{|b, n| IIF(n > 0, (EVAL(b, b, n - 1), EVAL(b, b, n - 1)), 0)}");
  {
    // The budget applies to evaluations made while this object lives. The inner braces end it
    // before the next one is created, so the two counts stay apart.
    EvaluationBudget budget(10000);
    try {
      // A block has no name to call itself by, so it is handed to itself as b. Each level
      // evaluates it twice with n - 1, until n is 0.
      Eval(doubling, doubling, 40);
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Argument);
    }
    EXPECT_EQ(budget.Remaining(), 0u);
  }
  {
    EvaluationBudget budget(100);
    // The block is also compiled within the budget, but compiling takes no steps: three
    // instructions run, and 100 - 3 leaves 97.
    EXPECT_EQ(Eval(Evaluate("{|| 1 + 2}")).AsLong(), 3);
    EXPECT_EQ(budget.Remaining(), 97u);  // Const, Const, Add
  }
}

}  // namespace
}  // namespace tabrix
