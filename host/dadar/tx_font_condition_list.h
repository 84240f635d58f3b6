// tx_font_condition_list.h: TxFontConditionList (class TXFONTCONDITIONLIST), font conditions
// evaluated in order on the server's current record.
#pragma once

#include "host/dadar/tx_font_condition.h"
#include "host/txsystem/tx_item_list.h"

namespace tabrix {

// A TxItemList of TXFONTCONDITIONs, evaluated with the list's SERVER (NIL until assigned).
class TxFontConditionList : public TxItemList {
 public:
  TxFontConditionList();
  explicit TxFontConditionList(Args) : TxFontConditionList() {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual Usual Server() const { return server_; }
  virtual void Server(Usual server) { server_ = std::move(server); }

  // The FONT of the first condition met for (column, row); the null object when none is met (or
  // the condition met has no font).
  virtual Usual GetFontSpec(const Usual& column, const Usual& row) const;

 private:
  Usual server_;
};

}  // namespace tabrix
