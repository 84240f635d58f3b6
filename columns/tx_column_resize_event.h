// tx_column_resize_event.h: TxColumnResizeEvent ("TXCOLUMNRESIZEEVENT"), a column's width changed.
#pragma once

#include <cstdint>

#include "columns/tx_column_event.h"

namespace tabrix {

// WIDTHOLD and WIDTHNEW: the column width before and after.
class TxColumnResizeEvent : public TxColumnEvent {
 public:
  TxColumnResizeEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                      Ref<EventContext> window, Ref<Object> column, int32_t widthOld,
                      int32_t widthNew);
  // TXCOLUMNRESIZEEVENT{hWnd, uMsg, wParam, lParam, oWindow, oColumn, nWidthOld, nWidthNew}.
  explicit TxColumnResizeEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t WidthOld() const noexcept { return widthOld_; }
  int32_t WidthNew() const noexcept { return widthNew_; }

 private:
  int32_t widthOld_ = 0;
  int32_t widthNew_ = 0;
};

}  // namespace tabrix
