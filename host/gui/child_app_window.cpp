// child_app_window.cpp: child windows and MDI children, and the class CHILDAPPWINDOW.
#include "host/gui/child_app_window.h"

#include "host/gui/control.h"
#include "host/gui/shell_window.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Creates a window inside its owner, and the owner's type decides which kind: a ShellWindow gets
// an MDI child, another owner a plain child window. The base is constructed with Deferred, which
// leaves the creation to this body.
ChildAppWindow::ChildAppWindow(Ref<EventContext> owner) : Window(Deferred{}) {
  if (Ref<ShellWindow> shell = DynamicRefCast<ShellWindow>(owner)) {
    CreateMdiChild(std::move(shell));
  } else {
    CreateChild(std::move(owner));
  }
}

ChildAppWindow::ChildAppWindow(Args args)
    : ChildAppWindow(OwnerArg(Arg(args, 0), "CHILDAPPWINDOW")) {}

const ClassInfo& ChildAppWindow::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<ChildAppWindow, Window>("CHILDAPPWINDOW");
  return cls;
}

}  // namespace tabrix
