// tx_icon.h: TxIcon (class TXICON), an ICON loaded at a chosen size or held around a handle,
// which answers its SIZE.
#pragma once

#include <windows.h>

#include "host/gui/dimension.h"
#include "host/gui/icon.h"

namespace tabrix {

class TxIcon : public Icon {
 public:
  // The module's icon resource at width x height (0 x 0: the system's default size).
  TxIcon(const ResourceID& id, int width, int height) { Load(id, width, height); }
  // shared: the handle stays its creator's; not shared, it is destroyed with the object.
  TxIcon(HICON handle, bool shared) : Icon(handle, !shared) {}
  // TXICON{RESOURCEID, width, height} or TXICON{handle, lShared} (lShared NIL: FALSE).
  explicit TxIcon(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // The icon's width and height in pixels (0 x 0 without a handle).
  virtual Ref<Dimension> Size() const;
};

}  // namespace tabrix
