// typed_ahead.cpp: holding keys typed ahead and giving them back to the focused window.
#include "grid/input/typed_ahead.h"

#include "host/gui/app.h"

namespace tabrix {
namespace {

// Dispatches the key messages queued for hwnd (the characters its last key made).
void DispatchQueuedKeys(HWND hwnd) {
  MSG m;
  while (hwnd && PeekMessageA(&m, hwnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) App::ProcessMessage(m);
}

}  // namespace

std::vector<MSG> HoldKeys(HWND hwnd) {
  std::vector<MSG> keys;
  MSG m;
  while (PeekMessageA(&m, hwnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) keys.push_back(m);
  return keys;
}

void ReplayKeys(std::vector<MSG>& keys, HWND first) {
  HWND last = first;
  for (MSG& m : keys) {
    DispatchQueuedKeys(last);
    if (!(m.hwnd = GetFocus())) continue;
    last = m.hwnd;
    App::ProcessMessage(m);
  }
  DispatchQueuedKeys(last);
}

}  // namespace tabrix
