// data_window.h: DataWindow ("DATAWINDOW"), a form window: an MDI child of a shell window, or
// else a top-level window owned by its owner.
#pragma once

#include "host/gui/window.h"

namespace tabrix {

class DataWindow : public Window {
 public:
  explicit DataWindow(Ref<EventContext> owner = nullptr);
  // DATAWINDOW{[oOwner]}.
  explicit DataWindow(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

}  // namespace tabrix
