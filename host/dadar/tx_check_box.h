// tx_check_box.h: TxCheckBox ("TXCHECKBOX"), a check box whose value is a number, for numeric
// columns.
#pragma once

#include "host/gui/button_controls.h"

namespace tabrix {

// TXCHECKBOX{oOwner, xID, oPoint, oDimension[, cText[, kStyle]]}, as CHECKBOX. VALUE answers 1
// when checked, 0 when unchecked and 2 in the third state; the assign checks for a number other
// than 0 (2: the third state in a three-state box) or a TRUE.
class TxCheckBox : public CheckBox {
 public:
  using CheckBox::CheckBox;
  explicit TxCheckBox(Args args) : CheckBox(args) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Usual Value() override;
  void Value(const Usual& value) override;
};

}  // namespace tabrix
