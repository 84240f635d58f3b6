// mouse_event.cpp: the position and buttons of a mouse message, and the class MOUSEEVENT.
#include "host/gui/mouse_event.h"

#include "host/rt/class_info.h"

namespace tabrix {

// Reads the position and buttons of a mouse message from its parameters. Position makes a new
// Point at each call; the int16_t casts keep coordinates left of or above the client area
// negative, so lParam 0x0005FFFE gives x -2 and y 5. The three button accesses share Concerns,
// which goes by the message where it names a button and by the wParam flags otherwise.
Ref<Point> MouseEvent::Position() const {
  return MakeRef<Point>(static_cast<int16_t>(LOWORD(LParam())),
                        static_cast<int16_t>(HIWORD(LParam())));
}

bool MouseEvent::Concerns(WORD button) const noexcept {
  // The message has to decide for button messages, because on WM_LBUTTONUP the wParam no longer
  // contains MK_LBUTTON.
  switch (UMsg()) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return button == MK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return button == MK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return button == MK_MBUTTON;
    default:
      // For a move with wParam 0x0005, MK_LBUTTON and MK_SHIFT, the left button answers true and
      // the right one false.
      return (LOWORD(WParam()) & button) != 0;
  }
}

const ClassInfo& MouseEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<MouseEvent, ControlEvent>("MOUSEEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> MouseEvent& { return static_cast<MouseEvent&>(o); };
        c.Access("POSITION", [self](Object& o) { return Usual(self(o).Position()); })
            .Access("ISLEFTBUTTON", [self](Object& o) { return Usual(self(o).IsLeftButton()); })
            .Access("ISRIGHTBUTTON", [self](Object& o) { return Usual(self(o).IsRightButton()); })
            .Access("ISMIDDLEBUTTON", [self](Object& o) { return Usual(self(o).IsMiddleButton()); })
            .Access("KEYSTATE", [self](Object& o) { return Usual(self(o).KeyState()); });
      });
  return cls;
}

}  // namespace tabrix
