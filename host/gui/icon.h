// icon.h: Icon (class ICON), an icon loaded from a module's resources or held around a handle.
#pragma once

#include <windows.h>

#include "host/gui/resource_id.h"
#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// An icon loaded from a module is the object's own and destroyed with it (or by Destroy); the
// system's icons (a ResourceID with a null module) are shared and never destroyed. An icon that
// cannot be loaded leaves the object without a handle, which draws nothing and measures 0 x 0.
class Icon : public Object {
 public:
  // At the system's default icon size.
  explicit Icon(const ResourceID& id) { Load(id, 0, 0); }
  // owned: the handle is destroyed with the object.
  Icon(HICON handle, bool owned) noexcept : handle_(handle), owned_(owned) {}
  // ICON{RESOURCEID} or ICON{icon handle} (not owned).
  explicit Icon(Args args);
  ~Icon() override;
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual HICON Handle() const { return handle_; }
  virtual void Destroy();

 protected:
  Icon() = default;
  // Loads the icon at width x height (0 x 0: the system's default size), replacing the handle.
  void Load(const ResourceID& id, int width, int height);
  // Holds handle in place of the present one (which is destroyed when owned).
  void Reset(HICON handle, bool owned);

 private:
  HICON handle_ = nullptr;
  bool owned_ = false;
};

}  // namespace tabrix
