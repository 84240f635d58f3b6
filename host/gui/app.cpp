// app.cpp: the host message loop and the application object.
#include "host/gui/app.h"

#include "host/gui/handle_map.h"
#include "host/gui/shell_window.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {
namespace {

// The nearest host Window at or above hwnd, or null.
Window* HostWindowOf(HWND hwnd) {
  // The message may be for a control nested inside the window, so the search climbs the parent
  // chain. Objects in the handle map that are not a Window are passed over.
  for (HWND h = hwnd; h; h = GetAncestor(h, GA_PARENT)) {
    if (auto* window = dynamic_cast<Window*>(handle_map::Find(h))) return window;
  }
  return nullptr;
}

}  // namespace

void App::ProcessMessage(MSG& msg) {
  if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    if (Window* window = HostWindowOf(msg.hwnd)) {
      if (auto* shell = dynamic_cast<ShellWindow*>(window)) {
        HWND client = shell->Handle(ShellWindow::kClientHandle);
        // A key that the MDI client takes as a system accelerator, such as Ctrl+F4, is finished
        // here and must not be dispatched again.
        if (client && TranslateMDISysAccel(client, &msg)) return;
      } else if (IsDialogMessageA(window->Handle(), &msg)) {
        // IsDialogMessageA has already translated and dispatched what it accepts, so going on
        // would deliver the key twice.
        return;
      }
    }
  }
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

int32_t App::Exec(int32_t kind) {
  MSG msg;
  if (kind == EXECWHILEEVENT) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // PeekMessageA has removed the quit message, so it is posted again with its exit code for
        // the enclosing message loop to end on.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      ProcessMessage(msg);
    }
    return 0;
  }
  BOOL got;
  while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
    // GetMessageA answers -1 on failure, which a plain truth test would take for a message.
    if (got == -1) return -1;
    ProcessMessage(msg);
  }
  return static_cast<int32_t>(msg.wParam);
}

void App::Quit(int32_t code) { PostQuitMessage(code); }

Ref<App> GetAppObject() {
  static Ref<App>* app = new Ref<App>(MakeRef<App>());  // lives for the process
  return *app;
}

const ClassInfo& App::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<App>("APP", [](ClassInfo& c) {
    c.Method("EXEC", [](Object& o, Args a) {
       return Usual(static_cast<App&>(o).Exec(LongArg(Arg(a, 0), EXECNORMAL, "EXEC")));
     }).Method("QUIT", [](Object& o, Args a) {
      static_cast<App&>(o).Quit(LongArg(Arg(a, 0), 0, "QUIT"));
      return Usual();
    });
  });
  return cls;
}

}  // namespace tabrix
