// mouse_event.h: MouseEvent ("MOUSEEVENT"), a mouse button or mouse move message of the client
// area.
#pragma once

#include "host/gui/control_event.h"
#include "host/gui/point.h"

namespace tabrix {

// POSITION: the client point, x and y the signed low and high words of lParam. ISLEFTBUTTON,
// ISRIGHTBUTTON, ISMIDDLEBUTTON: for a button message, whether it is that button's message; for
// WM_MOUSEMOVE, whether that button is held (MK_ flags of wParam). KEYSTATE: the MK_ flags in
// the low word of wParam (buttons held, MK_SHIFT, MK_CONTROL).
class MouseEvent : public ControlEvent {
 public:
  using ControlEvent::ControlEvent;
  explicit MouseEvent(const ControlEvent& other) : ControlEvent(other) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Ref<Point> Position() const;
  bool IsLeftButton() const noexcept { return Concerns(MK_LBUTTON); }
  bool IsRightButton() const noexcept { return Concerns(MK_RBUTTON); }
  bool IsMiddleButton() const noexcept { return Concerns(MK_MBUTTON); }
  int32_t KeyState() const noexcept { return LOWORD(WParam()); }

 private:
  bool Concerns(WORD button) const noexcept;
};

}  // namespace tabrix
