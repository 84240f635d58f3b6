// tx_combo_list.h: TxComboList ("TXCOMBOLIST"), the drop-down list of a TxComboEdit.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/gui/event_context.h"

namespace tabrix {

class TxComboEdit;

// A pop-up list box just under its edit, in the edit's font; its OWNER is the edit. It takes
// clicks without taking the focus or activating: a press marks the line under the mouse, the
// release chooses it (TxComboEdit::ChooseItem). Lines are numbered from 1.
class TxComboList final : public EventContext {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // Shows a new list of lines under edit; null when Windows refuses the window.
  static Ref<TxComboList> Open(TxComboEdit& edit, const std::vector<std::string>& lines);

  // Moves the list under its edit again, at most eight lines high.
  void Place();
  int32_t LineCount() const;
  std::string Line(int32_t n) const;
  // The marked line, 0 for none; the assign marks one (0: none).
  int32_t CurrentLine() const;
  void CurrentLine(int32_t n);

 protected:
  LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  TxComboList() = default;
  // The line at a point of the client area, 0 for none.
  int32_t LineAt(LPARAM point) const;
};

}  // namespace tabrix
