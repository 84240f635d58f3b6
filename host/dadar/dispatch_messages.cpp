// dispatch_messages.cpp: the bounded wait for a window message.
#include "host/dadar/dispatch_messages.h"

#include "host/gui/app.h"

namespace tabrix {

bool txDispatchMessages(HWND hwnd, UINT message, DWORD ms) {
  const ULONGLONG deadline = GetTickCount64() + ms;
  MSG msg;
  for (;;) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
      }
      const bool found = message != 0 && msg.message == message && msg.hwnd == hwnd;
      App::ProcessMessage(msg);
      if (found) return true;
      if (GetTickCount64() >= deadline) return false;  // a steady stream of messages ends too
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // MWMO_INPUTAVAILABLE: also wake for input that an earlier peek has seen but left queued.
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

}  // namespace tabrix
