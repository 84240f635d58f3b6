// event_context.cpp: the host window procedure, the message frames, the class dispatch and
// default processing of EventContext, and its class table.
#include "host/gui/event_context.h"

#include <utility>

#include "host/gui/control_event.h"
#include "host/gui/dispatch_fault.h"
#include "host/gui/expose_event.h"
#include "host/gui/focus_change_event.h"
#include "host/gui/handle_map.h"
#include "host/gui/handle_values.h"
#include "host/gui/key_event.h"
#include "host/gui/menu_events.h"
#include "host/gui/message_routes.h"
#include "host/gui/mouse_event.h"
#include "host/gui/resize_event.h"
#include "host/gui/scroll_event.h"
#include "host/gui/typed_arg.h"
#include "host/gui/window_class.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

// The object whose window is being created on this thread, until its WM_NCCREATE binds it.
thread_local EventContext* creating = nullptr;

// Comparing the four message values lets an event object rebuilt from another one find the frame
// of the original.
bool SameMessage(const ControlEvent& a, const ControlEvent& b) noexcept {
  return &a == &b || (a.HWnd() == b.HWnd() && a.UMsg() == b.UMsg() && a.WParam() == b.WParam() &&
                      a.LParam() == b.LParam());
}

Usual ResultValue(LRESULT r) { return LParamValue(r); }

// The event object of one message: the class whose member the message reaches.
Ref<ControlEvent> MakeEventFor(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                               EventContext& context) {
  // The class chosen here must fit the one RunMember asks for with EventAs under the same message,
  // so the two switches have to be changed together.
  Ref<EventContext> window(&context);
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
      return MakeRef<KeyEvent>(hwnd, message, wParam, lParam, window);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      return MakeRef<MouseEvent>(hwnd, message, wParam, lParam, window);
    case WM_SIZE:
      return MakeRef<ResizeEvent>(hwnd, message, wParam, lParam, window);
    case WM_VSCROLL:
    case WM_HSCROLL:
      return MakeRef<ScrollEvent>(hwnd, message, wParam, lParam, window);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return MakeRef<FocusChangeEvent>(hwnd, message, wParam, lParam, window);
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
      return MakeRef<MenuInitEvent>(hwnd, message, wParam, lParam, window);
    case WM_MENUSELECT:
      return MakeRef<MenuSelectEvent>(hwnd, message, wParam, lParam, window);
    case WM_COMMAND:
      // A zero lParam marks a command from a menu or an accelerator; a notification from a control
      // carries that control's window handle there.
      if (lParam == 0) return MakeRef<MenuCommandEvent>(hwnd, message, wParam, lParam, window);
      return MakeRef<ControlEvent>(hwnd, message, wParam, lParam, window);
    case WM_PAINT:
      return MakeRef<ExposeEvent>(hwnd, message, wParam, lParam, window);
    default:
      return MakeRef<ControlEvent>(hwnd, message, wParam, lParam, window);
  }
}

}  // namespace

// The message frame of one call: the window procedure opens a new one for each message; Dispatch
// and Default reuse the current frame when it serves the same message (an event made from the
// routed event counts as the same), and otherwise open their own.
class FrameScope {
 public:
  // A null event never matches, so the window procedure gets a new frame even when a nested
  // message has the same values as the one being handled. Frames form a stack through outer, with
  // the innermost in context.frame_.
  FrameScope(EventContext& context, ControlEvent* event) : context_(context) {
    EventContext::MessageFrame* current = context.frame_;
    if (event && current && current->event && SameMessage(*current->event, *event)) {
      frame_ = current;
      return;
    }
    own_.event = event;
    own_.outer = current;
    context.frame_ = &own_;
    frame_ = &own_;
  }
  // A scope that borrowed a frame leaves it open for its owner. An owning scope keeps the result
  // in lastResult_, where EventReturnValue finds it once no message is running, and makes the
  // outer frame current again.
  ~FrameScope() {
    if (frame_ != &own_) return;
    context_.lastResult_ = own_.result;
    context_.frame_ = own_.outer;
  }
  // A copy would be wrong because the context and frame_ may point into this very object's own_.
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;

