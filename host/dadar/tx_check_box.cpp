// tx_check_box.cpp: TxCheckBox's numeric value and the class TXCHECKBOX.
#include "host/dadar/tx_check_box.h"

#include "host/rt/class_info.h"

namespace tabrix {

// Turns the three button states into the numbers 1, 0 and 2 and back, leaving the change of state
// itself to CheckBox.
Usual TxCheckBox::Value() {
  switch (CheckState()) {
    case BST_CHECKED: return Usual(1);
    case BST_INDETERMINATE: return Usual(2);
    default: return Usual(0);
  }
}

void TxCheckBox::Value(const Usual& value) {
  if (value.IsNumeric() && value.AsFloat() == 2) {
    CheckBox::Value(Usual());
  } else {
    // NIL becomes FALSE here, since an empty value is what the branch above passes on for 2.
    CheckBox::Value(value.IsNil() ? Usual(false) : value);
  }
}

const ClassInfo& TxCheckBox::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxCheckBox, CheckBox>("TXCHECKBOX");
  return cls;
}

}  // namespace tabrix
