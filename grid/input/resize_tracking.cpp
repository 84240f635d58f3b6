// resize_tracking.cpp: the tracking line and the modal mouse loop of column and row resizing.
#include "grid/input/resize_tracking.h"

#include "grid/module.h"

namespace tabrix {

POINT CursorInClient(HWND grid) {
  POINT p{0, 0};
  GetCursorPos(&p);
  ScreenToClient(grid, &p);
  return p;
}

HWND CreateResizeLine(HWND grid, POINT at, int32_t width, int32_t height) {
  ClientToScreen(grid, &at);
  // The line is a child of the desktop window, so its position is in screen coordinates. That is
  // why the client point is converted first.
  return CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "static", "",
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, at.x, at.y, width,
                         height, GetDesktopWindow(),
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(RESIZELINEID)),
                         ModuleInstance(), nullptr);
}

void PlaceResizeLine(HWND grid, HWND line, POINT at) {
  if (!line) return;
  ClientToScreen(grid, &at);
  SetWindowPos(line, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool IsOtherButtonMessage(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

bool QuitQueued() {
  MSG msg;
  // PM_NOREMOVE leaves the WM_QUIT in the queue, so asking does not use it up.
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

bool NextTrackingMessage(HWND grid, MSG& msg) {
  for (;;) {
    // The capture is tested again on each pass, because a message dispatched by the caller or a
    // wake of the wait below may have taken it away.
    if (GetCapture() != grid) return false;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message != WM_QUIT) return true;
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    // A message sent from another thread wakes the wait too: WM_CAPTURECHANGED when a window
    // of another thread takes the capture is handled by the next peek.
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

bool TrackResizeLine(HWND grid, HWND line, POINT& cursor, const std::function<void(POINT)>& moved) {
  SetCapture(grid);
  bool accepted = false;
  MSG msg;
  while (NextTrackingMessage(grid, msg)) {
    // The position is read live rather than from the message. The caller's cursor therefore also
    // holds the place of the release when the loop ends.
    cursor = CursorInClient(grid);
    if (msg.message == WM_LBUTTONUP) {
      accepted = true;
      break;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      // Leaving here keeps accepted FALSE, so the drag counts as cancelled.
      if (msg.wParam == VK_ESCAPE) break;
      continue;
    }
    if (IsOtherButtonMessage(msg.message)) continue;
    DispatchMessageA(&msg);
    moved(cursor);
  }
  // After a lost capture another window may hold it, and releasing unconditionally would take it
  // from that window.
  if (GetCapture() == grid) ReleaseCapture();
  if (line) DestroyWindow(line);
  return accepted;
}

}  // namespace tabrix
