// vertical_spinner.h: VerticalSpinner ("VERTICALSPINNER"), the host's up-down control over the
// Win32 msctls_updown32 class.
#pragma once

#include "host/gui/control.h"

namespace tabrix {

// VERTICALSPINNER{oOwner, xID, oPoint, oDimension[, kStyle]}: a NIL style gives a vertical
// up-down control with arrow keys (WS_CHILD | WS_TABSTOP | UDS_ARROWKEYS). VALUE is its
// position; the range is 0..100 until RANGE is assigned.
class VerticalSpinner : public Control {
 public:
  VerticalSpinner(Ref<EventContext> owner, const Usual& id, const Point& origin,
                  const Dimension& size, const Usual& style = Usual());
  explicit VerticalSpinner(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual int32_t Value() const;
  virtual void Value(int32_t position);
  virtual void Range(int32_t low, int32_t high);
};

}  // namespace tabrix
