// control.cpp: creating or taking over a control's window, its styles and background, and the
// class CONTROL.
#include "host/gui/control.h"

#include "host/gui/handle_values.h"
#include "host/gui/resource_id.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Gives a control its window and keeps it usable from host code. The constructors end in Create,
// which stores the owner, settles the id and then either takes over an existing child window or
// makes a new one. From there the methods work through Handle(), and without a window the style
// setters do nothing. A stored brush takes effect later, when Windows sends an erase message
// through CallDefaultProc. StaticClass ties the host names to these methods and converts host
// values to typed arguments on the way in.
DWORD StyleArg(const Usual& value, DWORD fallback, const char* operation) {
  return value.IsNil() ? fallback : static_cast<DWORD>(ParamArg(value, operation));
}

}  // namespace

// The result is never null, so the constructor can dereference it at once. The fallback is a new
// object on each call, so no two controls share it.
Ref<Point> PointArgOrOrigin(const Usual& value, const char* operation) {
  Ref<Point> point = ObjectArg<Point>(value, operation);
  return point ? point : MakeRef<Point>(0, 0);
}

Ref<Dimension> DimensionArgOrEmpty(const Usual& value, const char* operation) {
  Ref<Dimension> size = ObjectArg<Dimension>(value, operation);
  return size ? size : MakeRef<Dimension>(0, 0);
}

Ref<EventContext> OwnerArg(const Usual& owner, const char* operation) {
  return ObjectArg<EventContext>(owner, operation);
}

Control::Control(Ref<EventContext> owner, const Usual& id, const Point& origin,
                 const Dimension& size, const char* className, DWORD style, DWORD exStyle) {
  Create(std::move(owner), id, origin, size, className, style, exStyle);
}

Control::Control(Args args) {
  const Usual& className = Arg(args, 4);
  // Checked even when the id is a ResourceID, although Create does not use the class name on that
  // path.
  if (!className.IsString()) {
    throw HostError(ErrorKind::TypeMismatch, "window class name required", "CONTROL", {className});
  }
  // The temporary Point and Dimension live until this whole statement ends, so the references
  // passed to Create stay valid throughout the window's creation.
  Create(OwnerArg(Arg(args, 0), "CONTROL"), Arg(args, 1),
         *PointArgOrOrigin(Arg(args, 2), "CONTROL"), *DimensionArgOrEmpty(Arg(args, 3), "CONTROL"),
         className.AsCString(), StyleArg(Arg(args, 5), 0, "CONTROL"),
         StyleArg(Arg(args, 6), 0, "CONTROL"));
}

void Control::Create(Ref<EventContext> owner, const Usual& id, const Point& origin,
                     const Dimension& size, const char* className, DWORD style, DWORD exStyle) {
  // Passed as a copy, not moved, because the next line still reads owner.
  SetOwner(owner);
  HWND parent = owner ? owner->Handle() : nullptr;
  if (id.IsObject() && !id.IsNullObject()) {
    Ref<ResourceID> resource = ObjectArg<ResourceID>(id, "CONTROL");
    id_ = resource->Id();
    if (parent && id_) AttachWindow(GetDlgItem(parent, id_));
    return;
  }
  // Stored before the owner check, so ControlID() gives the number even when no window can be
  // made.
  id_ = static_cast<int32_t>(ParamArg(id, "CONTROL"));
  if (!parent) return;
  // For a child window the menu parameter carries the control id. It is cut to 16 bits, so -1 is
  // passed as 65535 while id_ stays -1.
  CreateHostWindow(exStyle, className, "", style | WS_CHILD, origin.X(), origin.Y(), size.Width(),
                   size.Height(), parent,
                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(static_cast<uint16_t>(id_))));
}

void Control::SetStyle(DWORD style, bool enable) {
  if (!Handle()) return;
  DWORD current = static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE));
  // Only the named bits change: with current 5 and style 4, enabling leaves 5 and clearing gives
  // 1.
  SetWindowLongA(Handle(), GWL_STYLE,
                 static_cast<LONG>(enable ? current | style : current & ~style));
}

void Control::SetExStyle(DWORD exStyle, bool enable) {
  if (!Handle()) return;
  DWORD current = static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE));
  SetWindowLongA(Handle(), GWL_EXSTYLE,
                 static_cast<LONG>(enable ? current | exStyle : current & ~exStyle));
}

void Control::Background(Ref<Brush> brush) {
  background_ = std::move(brush);
  // TRUE asks for the background to be erased at the next paint, which is what brings the new
  // brush into use.
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT Control::CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning 1 tells Windows the background is done, so the class brush is not painted over it.
  // Without a brush the message takes the inherited path.
  if (message == WM_ERASEBKGND && background_ && Handle()) {
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, background_->Handle());
    return 1;
  }
  return EventContext::CallDefaultProc(message, wParam, lParam);
}

const ClassInfo& Control::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<Control, EventContext>("CONTROL", [](ClassInfo& c) {
        // The cast is unchecked, so these entries must be called only with a CONTROL or an object
        // derived from it.
        auto self = [](Object& o) -> Control& { return static_cast<Control&>(o); };
        c.Access("CONTROLID", [self](Object& o) { return Usual(self(o).ControlID()); })
            .Method("SETSTYLE",
                    [self](Object& o, Args a) {
                      // A NIL style becomes 0 and changes no bits; a NIL flag means set.
                      self(o).SetStyle(StyleArg(Arg(a, 0), 0, "SETSTYLE"),
                                       LogicArg(Arg(a, 1), true, "SETSTYLE"));
                      return Usual();
                    })
            .Method("SETEXSTYLE",
                    [self](Object& o, Args a) {
                      self(o).SetExStyle(StyleArg(Arg(a, 0), 0, "SETEXSTYLE"),
                                         LogicArg(Arg(a, 1), true, "SETEXSTYLE"));
                      return Usual();
                    })
            .Access("BACKGROUND", [self](Object& o) { return ObjectOrNull(self(o).Background()); })
            .Assign("BACKGROUND",
                    [self](Object& o, const Usual& v) {
                      self(o).Background(ObjectArg<Brush>(v, "BACKGROUND"));
                    })
            .Method("__UPDATE",
                    [self](Object& o, Args) {
                      self(o).Update();
                      return Usual();
                    })
            .Method("PERFORMVALIDATIONS",
                    [self](Object& o, Args) { return Usual(self(o).PerformValidations()); })
            .Access("STATUS", [self](Object& o) { return self(o).Status(); })
            .Access("SERVER", [self](Object& o) { return ObjectOrNull(self(o).Server()); })
            .Assign("SERVER", [self](Object& o, const Usual& v) {
              self(o).Server(ObjectArg<Object>(v, "SERVER"));
            });
      });
  return cls;
}

}  // namespace tabrix
