// tx_row_resize_event.cpp: TXROWRESIZEEVENT's constructors and class table.
#include "columns/tx_row_resize_event.h"

#include "columns/event_args.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Extends the row event with the height before and after a resize. Row and record number stay in
// the base class, which both constructors fill first, and the class table adds accesses for the
// two heights alone.
TxRowResizeEvent::TxRowResizeEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                   Ref<EventContext> window, int32_t row, int32_t recNo,
                                   int32_t heightOld, int32_t heightNew)
    : TxRowEvent(hwnd, message, wParam, lParam, std::move(window), row, recNo),
      heightOld_(heightOld),
      heightNew_(heightNew) {}

// The base gets the whole list and reads own values 0 and 1, so the heights start at 2. With 4,
// 120, 18, 30 after the host values, row 4 at record 120 went from height 18 to 30.
TxRowResizeEvent::TxRowResizeEvent(Args args)
    : TxRowEvent(args),  // the five host values, nRow and nRecNo
      heightOld_(LongArg(OwnArg(args, 2), 0, "TXROWRESIZEEVENT:INIT")),
      heightNew_(LongArg(OwnArg(args, 3), 0, "TXROWRESIZEEVENT:INIT")) {}

const ClassInfo& TxRowResizeEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxRowResizeEvent, TxRowEvent>("TXROWRESIZEEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> TxRowResizeEvent& {
          return static_cast<TxRowResizeEvent&>(o);
        };
        c.Access("HEIGHTOLD", [self](Object& o) { return Usual(self(o).HeightOld()); })
            .Access("HEIGHTNEW", [self](Object& o) { return Usual(self(o).HeightNew()); });
      });
  return cls;
}

}  // namespace tabrix
