// error_block_test.cpp: the error block and guarded evaluation.
#include "host/rt/error_block.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

using namespace literals;

// Installs an outer error block for one test and takes it away afterwards.
class ErrorBlockTest : public ::testing::Test {
 protected:
  // outer_ is built with the fixture object, so it exists by the time this installs it. The block
  // it replaces is kept for TearDown.
  void SetUp() override { previous_ = ErrorBlock(outer_); }
  // Runs after a failed assertion too, so no block of this fixture leaks into ErrorBlockDefault,
  // which expects to find none.
  void TearDown() override { ErrorBlock(previous_); }

  // Answers a text of its own, so a guard that called this block instead of its own handler would
  // show in the result.
  Ref<CodeBlock> outer_ = MakeBlock([](Args) { return Usual("outer"); });
  Ref<CodeBlock> previous_;
};

// Uses plain TEST, as the fixture would already have installed a block.
TEST(ErrorBlockDefault, IsNoneAndSettingAnswersThePrevious) {
  EXPECT_FALSE(ErrorBlock());
  Ref<CodeBlock> b = MakeBlock([](Args) { return Usual(); });
  EXPECT_FALSE(ErrorBlock(b));
  EXPECT_EQ(ErrorBlock(), b);
  // Passing an empty reference removes the block, whereas the call without an argument only reads
  // it.
  EXPECT_EQ(ErrorBlock(Ref<CodeBlock>()), b);
  EXPECT_FALSE(ErrorBlock());
}

TEST_F(ErrorBlockTest, RaisingBodyGivesTheHandlersResultAndRestoresTheHandler) {
  Ref<CodeBlock> seenDuringBody;
  Ref<CodeBlock> seenDuringHandler;
  Ref<CodeBlock> handler = MakeBlock([&](Args args) {
    // Noted here and checked after the guard has returned, like the block seen in the body.
    seenDuringHandler = ErrorBlock();
    // The handler gets the ERROR object: its kind, description and arguments.
    EXPECT_EQ(IVarGet(Arg(args, 0), "GENCODE"_sym).AsLong(),
              static_cast<int32_t>(ErrorKind::TypeMismatch));
    EXPECT_EQ(IVarGet(Arg(args, 0), "OPERATION"_sym).AsText(), "FETCH");
    // Array positions count from 1, so this is the 42 given to the HostError below.
    EXPECT_EQ(IVarGet(Arg(args, 0), "ARGS"_sym).AsArray()->Get(1).AsLong(), 42);
    return Usual("recovered");
  });
  Ref<CodeBlock> guardHandler = handler;

  Usual result = GuardedEval(
      [&]() -> Usual {
        seenDuringBody = ErrorBlock();
        throw HostError(ErrorKind::TypeMismatch, "bad value", "FETCH", {42});
      },
      handler);

  EXPECT_EQ(result.AsText(), "recovered");
  EXPECT_EQ(seenDuringBody, guardHandler);
  // The outer block is already back while the handler runs, so the handler is not the current
  // block for errors of its own.
  EXPECT_EQ(seenDuringHandler, outer_);
  EXPECT_EQ(ErrorBlock(), outer_);
}

TEST_F(ErrorBlockTest, GoodBodyGivesItsValue) {
  // The handler is given but must not run: its text would replace the 7.
  Usual result = GuardedEval([] { return Usual(7); },
                             MakeBlock([](Args) { return Usual("handler"); }));
  EXPECT_EQ(result.AsLong(), 7);
  EXPECT_EQ(ErrorBlock(), outer_);
}

TEST_F(ErrorBlockTest, OtherExceptionsAndRaisingHandlersPassThroughWithTheHandlerRestored) {
  auto handler = MakeBlock([](Args) { return Usual("handler"); });
  // Only a HostError goes to the handler. Another exception leaves GuardedEval unchanged, but the
  // outer block must still be put back.
  EXPECT_THROW(GuardedEval([]() -> Usual { throw std::runtime_error("not a host error"); }, handler),
               std::runtime_error);
  EXPECT_EQ(ErrorBlock(), outer_);

  // The return type is spelled out because the body only throws and would otherwise be deduced as
  // void.
  auto raising = MakeBlock([](Args) -> Usual { throw HostError(ErrorKind::Data, "again"); });
  try {
    GuardedEval([]() -> Usual { throw HostError(ErrorKind::Bound, "first"); }, raising);
    ADD_FAILURE() << "no error";
  } catch (const HostError& e) {
    // The caller sees the handler's Data error and not the Bound error that started it.
    EXPECT_EQ(e.Kind(), ErrorKind::Data);
  }
  EXPECT_EQ(ErrorBlock(), outer_);
}

TEST_F(ErrorBlockTest, NestedGuardsRestoreInTurn) {
  auto inner = MakeBlock([](Args) { return Usual("inner"); });
  auto outerGuard = MakeBlock([](Args) { return Usual("outer guard"); });
  Usual result = GuardedEval(
      [&] {
        Usual r = GuardedEval([]() -> Usual { throw HostError(ErrorKind::Argument, "x"); }, inner);
        // The inner guard has ended but the outer one has not, so the current block is the outer
        // guard's and not yet outer_.
        EXPECT_EQ(ErrorBlock(), outerGuard);
        return r;
      },
      outerGuard);
  // The inner guard turned its error into a value, so the outer body succeeded and its handler was
  // not used.
  EXPECT_EQ(result.AsText(), "inner");
  EXPECT_EQ(ErrorBlock(), outer_);
}

TEST(HostErrorText, NamesKindDescriptionAndOperation) {
  HostError e(ErrorKind::Bound, "index 4 outside 1..3", "ARRAYGET");
  EXPECT_STREQ(e.what(), "bound error: index 4 outside 1..3 (ARRAYGET)");
  // An error raised without arguments has an empty array and not a null one.
  EXPECT_EQ(e.Arguments()->Size(), 0u);
}

}  // namespace
}  // namespace tabrix
