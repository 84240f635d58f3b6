// tx_column_event.h: TxColumnEvent ("TXCOLUMNEVENT"), something that happened to a column: a
// caption or footer click or double click; the base of the column move and resize events.
#pragma once

#include "host/gui/control_event.h"

namespace tabrix {

// COLUMN: the column concerned. The finaliser runs Destruct.
class TxColumnEvent : public ControlEvent {
 public:
  TxColumnEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Ref<EventContext> window,
                Ref<Object> column);
  // TXCOLUMNEVENT{hWnd, uMsg, wParam, lParam, oWindow, oColumn}.
  explicit TxColumnEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  const Ref<Object>& Column() const noexcept { return column_; }

  // Drops COLUMN (nothing is destroyed).
  virtual void Destruct();
  void Axit() override { Destruct(); }

 private:
  Ref<Object> column_;
};

}  // namespace tabrix
