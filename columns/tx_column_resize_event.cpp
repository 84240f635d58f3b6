// tx_column_resize_event.cpp: TXCOLUMNRESIZEEVENT's constructors and class table.
#include "columns/tx_column_resize_event.h"

#include "columns/event_args.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Adds an old and a new width to the column event and publishes both as read-only accesses.
// Holding and dropping the column, and registering for Axit, stay with the base class; the widths
// are plain numbers that need no clean-up.
TxColumnResizeEvent::TxColumnResizeEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         Ref<EventContext> window, Ref<Object> column,
                                         int32_t widthOld, int32_t widthNew)
    : TxColumnEvent(hwnd, message, wParam, lParam, std::move(window), std::move(column)),
      widthOld_(widthOld),
      widthNew_(widthNew) {}

// The whole argument list goes to the base, which reads own index 0 as the column; the widths
// follow at 1 and 2, so values ending in oColumn, 80, 120 give old 80 and new 120.
TxColumnResizeEvent::TxColumnResizeEvent(Args args)
    : TxColumnEvent(args),  // the five host values and oColumn
      widthOld_(LongArg(OwnArg(args, 1), 0, "TXCOLUMNRESIZEEVENT:INIT")),
      widthNew_(LongArg(OwnArg(args, 2), 0, "TXCOLUMNRESIZEEVENT:INIT")) {}

const ClassInfo& TxColumnResizeEvent::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxColumnResizeEvent, TxColumnEvent>(
      "TXCOLUMNRESIZEEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> TxColumnResizeEvent& {
          return static_cast<TxColumnResizeEvent&>(o);
        };
        c.Access("WIDTHOLD", [self](Object& o) { return Usual(self(o).WidthOld()); })
            .Access("WIDTHNEW", [self](Object& o) { return Usual(self(o).WidthNew()); });
      });
  return cls;
}

}  // namespace tabrix
