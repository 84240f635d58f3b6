// tx_cell_drag_event.cpp: TXCELLDRAGEVENT's constructors, the drag owner, the cell list read
// from global memory, and the class table.
#include "columns/tx_cell_drag_event.h"

#include "columns/event_args.h"
#include "columns/packed_cell_list.h"
#include "host/gui/event_context.h"
#include "host/gui/handle_values.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

TxCellDragEvent::TxCellDragEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                 Ref<EventContext> window, uint32_t dragMode, HWND sourceWindow,
                                 HGLOBAL cellList)
    : ControlEvent(hwnd, message, wParam, lParam, std::move(window)),
      dragMode_(dragMode),
      sourceWindow_(sourceWindow),
      cellList_(cellList) {}

TxCellDragEvent::TxCellDragEvent(Args args)
    : ControlEvent(Args(HostEventValues(args))),
      dragMode_(DwordArg(OwnArg(args, 0), 0, "TXCELLDRAGEVENT:INIT")),
      sourceWindow_(HwndArg(OwnArg(args, 1), "TXCELLDRAGEVENT:INIT")),
      cellList_(reinterpret_cast<HGLOBAL>(ParamArg(OwnArg(args, 2), "TXCELLDRAGEVENT:INIT"))) {}

Ref<EventContext> TxCellDragEvent::DragOwner() const { return GetObjectByHandle(sourceWindow_); }

Ref<Array> TxCellDragEvent::CellList() const {
  if (!cellList_) return ArrayNew();
  const void* data = GlobalLock(cellList_);
  if (!data) return ArrayNew();
  struct Unlock {
    HGLOBAL block;
    ~Unlock() { GlobalUnlock(block); }
  } unlock{cellList_};
  // GlobalLock hands back any readable pointer as it is; only a block of this process's global
  // heap has a size: a foreign one answers 0 and so decodes to nothing.
  const SIZE_T size = GlobalSize(cellList_);
  return DecodePackedCellList({static_cast<const std::uint8_t*>(data), size});
}

const ClassInfo& TxCellDragEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxCellDragEvent, ControlEvent>("TXCELLDRAGEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> TxCellDragEvent& { return static_cast<TxCellDragEvent&>(o); };
        c.Access("DRAGMODE", [self](Object& o) { return Usual(self(o).DragMode()); })
            .Access("DRAGOWNER", [self](Object& o) { return ObjectOrNull(self(o).DragOwner()); })
            .Access("CELLLIST", [self](Object& o) { return Usual(self(o).CellList()); });
      });
  return cls;
}

}  // namespace tabrix
