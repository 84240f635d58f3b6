// tx_cell_edit_event.h: TxCellEditEvent ("TXCELLEDITEVENT"), one phase of an in-cell edit.
#pragma once

#include <cstdint>

#include "columns/notification_codes.h"
#include "columns/tx_cell.h"
#include "host/gui/control_event.h"

namespace tabrix {

// EDITMODE, EDITCELL, EDITCONTROL and EDITFLAGS. The owner may put its own editor into
// EDITCONTROL (in EDITMODE_START) and change EDITFLAGS; the grid reads both back after the call.
// EDITFLAGS starts as EDITFLAG_FILLEDITOR in EDITMODE_START, EDITFLAG_WRITEBACK in
// EDITMODE_CLOSE and 0 in every other phase. The finaliser runs Destruct.
class TxCellEditEvent : public ControlEvent {
 public:
  TxCellEditEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Ref<EventContext> window,
                  int32_t editMode, Ref<TxCell> editCell, Ref<Object> editControl);
  // TXCELLEDITEVENT{hWnd, uMsg, wParam, lParam, oWindow, nEditMode, oEditCell, oEditControl}. An
  // edit cell that is no TXCELL (nor NIL or the null object) raises HostError (type mismatch).
  explicit TxCellEditEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t EditMode() const noexcept { return editMode_; }
  const Ref<TxCell>& EditCell() const noexcept { return editCell_; }
  const Ref<Object>& EditControl() const noexcept { return editControl_; }
  void EditControl(Ref<Object> control) { editControl_ = std::move(control); }
  virtual uint32_t EditFlags() const { return editFlags_; }
  virtual void EditFlags(uint32_t flags) { editFlags_ = flags; }

  // Drops EDITCELL and EDITCONTROL (nothing is destroyed); the numbers stay.
  virtual void Destruct();
  void Axit() override { Destruct(); }

 private:
  void Start();

  int32_t editMode_ = 0;
  Ref<TxCell> editCell_;
  Ref<Object> editControl_;
  uint32_t editFlags_ = 0;
};

}  // namespace tabrix
