// app.h: App ("APP"), the application object and its message loop, and GetAppObject.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/rt/object.h"

namespace tabrix {

// The kinds of Exec.
constexpr int32_t EXECNORMAL = 0;      // the message loop, until WM_QUIT
constexpr int32_t EXECWHILEEVENT = 1;  // the messages waiting now, then back to the caller

// The message loop of the host: each message first gets the host's keyboard translation (the
// MDI system keys of a shell window; the dialog keys Tab, arrows, Enter and Escape of the host
// window the message belongs to, through IsDialogMessageA), else TranslateMessage and
// DispatchMessageA.
class App : public Object {
 public:
  App() = default;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // EXECNORMAL answers the exit code of WM_QUIT. EXECWHILEEVENT dispatches the queued messages
  // and answers 0; a WM_QUIT met there is posted again for the loop that owns it.
  virtual int32_t Exec(int32_t kind = EXECNORMAL);
  // Posts WM_QUIT with code.
  virtual void Quit(int32_t code = 0);

  // One message of a loop, with the host's keyboard translation as above.
  static void ProcessMessage(MSG& msg);
};

// The process's application object, made on first use.
Ref<App> GetAppObject();

}  // namespace tabrix
