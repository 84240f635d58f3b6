// tabrix_class.cpp: the class TABRIX, derived from CUSTOMCONTROL; each file registers its members.
#include "grid/tabrix.h"

#include "host/rt/class_info.h"

namespace tabrix {

// Defines the host class TABRIX on top of CUSTOMCONTROL and returns its ClassInfo. The definition
// initialises a function-local static, so it happens on the first call and later calls get the
// same object. The Register functions each receive that ClassInfo and add the members of their own
// area to it.
const ClassInfo& Tabrix::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<Tabrix, CustomControl>("TABRIX", [](ClassInfo& c) {
        // This list is what joins the separate member sets to the class: without
        // RegisterWalkMembers, for example, BEGINSEQUENCE and RECORDSAVE would not be registered
        // from here. A new set of members needs its own line.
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
        RegisterNavigationMembers(c);
        RegisterCurrentCellMembers(c);
        RegisterRefreshMembers(c);
        RegisterRecordCommandMembers(c);
        RegisterLayoutMembers(c);
        RegisterClientAreaMembers(c);
        RegisterVisibleRowMembers(c);
        RegisterRectangleMembers(c);
        RegisterHitTestMembers(c);
        RegisterVisibleColumnMembers(c);
        RegisterScrollValueMembers(c);
        RegisterScrollingMembers(c);
        RegisterColumnViewMembers(c);
        RegisterCellColorMembers(c);
        RegisterAutoWidthMembers(c);
        RegisterValueDrawingMembers(c);
        RegisterDataPaintingMembers(c);
        RegisterSelectorPaintingMembers(c);
        RegisterFooterPaintingMembers(c);
        RegisterRedrawMembers(c);
        RegisterPaintingMembers(c);
        RegisterCaptionPaintingMembers(c);
        RegisterGridLineMembers(c);
        RegisterDispatchMembers(c);
        RegisterKeyboardMembers(c);
        RegisterEditingMembers(c);
        RegisterClosingMembers(c);
        RegisterOpeningMembers(c);
        RegisterPlacementMembers(c);
        RegisterEditorCreationMembers(c);
        RegisterCellMovementMembers(c);
        RegisterRoutingMembers(c);
        RegisterSelectionMembers(c);
        RegisterSelectionListMembers(c);
        RegisterSelectionQueryMembers(c);
        RegisterContextMenuShowMembers(c);
        RegisterColumnMoveMembers(c);
        RegisterColumnResizeMembers(c);
        RegisterRowResizeMembers(c);
        RegisterMouseMembers(c);
      });
  // The static is a reference, so callers share the object that Define answered and may keep its
  // address.
  return cls;
}

}  // namespace tabrix
