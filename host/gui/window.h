// window.h: Window ("WINDOW"), a host owner window: top-level, child or MDI child; the base of
// ChildAppWindow, DataWindow and ShellWindow, with the menu command path.
#pragma once

#include "host/gui/event_context.h"
#include "host/rt/codeblock.h"

namespace tabrix {

class ShellWindow;

// A new Window is a hidden top-level window (WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, owned by the
// owner's window when there is one); Show makes it visible.
//
// Menu commands (WM_COMMAND with lParam 0) go to PreMenuCommand, which runs the chosen item's
// name symbol: as a method of the window, else as a window class opened on the window, else
// through MenuCommand.
class Window : public EventContext {
 public:
  explicit Window(Ref<EventContext> owner = nullptr);
  // WINDOW{[oOwner]}.
  explicit Window(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  using EventContext::Handle;
  // HANDLE(n): the window itself for every n; a shell window answers its MDI client for 4.
  virtual HWND Handle(int which) const { return Handle(); }

  // "__PREMENUCOMMAND". With the event's name symbol s: when the window has a method s, it is
  // called without arguments; else when s names a class derived from WINDOW, an instance is
  // created with this window as owner and shown; both answer TRUE. Otherwise (also for no
  // name) MenuCommand(event) answers.
  virtual Usual PreMenuCommand(MenuCommandEvent& event);

  void Destroy() override;

 protected:
  // For subclasses that create their window themselves (CreateTopLevel, CreateChild, ...).
  struct Deferred {};
  explicit Window(Deferred) {}

  void CreateTopLevel(Ref<EventContext> owner, DWORD style, DWORD exStyle = 0);
  // A child window (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN) filling nothing yet.
  void CreateChild(Ref<EventContext> owner);
  // An MDI child of the shell's client window.
  void CreateMdiChild(Ref<ShellWindow> shell);
  bool IsMdiChild() const noexcept { return mdiChild_; }

  LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  Usual CommandFromMenu(MenuCommandEvent& event) override { return PreMenuCommand(event); }

 private:
  bool mdiChild_ = false;
};

}  // namespace tabrix
