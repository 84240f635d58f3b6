// bounding_box.h: BoundingBox (class BOUNDINGBOX), a rectangle as an origin and an extent.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/gui/dimension.h"
#include "host/gui/point.h"

namespace tabrix {

// The origin is the top left corner (coordinates as Point has them); RIGHT and BOTTOM are
// exclusive, as in a Win32 RECT: RIGHT = LEFT + WIDTH, BOTTOM = TOP + HEIGHT.
class BoundingBox : public Object {
 public:
  BoundingBox() = default;
  BoundingBox(int32_t left, int32_t top, int32_t width, int32_t height) noexcept
      : left_(left), top_(top), width_(width), height_(height) {}
  // BOUNDINGBOX{POINT origin, DIMENSION extent}; a NIL part is all 0.
  explicit BoundingBox(Args args);
  static Ref<BoundingBox> FromRect(const RECT& r) {
    return MakeRef<BoundingBox>(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // New objects each time: changing them leaves the box as it is.
  virtual Ref<Point> Origin() const { return MakeRef<Point>(left_, top_); }
  virtual Ref<Dimension> Extent() const { return MakeRef<Dimension>(width_, height_); }

  int32_t Left() const noexcept { return left_; }
  int32_t Top() const noexcept { return top_; }
  int32_t Width() const noexcept { return width_; }
  int32_t Height() const noexcept { return height_; }
  int32_t Right() const noexcept { return left_ + width_; }
  int32_t Bottom() const noexcept { return top_ + height_; }
  RECT ToRect() const noexcept { return RECT{left_, top_, Right(), Bottom()}; }

 private:
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace tabrix
