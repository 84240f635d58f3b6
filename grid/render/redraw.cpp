// redraw.cpp: REDRAW, the one entry through which the grid asks for a part of it to be painted.
#include <windows.h>

#include "grid/tabrix.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

// For now every area is invalidated (never painted at once): the caption, footer, data (with
// the selector strip while it is shown) and selector areas by their rectangles, anything else
// as the whole client area and each visible scroll bar.
bool Tabrix::Redraw(const Usual& area, const Usual& updateNow, const Usual&, const Usual&,
                    const Usual&, const Usual&, const Usual&, const Usual&, const Usual&) {
  HWND hwnd = Handle();
  if (!hwnd || !IsWindow(hwnd)) return false;
  const bool now = updateNow.IsLogic() && updateNow.AsLogic();
  const Symbol name = area.IsSymbol() ? area.AsSymbol() : Symbol();
  bool answer = false;
  if (name == "CAPTION"_sym) {
    answer = InvalidateRect(hwnd, &captionArea_, FALSE);
  } else if (name == "FOOTER"_sym) {
    answer = InvalidateRect(hwnd, &footerArea_, FALSE);
  } else if (name == "DATA"_sym) {
    answer = InvalidateRect(hwnd, &dataArea_, FALSE);
    if (selectorEnabled_) InvalidateRect(hwnd, &selectorArea_, FALSE);
  } else if (name == "SELECTOR"_sym) {
    answer = InvalidateRect(hwnd, &selectorArea_, FALSE);
  } else {
    answer = InvalidateRect(hwnd, nullptr, FALSE);
    for (HWND bar : {horizontalScrollBarHandle_, verticalScrollBarHandle_}) {
      if (bar && IsWindowVisible(bar)) {
        InvalidateRect(bar, nullptr, FALSE);
        if (now) UpdateWindow(bar);
      }
    }
  }
  if (now) UpdateWindow(hwnd);
  return answer;
}

bool Tabrix::InitDC(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  return true;
}

void Tabrix::RegisterRedrawMembers(ClassInfo& c) {
  c.Method("REDRAW", [](Object& o, Args a) {
    return Usual(static_cast<Tabrix&>(o).Redraw(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Arg(a, 4),
                                                Arg(a, 5), Arg(a, 6), Arg(a, 7), Arg(a, 8)));
  });
}

}  // namespace tabrix
