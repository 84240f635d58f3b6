// event_context.h: EventContext, the base of host windows and controls: the window handle, the
// class dispatch of messages to typed event members, default processing and EventReturnValue.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "host/gui/menu.h"
#include "host/gui/message_routes.h"
#include "host/rt/object.h"
#include "host/rt/ref.h"
#include "host/rt/usual.h"

namespace tabrix {

class ClassInfo;
class ControlEvent;
class ExposeEvent;
class FocusChangeEvent;
class KeyEvent;
class MenuCommandEvent;
class MenuInitEvent;
class MenuSelectEvent;
class MouseEvent;
class ResizeEvent;
class ScrollEvent;

// Each object owns at most one window (its Handle). While the window exists the object is kept
// alive by the handle map (GetObjectByHandle), so the window procedure always finds it; the
// reference is dropped at WM_NCDESTROY. A message runs in this order:
//   1. the routed handlers of the window (message_routes.h), in registration order, or of its
//      RoutingTarget; a whole number ends the message with that result;
//   2. the class dispatch (Dispatch), which calls the member of the message with its event;
//   3. the default processing (Default), exactly once: when a base member asks for it, or after
//      the members when nobody did and nobody set EventReturnValue.
// The window procedure answers EventReturnValue. Members are C++ virtuals registered in the
// class table ("KEYDOWN", ...), so Send(obj, #KEYDOWN, event) meets a C++ override.
// Everything runs on the thread of the window; a HostError or other exception raised while a
// message runs is caught by the window procedure (dispatch_fault.h).
class EventContext : public Object {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  ~EventContext() override;

  HWND Handle() const noexcept { return handle_; }
  // The window or control that owns this one; null for a window without owner.
  const Ref<EventContext>& Owner() const noexcept { return owner_; }

  // The answer of the message being processed; once it has ended, the answer it gave.
  // Setting it also suppresses the default processing of that message.
  LRESULT EventReturnValue() const noexcept;
  void EventReturnValue(LRESULT value) noexcept;

  // The class dispatch of one event: its member, then the default processing when none was
  // asked for. Inside a routed handler it serves the message being routed (the window
  // procedure then does not dispatch it again). An event of another message (another window's,
  // handed on) is processed on its own: EventReturnValue then gives its answer once Dispatch
  // returns, unless a message of this object is still running. Answers EventReturnValue.
  virtual Usual Dispatch(ControlEvent& event);
  // The default processing (the window's default window procedure) of event; during the
  // event's own message it runs at most once and not after EventReturnValue was set.
  // Answers EventReturnValue as a number.
  virtual Usual Default(ControlEvent& event);

  // Typed event members. Each base member does the default processing and answers its result.
  virtual Usual KeyDown(KeyEvent& event);                   // WM_KEYDOWN
  virtual Usual KeyUp(KeyEvent& event);                     // WM_KEYUP
  virtual Usual MouseButtonDown(MouseEvent& event);         // WM_[LRM]BUTTONDOWN
  virtual Usual MouseButtonUp(MouseEvent& event);           // WM_[LRM]BUTTONUP
  virtual Usual MouseButtonDoubleClick(MouseEvent& event);  // WM_[LRM]BUTTONDBLCLK
  virtual Usual MouseMove(MouseEvent& event);               // WM_MOUSEMOVE, no button held
  virtual Usual MouseDrag(MouseEvent& event);               // WM_MOUSEMOVE with a button held
  virtual Usual Resize(ResizeEvent& event);                 // WM_SIZE
  virtual Usual VerticalScroll(ScrollEvent& event);         // WM_VSCROLL
  virtual Usual HorizontalScroll(ScrollEvent& event);       // WM_HSCROLL
  virtual Usual FocusChange(FocusChangeEvent& event);       // WM_SETFOCUS, WM_KILLFOCUS
  virtual Usual MenuInit(MenuInitEvent& event);             // WM_INITMENU, WM_INITMENUPOPUP
  virtual Usual MenuSelect(MenuSelectEvent& event);         // WM_MENUSELECT
  virtual Usual MenuCommand(MenuCommandEvent& event);       // WM_COMMAND from a menu (lParam 0)
  virtual Usual ControlNotify(ControlEvent& event);         // WM_COMMAND from a child control
  virtual Usual Expose(ExposeEvent& event);                 // WM_PAINT

  // Destroys the window (DestroyWindow); nothing when there is none.
  virtual void Destroy();
  // The window and all its parents are visible (IsWindowVisible).
  bool IsVisible() const noexcept;
  void Show(int showState = SW_SHOW);
  void Hide();
  void SetFocus();

  // The object whose routed handlers see this window's messages first: itself here; a window
  // that is a part of a control (a combo box's edit field or list) answers that control.
  virtual EventContext& RoutingTarget() { return *this; }

  // The menu whose commands come to this window: menu events without a menu of their own take
  // their item names from it. Null when there is none.
  const Ref<Menu>& ContextMenu() const noexcept { return contextMenu_; }
  void ContextMenu(Ref<Menu> menu) { contextMenu_ = std::move(menu); }

 protected:
  EventContext() = default;
  void SetOwner(Ref<EventContext> owner) { owner_ = std::move(owner); }

  // The default window procedure of this object's window: DefWindowProcA, or the window's own
  // procedure when the window was subclassed (AttachWindow). MDI windows override it.
  virtual LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND with lParam 0; a plain context calls MenuCommand, windows go through their
  // menu command path (Window::PreMenuCommand).
  virtual Usual CommandFromMenu(MenuCommandEvent& event);

  // Creates this object's window with the host window procedure; the window class must have
  // been registered with HostWindowProc (window_class.h). Messages of the creation already
  // reach this object. Answers the handle, null when Windows refused. An object that has a
  // window already raises HostError (argument error).
  HWND CreateHostWindow(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                        int y, int width, int height, HWND parent, HMENU menuOrId);
  // The same for a window that create makes in another way (an MDI child through its client).
  HWND CreateHostWindow(const std::function<HWND()>& create);
  // Makes an existing window this object's: a window of a host class is bound as it is, any
  // other window is subclassed. False when hwnd is no window or already has an object.
  bool AttachWindow(HWND hwnd);

 private:
  friend LRESULT CALLBACK HostWindowProc(HWND, UINT, WPARAM, LPARAM);
  friend struct RouteAccess;
  friend class FrameScope;

  // The state of one message of this object: nested messages each have their own.
  struct MessageFrame {
    ControlEvent* event = nullptr;
    LRESULT result = 0;
    bool resultSet = false;
    bool defaultDone = false;
    bool dispatched = false;
    MessageFrame* outer = nullptr;
  };

  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool RunRoutes(ControlEvent& event, MessageFrame& frame);
  void RunMember(ControlEvent& event);
  void Bind(HWND hwnd);
  void Unbind();

  HWND handle_ = nullptr;
  WNDPROC previousProc_ = nullptr;  // a subclassed window's own procedure
  Ref<EventContext> owner_;
  Ref<Menu> contextMenu_;
  MessageFrame* frame_ = nullptr;
  LRESULT lastResult_ = 0;
  std::vector<Ref<MessageRoute>> routes_;
};

// The object that owns hwnd, or null (also for windows that are not host windows).
Ref<EventContext> GetObjectByHandle(HWND hwnd);
// The control hwnd belongs to: its object's RoutingTarget (a combo box for its edit field and
// list), or null.
Ref<EventContext> GetControlByHandle(HWND hwnd);

// The window procedure of every host window class.
LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tabrix
