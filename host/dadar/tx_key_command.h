// tx_key_command.h: TxKeyCommand (class TXKEYCOMMAND), a key with its modifier states bound to a
// command.
#pragma once

#include <cstdint>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/txsystem/tx_code_block.h"

namespace tabrix {

// KEY is a virtual-key code (VK_F2, 'A', VK_TAB ...); ALTKEY, SHIFTKEY and CTRLKEY are the states
// of the three modifiers that the binding wants (TRUE: held down). The command is a code block or
// an expression text (see TxCodeBlock); it runs with the key command as its one argument.
class TxKeyCommand : public Object {
 public:
  // A null command raises HostError (argument error).
  TxKeyCommand(int32_t key, Ref<TxCodeBlock> command, bool alt = false, bool shift = false,
               bool ctrl = false);
  // TXKEYCOMMAND{key, command, lAlt, lShift, lCtrl}; NIL modifiers are FALSE.
  explicit TxKeyCommand(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual int32_t Key() const { return key_; }
  virtual bool AltKey() const { return alt_; }
  virtual bool ShiftKey() const { return shift_; }
  virtual bool CtrlKey() const { return ctrl_; }
  const Ref<TxCodeBlock>& Command() const noexcept { return command_; }

  // The key and all three modifier states are the bound ones.
  virtual bool Matches(int32_t key, bool alt, bool shift, bool ctrl) const;
  // Runs the command; what it raises goes to the caller.
  virtual Usual Run();

 private:
  int32_t key_;
  Ref<TxCodeBlock> command_;
  bool alt_;
  bool shift_;
  bool ctrl_;
};

}  // namespace tabrix
