// tx_row_event.cpp: TXROWEVENT's constructors and class table (ACCESS ROW, RECNO).
#include "columns/tx_row_event.h"

#include "columns/event_args.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Holds the row number and record number of a row notification and offers both to the host
// language as read accesses. One constructor takes typed values from C++, the other unpacks a host
// argument list.
TxRowEvent::TxRowEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                       Ref<EventContext> window, int32_t row, int32_t recNo)
    : ControlEvent(hwnd, message, wParam, lParam, std::move(window)), row_(row), recNo_(recNo) {}

// The row is the sixth entry of the list and the record number the seventh, after the five host
// values; 0 stands in for either when it is left out.
TxRowEvent::TxRowEvent(Args args)
    : ControlEvent(Args(HostEventValues(args))),
      row_(LongArg(OwnArg(args, 0), 0, "TXROWEVENT:INIT")),
      recNo_(LongArg(OwnArg(args, 1), 0, "TXROWEVENT:INIT")) {}

const ClassInfo& TxRowEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxRowEvent, ControlEvent>("TXROWEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> TxRowEvent& { return static_cast<TxRowEvent&>(o); };
        c.Access("ROW", [self](Object& o) { return Usual(self(o).Row()); })
            .Access("RECNO", [self](Object& o) { return Usual(self(o).RecNo()); });
      });
  return cls;
}

}  // namespace tabrix
