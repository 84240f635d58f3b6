// dimension.h: Dimension (class DIMENSION), a width and a height in pixels.
#pragma once

#include <cstdint>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// Both parts are assignable; callers may store measured sizes back into it.
class Dimension : public Object {
 public:
  Dimension() = default;
  Dimension(int32_t width, int32_t height) noexcept : width_(width), height_(height) {}
  // DIMENSION{width, height}; a NIL part is 0.
  explicit Dimension(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual int32_t Width() const { return width_; }
  virtual void Width(int32_t width) { width_ = width; }
  virtual int32_t Height() const { return height_; }
  virtual void Height(int32_t height) { height_ = height; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace tabrix
