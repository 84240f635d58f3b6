// expose_event.cpp: the exposed area of WM_PAINT and the class EXPOSEEVENT.
#include "host/gui/expose_event.h"

#include "host/rt/class_info.h"

namespace tabrix {

// Stores the bounding rectangle of the invalid area while the event is constructed, so a later
// read of EXPOSEDAREA does not depend on what painting has validated since.
ExposeEvent::ExposeEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                         Ref<EventContext> window)
    : ControlEvent(hwnd, message, wParam, lParam, std::move(window)) {
  ReadUpdateRect();
}

// The area is read again here, not taken over from other.
ExposeEvent::ExposeEvent(const ControlEvent& other) : ControlEvent(other) { ReadUpdateRect(); }

ExposeEvent::ExposeEvent(Args args) : ControlEvent(args) { ReadUpdateRect(); }

void ExposeEvent::ReadUpdateRect() {
  // A window without an update region ends with the same empty rectangle.
  if (!IsWindow(HWnd()) || !GetUpdateRect(HWnd(), &area_, FALSE)) area_ = RECT{};
}

const ClassInfo& ExposeEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<ExposeEvent, ControlEvent>("EXPOSEEVENT", [](ClassInfo& c) {
        c.Access("EXPOSEDAREA",
                 [](Object& o) { return Usual(static_cast<ExposeEvent&>(o).ExposedArea()); });
      });
  return cls;
}

}  // namespace tabrix