  EventContext::MessageFrame& Frame() noexcept { return *frame_; }

 private:
  EventContext& context_;
  EventContext::MessageFrame own_;
  EventContext::MessageFrame* frame_ = nullptr;
};

// Finds the object of the window, binding it first if this is the WM_NCCREATE of a window being
// made by CreateHostWindow, and hands the message to ProcessMessage.
LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EventContext* context = handle_map::Find(hwnd);
  if (!context) {
    // Messages before WM_NCCREATE (WM_GETMINMAXINFO of a top-level window) and messages of a
    // window of a host class made without an object go to the default procedure.
    if (message != WM_NCCREATE || !creating) return DefWindowProcA(hwnd, message, wParam, lParam);
    // The pointer is taken out before the binding, so a child window created while this one
    // handles its creation messages is not bound to the same object.
    context = std::exchange(creating, nullptr);
    context->Bind(hwnd);
  }
  Ref<EventContext> keep(context);  // a handler may destroy the window and drop the last reference
  LRESULT result = context->ProcessMessage(message, wParam, lParam);
  // WM_NCDESTROY is the last message of a window, so the binding ends only after its handlers have
  // run. The comparison skips this when the object no longer holds that window.
  if (message == WM_NCDESTROY && context->handle_ == hwnd) context->Unbind();
  return result;
}

EventContext::~EventContext() {
  // A window still bound here belongs to an object whose construction failed after the window
  // was made; the map's reference is forgotten, not released.
  if (!handle_) return;
  // The handle and the map entry go before DestroyWindow, because that call sends messages: they
  // must find no object, as this one is already being destroyed. The previous procedure is put
  // back for the same reason, so that the window's own class handles them.
  HWND hwnd = std::exchange(handle_, nullptr);
  handle_map::Forget(hwnd);
  if (previousProc_) {
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
  }
  for (const auto& route : routes_) {
    if (route->handler.get() == this) route->handler.Detach();  // no release of a dying object
  }
  routes_.clear();
  DestroyWindow(hwnd);
}

// The map holds a counted reference, so a bound object lives at least until Unbind, even if
// nothing else refers to it.
void EventContext::Bind(HWND hwnd) {
  handle_ = hwnd;
  handle_map::Add(hwnd, *this);
}

// Ends the binding after the window's last message, or leaves the object ready for another window,
// since handle_ is null again.
void EventContext::Unbind() {
  HWND hwnd = std::exchange(handle_, nullptr);
  // The routes move to a local, so their handlers are released at the end of this function, when
  // the object's own state is settled already.
  std::vector<Ref<MessageRoute>> routes = std::move(routes_);
  routes_.clear();
  // A RunRoutes still walking its snapshot skips routes marked this way.
  for (const auto& route : routes) route->removed = true;
  if (previousProc_) {
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    previousProc_ = nullptr;
  }
  Ref<EventContext> mapReference = handle_map::Remove(hwnd);
  // The window procedure's own reference keeps this object alive until the message returns.
}

HWND EventContext::CreateHostWindow(DWORD exStyle, const char* className, const char* title,
                                    DWORD style, int x, int y, int width, int height, HWND parent,
                                    HMENU menuOrId) {
  // The captures by reference are fine because the other overload calls the function before it
  // returns.
  return CreateHostWindow([&] {
    return CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent, menuOrId,
                           HostModuleInstance(), nullptr);
  });
}

