// key_event.cpp: the class KEYEVENT.
#include "host/gui/key_event.h"

#include "host/rt/class_info.h"

namespace tabrix {

// Defines KEYEVENT once, on the first call, as a ControlEvent whose KEYCODE is read from wParam at
// each access.
const ClassInfo& KeyEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<KeyEvent, ControlEvent>("KEYEVENT", [](ClassInfo& c) {
        c.Access("KEYCODE", [](Object& o) { return Usual(static_cast<KeyEvent&>(o).KeyCode()); });
      });
  return cls;
}

}  // namespace tabrix
