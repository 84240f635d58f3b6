// editing.cpp: the edit state (INEDIT, EDITCONTROL) and CELLEDIT, the owner's part in each phase
// of an in-cell edit.
#include <windows.h>

#include <exception>
#include <vector>

#include "columns/notification_codes.h"
#include "columns/tx_cell_edit_event.h"
#include "grid/tabrix.h"
#include "host/dadar/routing.h"
#include "host/gui/dispatch_fault.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

namespace {

// The editor an owner left in the event is a host control or null; anything else cannot be an
// editor of the grid.
bool IsEditorOrNull(const Ref<Object>& control) {
  return !control || DynamicRefCast<Control>(control);
}

}  // namespace

bool Tabrix::EditorWindowExists(const Ref<Control>& editor) {
  return editor && editor->Handle() && IsWindow(editor->Handle());
}

bool Tabrix::InEdit() { return editActive_ && EditorWindowExists(editControl_); }

bool Tabrix::CellEdit(int32_t mode) {
  Ref<Object> owner = commandOwner_;
  if (!owner || !ownerCapabilities_.cellEdit) {
    if (mode == EDITMODE_START) {
      editFlags_ = EDITFLAG_FILLEDITOR;
    } else if (mode == EDITMODE_CLOSE) {
      editFlags_ = EDITFLAG_WRITEBACK;
      if (EditorWindowExists(editControl_)) return ValidateEdit();
    }
    return true;
  }

  const std::array<Usual, 4> message = NotificationValues(GRIDN_CELLEDIT);
  std::vector<Usual> args(message.begin(), message.end());
  args.emplace_back();  // no window object
  args.emplace_back(mode);
  args.push_back(ObjectOrNull(editCell_));
  args.push_back(ObjectOrNull(editControl_));
  auto event = MakeRef<TxCellEditEvent>(Args(args));

  const Usual answer = Send(*owner, "CELLEDIT"_sym, Usual(Ref<Object>(event)));
  if (answer.IsLogic() && !answer.AsLogic()) return false;  // refused: nothing is taken over

  if (!IsEditorOrNull(event->EditControl())) {
    // Taken as a refusal, reported as a window's fault is.
    RecordDispatchFault(Handle(), 0,
                        std::make_exception_ptr(HostError(
                            ErrorKind::TypeMismatch, "the edit control is no control", "CELLEDIT")));
    return false;
  }
  Ref<Control> editor = DynamicRefCast<Control>(event->EditControl());
  // An editor the owner took away or swapped no longer routes its messages here.
  if (editControl_ && editor != editControl_) txUnregisterByEventHandler(*editControl_, *this);
  editControl_ = std::move(editor);
  editFlags_ = event->EditFlags();
  // An owner that answered a logic TRUE has judged the input itself.
  if (mode == EDITMODE_CLOSE && !answer.IsLogic() && EditorWindowExists(editControl_)) {
    return ValidateEdit();
  }
  return true;
}

void Tabrix::RegisterEditingMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("INEDIT", [self](Object& o, Args) { return Usual(self(o).InEdit()); })
      .Access("EDITCONTROL", [self](Object& o) { return ObjectOrNull(self(o).EditControl()); })
      .Method("CELLEDIT", [self](Object& o, Args a) {
        return Usual(self(o).CellEdit(LongArg(Arg(a, 0), 0, "CELLEDIT")));
      });
}

}  // namespace tabrix
