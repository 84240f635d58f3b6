// tx_combo_edit.cpp: TxComboEdit's list and the class TXCOMBOEDIT.
#include "host/dadar/tx_combo_edit.h"

#include "host/rt/class_info.h"

namespace tabrix {

bool TxComboEdit::FillUsing(const Usual& items) {
  items_ = items.IsArray() ? items.AsArray() : nullptr;
  return true;
}

const ClassInfo& TxComboEdit::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxComboEdit, SingleLineEdit>("TXCOMBOEDIT", [](ClassInfo& c) {
        c.Method("FILLUSING", [](Object& o, Args a) {
          return Usual(static_cast<TxComboEdit&>(o).FillUsing(Arg(a, 0)));
        });
      });
  return cls;
}

}  // namespace tabrix
