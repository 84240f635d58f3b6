// tabrix_class.cpp: the class TABRIX, derived from CUSTOMCONTROL; each file registers its members.
#include "grid/tabrix.h"

#include "host/rt/class_info.h"

namespace tabrix {

const ClassInfo& Tabrix::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<Tabrix, CustomControl>("TABRIX", [](ClassInfo& c) {
        RegisterGridObjectMembers(c);
        RegisterFontMembers(c);
        RegisterNotificationMembers(c);
        RegisterPropertyListMembers(c);
        RegisterConfigurationMembers(c);
        RegisterContextMenuMembers(c);
        RegisterBindingMembers(c);
        RegisterBufferMembers(c);
        RegisterWalkMembers(c);
        RegisterColumnSetMembers(c);
        RegisterServerNotificationMembers(c);
        RegisterLayoutMembers(c);
        RegisterClientAreaMembers(c);
        RegisterVisibleRowMembers(c);
        RegisterRectangleMembers(c);
        RegisterHitTestMembers(c);
        RegisterVisibleColumnMembers(c);
        RegisterScrollValueMembers(c);
        RegisterRedrawMembers(c);
        RegisterDispatchMembers(c);
        RegisterEditingMembers(c);
        RegisterSelectionMembers(c);
        RegisterSelectionListMembers(c);
        RegisterSelectionQueryMembers(c);
      });
  return cls;
}

}  // namespace tabrix
