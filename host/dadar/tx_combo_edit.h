// tx_combo_edit.h: TxComboEdit ("TXCOMBOEDIT"), a single-line edit that offers a list of values
// to choose from.
#pragma once

#include "host/gui/edit_controls.h"
#include "host/rt/array.h"

namespace tabrix {

// TXCOMBOEDIT{oOwner, xID, oPoint, oDimension[, kStyle]}, as SINGLELINEEDIT. FILLUSING keeps the
// list ({display text, value} pairs) that the edit offers.
class TxComboEdit : public SingleLineEdit {
 public:
  using SingleLineEdit::SingleLineEdit;
  explicit TxComboEdit(Args args) : SingleLineEdit(args) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual bool FillUsing(const Usual& items);
  const Ref<Array>& Items() const noexcept { return items_; }

 private:
  Ref<Array> items_;
};

}  // namespace tabrix
