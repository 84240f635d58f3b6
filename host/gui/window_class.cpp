// window_class.cpp: registration of the host window classes in this module.
#include "host/gui/window_class.h"

#include <cstring>
#include <mutex>

#include "host/gui/dispatch_classes.h"
#include "host/gui/event_context.h"

namespace tabrix {

HINSTANCE HostModuleInstance() noexcept {
  HMODULE module = nullptr;
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(&HostModuleInstance), &module);
  return module;
}

const char* HostWindowClass(const char* name) {
  static std::once_flag controlOnce, windowOnce;
  const bool isControl = std::strcmp(name, kControlClassName) == 0;
  std::call_once(isControl ? controlOnce : windowOnce, [isControl] {
    RegisterDispatchClasses();  // from the first window on, every event class is known by name
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = HostWindowProc;
    wc.hInstance = HostModuleInstance();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(
        static_cast<INT_PTR>((isControl ? COLOR_WINDOW : COLOR_BTNFACE) + 1));
    wc.lpszClassName = isControl ? kControlClassName : kWindowClassName;
    RegisterClassA(&wc);
  });
  return isControl ? kControlClassName : kWindowClassName;
}

}  // namespace tabrix
