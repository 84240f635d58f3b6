// brush.h: Brush (class BRUSH), a GDI brush: solid in a colour, a system colour brush, or a
// brush handle held for its creator.
#pragma once

#include <windows.h>

#include "host/gui/color.h"
#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// A solid brush's handle is created on the first Handle() and deleted with the object (or by
// Destroy, after which Handle() creates it again). System brushes (GetSysColorBrush) belong to
// Windows and are never deleted.
class Brush : public Object {
 public:
  // A solid brush in the colour the Color has now.
  explicit Brush(const Color& color) : color_(color.ColorRef()), solid_(true) {}
  // BRUSH{COLOR} (solid), BRUSH{COLOR_ index} (the system colour brush) or BRUSH{handle,
  // lShared}: with lShared TRUE the handle stays its creator's and is never deleted; with FALSE
  // or NIL the brush deletes it with itself.
  explicit Brush(Args args);
  // The system colour brush of that COLOR_ index; an index Windows does not know raises HostError
  // (argument error).
  static Ref<Brush> SysColor(int index);
  ~Brush() override;
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual HBRUSH Handle();
  // Deletes an owned handle now.
  virtual void Destroy();

 protected:
  // A brush around a handle; owned: the handle is deleted with the object.
  Brush(HBRUSH handle, bool owned) : handle_(handle), owned_(owned) {}

 private:
  COLORREF color_ = 0;
  bool solid_ = false;
  HBRUSH handle_ = nullptr;
  bool owned_ = false;
};

}  // namespace tabrix
