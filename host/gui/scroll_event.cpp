// scroll_event.cpp: the scroll TYPE mapping and the class SCROLLEVENT.
#include "host/gui/scroll_event.h"

#include "host/gui/handle_values.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Translates Windows scroll codes into TYPE numbers and publishes a scroll message's fields to
// late-bound callers. Type passes the low word of wParam through this function, while the other
// properties read the message directly. For example, wParam 0x002A0005 holds code 5,
// SB_THUMBTRACK, so TYPE is 3 and POSITION is 42.
int32_t ScrollTypeOf(WORD code) noexcept {
  switch (code) {
    case SB_ENDSCROLL:
      return SCROLLTYPE_ENDED;
    case SB_PAGEDOWN:
      return SCROLLTYPE_PAGEFORWARDS;
    case SB_LINEDOWN:
      return SCROLLTYPE_LINEFORWARDS;
    case SB_THUMBTRACK:
      return SCROLLTYPE_THUMB;
    case SB_LINEUP:
      return SCROLLTYPE_LINEBACKWARDS;
    case SB_PAGEUP:
      return SCROLLTYPE_PAGEBACKWARDS;
    case SB_TOP:
      return SCROLLTYPE_TOP;
    case SB_BOTTOM:
      return SCROLLTYPE_BOTTOM;
    // SB_THUMBPOSITION arrives here too, so one drag reports SCROLLTYPE_THUMB while moving and
    // SCROLLTYPE_OTHER on release.
    default:
      return SCROLLTYPE_OTHER;
  }
}

const ClassInfo& ScrollEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<ScrollEvent, ControlEvent>("SCROLLEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> ScrollEvent& { return static_cast<ScrollEvent&>(o); };
        c.Access("TYPE", [self](Object& o) { return Usual(self(o).Type()); })
            .Access("POSITION", [self](Object& o) { return Usual(self(o).Position()); })
            .Access("SCROLLBAR", [self](Object& o) { return HandleValue(self(o).ScrollBar()); })
            .Access("ISWINDOWSCROLL",
                    [self](Object& o) { return Usual(self(o).IsWindowScroll()); });
      });
  return cls;
}

}  // namespace tabrix
