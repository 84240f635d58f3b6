// tx_key_command_list.cpp: TXKEYCOMMANDLIST and its class table (METHOD EVAL, FIND).
#include "host/dadar/tx_key_command_list.h"

#include "host/gui/typed_arg.h"

namespace tabrix {

// Finds the binding for a key press and runs it. The constructor hands the item class name to
// TxItemList, and Find relies on that restriction when it casts items without a check. Eval is
// Find followed by Run, so both agree on which binding wins.
TxKeyCommandList::TxKeyCommandList() : TxItemList(TxKeyCommand::StaticClass().Name()) {}

Ref<TxKeyCommand> TxKeyCommandList::Find(int32_t key, bool alt, bool shift, bool ctrl) const {
  // Positions start at 1, and order is priority: of two bindings with the same key and states, the
  // later one is not reached.
  for (int32_t i = 1; i <= Count(); ++i) {
    Ref<TxKeyCommand> command = StaticRefCast<TxKeyCommand>(Get(i).AsObject());
    if (command->Matches(key, alt, shift, ctrl)) return command;
  }
  return nullptr;
}

Usual TxKeyCommandList::Eval(int32_t key, bool alt, bool shift, bool ctrl, bool) {
  // The local Ref keeps the binding alive even if its command removes it from this list.
  Ref<TxKeyCommand> command = Find(key, alt, shift, ctrl);
  if (!command) return Usual();
  // The command's own result is dropped, so a command that returns NIL still yields 0 and is not
  // mistaken for an unbound key.
  command->Run();
  return Usual(0);
}

const ClassInfo& TxKeyCommandList::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxKeyCommandList, TxItemList>("TXKEYCOMMANDLIST", [](ClassInfo& c) {
        auto self = [](Object& s) -> TxKeyCommandList& { return static_cast<TxKeyCommandList&>(s); };
        c.Method("EVAL", [self](Object& s, Args a) {
           // NIL arguments take the defaults, so EVAL(113) looks for key 113 with all three
           // modifiers up.
           return self(s).Eval(LongArg(Arg(a, 0), 0, "TXKEYCOMMANDLIST:EVAL"),
                               LogicArg(Arg(a, 1), false, "TXKEYCOMMANDLIST:EVAL"),
                               LogicArg(Arg(a, 2), false, "TXKEYCOMMANDLIST:EVAL"),
                               LogicArg(Arg(a, 3), false, "TXKEYCOMMANDLIST:EVAL"),
                               LogicArg(Arg(a, 4), false, "TXKEYCOMMANDLIST:EVAL"));
         })
            .Method("FIND", [self](Object& s, Args a) {
              return ObjectOrNull(self(s).Find(LongArg(Arg(a, 0), 0, "TXKEYCOMMANDLIST:FIND"),
                                               LogicArg(Arg(a, 1), false, "TXKEYCOMMANDLIST:FIND"),
                                               LogicArg(Arg(a, 2), false, "TXKEYCOMMANDLIST:FIND"),
                                               LogicArg(Arg(a, 3), false, "TXKEYCOMMANDLIST:FIND")));
            });
      });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxKeyCommandList::StaticClass();

}  // namespace

}  // namespace tabrix
