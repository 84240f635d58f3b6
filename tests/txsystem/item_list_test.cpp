// item_list_test.cpp: TXITEMLIST positions, bounds and late-bound members, and TXCODEBLOCK over
// blocks and expression texts.
#include <gtest/gtest.h>

#include <functional>

#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/txsystem/tx_code_block.h"
#include "host/txsystem/tx_item_list.h"
#include "tests/support/expect_error.h"

namespace tabrix {
namespace {

using namespace literals;

// Exercises the item list and the code block first as plain C++ objects and then through late
// binding by symbol. Before creating an object by name, a test calls the class's StaticClass.
// RaisedKind runs a lambda and answers the kind of error it raised, so a refusal can be compared
// like any other value.
TEST(ItemList, KeepsItemsInOrderByOneBasedPosition) {
  TxItemList list;
  EXPECT_EQ(list.Add("a"), 1);
  EXPECT_EQ(list.Add(2), 2);
  // NIL is an item like any other: it takes a position and is counted.
  EXPECT_EQ(list.Add(Usual()), 3);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(1).AsText(), "a");
  EXPECT_TRUE(list.Get(3).IsNil());
  list.Delete(1);
  EXPECT_EQ(list.Get(1).AsLong(), 2);
  EXPECT_EQ(list.Count(), 2);
  // Two items are left, so 3, valid before the deletion, is now out of bounds; 0 and -1 do not
  // wrap round to the end.
  for (int32_t bad : {0, 3, -1}) {
    EXPECT_EQ(RaisedKind([&] { list.Get(bad); }), ErrorKind::Bound) << bad;
    EXPECT_EQ(RaisedKind([&] { list.Delete(bad); }), ErrorKind::Bound) << bad;
  }
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ItemList, LateBoundMembersWithCountAsMethodAndAccess) {
  TxItemList::StaticClass();
  // The arguments given at creation become the first items, so the next ADD answers 3.
  Ref<Object> list = CreateInstance("TXITEMLIST"_sym, "x", "y");
  EXPECT_EQ(IVarGet(*list, "COUNT"_sym).AsLong(), 2);
  EXPECT_EQ(Send(*list, "ADD"_sym, "z").AsLong(), 3);
  EXPECT_EQ(Send(*list, "COUNT"_sym).AsLong(), 3);
  EXPECT_EQ(Send(*list, "GET"_sym, 3).AsText(), "z");
  Send(*list, "DELETE"_sym, 2);
  EXPECT_EQ(Send(*list, "GET"_sym, 2).AsText(), "z");
  // The text "1" is not converted to a position.
  EXPECT_EQ(RaisedKind([&] { Send(*list, "GET"_sym, "1"); }), ErrorKind::TypeMismatch);
  Send(*list, "CLEAR"_sym);
  EXPECT_EQ(IVarGet(*list, "COUNT"_sym).AsLong(), 0);
}

TEST(CodeBlock, RunsABlockOrACompiledTextWithTheArgumentsGiven) {
  Ref<TxCodeBlock> block = MakeRef<TxCodeBlock>(MakeBlock([](Args a) { return Usual(Arg(a, 0).AsLong() * 10); }));
  const std::array<Usual, 1> one{Usual(4)};
  EXPECT_EQ(block->EvalArgs(Args(one)).AsLong(), 40);
  EXPECT_TRUE(block->Text().empty());

  // A text is the body of a block with the parameters Server, Arg2, Arg3, Arg4, Arg5.
  TxCodeBlock::StaticClass();
  Ref<Object> text = CreateInstance("TXCODEBLOCK"_sym, "Server + Arg2 * Arg3");
  // 1 + 2 * 3 is 7; Arg4 and Arg5 may be left out.
  EXPECT_EQ(Send(*text, "EVAL"_sym, 1, 2, 3).AsLong(), 7);
  EXPECT_EQ(IVarGet(*text, "TEXT"_sym).AsText(), "Server + Arg2 * Arg3");
  EXPECT_TRUE(IVarGet(*text, "BLOCK"_sym).IsCodeBlock());

  EXPECT_EQ(TxCodeBlock::From(Usual(text), "test").get(), text.get()) << "a TXCODEBLOCK as it is";
  // The text is compiled in the constructor, so a bad one fails before any EVAL.
  EXPECT_EQ(RaisedKind([] { TxCodeBlock("1 +"); }), ErrorKind::Compile);
  // Pasted between a block's braces, this text would end the block after 1 and begin a second
  // expression.
  EXPECT_EQ(RaisedKind([] { TxCodeBlock("1}, Eval({|| 2"); }), ErrorKind::Compile) << "a text cannot close the block";
  EXPECT_EQ(RaisedKind([] { TxCodeBlock::From(Usual(5), "test"); }), ErrorKind::TypeMismatch);
  EXPECT_EQ(RaisedKind([] { TxCodeBlock(Ref<CodeBlock>()); }), ErrorKind::Argument);
}

}  // namespace
}  // namespace tabrix
