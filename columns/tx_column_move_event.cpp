// tx_column_move_event.cpp: TXCOLUMNMOVEEVENT's constructors and class table.
#include "columns/tx_column_move_event.h"

#include "columns/event_args.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Adds an old and a new position to the column event and publishes both as read-only accesses. The
// base constructor takes the column and registers the object for Axit, so neither step is repeated
// here.
TxColumnMoveEvent::TxColumnMoveEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     Ref<EventContext> window, Ref<Object> column,
                                     int32_t positionOld, int32_t positionNew)
    : TxColumnEvent(hwnd, message, wParam, lParam, std::move(window), std::move(column)),
      positionOld_(positionOld),
      positionNew_(positionNew) {}

// Own index 0 is oColumn, already read by the base, so the positions start at 1: values ending in
// oColumn, 2, 5 give old 2 and new 5. A bad column is checked under the base's name,
// TXCOLUMNEVENT:INIT.
TxColumnMoveEvent::TxColumnMoveEvent(Args args)
    : TxColumnEvent(args),  // the five host values and oColumn
      positionOld_(LongArg(OwnArg(args, 1), 0, "TXCOLUMNMOVEEVENT:INIT")),
      positionNew_(LongArg(OwnArg(args, 2), 0, "TXCOLUMNMOVEEVENT:INIT")) {}

const ClassInfo& TxColumnMoveEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxColumnMoveEvent, TxColumnEvent>("TXCOLUMNMOVEEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> TxColumnMoveEvent& {
          return static_cast<TxColumnMoveEvent&>(o);
        };
        c.Access("POSITIONOLD", [self](Object& o) { return Usual(self(o).PositionOld()); })
            .Access("POSITIONNEW", [self](Object& o) { return Usual(self(o).PositionNew()); });
      });
  return cls;
}

}  // namespace tabrix
