// control_event.cpp: the message values of an event and the class CONTROLEVENT.
#include "host/gui/control_event.h"

#include "host/gui/event_context.h"
#include "host/gui/handle_values.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Holds the values of one window message and works out which window and control it concerns. The
// constructors take them from a raw message, another event or host arguments, and nothing here
// changes them afterwards. Window prefers the object given at construction; otherwise it, like
// Control, looks the handle up on each call, so the answer can differ once windows come or go.
ControlEvent::ControlEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                           Ref<EventContext> window)
    : hwnd_(hwnd),
      message_(message),
      wParam_(wParam),
      lParam_(lParam),
      window_(std::move(window)) {}

// Object() gives the new event a base state of its own; only the message values and the window
// reference are copied.
ControlEvent::ControlEvent(const ControlEvent& other)
    : Object(),
      hwnd_(other.hwnd_),
      message_(other.message_),
      wParam_(other.wParam_),
      lParam_(other.lParam_),
      window_(other.window_) {}

ControlEvent::ControlEvent(Args args) {
  const Usual& first = Arg(args, 0);
  // Only a lone object is copied as an event. With more arguments, an object in first place is
  // read as a window handle.
  if (first.IsObject() && !first.IsNullObject() && args.size() == 1) {
    // The temporary reference ends with this statement; the argument itself keeps the event alive
    // while its fields are copied.
    const ControlEvent& other = *ControlEventArg(first, "CONTROLEVENT");
    hwnd_ = other.hwnd_;
    message_ = other.message_;
    wParam_ = other.wParam_;
    lParam_ = other.lParam_;
    window_ = other.window_;
    return;
  }
  hwnd_ = HwndArg(first, "CONTROLEVENT");
  message_ = static_cast<UINT>(ParamArg(Arg(args, 1), "CONTROLEVENT"));
  wParam_ = static_cast<WPARAM>(ParamArg(Arg(args, 2), "CONTROLEVENT"));
  lParam_ = static_cast<LPARAM>(ParamArg(Arg(args, 3), "CONTROLEVENT"));
  const Usual& window = Arg(args, 4);
  // NIL or a null object leaves window_ null, and Window() then falls back to the handle.
  if (window.IsObject() && !window.IsNullObject()) {
    window_ = Ref<EventContext>(dynamic_cast<EventContext*>(window.AsObject().get()));
    if (!window_) {
      throw HostError(ErrorKind::TypeMismatch, "a window object is required", "CONTROLEVENT",
                      {window});
    }
  }
}

Ref<EventContext> ControlEvent::Window() const {
  return window_ ? window_ : GetObjectByHandle(hwnd_);
}

Ref<EventContext> ControlEvent::Control() const {
  // A zero lParam means no control sent the message, as with a menu command or a window's own
  // scroll bar, so hwnd_ is used. The colour messages have consecutive numbers, which lets one
  // range test cover them.
  bool fromLParam =
      lParam_ != 0 && (message_ == WM_COMMAND || message_ == WM_HSCROLL || message_ == WM_VSCROLL ||
                       (message_ >= WM_CTLCOLORMSGBOX && message_ <= WM_CTLCOLORSTATIC));
  return GetControlByHandle(fromLParam ? reinterpret_cast<HWND>(lParam_) : hwnd_);
}

Ref<ControlEvent> ControlEventArg(const Usual& u, const char* operation) {
  Ref<ControlEvent> event;
  if (u.IsObject()) event = DynamicRefCast<ControlEvent>(u.AsObject());
  // A value that is no object and an object of another class both end here with event still null.
  if (!event)
    throw HostError(ErrorKind::TypeMismatch, "an event object is required", operation, {u});
  return event;
}

const ClassInfo& ControlEvent::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<ControlEvent>("CONTROLEVENT", [](ClassInfo& c) {
    auto self = [](Object& o) -> ControlEvent& { return static_cast<ControlEvent&>(o); };
    c.Access("HWND", [self](Object& o) { return HandleValue(self(o).HWnd()); })
        .Access("UMSG", [self](Object& o) { return Usual(static_cast<int64_t>(self(o).UMsg())); })
        .Access("MESSAGE",
                [self](Object& o) { return Usual(static_cast<int64_t>(self(o).Message())); })
        .Access("WPARAM", [self](Object& o) { return WParamValue(self(o).WParam()); })
        .Access("LPARAM", [self](Object& o) { return LParamValue(self(o).LParam()); })
        .Access("WINDOW", [self](Object& o) { return Usual(self(o).Window()); })
        .Access("CONTROL", [self](Object& o) { return Usual(self(o).Control()); });
  });
  return cls;
}

}  // namespace tabrix
