// dispatch_classes.cpp: registering the dispatch side's classes in the class registry.
#include "host/gui/dispatch_classes.h"

#include "host/gui/app.h"
#include "host/gui/child_app_window.h"
#include "host/gui/custom_control.h"
#include "host/gui/data_window.h"
#include "host/gui/expose_event.h"
#include "host/gui/focus_change_event.h"
#include "host/gui/key_event.h"
#include "host/gui/menu_events.h"
#include "host/gui/mouse_event.h"
#include "host/gui/resize_event.h"
#include "host/gui/scroll_event.h"
#include "host/gui/shell_window.h"

namespace tabrix {

void RegisterDispatchClasses() {
  // Each StaticClass registers its class (and its bases) once, on its first call.
  CustomControl::StaticClass();
  ChildAppWindow::StaticClass();
  DataWindow::StaticClass();
  ShellWindow::StaticClass();
  App::StaticClass();
  KeyEvent::StaticClass();
  MouseEvent::StaticClass();
  ResizeEvent::StaticClass();
  ScrollEvent::StaticClass();
  FocusChangeEvent::StaticClass();
  ExposeEvent::StaticClass();
  MenuCommandEvent::StaticClass();
  MenuInitEvent::StaticClass();
  MenuSelectEvent::StaticClass();
}

}  // namespace tabrix
