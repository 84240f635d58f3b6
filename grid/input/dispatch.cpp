// dispatch.cpp: the grid's window handler and the watcher on its owner window.
#include <windows.h>

#include "grid/tabrix.h"
#include "host/dadar/routing.h"
#include "host/gui/control_event.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

// For now painting and WM_DESTROY. WM_PAINT goes to DRAW (0 when it painted); WM_ERASEBKGND
// answers 1 with nothing erased, since DRAW paints the background itself. WM_DESTROY: an open edit
// is closed (or cancelled), every routing of the window ends and the grid lets go of what it
// holds. Every other message goes on (NIL).
Usual Tabrix::EventHandler(ControlEvent& event) {
  if (Destructed()) return Usual();
  if (event.UMsg() == WM_PAINT) return Draw(Usual(Ref<ControlEvent>(&event))) ? Usual(0) : Usual();
  if (event.UMsg() == WM_ERASEBKGND) return Usual(1);
  if (event.UMsg() == WM_DESTROY) {
    Ref<Tabrix> self(this);
    if (InEdit() && !EditClose()) EditCancel();
    txUnregisterByEventHandler(*this, "ALL"_sym);
    Destruct();
  }
  // The automatic-refresh timer: one tick, answered 0; other timers go on.
  if (event.UMsg() == WM_TIMER && event.WParam() == AUTOREFRESHTIMERID) {
    AutoRefreshTick();
    return Usual(0);
  }
  return Usual();
}

// For now only the owner being hidden: an open edit is closed, or cancelled when that refuses.
Usual Tabrix::OwnerEventHandler(ControlEvent& event) {
  if (Destructed()) return Usual();
  if (event.UMsg() == WM_SHOWWINDOW && event.WParam() == 0) {
    Ref<Tabrix> self(this);
    if (InEdit() && !EditClose()) EditCancel();
  }
  return Usual();
}

void Tabrix::RegisterDispatchMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("EVENTHANDLER",
           [self](Object& o, Args a) {
             Ref<ControlEvent> event = ControlEventArg(Arg(a, 0), "EVENTHANDLER");
             return self(o).EventHandler(*event);
           })
      .Method("OWNEREVENTHANDLER", [self](Object& o, Args a) {
        Ref<ControlEvent> event = ControlEventArg(Arg(a, 0), "OWNEREVENTHANDLER");
        return self(o).OwnerEventHandler(*event);
      });
}

}  // namespace tabrix
