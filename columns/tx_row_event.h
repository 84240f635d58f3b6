// tx_row_event.h: TxRowEvent ("TXROWEVENT"), something that happened to a row; the base of the
// row resize event.
#pragma once

#include <cstdint>

#include "host/gui/control_event.h"

namespace tabrix {

// ROW: the row number; RECNO: the record number of the row. No finaliser.
class TxRowEvent : public ControlEvent {
 public:
  TxRowEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Ref<EventContext> window,
             int32_t row, int32_t recNo);
  // TXROWEVENT{hWnd, uMsg, wParam, lParam, oWindow, nRow, nRecNo}.
  explicit TxRowEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t Row() const noexcept { return row_; }
  int32_t RecNo() const noexcept { return recNo_; }

 private:
  int32_t row_ = 0;
  int32_t recNo_ = 0;
};

}  // namespace tabrix
