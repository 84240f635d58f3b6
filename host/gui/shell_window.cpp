// shell_window.cpp: the MDI frame and its client window, and the class SHELLWINDOW.
#include "host/gui/shell_window.h"

#include "host/gui/control.h"
#include "host/gui/window_class.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Ids of the MDI children's entries in a window menu; the shell has none, but the client needs it.
constexpr UINT kFirstMdiChildId = 0xFF00;

ShellWindow::ShellWindow(Ref<EventContext> owner) : Window(Deferred{}) { Create(std::move(owner)); }

ShellWindow::ShellWindow(Args args) : ShellWindow(OwnerArg(Arg(args, 0), "SHELLWINDOW")) {}

void ShellWindow::Create(Ref<EventContext> owner) {
  CreateTopLevel(std::move(owner), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  if (!Handle()) return;
  CLIENTCREATESTRUCT create{};
  create.idFirstChild = kFirstMdiChildId;
  RECT frame{};
  GetClientRect(Handle(), &frame);
  client_ =
      CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                      WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0,
                      frame.right, frame.bottom, Handle(), nullptr, HostModuleInstance(), &create);
}

LRESULT ShellWindow::CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Handle()) return 0;
  return DefFrameProcA(Handle(), client_, message, wParam, lParam);
}

const ClassInfo& ShellWindow::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<ShellWindow, Window>("SHELLWINDOW");
  return cls;
}

}  // namespace tabrix
