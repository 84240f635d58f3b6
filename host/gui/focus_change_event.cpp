// focus_change_event.cpp: the class FOCUSCHANGEEVENT.
#include "host/gui/focus_change_event.h"

#include "host/gui/handle_values.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Publishes a focus message through the class table as two values without an assign, each worked
// out from the event's message number or wParam at the moment it is read, so no extra state is
// kept.
const ClassInfo& FocusChangeEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<FocusChangeEvent, ControlEvent>("FOCUSCHANGEEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> FocusChangeEvent& {
          return static_cast<FocusChangeEvent&>(o);
        };
        c.Access("GOTFOCUS", [self](Object& o) {
           return Usual(self(o).GotFocus());
         }).Access("OTHERWINDOW", [self](Object& o) { return HandleValue(self(o).OtherWindow()); });
      });
  return cls;
}

}  // namespace tabrix
