// resize_event.h: ResizeEvent ("RESIZEEVENT"), WM_SIZE.
#pragma once

#include "host/gui/control_event.h"
#include "host/gui/dimension.h"

namespace tabrix {

// SIZE: the new client size (low and high words of lParam); WIDTH and HEIGHT its parts.
// The kind of change (SIZE_RESTORED, SIZE_MINIMIZED, ...) is WPARAM.
class ResizeEvent : public ControlEvent {
 public:
  using ControlEvent::ControlEvent;
  explicit ResizeEvent(const ControlEvent& other) : ControlEvent(other) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t Width() const noexcept { return LOWORD(LParam()); }
  int32_t Height() const noexcept { return HIWORD(LParam()); }
  Ref<Dimension> Size() const { return MakeRef<Dimension>(Width(), Height()); }
};

}  // namespace tabrix
