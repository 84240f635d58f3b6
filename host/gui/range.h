// range.h: Range (class RANGE), a first and a last whole number, read back as MIN and MAX.
#pragma once

#include "host/gui/pair.h"

namespace tabrix {

// A Pair whose numbers are named MIN and MAX. Nothing orders them: RANGE{5, 2} has MIN 5.
class Range : public Pair {
 public:
  Range() = default;
  Range(int32_t min, int32_t max) noexcept : Pair(min, max) {}
  // RANGE{min, max}; a NIL number is 0.
  explicit Range(Args args) : Pair(args) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t Min() const { return First(); }
  void Min(int32_t v) { First(v); }
  int32_t Max() const { return Second(); }
  void Max(int32_t v) { Second(v); }
};

}  // namespace tabrix
