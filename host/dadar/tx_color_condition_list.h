// tx_color_condition_list.h: TxColorConditionList (class TXCOLORCONDITIONLIST), colour conditions
// evaluated in order on the server's current record.
#pragma once

#include "host/dadar/tx_color_condition.h"
#include "host/rt/array.h"
#include "host/txsystem/tx_item_list.h"

namespace tabrix {

// A TxItemList of TXCOLORCONDITIONs. The conditions are evaluated with the list's SERVER (any
// object; NIL until assigned) as their first argument.
class TxColorConditionList : public TxItemList {
 public:
  TxColorConditionList();
  explicit TxColorConditionList(Args) : TxColorConditionList() {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual Usual Server() const { return server_; }
  virtual void Server(Usual server) { server_ = std::move(server); }

  // A new six-entry COLORSPEC: the entries of the first condition met for (column, row), with
  // foreground and background in entries 1 and 2 where that condition leaves them unset; when no
  // condition is met, {foreground, background} and four null objects. NIL defaults count as
  // null objects.
  virtual Ref<Array> GetColorSpec(const Usual& foreground, const Usual& background,
                                  const Usual& column, const Usual& row) const;

 private:
  Usual server_;
};

}  // namespace tabrix
