// key_command_test.cpp: TXKEYCOMMANDLIST looks a key up by its code and modifier states, runs the
// bound command and answers 0; unbound keys answer NIL.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/dadar/tx_key_command_list.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

using namespace literals;

// Commands that write their name into a log when they run.
class KeyCommands : public testing::Test {
 protected:
  // The block captures the fixture by pointer and the name by value, so it must not run after the
  // fixture is gone. Its first argument is the key command, whose KEY goes into the log: VK_F2
  // gives "f2:113". It answers the name, a text, so a 0 from Eval cannot be the command's own
  // result.
  Ref<TxCodeBlock> Logging(const std::string& name) {
    return MakeRef<TxCodeBlock>(MakeBlock([this, name](Args a) {
      log.push_back(name + ":" + std::to_string(IVarGet(Arg(a, 0), "KEY"_sym).AsLong()));
      return Usual(name);
    }));
  }
  std::vector<std::string> log;
};

TEST_F(KeyCommands, AKeyRunsTheFirstCommandBoundToItAndItsExactModifiers) {
  TxKeyCommandList list;
  list.Add(MakeRef<TxKeyCommand>(VK_F2, Logging("f2")));
  list.Add(MakeRef<TxKeyCommand>(VK_F2, Logging("ctrl-f2"), false, false, true));
  // This binding repeats the one before it. Only the first may run, so its name must not turn up
  // in the log.
  list.Add(MakeRef<TxKeyCommand>(VK_F2, Logging("second ctrl-f2"), false, false, true));
  list.Add(MakeRef<TxKeyCommand>(VK_TAB, Logging("shift-tab"), false, true, false));
  list.Add(MakeRef<TxKeyCommand>('X', Logging("alt-shift-x"), true, true, false));

  struct Press {
    int key;
    bool alt, shift, ctrl;
    const char* ran;  // nullptr: no command bound
  };
  // Modifiers must match exactly. Shift+F2 finds nothing although plain F2 is bound, and Ctrl
  // added to Alt+Shift+X finds nothing either.
  const Press presses[] = {
      {VK_F2, false, false, false, "f2:113"},
      {VK_F2, false, false, true, "ctrl-f2:113"},
      {VK_F2, false, true, false, nullptr},
      {VK_TAB, false, true, false, "shift-tab:9"},
      {VK_TAB, false, false, false, nullptr},
      {'X', true, true, false, "alt-shift-x:88"},
      {'X', true, true, true, nullptr},
      {VK_F3, false, false, false, nullptr},
  };
  for (const Press& p : presses) {
    // Emptied before each press, so the log shows what this press alone ran.
    log.clear();
    Usual answer = list.Eval(p.key, p.alt, p.shift, p.ctrl, false);
    if (p.ran) {
      // An assertion, because AsLong below needs a number.
      ASSERT_TRUE(answer.IsLong()) << p.ran;
      EXPECT_EQ(answer.AsLong(), 0) << p.ran;
      EXPECT_EQ(log, std::vector<std::string>{p.ran});
    } else {
      EXPECT_TRUE(answer.IsNil()) << p.key;
      EXPECT_TRUE(log.empty()) << p.key;
    }
  }
}

TEST_F(KeyCommands, LateBoundEvalCountAndGetAsTheGridUsesThem) {
  TxKeyCommandList::StaticClass();
  TxKeyCommand::StaticClass();
  Ref<Object> list = CreateInstance("TXKEYCOMMANDLIST"_sym);
  Send(*list, "ADD"_sym, CreateInstance("TXKEYCOMMAND"_sym, VK_TAB, Logging("tab"), Usual(), Usual(), Usual()));
  Send(*list, "ADD"_sym, CreateInstance("TXKEYCOMMAND"_sym, VK_RETURN, Logging("ctrl-enter"), false, false, true));
  ASSERT_EQ(IVarGet(*list, "COUNT"_sym).AsLong(), 2);
  // GET counts from 1: 2 is the last of the two commands, and 3 raises an error below.
  Usual second = Send(*list, "GET"_sym, 2);
  EXPECT_EQ(IVarGet(second, "KEY"_sym).AsLong(), VK_RETURN);
  EXPECT_FALSE(IVarGet(second, "ALTKEY"_sym).AsLogic());
  EXPECT_FALSE(IVarGet(second, "SHIFTKEY"_sym).AsLogic());
  EXPECT_TRUE(IVarGet(second, "CTRLKEY"_sym).AsLogic());

  EXPECT_EQ(Send(*list, "EVAL"_sym, VK_RETURN, false, false, true, false).AsLong(), 0);
  EXPECT_TRUE(Send(*list, "EVAL"_sym, VK_RETURN, false, false, false, false).IsNil());
  // A single entry shows that Enter without Ctrl, sent after Ctrl+Enter, ran nothing. VK_RETURN is
  // 13.
  EXPECT_EQ(log, std::vector<std::string>{"ctrl-enter:13"});
  EXPECT_THROW(Send(*list, "GET"_sym, 3), HostError);
}

TEST_F(KeyCommands, ACommandMayBeATextAndWhatACommandRaisesReachesTheCaller) {
  TxKeyCommandList list;
  // The text's Server parameter is the key command itself.
  Ref<TxKeyCommand> text = MakeRef<TxKeyCommand>(VK_F5, MakeRef<TxCodeBlock>("Server:KEY * 2"));
  list.Add(text);
  // Run hands back the command's own value, 2 x 116 = 232, while Eval below runs the same command
  // and answers 0.
  EXPECT_EQ(text->Run().AsLong(), 2 * VK_F5);
  EXPECT_EQ(list.Eval(VK_F5, false, false, false).AsLong(), 0);

  list.Add(MakeRef<TxKeyCommand>(VK_F6, MakeRef<TxCodeBlock>("Server:NOSUCHMEMBER")));
  // The unknown member raises only when the command is evaluated; building and adding it, outside
  // the expectation, must succeed.
  EXPECT_THROW(list.Eval(VK_F6, false, false, false), HostError);
  EXPECT_THROW(list.Add(MakeRef<TxItemList>()), HostError) << "key commands only";
  // The key must be a code; its name as a text is refused at construction.
  EXPECT_THROW(CreateInstance("TXKEYCOMMAND"_sym, "F2", Logging("x")), HostError);
}

}  // namespace
}  // namespace tabrix