// Runs create with this object waiting in creating. A host class binds it at WM_NCCREATE; for
// another class, such as the native edit, the window is attached afterwards.
HWND EventContext::CreateHostWindow(const std::function<HWND()>& create) {
  if (handle_) {
    throw HostError(ErrorKind::Argument, "the object has a window already", "CREATEWINDOW",
                    {Usual(Ref<Object>(this))});
  }
  // The earlier value is kept because creations can nest. It is put back on success and on an
  // exception alike; otherwise a creation that failed before WM_NCCREATE would leave this object
  // waiting, and the next host window would be bound to it.
  EventContext* outer = std::exchange(creating, this);
  HWND hwnd = nullptr;
  try {
    hwnd = create();
  } catch (...) {
    creating = outer;
    throw;
  }
  creating = outer;
  // A window attached here has its creation messages behind it, so the object does not see them.
  if (hwnd && !handle_) AttachWindow(hwnd);  // a window of a class that is not a host class
  // The handle is read from the object and not from hwnd, so the answer is null when the creation
  // failed or the window is already unbound.
  return handle_;
}

// Refuses, changing nothing, when the object already has a window, hwnd is not a window, or hwnd
// belongs to another object.
bool EventContext::AttachWindow(HWND hwnd) {
  if (handle_ || !IsWindow(hwnd) || handle_map::Find(hwnd)) return false;
  auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  // The binding comes before the procedure is replaced, so the first message to reach
  // HostWindowProc already finds its object.
  Bind(hwnd);
  // A window of a host class already has this procedure. Storing it as the previous one would make
  // CallDefaultProc call back into HostWindowProc without end.
  if (proc != HostWindowProc) {
    previousProc_ = proc;
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostWindowProc));
  }
  return true;
}

// Takes one message through its stages: the registered routes, then Dispatch with the member for
// the message, then the default processing. An exception from any of them ends here and is
// recorded, so it does not unwind into USER32.
LRESULT EventContext::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The handle is remembered because a handler may destroy the window; the later comparisons with
  // handle_ notice that.
  const HWND hwnd = handle_;
  FrameScope scope(*this, nullptr);
  MessageFrame& frame = scope.Frame();
  try {
    Ref<ControlEvent> event = MakeEventFor(hwnd, message, wParam, lParam, *this);
    frame.event = event.get();
    // A route handler may have called DISPATCH itself, which sets dispatched in this same frame;
    // the member is then not run a second time.
    if (!RunRoutes(*event, frame) && !frame.dispatched && handle_ == hwnd) Dispatch(*event);
    // The frame holds a plain pointer and outlives the event, which is released at the end of this
    // block.
    frame.event = nullptr;
  } catch (...) {
    frame.event = nullptr;
    RecordDispatchFault(hwnd, message, std::current_exception());
    // What the failed handler left undone: the window still gets its default processing.
    if (!frame.defaultDone && !frame.resultSet && handle_ == hwnd) {
      // Reached only if neither a default nor a result was there when the handler failed, so a
      // default that itself threw is not repeated.
      frame.defaultDone = true;
      frame.result = CallDefaultProc(message, wParam, lParam);
    }
  }
  return frame.result;
}

// Offers the event to the routes of RoutingTarget, which may be another object than this one. The
// first whole number answered becomes the message's result and ends the processing: 0 does so too,
// while NIL lets the next route try.
bool EventContext::RunRoutes(ControlEvent& event, MessageFrame& frame) {
  const Ref<EventContext> target(&RoutingTarget());
  if (target->routes_.empty()) return false;
  const HWND hwnd = handle_;
  const std::vector<Ref<MessageRoute>> snapshot = target->routes_;  // handlers may change them
  const Usual eventValue{Ref<ControlEvent>(&event)};
  for (const Ref<MessageRoute>& route : snapshot) {
    if (handle_ != hwnd) break;  // a handler destroyed the window
    if (route->removed) continue;
    // The handler may remove its own route during the call; this reference keeps it alive until
    // Send is back.
    Ref<Object> handler = route->handler;
    Usual answer = Send(*handler, route->selector, eventValue);
    if (IsWholeNumber(answer)) {
      frame.result = ParamArg(answer, "EVENTHANDLER");
      frame.resultSet = true;
      return true;
    }
  }
  return false;
}

