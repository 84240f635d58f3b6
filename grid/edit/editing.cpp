// editing.cpp: in-cell editing.
#include <windows.h>

#include "grid/tabrix.h"
#include "host/rt/class_info.h"

namespace tabrix {

bool Tabrix::InEdit() {
  return editActive_ && editControl_ && editControl_->Handle() && IsWindow(editControl_->Handle());
}

// No editor is ever opened yet: closing and cancelling have nothing to refuse.
bool Tabrix::EditClose() { return true; }
bool Tabrix::EditCancel() { return true; }
bool Tabrix::EditUndo() { return false; }
bool Tabrix::CellEdit(int32_t) { return true; }

void Tabrix::RegisterEditingMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("INEDIT", [self](Object& o, Args) { return Usual(self(o).InEdit()); })
      .Method("EDITCLOSE", [self](Object& o, Args) { return Usual(self(o).EditClose()); })
      .Method("EDITCANCEL", [self](Object& o, Args) { return Usual(self(o).EditCancel()); });
}

}  // namespace tabrix
