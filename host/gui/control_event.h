// control_event.h: ControlEvent ("CONTROLEVENT"), one window message as a host object, the base
// of every event class; EventArg turns a host value into a typed event.
#pragma once

#include <windows.h>

#include "host/gui/event_context.h"
#include "host/rt/codeblock.h"
#include "host/rt/host_error.h"
#include "host/rt/object.h"
#include "host/rt/ref.h"
#include "host/rt/usual.h"

namespace tabrix {

class ClassInfo;

// The four message values and, optionally, the window object the message is for. Accesses:
// HWND, UMSG and MESSAGE (the same), WPARAM (unsigned), LPARAM (signed), WINDOW, CONTROL.
// Events are always made with MakeRef (members may keep a reference to the event they get). An
// event holds a reference to its window object: events kept in that object form a cycle.
class ControlEvent : public Object {
 public:
  ControlEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
               Ref<EventContext> window = nullptr);
  // The message values (and window) of another event, for an event of another class.
  explicit ControlEvent(const ControlEvent& other);
  // (hWnd, uMsg, wParam, lParam[, oWindow]) or (oEvent); handles as PTRs or numbers.
  explicit ControlEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  HWND HWnd() const noexcept { return hwnd_; }
  UINT UMsg() const noexcept { return message_; }
  UINT Message() const noexcept { return message_; }
  WPARAM WParam() const noexcept { return wParam_; }
  LPARAM LParam() const noexcept { return lParam_; }
  // The window object given at construction, else the host object of HWnd (or null).
  Ref<EventContext> Window() const;
  // The control the message concerns: for WM_COMMAND, the colour messages and WM_[HV]SCROLL
  // with a non-zero lParam, the host control of the window in lParam; else that of HWnd
  // (GetControlByHandle: a combo box for its edit field and list).
  Ref<EventContext> Control() const;

 private:
  HWND hwnd_ = nullptr;
  UINT message_ = 0;
  WPARAM wParam_ = 0;
  LPARAM lParam_ = 0;
  Ref<EventContext> window_;
};

// The event in u: a ControlEvent, or HostError (type mismatch) naming operation.
Ref<ControlEvent> ControlEventArg(const Usual& u, const char* operation);

// The event in u as an E: the object itself when it is one, else a new E with its values.
template <class E>
Ref<E> EventArg(const Usual& u, const char* operation) {
  Ref<ControlEvent> base = ControlEventArg(u, operation);
  if (auto* typed = dynamic_cast<E*>(base.get())) return Ref<E>(typed);
  return MakeRef<E>(*base);
}

// The same for a reference the caller holds.
template <class E>
Ref<E> EventAs(ControlEvent& event) {
  if (auto* typed = dynamic_cast<E*>(&event)) return Ref<E>(typed);
  return MakeRef<E>(event);
}

}  // namespace tabrix