// Runs the member for the event and adds the default processing if the member neither called
// Default nor set a result. For WM_CHAR, which has no member, that means the default alone.
Usual EventContext::Dispatch(ControlEvent& event) {
  FrameScope scope(*this, &event);
  MessageFrame& frame = scope.Frame();
  // Set before the member runs, so ProcessMessage sees it even if this call came from a route
  // handler.
  frame.dispatched = true;
  RunMember(event);
  if (!frame.defaultDone && !frame.resultSet) Default(event);
  return ResultValue(frame.result);
}

// Only picks the member; its answer is ignored, and what counts is what it left in the frame
// through Default or EventReturnValue.
void EventContext::RunMember(ControlEvent& event) {
  switch (event.UMsg()) {
    case WM_KEYDOWN:
      KeyDown(*EventAs<KeyEvent>(event));
      break;
    case WM_KEYUP:
      KeyUp(*EventAs<KeyEvent>(event));
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      MouseButtonDown(*EventAs<MouseEvent>(event));
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      MouseButtonUp(*EventAs<MouseEvent>(event));
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      MouseButtonDoubleClick(*EventAs<MouseEvent>(event));
      break;
    case WM_MOUSEMOVE:
      // Only the button bits (together 0x13) decide. With the left button and Ctrl held wParam is
      // 0x09, and 0x09 & 0x13 is 1: a drag. Ctrl alone, 0x08, gives 0 and counts as a move.
      if (event.WParam() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) {
        MouseDrag(*EventAs<MouseEvent>(event));
      } else {
        MouseMove(*EventAs<MouseEvent>(event));
      }
      break;
    case WM_SIZE:
      Resize(*EventAs<ResizeEvent>(event));
      break;
    case WM_VSCROLL:
      VerticalScroll(*EventAs<ScrollEvent>(event));
      break;
    case WM_HSCROLL:
      HorizontalScroll(*EventAs<ScrollEvent>(event));
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      FocusChange(*EventAs<FocusChangeEvent>(event));
      break;
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
      MenuInit(*EventAs<MenuInitEvent>(event));
      break;
    case WM_MENUSELECT:
      MenuSelect(*EventAs<MenuSelectEvent>(event));
      break;
    case WM_COMMAND:
      // The same test as in MakeEventFor, so the event here is a MenuCommandEvent exactly when
      // CommandFromMenu needs one.
      if (event.LParam() == 0) {
        CommandFromMenu(*EventAs<MenuCommandEvent>(event));
      } else {
        ControlNotify(event);
      }
      break;
    case WM_PAINT:
      Expose(*EventAs<ExposeEvent>(event));
      break;
    default:
      break;  // WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR and the rest reach no member
  }
}

Usual EventContext::Default(ControlEvent& event) {
  // During the event's own message the scope shares its frame, which keeps this to once; outside
  // it (a member called directly) the scope's own fresh frame always runs it.
  FrameScope scope(*this, &event);
  MessageFrame& frame = scope.Frame();
  // A result set beforehand suppresses the default processing and is answered as it stands. A
  // value set after Default replaces the default's result.
  if (!frame.defaultDone && !frame.resultSet) {
    // Marked before the call, so that an exception from the default processing does not make
    // ProcessMessage try it again.
    frame.defaultDone = true;
    frame.result = CallDefaultProc(event.UMsg(), event.WParam(), event.LParam());
    frame.resultSet = true;
  }
  return ResultValue(frame.result);
}

// The last stage, which derived classes can override to take over single messages. A window that
// was subclassed must go on to its former procedure, since that holds the native control's
// behaviour. After the window is gone the answer is 0.
LRESULT EventContext::CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!handle_) return 0;
  if (previousProc_) return CallWindowProcA(previousProc_, handle_, message, wParam, lParam);
  return DefWindowProcA(handle_, message, wParam, lParam);
}

