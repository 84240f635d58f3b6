// data_window.cpp: form windows, top-level or MDI children, and the class DATAWINDOW.
#include "host/gui/data_window.h"

#include "host/gui/control.h"
#include "host/gui/shell_window.h"
#include "host/rt/class_info.h"

namespace tabrix {

// The owner's class decides the window's kind: a shell window gets an MDI child, while any other
// owner, or none, gets an overlapped top-level window.
DataWindow::DataWindow(Ref<EventContext> owner) : Window(Deferred{}) {
  if (Ref<ShellWindow> shell = DynamicRefCast<ShellWindow>(owner)) {
    CreateMdiChild(std::move(shell));
  } else {
    // WS_CLIPCHILDREN keeps the form's own painting from drawing over its controls.
    CreateTopLevel(std::move(owner), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  }
}

DataWindow::DataWindow(Args args) : DataWindow(OwnerArg(Arg(args, 0), "DATAWINDOW")) {}

const ClassInfo& DataWindow::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<DataWindow, Window>("DATAWINDOW");
  return cls;
}

}  // namespace tabrix
