// shell_window.h: ShellWindow ("SHELLWINDOW"), an MDI frame window with its MDI client window.
#pragma once

#include "host/gui/window.h"

namespace tabrix {

// Handle(4) is the MDI client ("MDICLIENT"), the parent of the shell's child windows; the
// frame's default processing is DefFrameProcA, which keeps the client sized to the frame.
class ShellWindow : public Window {
 public:
  static constexpr int kClientHandle = 4;

  explicit ShellWindow(Ref<EventContext> owner = nullptr);
  // SHELLWINDOW{[oOwner]}.
  explicit ShellWindow(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  using Window::Handle;
  HWND Handle(int which) const override { return which == kClientHandle ? client_ : Handle(); }

 protected:
  LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Create(Ref<EventContext> owner);
  HWND client_ = nullptr;
};

}  // namespace tabrix
