// child_app_window.h: ChildAppWindow ("CHILDAPPWINDOW"), a window inside another window: an MDI
// child of a shell window, or else a child window of its owner.
#pragma once

#include "host/gui/window.h"

namespace tabrix {

class ChildAppWindow : public Window {
 public:
  explicit ChildAppWindow(Ref<EventContext> owner);
  // CHILDAPPWINDOW{oOwner}.
  explicit ChildAppWindow(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

}  // namespace tabrix
