// selection.h: Selection (class SELECTION), the start and end positions of a text selection.
#pragma once

#include "host/gui/pair.h"

namespace tabrix {

// A Pair whose numbers are named START and FINISH (character positions, 0-based, as Win32 edit
// controls count them).
class Selection : public Pair {
 public:
  Selection() = default;
  Selection(int32_t start, int32_t finish) noexcept : Pair(start, finish) {}
  // SELECTION{start, finish}; a NIL position is 0.
  explicit Selection(Args args) : Pair(args) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t Start() const { return First(); }
  void Start(int32_t v) { First(v); }
  int32_t Finish() const { return Second(); }
  void Finish(int32_t v) { Second(v); }
};

}  // namespace tabrix
