// focus_change_event.h: FocusChangeEvent ("FOCUSCHANGEEVENT"), WM_SETFOCUS or WM_KILLFOCUS.
#pragma once

#include "host/gui/control_event.h"

namespace tabrix {

// GOTFOCUS: TRUE for WM_SETFOCUS; OTHERWINDOW: the window in wParam (the one that lost the
// focus, or the one that gets it), the null PTR when there is none.
class FocusChangeEvent : public ControlEvent {
 public:
  using ControlEvent::ControlEvent;
  explicit FocusChangeEvent(const ControlEvent& other) : ControlEvent(other) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  bool GotFocus() const noexcept { return UMsg() == WM_SETFOCUS; }
  HWND OtherWindow() const noexcept { return reinterpret_cast<HWND>(WParam()); }
};

}  // namespace tabrix
