// tx_column_move_event.h: TxColumnMoveEvent ("TXCOLUMNMOVEEVENT"), a column was moved.
#pragma once

#include <cstdint>

#include "columns/tx_column_event.h"

namespace tabrix {

// POSITIONOLD and POSITIONNEW: the column's number in the open-column list before and after.
class TxColumnMoveEvent : public TxColumnEvent {
 public:
  TxColumnMoveEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                    Ref<EventContext> window, Ref<Object> column, int32_t positionOld,
                    int32_t positionNew);
  // TXCOLUMNMOVEEVENT{hWnd, uMsg, wParam, lParam, oWindow, oColumn, nPositionOld, nPositionNew}.
  explicit TxColumnMoveEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t PositionOld() const noexcept { return positionOld_; }
  int32_t PositionNew() const noexcept { return positionNew_; }

 private:
  int32_t positionOld_ = 0;
  int32_t positionNew_ = 0;
};

}  // namespace tabrix
