// combo_box_part.cpp: ComboBoxPart and the class COMBOBOXPART.
#include "host/gui/combo_box_part.h"

#include "host/rt/class_info.h"

namespace tabrix {

void ComboBoxPart::Attach(EventContext& combo, HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd) || GetObjectByHandle(hwnd)) return;
  Ref<ComboBoxPart> part(new ComboBoxPart());
  part->SetOwner(Ref<EventContext>(&combo));
  part->AttachWindow(hwnd);  // the handle map keeps the part until the window's WM_NCDESTROY
}

const ClassInfo& ComboBoxPart::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<ComboBoxPart, EventContext>("COMBOBOXPART");
  return cls;
}

}  // namespace tabrix
