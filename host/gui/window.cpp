// window.cpp: creating owner windows (top-level, child, MDI child), the menu command path and the
// class WINDOW.
#include "host/gui/window.h"

#include "host/gui/control.h"
#include "host/gui/handle_values.h"
#include "host/gui/menu_events.h"
#include "host/gui/shell_window.h"
#include "host/gui/typed_arg.h"
#include "host/gui/window_class.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

// Creates a host window as top-level, child or MDI child. One flag, mdiChild_, keeps what is
// special about the MDI form: it selects the default window procedure and the way the window is
// destroyed. The create methods read the owner's handle before the owner reference is moved into
// SetOwner, then go through CreateHostWindow. A menu command reaches PreMenuCommand, which tries
// the item's symbol on this window, then as a window class, and last hands the event to
// MenuCommand.
Window::Window(Ref<EventContext> owner) {
  CreateTopLevel(std::move(owner), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
}

Window::Window(Args args) : Window(OwnerArg(Arg(args, 0), "WINDOW")) {}

void Window::CreateTopLevel(Ref<EventContext> owner, DWORD style, DWORD exStyle) {
  HWND ownerWindow = owner ? owner->Handle() : nullptr;
  SetOwner(std::move(owner));
  CreateHostWindow(exStyle, HostWindowClass(kWindowClassName), "", style, CW_USEDEFAULT,
                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, ownerWindow, nullptr);
}

void Window::CreateChild(Ref<EventContext> owner) {
  HWND parent = owner ? owner->Handle() : nullptr;
  SetOwner(std::move(owner));
  // A WS_CHILD window cannot be created without a parent, so the object keeps its owner but gets
  // no window.
  if (!parent) return;
  RECT client{};
  // A client rectangle starts at 0,0, so right and bottom serve as width and height: a 640 by 480
  // client area gives a 640 by 480 child.
  GetClientRect(parent, &client);
  CreateHostWindow(0, HostWindowClass(kWindowClassName), "",
                   WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, client.right, client.bottom,
                   parent, nullptr);
}

// The shell must not be null; unlike the owner of the other forms it is dereferenced without a
// test.
void Window::CreateMdiChild(Ref<ShellWindow> shell) {
  HWND client = shell->Handle(ShellWindow::kClientHandle);
  SetOwner(std::move(shell));
  if (!client) return;
  mdiChild_ = true;  // from WM_NCCREATE on, the default processing is DefMDIChildProcA
  MDICREATESTRUCTA create{};
  create.szClass = HostWindowClass(kWindowClassName);
  create.szTitle = "";
  create.hOwner = HostModuleInstance();
  create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
  // The MDI client creates the window itself when it gets WM_MDICREATE, so the creation is passed
  // as a callable that yields the handle. SendMessageA returns only after the message is handled,
  // so create outlives its use there.
  CreateHostWindow([&] {
    return reinterpret_cast<HWND>(
        SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  });
}

LRESULT Window::CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The flag is set before creation, so it can be true while Handle() is still null; such messages
  // take the base path.
  if (mdiChild_ && Handle()) return DefMDIChildProcA(Handle(), message, wParam, lParam);
  return EventContext::CallDefaultProc(message, wParam, lParam);
}

void Window::Destroy() {
  if (mdiChild_ && Handle() && IsWindow(Handle())) {
    // An MDI child is destroyed through its client, which keeps its child list and menu right.
    SendMessageA(GetParent(Handle()), WM_MDIDESTROY, reinterpret_cast<WPARAM>(Handle()), 0);
    return;
  }
  EventContext::Destroy();
}

// A method of this window wins over a window class of the same name. The method's own result is
// dropped: the answer is TRUE once it has returned.
Usual Window::PreMenuCommand(MenuCommandEvent& event) {
  const Symbol name = event.NameSym();
  if (!name.IsNull()) {
    if (IsMethod(*this, name)) {
      Send(*this, name);
      return Usual(true);
    }
    if (ClassDerivesFrom(name, "WINDOW"_sym)) {
      Ref<Object> window = CreateInstance(name, Usual(Ref<Object>(this)));
      Send(*window, "SHOW"_sym);
      return Usual(true);
    }
  }
  return MenuCommand(event);
}

const ClassInfo& Window::StaticClass() {
  // The static reference makes Define run once; a second run would raise an error, because the
  // name is already registered.
  static const ClassInfo& cls = ClassInfo::Define<Window, EventContext>("WINDOW", [](ClassInfo& c) {
    auto self = [](Object& o) -> Window& { return static_cast<Window&>(o); };
    c.Method("HANDLE", [self](Object& o, Args a) {
       return HandleValue(self(o).Handle(LongArg(Arg(a, 0), 0, "HANDLE")));
     }).Method("__PREMENUCOMMAND", [self](Object& o, Args a) {
      Ref<MenuCommandEvent> event = EventArg<MenuCommandEvent>(Arg(a, 0), "__PREMENUCOMMAND");
      return self(o).PreMenuCommand(*event);
    });
  });
  return cls;
}

}  // namespace tabrix
