// function_registration_test.cpp: the text, number, date, conversion and Transform functions as
// expressions call them by name.
#include "host/rt/function_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/expr/compiler.h"
#include "tests/support/expect_error.h"
#include "tests/rt/settings_scope.h"

namespace tabrix {
namespace {

// What the registry entry of a function must say. The compiler checks calls against the two
// counts, so a change to either alters which expressions compile.
struct Entry {
  const char* name;
  int minArgs;
  int maxArgs;
  bool pure;
};

// Functions whose answer follows a setting or the clock are not pure.
const Entry kEntries[] = {
    {"UPPER", 1, 1, true},      {"LOWER", 1, 1, true},     {"TRIM", 1, 1, true},
    {"RTRIM", 1, 1, true},      {"LTRIM", 1, 1, true},     {"ALLTRIM", 1, 1, true},
    {"SUBSTR", 2, 3, true},     {"LEFT", 2, 2, true},      {"RIGHT", 2, 2, true},
    {"AT", 2, 2, true},         {"LEN", 1, 1, false},      {"SLEN", 1, 1, true},
    {"REPLICATE", 2, 2, true},  {"SPACE", 1, 1, true},     {"PADL", 2, 3, false},
    {"PADR", 2, 3, false},      {"CHR", 1, 1, true},       {"ASC", 1, 1, true},
    {"INTEGER", 1, 1, true},    {"ROUND", 2, 2, true},     {"ABS", 1, 1, true},
    {"MIN", 2, 2, true},        {"MAX", 2, 2, true},       {"MOD", 2, 2, true},
    {"MAKELONG", 2, 2, true},   {"LOWORD", 1, 1, true},    {"HIWORD", 1, 1, true},
    {"CONDATE", 3, 3, true},    {"YEAR", 1, 1, true},      {"MONTH", 1, 1, true},
    {"DAY", 1, 1, true},        {"TODAY", 0, 0, false},    {"DTOC", 1, 1, false},
    {"CTOD", 1, 1, false},      {"DTOS", 1, 1, true},      {"STOD", 1, 1, true},
    {"ASSTRING", 1, 1, false},  {"STR", 1, 3, false},      {"NTRIM", 1, 1, false},
    {"VAL", 1, 1, false},       {"TRANSFORM", 2, 2, false},
};

// Only listed functions are checked, so a new one needs its own row. A missing function ends the
// test at once, because the entry is read straight after.
TEST(FunctionRegistration, EveryFunctionWithItsArgumentCounts) {
  for (const Entry& e : kEntries) {
    const FunctionEntry* f = FindFunction(e.name);
    ASSERT_NE(f, nullptr) << e.name;
    EXPECT_EQ(f->minArgs, e.minArgs) << e.name;
    EXPECT_EQ(f->maxArgs, e.maxArgs) << e.name;
    EXPECT_EQ(f->pure, e.pure) << e.name;
  }
}

// Calls the function directly, without the compiler, so nothing checks the argument count here;
// each caller must pass a number the entry allows. An unknown name throws before the null pointer
// could be used. The vector lives until the function has returned.
Usual Call(const char* name, std::vector<Usual> args) {
  const FunctionEntry* f = FindFunction(name);
  if (!f) throw std::runtime_error(std::string("no function ") + name);
  return f->fn(Args(args));
}

// The rows for DTOC, CTOD and TRANSFORM assume month-first dates and a decimal point, so they
// depend on the settings in force.
TEST(FunctionRegistration, AdaptersPassTheArgumentsOnAndOmitNothing) {
  SettingsScope restore;
  const Usual jan31 = Usual(Date{JulianDay(2024, 1, 31)});
  struct Case {
    const char* name;
    std::vector<Usual> args;
    Usual result;
  };
  // Functions with optional arguments appear in their short and long forms: SUBSTR without a
  // length runs to the end, PADL without a fill character uses blanks, and STR without a width
  // gives ten characters. MOD takes the sign of the divisor, so MOD(-1, 3) is 2, whereas the %
  // operator follows the dividend. MAKELONG takes the low word first: 2 * 65536 + 1 = 0x20001.
  const Case cases[] = {
      {"UPPER", {"ab"}, "AB"},
      {"LOWER", {"AB"}, "ab"},
      {"TRIM", {" a "}, " a"},
      {"RTRIM", {" a "}, " a"},
      {"LTRIM", {" a "}, "a "},
      {"ALLTRIM", {" a "}, "a"},
      {"SUBSTR", {"Hello", 2}, "ello"},
      {"SUBSTR", {"Hello", 2, 2}, "el"},
      {"LEFT", {"Hello", 2}, "He"},
      {"RIGHT", {"Hello", 2}, "lo"},
      {"AT", {"l", "Hello"}, 3},
      {"LEN", {"Hello"}, 5},
      {"SLEN", {"Hello"}, 5},
      {"REPLICATE", {"ab", 2}, "abab"},
      {"SPACE", {2}, "  "},
      {"PADL", {"a", 3}, "  a"},
      {"PADL", {"a", 3, "*"}, "**a"},
      {"PADR", {"a", 3, "*"}, "a**"},
      {"CHR", {65}, "A"},
      {"ASC", {"A"}, 65},
      {"INTEGER", {2.5}, 2},
      {"ROUND", {2.45, 1}, 2.5},
      {"ABS", {-2}, 2},
      {"MIN", {1, 2}, 1},
      {"MAX", {1, 2}, 2},
      {"MOD", {-1, 3}, 2},
      {"MAKELONG", {1, 2}, 0x20001},
      {"LOWORD", {0x20001}, 1},
      {"HIWORD", {0x20001}, 2},
      {"CONDATE", {2024, 1, 31}, jan31},
      {"YEAR", {jan31}, 2024},
      {"MONTH", {jan31}, 1},
      {"DAY", {jan31}, 31},
      {"DTOC", {jan31}, "01/31/2024"},
      {"CTOD", {"01/31/2024"}, jan31},
      {"DTOS", {jan31}, "20240131"},
      {"STOD", {"20240131"}, jan31},
      {"ASSTRING", {true}, ".T."},
      {"STR", {5}, "         5"},
      {"STR", {5, 3}, "  5"},
      {"STR", {5, 4, 1}, " 5.0"},
      {"NTRIM", {5}, "5"},
      {"VAL", {"12"}, 12},
      {"TRANSFORM", {"ab", "@!"}, "AB"},
      {"TRANSFORM", {1234.5, "9,999.99"}, "1,234.50"},
  };
  for (const Case& c : cases) {
    Usual r = Call(c.name, c.args);
    // ExactEquals stands alone here, without the separate checks of type and decimals that Same
    // makes in the expression tests.
    EXPECT_TRUE(ExactEquals(r, c.result)) << c.name << " gave " << AsString(r);
  }
  // The value changes from day to day, so the type is what can be checked.
  EXPECT_TRUE(Call("TODAY", {}).IsDate());
}

// The adapters do not convert: the text "1" is refused as a start position and a number as a text.
// The call of MOD has valid types and fails on the zero divisor instead, with a kind of its own.
TEST(FunctionRegistration, WrongArgumentTypesRaiseThroughTheAdapters) {
  EXPECT_EQ(RaisedKind([] { Call("UPPER", {5}); }), ErrorKind::TypeMismatch);
  EXPECT_EQ(RaisedKind([] { Call("SUBSTR", {"a", "1"}); }), ErrorKind::TypeMismatch);
  EXPECT_EQ(RaisedKind([] { Call("DTOC", {"a"}); }), ErrorKind::TypeMismatch);
  EXPECT_EQ(RaisedKind([] { Call("TRANSFORM", {Usual(), 1}); }), ErrorKind::TypeMismatch);
  EXPECT_EQ(RaisedKind([] { Call("MOD", {1, 0}); }), ErrorKind::DivisionByZero);
}

// A column expression that uses the functions, compiled as the column compiles it.
TEST(FunctionRegistration, ACompiledColumnExpressionCallsThem) {
  SettingsScope restore;
  // Server, Arg2 and Arg3 come from the column parameter list, so the arguments below must follow
  // its order. The last two parameters are not used by this expression and receive NIL.
  Ref<CodeBlock> block = CompileBody(
      "PadR(Upper(Left(Server, 3)), 5, '.') + Transform(Arg2, '@(') + DToC(Arg3)",
      kColumnExpressionParameters);
  // Left gives "abc", Upper "ABC", and PadR fills it with dots to five characters. The negative
  // number appears in parentheses, followed by the date.
  Usual r = Eval(block, "abcdef", -1234.5, Usual(Date{JulianDay(2024, 1, 31)}), Usual(), Usual());
  EXPECT_EQ(r.AsText(), "ABC..     (1234.50)01/31/2024");
  // The block is not compiled again. The second result shows that separators and date format are
  // read when the block runs, so a changed setting takes effect in columns that are already
  // compiled.
  UseGermanSeparators();
  SetDateFormat("DD.MM.YYYY");
  r = Eval(block, "abcdef", -1234.5, Usual(Date{JulianDay(2024, 1, 31)}), Usual(), Usual());
  EXPECT_EQ(r.AsText(), "ABC..     (1234,50)31.01.2024");
}

}  // namespace
}  // namespace tabrix
