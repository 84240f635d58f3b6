// tx_brush.cpp: TXBRUSH (no members of its own).
#include "host/dadar/tx_brush.h"

#include "host/rt/class_info.h"

namespace tabrix {

const ClassInfo& TxBrush::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxBrush, Brush>("TXBRUSH");
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxBrush::StaticClass();

}  // namespace

}  // namespace tabrix
