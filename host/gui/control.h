// control.h: Control ("CONTROL"), a child window of an owner window or control: position, size,
// id, styles, background, the data-server slot.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/gui/brush.h"
#include "host/gui/dimension.h"
#include "host/gui/event_context.h"
#include "host/gui/point.h"
#include "host/rt/codeblock.h"

namespace tabrix {

// Coordinates are the owner's client coordinates, top-left origin, as Point documents. A control
// always has WS_CHILD; it is created hidden unless its style has WS_VISIBLE.
//
// The id is a whole number (the control id) or a ResourceID (a control defined in a dialog
// resource): the control then takes over the owner's child window with that id, and position,
// size and style are not used. Without an owner window, or when Windows refuses, the control has
// no window (Handle() is null) and its window members do nothing.
class Control : public EventContext {
 public:
  Control(Ref<EventContext> owner, const Usual& id, const Point& origin, const Dimension& size,
          const char* className, DWORD style, DWORD exStyle = 0);
  // CONTROL{oOwner, xID, oPoint, oDimension, cClassName, kStyle[, kExStyle]}.
  explicit Control(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t ControlID() const noexcept { return id_; }
  // Sets (enable) or clears the style bits in the window's GWL_STYLE / GWL_EXSTYLE. Windows is
  // not asked to redraw the frame.
  virtual void SetStyle(DWORD style, bool enable = true);
  virtual void SetExStyle(DWORD exStyle, bool enable = true);

  // The brush the control's background is erased with (WM_ERASEBKGND); null: the class colour.
  const Ref<Brush>& Background() const noexcept { return background_; }
  virtual void Background(Ref<Brush> brush);

  // __UPDATE: takes what the user typed into the control's value (nothing to take here).
  virtual void Update() {}
  // PERFORMVALIDATIONS: the control's verdict on its value (TRUE here); STATUS: the error it
  // found (NIL here).
  virtual bool PerformValidations() { return true; }
  virtual Usual Status() const { return Usual(); }

  // The data server the control is bound to, or null.
  virtual Ref<Object> Server() const { return server_; }
  virtual void Server(Ref<Object> server) { server_ = std::move(server); }

 protected:
  // For a subclass that sets itself up before its window exists: it calls Create later, in its
  // own constructor (messages of the creation then reach its overrides).
  Control() = default;
  void Create(Ref<EventContext> owner, const Usual& id, const Point& origin, const Dimension& size,
              const char* className, DWORD style, DWORD exStyle = 0);

  LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int32_t id_ = 0;
  Ref<Brush> background_;
  Ref<Object> server_;
};

// The owner of a control from a host value: a window or control object, or NIL / null.
Ref<EventContext> OwnerArg(const Usual& owner, const char* operation);

// A control's origin or size from a host value: a POINT / DIMENSION, or (0, 0) for NIL and the
// null object; anything else raises HostError (type mismatch).
Ref<Point> PointArgOrOrigin(const Usual& value, const char* operation);
Ref<Dimension> DimensionArgOrEmpty(const Usual& value, const char* operation);

}  // namespace tabrix
