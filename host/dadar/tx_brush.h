// tx_brush.h: TxBrush (class TXBRUSH), a BRUSH around a brush handle.
#pragma once

#include <windows.h>

#include "host/gui/brush.h"

namespace tabrix {

// shared: the handle stays its creator's (a system colour brush, say) and is never deleted;
// not shared, the TxBrush deletes it with itself.
class TxBrush : public Brush {
 public:
  TxBrush(HBRUSH handle, bool shared) : Brush(handle, !shared) {}
  // TXBRUSH{handle, lShared}, or any other form of BRUSH{...}.
  explicit TxBrush(Args args) : Brush(args) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

}  // namespace tabrix
