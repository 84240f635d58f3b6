// tx_combo_edit.h: TxComboEdit ("TXCOMBOEDIT"), a single-line edit that offers a list of values
// to choose from.
#pragma once

#include <windows.h>

#include "host/dadar/tx_combo_list.h"
#include "host/gui/edit_controls.h"
#include "host/rt/array.h"

namespace tabrix {

// The list messages a TXCOMBOEDIT answers (wParam and lParam 0): open its drop-down list, close
// it, and 1 while it is open.
constexpr UINT CEM_SHOWLIST = 0x1301;
constexpr UINT CEM_HIDELIST = 0x1302;
constexpr UINT CEM_ISLISTSHOWN = 0x1303;

// TXCOMBOEDIT{oOwner, xID, oPoint, oDimension[, kStyle]}, as SINGLELINEEDIT. FILLUSING keeps the
// list ({display text, value} pairs, or bare values) that the edit offers in a drop-down list
// (TxComboList) under its field. Choosing an item (a click in the list; Up and Down while it is
// open) puts its display text into the field; Enter takes the marked item and Escape closes the
// list, F4 and Alt+Down open or close it. The list closes when the edit loses the focus, is
// hidden or destroyed. VALUE answers the value of the item whose display text the field holds,
// else the edit's own value; assigned an item's value, the field shows the item's display text.
class TxComboEdit : public SingleLineEdit {
 public:
  using SingleLineEdit::SingleLineEdit;
  explicit TxComboEdit(Args args) : SingleLineEdit(args) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual bool FillUsing(const Usual& items);
  const Ref<Array>& Items() const noexcept { return items_; }

  virtual void ShowList();
  virtual void HideList();
  virtual bool IsListShown() const;
  // The list's window; null while it is closed.
  HWND ListHandle() const;
  // Puts the display text of item n (from 1) into the field, selected, and closes the list.
  virtual void ChooseItem(int32_t n);

  Usual Value() override;
  void Value(const Usual& value) override;
  Usual KeyDown(KeyEvent& event) override;
  Usual FocusChange(FocusChangeEvent& event) override;

 protected:
  LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The display text of item n; "" outside the list.
  std::string ItemDisplay(std::size_t n) const;
  std::size_t ItemCount() const { return items_ ? items_->Size() : 0; }
  // Shows the text of item n in the field, selected.
  void ShowItem(int32_t n);

  Ref<Array> items_;
  Ref<TxComboList> list_;
};

}  // namespace tabrix
