// resize_event.cpp: the class RESIZEEVENT.
#include "host/gui/resize_event.h"

#include "host/rt/class_info.h"

namespace tabrix {

// Publishes the size packed into a resize message as three properties without Assign, worked out
// from lParam on each read: 0x01E00280 gives WIDTH 640, HEIGHT 480 and a new Dimension for SIZE.
const ClassInfo& ResizeEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<ResizeEvent, ControlEvent>("RESIZEEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> ResizeEvent& { return static_cast<ResizeEvent&>(o); };
        c.Access("SIZE", [self](Object& o) { return Usual(self(o).Size()); })
            .Access("WIDTH", [self](Object& o) { return Usual(self(o).Width()); })
            .Access("HEIGHT", [self](Object& o) { return Usual(self(o).Height()); });
      });
  return cls;
}

}  // namespace tabrix