LRESULT EventContext::EventReturnValue() const noexcept {
  return frame_ ? frame_->result : lastResult_;
}

// While a message runs, setting a value also marks the result as set, which keeps a default that
// has not run yet from running. Outside a message it only changes what the getter answers next.
void EventContext::EventReturnValue(LRESULT value) noexcept {
  if (frame_) {
    frame_->result = value;
    frame_->resultSet = true;
  } else {
    lastResult_ = value;
  }
}

// These members just pass the message on. An override that does nothing still gets the default
// processing from Dispatch; to suppress it, the override must set EventReturnValue.
Usual EventContext::KeyDown(KeyEvent& event) { return Default(event); }
Usual EventContext::KeyUp(KeyEvent& event) { return Default(event); }
Usual EventContext::MouseButtonDown(MouseEvent& event) { return Default(event); }
Usual EventContext::MouseButtonUp(MouseEvent& event) { return Default(event); }
Usual EventContext::MouseButtonDoubleClick(MouseEvent& event) { return Default(event); }
Usual EventContext::MouseMove(MouseEvent& event) { return Default(event); }
Usual EventContext::MouseDrag(MouseEvent& event) { return Default(event); }
Usual EventContext::Resize(ResizeEvent& event) { return Default(event); }
Usual EventContext::VerticalScroll(ScrollEvent& event) { return Default(event); }
Usual EventContext::HorizontalScroll(ScrollEvent& event) { return Default(event); }
Usual EventContext::FocusChange(FocusChangeEvent& event) { return Default(event); }
Usual EventContext::MenuInit(MenuInitEvent& event) { return Default(event); }
Usual EventContext::MenuSelect(MenuSelectEvent& event) { return Default(event); }
Usual EventContext::MenuCommand(MenuCommandEvent& event) { return Default(event); }
Usual EventContext::ControlNotify(ControlEvent& event) { return Default(event); }
Usual EventContext::Expose(ExposeEvent& event) { return Default(event); }

// RunMember reaches menu commands through this step, while the class table's MENUCOMMAND calls
// MenuCommand directly.
Usual EventContext::CommandFromMenu(MenuCommandEvent& event) { return MenuCommand(event); }

// DestroyWindow sends WM_NCDESTROY before it returns, and that unbinds the object. Destroying
// twice therefore does nothing the second time.
void EventContext::Destroy() {
  if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
}

// Windows also counts the parents here: a shown window inside a hidden one is not visible.
bool EventContext::IsVisible() const noexcept { return handle_ && IsWindowVisible(handle_); }

void EventContext::Show(int showState) {
  if (handle_) ShowWindow(handle_, showState);
}

void EventContext::Hide() {
  if (handle_) ShowWindow(handle_, SW_HIDE);
}

void EventContext::SetFocus() {
  // The leading :: is needed, as the member of the same name hides the Win32 function.
  if (handle_) ::SetFocus(handle_);
}

namespace {

EventContext& Self(Object& o) { return static_cast<EventContext&>(o); }

// A class-table entry for a typed event member: the argument becomes an event of class E.
template <class E, Usual (EventContext::*Member)(E&)>
MethodFn EventMember(const char* name) {
  // The lambda keeps only the pointer to the name, so the name must live as long as the class
  // table; the string literals passed below do.
  return [name](Object& o, Args a) {
    Ref<E> event = EventArg<E>(Arg(a, 0), name);
    return (Self(o).*Member)(*event);
  };
}

}  // namespace

