// point.h: Point (class POINT), a position in pixels.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// Coordinates are Win32's: pixels from the top left corner of a window's client area, y growing
// downwards (screen coordinates where a member says so). No conversion to another origin happens
// anywhere in the host GUI classes.
class Point : public Object {
 public:
  Point() = default;
  Point(int32_t x, int32_t y) noexcept : x_(x), y_(y) {}
  // POINT{x, y}; a NIL coordinate is 0.
  explicit Point(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual int32_t X() const { return x_; }
  virtual void X(int32_t x) { x_ = x; }
  virtual int32_t Y() const { return y_; }
  virtual void Y(int32_t y) { y_ = y; }

  POINT ToPOINT() const { return POINT{X(), Y()}; }

 private:
  int32_t x_ = 0;
  int32_t y_ = 0;
};

}  // namespace tabrix
