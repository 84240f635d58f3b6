// bitmap.h: Bitmap (class BITMAP), a bitmap loaded from a module's resources or held around a
// handle, with its SIZE.
#pragma once

#include <windows.h>

#include "host/gui/dimension.h"
#include "host/gui/resource_id.h"
#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// Ownership as Icon has it: loaded from a module, the bitmap is destroyed with the object; the
// system's bitmaps (null module) and handles given unowned are not. A bitmap that cannot be
// loaded leaves the object without a handle (SIZE 0 x 0).
class Bitmap : public Object {
 public:
  explicit Bitmap(const ResourceID& id);
  Bitmap(HBITMAP handle, bool owned) noexcept : handle_(handle), owned_(owned) {}
  // BITMAP{RESOURCEID} or BITMAP{bitmap handle} (not owned).
  explicit Bitmap(Args args);
  ~Bitmap() override;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual HBITMAP Handle() const { return handle_; }
  // The width and height in pixels.
  virtual Ref<Dimension> Size() const;
  virtual void Destroy();

 private:
  void Load(const ResourceID& id);

  HBITMAP handle_ = nullptr;
  bool owned_ = false;
};

}  // namespace tabrix
