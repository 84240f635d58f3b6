// tx_column_event.cpp: TXCOLUMNEVENT's constructors and class table (ACCESS COLUMN, DESTRUCT).
#include "columns/tx_column_event.h"

#include "columns/event_args.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/collector.h"

namespace tabrix {

// Carries the column an event concerns and exposes it to the host as COLUMN. Both constructors
// register the object for Axit once the column is stored, and Axit runs the same Destruct that a
// program can call by name. Derived events inherit that registration through these constructors.
TxColumnEvent::TxColumnEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                             Ref<EventContext> window, Ref<Object> column)
    : ControlEvent(hwnd, message, wParam, lParam, std::move(window)), column_(std::move(column)) {
  RegisterAxit(*this);
}

TxColumnEvent::TxColumnEvent(Args args)
    : ControlEvent(Args(HostEventValues(args))),
      column_(ObjectArg<Object>(OwnArg(args, 0), "TXCOLUMNEVENT:INIT")) {
  RegisterAxit(*this);
}

// Afterwards COLUMN answers the null object; a second run finds an empty reference and changes
// nothing.
void TxColumnEvent::Destruct() { column_.reset(); }

const ClassInfo& TxColumnEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxColumnEvent, ControlEvent>("TXCOLUMNEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> TxColumnEvent& { return static_cast<TxColumnEvent&>(o); };
        c.Method("DESTRUCT",
                 [self](Object& o, Args) {
                   self(o).Destruct();
                   return Usual();
                 })
            .Access("COLUMN", [self](Object& o) { return ObjectOrNull(self(o).Column()); });
      });
  return cls;
}

}  // namespace tabrix
