// key_event.h: KeyEvent ("KEYEVENT"), a key down, key up or character message.
#pragma once

#include "host/gui/control_event.h"

namespace tabrix {

// KEYCODE: the virtual-key code of WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN and WM_SYSKEYUP, the
// character code of WM_CHAR and WM_SYSCHAR (wParam as a whole number). The modifier state is
// the thread's (GetKeyState), as Windows keeps it for the message being processed.
class KeyEvent : public ControlEvent {
 public:
  using ControlEvent::ControlEvent;
  explicit KeyEvent(const ControlEvent& other) : ControlEvent(other) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t KeyCode() const noexcept { return static_cast<int32_t>(WParam()); }
};

}  // namespace tabrix
