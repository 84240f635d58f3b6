// tx_key_command.cpp: TXKEYCOMMAND and its class table (ACCESS KEY, ALTKEY, SHIFTKEY, CTRLKEY,
// COMMAND; METHOD RUN).
#include "host/dadar/tx_key_command.h"

#include <array>

#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

// Ties a key code and three modifier states to a code block and exposes the tie to late-bound
// callers. Nothing here changes the fields after construction, so a binding stays as built.
// Matching and running are separate steps: Matches only compares, and Run evaluates the block
// without looking at any key, so the caller tests first.
int32_t KeyArg(const Usual& key) {
  if (!key.IsNumeric()) throw HostError(ErrorKind::TypeMismatch, "key code required", "TXKEYCOMMAND:INIT", {key});
  return key.AsLong();
}

}  // namespace

TxKeyCommand::TxKeyCommand(int32_t key, Ref<TxCodeBlock> command, bool alt, bool shift, bool ctrl)
    : key_(key), command_(std::move(command)), alt_(alt), shift_(shift), ctrl_(ctrl) {
  // Tests the member because the parameter has already been moved from.
  if (!command_) throw HostError(ErrorKind::Argument, "command required", "TXKEYCOMMAND:INIT");
}

// Members initialise in declaration order, so a key that is not numeric raises before the command
// is looked at. NIL is refused for the key, unlike for the modifiers.
TxKeyCommand::TxKeyCommand(Args args)
    : key_(KeyArg(Arg(args, 0))),
      command_(TxCodeBlock::From(Arg(args, 1), "TXKEYCOMMAND:INIT")),
      alt_(LogicArg(Arg(args, 2), false, "TXKEYCOMMAND:INIT")),
      shift_(LogicArg(Arg(args, 3), false, "TXKEYCOMMAND:INIT")),
      ctrl_(LogicArg(Arg(args, 4), false, "TXKEYCOMMAND:INIT")) {}

bool TxKeyCommand::Matches(int32_t key, bool alt, bool shift, bool ctrl) const {
  // Modifiers must be equal, not merely include the bound ones: a binding of 65 with ctrl alone
  // does not match 65 with ctrl and shift.
  return key == Key() && alt == AltKey() && shift == ShiftKey() && ctrl == CtrlKey();
}

Usual TxKeyCommand::Run() {
  // The argument holds its own Ref to this object, so a command that drops the binding from its
  // list does not destroy it while running.
  const std::array<Usual, 1> args{Usual(Ref<TxKeyCommand>(this))};
  return command_->EvalArgs(Args(args));
}

const ClassInfo& TxKeyCommand::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxKeyCommand>("TXKEYCOMMAND", [](ClassInfo& c) {
    auto self = [](Object& s) -> TxKeyCommand& { return static_cast<TxKeyCommand&>(s); };
    c.Access("KEY", [self](Object& s) { return Usual(self(s).Key()); })
        .Access("ALTKEY", [self](Object& s) { return Usual(self(s).AltKey()); })
        .Access("SHIFTKEY", [self](Object& s) { return Usual(self(s).ShiftKey()); })
        .Access("CTRLKEY", [self](Object& s) { return Usual(self(s).CtrlKey()); })
        .Access("COMMAND", [self](Object& s) { return Usual(self(s).Command()); })
        .Method("RUN", [self](Object& s, Args) { return self(s).Run(); });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxKeyCommand::StaticClass();

}  // namespace

}  // namespace tabrix
