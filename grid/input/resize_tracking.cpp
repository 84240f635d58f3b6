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

bool TrackResizeLine(HWND grid, HWND line, POINT& cursor, const std::function<void(POINT)>& moved) {
  SetCapture(grid);
  bool accepted = false;
  MSG msg;
  // GetMessageA answers 0 for WM_QUIT (consumed: the drag is cancelled) and -1 on failure.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    cursor = CursorInClient(grid);
    if (msg.message == WM_LBUTTONUP) {
      accepted = true;
      break;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      if (msg.wParam == VK_ESCAPE) break;
      continue;
    }
    DispatchMessageA(&msg);
    moved(cursor);
  }
  ReleaseCapture();
  if (line) DestroyWindow(line);
  return accepted;
}

}  // namespace tabrix
