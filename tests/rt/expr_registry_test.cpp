// expr_registry_test.cpp: the function registry: look-ups, double registration, argument counts
// checked at compile time, and functions registered by an application.
#include "host/rt/function_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "host/rt/expr/compiler.h"
#include "host/rt/host_error.h"
#include "tests/rt/expr_test_util.h"

namespace tabrix {
namespace {

using exprtest::CompileFailure;
using exprtest::Reason;

Usual Twice(Args args) { return Usual(Arg(args, 0).AsLong() * 2); }
// Answers how many arguments arrived, so a test can see from the result whether left-out ones were
// passed on.
Usual Count(Args args) { return Usual(static_cast<int32_t>(args.size())); }

// A look-up by text ignores case and leads to the same entry either way. An unknown name and an
// empty symbol give a null pointer, not an error.
TEST(ExprRegistry, BuiltInsAreThereBeforeTheFirstLookUp) {
  for (const char* name : {"IIF", "IF", "EMPTY", "VALTYPE", "EVAL", "ISNIL", "ALEN", "SEND"}) {
    const FunctionEntry* entry = FindFunction(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->name.Name(), name);
  }
  EXPECT_EQ(FindFunction("valtype"), FindFunction("VALTYPE"));
  EXPECT_EQ(FindFunction("NOSUCHFUNCTION"), nullptr);
  EXPECT_EQ(FindFunction(Symbol()), nullptr);
}

// The vector has its full size before the threads start, so each one writes to its own element and
// nothing moves. The results are read after the joins.
TEST(ExprRegistry, ConcurrentFirstLookUpsAgree) {
  std::vector<const FunctionEntry*> found(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < found.size(); ++i) {
    threads.emplace_back([&found, i] { found[i] = FindFunction("EMPTY"); });
  }
  for (std::thread& t : threads) t.join();
  for (const FunctionEntry* f : found) EXPECT_EQ(f, found[0]);
  EXPECT_NE(found[0], nullptr);
}

// Symbols fold case, so the second spelling is the same name. Built-in functions are protected in
// the same way. Registered names stay in the registry, hence the EXPRTEST prefix that keeps them
// apart from others.
TEST(ExprRegistry, ANameRegisteredTwiceRaises) {
  RegisterFunction({String2Symbol("EXPRTESTTWICE"), 1, 1, true, &Twice});
  try {
    RegisterFunction({String2Symbol("exprTestTwice"), 0, 0, true, &Count});
    ADD_FAILURE() << "registered twice";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Argument);
  }
  EXPECT_THROW(RegisterFunction({String2Symbol("EMPTY"), 1, 1, true, &Count}), HostError);
  EXPECT_EQ(FindFunction("EXPRTESTTWICE")->fn, &Twice);  // the first stays
  EXPECT_EQ(Eval(CompileBody("exprtesttwice(21)", {})).AsLong(), 42);
}

// Each entry has one defect: no name, no function, or a minimum of 2 above a maximum of 1. A
// refused entry leaves nothing behind that a look-up could find.
TEST(ExprRegistry, BadEntriesAreRefused) {
  EXPECT_THROW(RegisterFunction({Symbol(), 0, 0, false, &Count}), HostError);
  EXPECT_THROW(RegisterFunction({String2Symbol("EXPRTESTNOFN"), 0, 0, false, nullptr}), HostError);
  EXPECT_THROW(RegisterFunction({String2Symbol("EXPRTESTBADRANGE"), 2, 1, false, &Count}), HostError);
  EXPECT_EQ(FindFunction("EXPRTESTNOFN"), nullptr);
}

// A maximum of -1 means no upper limit. Left-out arguments count: the two commas in
// EXPRTESTRANGE(, , ) make three arguments, and the function receives three.
TEST(ExprRegistry, ArgumentCountsAreCheckedWhenCompiling) {
  RegisterFunction({String2Symbol("EXPRTESTRANGE"), 1, 3, false, &Count});
  RegisterFunction({String2Symbol("EXPRTESTANY"), 0, -1, false, &Count});
  struct Case {
    const char* text;
    int want;  // -1: a compile error
  };
  for (const Case& c : std::vector<Case>{{"EXPRTESTRANGE()", -1},
                                         {"EXPRTESTRANGE(1)", 1},
                                         {"EXPRTESTRANGE(1, 2, 3)", 3},
                                         {"EXPRTESTRANGE(, , )", 3},
                                         {"EXPRTESTRANGE(1, 2, 3, 4)", -1},
                                         {"EXPRTESTANY()", 0},
                                         {"EXPRTESTANY(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)", 10}}) {
    SCOPED_TRACE(c.text);
    if (c.want < 0) {
      // The function name can be fixed here because the failing rows all call EXPRTESTRANGE.
      EXPECT_EQ(Reason(CompileFailure(c.text)), "wrong number of arguments for EXPRTESTRANGE");
    } else {
      EXPECT_EQ(Eval(CompileBody(c.text, {})).AsLong(), c.want);
    }
  }
}

// Called through its entry, IIF receives values that are already evaluated. It must still follow
// the rules of the expression form: a missing third argument gives NIL when the condition is
// false, and a condition that is not logical raises.
TEST(ExprRegistry, TheEagerIifAnswersAsTheCompiledOne) {
  const FunctionEntry* iif = FindFunction("IIF");
  ASSERT_NE(iif, nullptr);
  const std::vector<Usual> yes{Usual(true), Usual(1), Usual(2)};
  const std::vector<Usual> no{Usual(false), Usual(1)};
  EXPECT_EQ(iif->fn(yes).AsLong(), 1);
  EXPECT_TRUE(iif->fn(no).IsNil());
  const std::vector<Usual> bad{Usual(1), Usual(1), Usual(2)};
  EXPECT_THROW(iif->fn(bad), HostError);
}

}  // namespace
}  // namespace tabrix