const ClassInfo& EventContext::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<EventContext>("EVENTCONTEXT", [](ClassInfo& c) {
    c.Method("HANDLE", [](Object& o, Args) { return HandleValue(Self(o).Handle()); })
        .Access("OWNER", [](Object& o) { return ObjectOrNull(Self(o).Owner()); })
        .Access("EVENTRETURNVALUE",
                [](Object& o) { return ResultValue(Self(o).EventReturnValue()); })
        .Assign("EVENTRETURNVALUE",
                [](Object& o, const Usual& v) {
                  // Assigned inside a handler, the value lands in the current message's frame and
                  // so also holds back the default processing.
                  Self(o).EventReturnValue(ParamArg(v, "EVENTRETURNVALUE"));
                })
        .Method("DISPATCH", EventMember<ControlEvent, &EventContext::Dispatch>("DISPATCH"))
        .Method("DEFAULT", EventMember<ControlEvent, &EventContext::Default>("DEFAULT"))
        .Method("KEYDOWN", EventMember<KeyEvent, &EventContext::KeyDown>("KEYDOWN"))
        .Method("KEYUP", EventMember<KeyEvent, &EventContext::KeyUp>("KEYUP"))
        .Method("MOUSEBUTTONDOWN",
                EventMember<MouseEvent, &EventContext::MouseButtonDown>("MOUSEBUTTONDOWN"))
        .Method("MOUSEBUTTONUP",
                EventMember<MouseEvent, &EventContext::MouseButtonUp>("MOUSEBUTTONUP"))
        .Method("MOUSEBUTTONDOUBLECLICK",
                EventMember<MouseEvent, &EventContext::MouseButtonDoubleClick>(
                    "MOUSEBUTTONDOUBLECLICK"))
        .Method("MOUSEMOVE", EventMember<MouseEvent, &EventContext::MouseMove>("MOUSEMOVE"))
        .Method("MOUSEDRAG", EventMember<MouseEvent, &EventContext::MouseDrag>("MOUSEDRAG"))
        .Method("RESIZE", EventMember<ResizeEvent, &EventContext::Resize>("RESIZE"))
        .Method("VERTICALSCROLL",
                EventMember<ScrollEvent, &EventContext::VerticalScroll>("VERTICALSCROLL"))
        .Method("HORIZONTALSCROLL",
                EventMember<ScrollEvent, &EventContext::HorizontalScroll>("HORIZONTALSCROLL"))
        .Method("FOCUSCHANGE",
                EventMember<FocusChangeEvent, &EventContext::FocusChange>("FOCUSCHANGE"))
        .Method("MENUINIT", EventMember<MenuInitEvent, &EventContext::MenuInit>("MENUINIT"))
        .Method("MENUSELECT", EventMember<MenuSelectEvent, &EventContext::MenuSelect>("MENUSELECT"))
        .Method("MENUCOMMAND",
                EventMember<MenuCommandEvent, &EventContext::MenuCommand>("MENUCOMMAND"))
        .Method("CONTROLNOTIFY",
                EventMember<ControlEvent, &EventContext::ControlNotify>("CONTROLNOTIFY"))
        .Method("EXPOSE", EventMember<ExposeEvent, &EventContext::Expose>("EXPOSE"))
        .Method("DESTROY",
                [](Object& o, Args) {
                  Self(o).Destroy();
                  return Usual();
                })
        .Method("ISVISIBLE", [](Object& o, Args) { return Usual(Self(o).IsVisible()); })
        .Method("SHOW",
                [](Object& o, Args a) {
                  Self(o).Show(LongArg(Arg(a, 0), SW_SHOW, "SHOW"));
                  return Usual();
                })
        .Method("HIDE",
                [](Object& o, Args) {
                  Self(o).Hide();
                  return Usual();
                })
        .Method("SETFOCUS",
                [](Object& o, Args) {
                  Self(o).SetFocus();
                  return Usual();
                })
        .Access("CONTEXTMENU", [](Object& o) { return ObjectOrNull(Self(o).ContextMenu()); })
        .Assign("CONTEXTMENU", [](Object& o, const Usual& v) {
          // The argument is checked to be a Menu before it reaches the object.
          Self(o).ContextMenu(ObjectArg<Menu>(v, "CONTEXTMENU"));
        });
  });
  return cls;
}

}  // namespace tabrix
