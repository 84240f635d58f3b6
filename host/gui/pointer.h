// pointer.h: Pointer (class POINTER), a mouse pointer: a standard one by number, or a cursor
// resource of a module.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/gui/resource_id.h"
#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// Standard pointer numbers and the Windows cursor each stands for.
constexpr int32_t POINTERARROW = 0;         // IDC_ARROW
constexpr int32_t POINTERIBEAM = 1;         // IDC_IBEAM
constexpr int32_t POINTERHOURGLASS = 2;     // IDC_WAIT
constexpr int32_t POINTERCROSSHAIRS = 3;    // IDC_CROSS
constexpr int32_t POINTERUPARROW = 4;       // IDC_UPARROW
constexpr int32_t POINTERSIZENWSE = 5;      // IDC_SIZENWSE
constexpr int32_t POINTERSIZENESW = 6;      // IDC_SIZENESW
constexpr int32_t POINTERFOURARROW = 7;     // IDC_SIZEALL, the pointer of scrolling
constexpr int32_t POINTERSIZEWE = 8;        // IDC_SIZEWE
constexpr int32_t POINTERSIZENS = 9;        // IDC_SIZENS
constexpr int32_t POINTERNO = 10;           // IDC_NO
constexpr int32_t POINTERHAND = 11;         // IDC_HAND
constexpr int32_t POINTERAPPSTARTING = 12;  // IDC_APPSTARTING

// Cursors come from LoadCursor and are shared: nothing is destroyed with the object.
class Pointer : public Object {
 public:
  // A number outside the table above raises HostError (argument error).
  explicit Pointer(int32_t standard = POINTERARROW);
  // The module's cursor resource; when it cannot be loaded the pointer has no cursor (Handle()
  // is null).
  explicit Pointer(const ResourceID& id);
  // POINTER{} (the arrow), POINTER{number} or POINTER{RESOURCEID}.
  explicit Pointer(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual HCURSOR Handle() const { return handle_; }
  // Show and Hide count up and down the display counter of the mouse pointer (ShowCursor).
  virtual void Show() const { ShowCursor(TRUE); }
  virtual void Hide() const { ShowCursor(FALSE); }

 private:
  HCURSOR handle_ = nullptr;
};

}  // namespace tabrix
