// combo_box_part.h: ComboBoxPart, the edit field or the list window inside a combo box, whose
// messages pass the combo box's routed handlers first.
#pragma once

#include <windows.h>

#include "host/gui/event_context.h"

namespace tabrix {

// Subclasses a child window of a combo box (its edit field or drop-down list): the window's
// messages go to the combo box's routed handlers, then to the window's own procedure. Its OWNER
// is the combo box, and GetControlByHandle maps the window to it. The object lives as long as
// the window (the handle map holds it).
class ComboBoxPart final : public EventContext {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // Binds hwnd to a new part of combo; nothing when hwnd is no window or has an object already.
  static void Attach(EventContext& combo, HWND hwnd);

  EventContext& RoutingTarget() override { return Owner() ? *Owner() : *this; }

 private:
  ComboBoxPart() = default;
};

}  // namespace tabrix
