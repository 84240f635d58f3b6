// codeblock_test.cpp: evaluating blocks with fewer and more arguments than declared.
#include "host/rt/codeblock.h"

#include <gtest/gtest.h>

#include "host/rt/host_error.h"

namespace tabrix {
namespace {

TEST(CodeBlock, MissingArgumentsReadAsNilAndExtraOnesAreIgnored) {
  // {|a, b| a, b}: answers how many arguments it saw and whether b is NIL.
  Ref<CodeBlock> block = MakeBlock(
      [](Args args) {
        return Usual(static_cast<int32_t>(args.size()) * 10 + (Arg(args, 1).IsNil() ? 1 : 0));
      },
      2);
  EXPECT_EQ(block->PCount(), 2);
  EXPECT_EQ(Eval(block).AsLong(), 1);
  EXPECT_EQ(Eval(block, 1).AsLong(), 11);
  EXPECT_EQ(Eval(block, 1, "b").AsLong(), 20);
  EXPECT_EQ(Eval(block, 1, "b", 3.5, true).AsLong(), 40);
}

TEST(CodeBlock, EvalOfAUsual) {
  Usual block(MakeBlock([](Args args) { return Usual(Arg(args, 0).AsLong() + Arg(args, 1).AsLong()); }));
  EXPECT_EQ(Eval(block, 2, 3).AsLong(), 5);
  EXPECT_THROW(Eval(Usual(1), 2), HostError);
  EXPECT_THROW(Eval(Ref<CodeBlock>()), HostError);
}

TEST(CodeBlock, ErrorsInsideTheBlockReachTheCaller) {
  Ref<CodeBlock> block = MakeBlock([](Args args) { return Usual(Arg(args, 0).AsLong()); });
  try {
    Eval(block);
    ADD_FAILURE() << "no error";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::TypeMismatch);
  }
}

}  // namespace
}  // namespace tabrix
