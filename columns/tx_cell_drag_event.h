// tx_cell_drag_event.h: TxCellDragEvent ("TXCELLDRAGEVENT"), cells dragged between windows, with
// the packed cell list it decodes.
#pragma once

#include <cstdint>

#include "host/gui/control_event.h"
#include "host/rt/array.h"

namespace tabrix {

// DRAGMODE (its meaning is the application's), DRAGOWNER (the host object of the drag source's
// window) and CELLLIST (the decoded list of the global memory block). The grid offers no drag and
// drop and makes none of these; applications may. No finaliser: the event owns neither the
// window nor the block.
class TxCellDragEvent : public ControlEvent {
 public:
  TxCellDragEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Ref<EventContext> window,
                  uint32_t dragMode, HWND sourceWindow, HGLOBAL cellList);
  // TXCELLDRAGEVENT{hWnd, uMsg, wParam, lParam, oWindow, dwDragMode, hSourceWindow, hCellList};
  // handles as PTRs or whole numbers (the source window also as a host window object).
  explicit TxCellDragEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual uint32_t DragMode() const { return dragMode_; }
  // The host's lookup of the source window's handle: null for a window it does not know.
  virtual Ref<EventContext> DragOwner() const;
  // result[g][i] = {first text, second text} (columns/packed_cell_list.h), read from the whole
  // block as GlobalSize reports it, locked only while it is read. A null handle, or one that is
  // no global memory block (it cannot be locked or has no size), gives an empty array.
  Ref<Array> CellList() const;

 private:
  uint32_t dragMode_ = 0;
  HWND sourceWindow_ = nullptr;
  HGLOBAL cellList_ = nullptr;
};

}  // namespace tabrix
