// tx_key_command_list.h: TxKeyCommandList (class TXKEYCOMMANDLIST), the key bindings offered
// each key before the grid handles it.
#pragma once

#include <cstdint>

#include "host/dadar/tx_key_command.h"
#include "host/txsystem/tx_item_list.h"

namespace tabrix {

// A TxItemList of TXKEYCOMMANDs.
class TxKeyCommandList : public TxItemList {
 public:
  TxKeyCommandList();
  explicit TxKeyCommandList(Args) : TxKeyCommandList() {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // The first key command that matches key and the three states, or null.
  virtual Ref<TxKeyCommand> Find(int32_t key, bool alt, bool shift, bool ctrl) const;
  // Runs the first matching command and answers the number 0 (the key is consumed); NIL when no
  // command is bound to the key and states. reserved is accepted and not used. What the command
  // raises goes to the caller.
  virtual Usual Eval(int32_t key, bool alt, bool shift, bool ctrl, bool reserved = false);
};

}  // namespace tabrix
