// tx_cell_edit_event.cpp: TXCELLEDITEVENT's constructors, initial edit flags and class table.
#include "columns/tx_cell_edit_event.h"

#include "columns/event_args.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/collector.h"

namespace tabrix {

// Carries one phase of an in-cell edit to its handler and publishes it in the host's class table.
// Both constructors store mode, cell and control and then run Start, which derives the flags from
// the mode and registers the object for Axit. A handler can replace the control and the flags
// through the table's assigns; Destruct later drops the two references.
TxCellEditEvent::TxCellEditEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                 Ref<EventContext> window, int32_t editMode, Ref<TxCell> editCell,
                                 Ref<Object> editControl)
    : ControlEvent(hwnd, message, wParam, lParam, std::move(window)),
      editMode_(editMode),
      editCell_(std::move(editCell)),
      editControl_(std::move(editControl)) {
  Start();
}

// Own arguments count from after the five host values, so index 0 is nEditMode, the sixth value of
// the constructor.
TxCellEditEvent::TxCellEditEvent(Args args)
    : ControlEvent(Args(HostEventValues(args))),
      editMode_(LongArg(OwnArg(args, 0), 0, "TXCELLEDITEVENT:INIT")),
      editCell_(ObjectArg<TxCell>(OwnArg(args, 1), "TXCELLEDITEVENT:INIT")),
      editControl_(ObjectArg<Object>(OwnArg(args, 2), "TXCELLEDITEVENT:INIT")) {
  Start();
}

void TxCellEditEvent::Start() {
  // Computed once from editMode_, so the member must be set before this runs; a later assign to
  // EDITFLAGS is not overwritten.
  editFlags_ = editMode_ == EDITMODE_START   ? EDITFLAG_FILLEDITOR
               : editMode_ == EDITMODE_CLOSE ? EDITFLAG_WRITEBACK
                                             : 0;
  RegisterAxit(*this);
}

// May run twice, once by a DESTRUCT call and again from Axit; resetting an empty reference does
// nothing.
void TxCellEditEvent::Destruct() {
  editCell_.reset();
  editControl_.reset();
}

const ClassInfo& TxCellEditEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxCellEditEvent, ControlEvent>("TXCELLEDITEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> TxCellEditEvent& { return static_cast<TxCellEditEvent&>(o); };
        c.Method("DESTRUCT",
                 [self](Object& o, Args) {
                   self(o).Destruct();
                   return Usual();
                 })
            .Access("EDITMODE", [self](Object& o) { return Usual(self(o).EditMode()); })
            .Access("EDITCELL", [self](Object& o) { return ObjectOrNull(self(o).EditCell()); })
            .Access("EDITCONTROL",
                    [self](Object& o) { return ObjectOrNull(self(o).EditControl()); })
            .Assign("EDITCONTROL",
                    [self](Object& o, const Usual& v) {
                      self(o).EditControl(ObjectArg<Object>(v, "TXCELLEDITEVENT:EDITCONTROL"));
                    })
            .Access("EDITFLAGS", [self](Object& o) { return Usual(self(o).EditFlags()); })
            .Assign("EDITFLAGS", [self](Object& o, const Usual& v) {
              // Goes through the virtual assign, so a C++ subclass that overrides EditFlags sees
              // the host's writes too.
              self(o).EditFlags(DwordArg(v, 0, "TXCELLEDITEVENT:EDITFLAGS"));
            });
      });
  return cls;
}

}  // namespace tabrix
