// tx_row_resize_event.h: TxRowResizeEvent ("TXROWRESIZEEVENT"), a row's height changed.
#pragma once

#include <cstdint>

#include "columns/tx_row_event.h"

namespace tabrix {

// HEIGHTOLD and HEIGHTNEW: the row height before and after. No finaliser.
class TxRowResizeEvent : public TxRowEvent {
 public:
  TxRowResizeEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                   Ref<EventContext> window, int32_t row, int32_t recNo, int32_t heightOld,
                   int32_t heightNew);
  // TXROWRESIZEEVENT{hWnd, uMsg, wParam, lParam, oWindow, nRow, nRecNo, nHeightOld, nHeightNew}.
  explicit TxRowResizeEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t HeightOld() const noexcept { return heightOld_; }
  int32_t HeightNew() const noexcept { return heightNew_; }

 private:
  int32_t heightOld_ = 0;
  int32_t heightNew_ = 0;
};

}  // namespace tabrix
