// expose_event.h: ExposeEvent ("EXPOSEEVENT"), WM_PAINT.
#pragma once

#include "host/gui/bounding_box.h"
#include "host/gui/control_event.h"

namespace tabrix {

// EXPOSEDAREA: the bounding box of the window's update region when the event was made (before
// any BeginPaint), in client coordinates; empty when nothing was invalid.
class ExposeEvent : public ControlEvent {
 public:
  ExposeEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
              Ref<EventContext> window = nullptr);
  explicit ExposeEvent(const ControlEvent& other);
  explicit ExposeEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  const RECT& ExposedRect() const noexcept { return area_; }
  Ref<BoundingBox> ExposedArea() const { return BoundingBox::FromRect(area_); }

 private:
  void ReadUpdateRect();
  RECT area_{};
};

}  // namespace tabrix
