// pair.h: Pair (class PAIR), two whole numbers; the base of Range, Selection and cell addresses.
#pragma once

#include <cstdint>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// The two numbers are FIRST and SECOND; subclasses give them names of their own.
class Pair : public Object {
 public:
  Pair() = default;
  Pair(int32_t first, int32_t second) noexcept : first_(first), second_(second) {}
  // PAIR{first, second}; a NIL number is 0.
  explicit Pair(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual int32_t First() const { return first_; }
  virtual void First(int32_t v) { first_ = v; }
  virtual int32_t Second() const { return second_; }
  virtual void Second(int32_t v) { second_ = v; }

 private:
  int32_t first_ = 0;
  int32_t second_ = 0;
};

}  // namespace tabrix
