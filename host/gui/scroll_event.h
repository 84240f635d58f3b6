// scroll_event.h: ScrollEvent ("SCROLLEVENT"), WM_VSCROLL or WM_HSCROLL of a window's own scroll
// bar (lParam 0) or of a child scroll-bar control (lParam its window), and the TYPE codes.
#pragma once

#include "host/gui/control_event.h"

namespace tabrix {

// TYPE of a scroll event, from the Windows code in the low word of wParam. The horizontal codes
// map alike: SB_LINELEFT = SB_LINEUP, SB_PAGERIGHT = SB_PAGEDOWN, SB_LEFT = SB_TOP, ...
constexpr int32_t SCROLLTYPE_ENDED = 0;          // SB_ENDSCROLL
constexpr int32_t SCROLLTYPE_PAGEFORWARDS = 1;   // SB_PAGEDOWN
constexpr int32_t SCROLLTYPE_LINEFORWARDS = 2;   // SB_LINEDOWN
constexpr int32_t SCROLLTYPE_THUMB = 3;          // SB_THUMBTRACK
constexpr int32_t SCROLLTYPE_LINEBACKWARDS = 4;  // SB_LINEUP
constexpr int32_t SCROLLTYPE_PAGEBACKWARDS = 5;  // SB_PAGEUP
constexpr int32_t SCROLLTYPE_TOP = 6;            // SB_TOP
constexpr int32_t SCROLLTYPE_BOTTOM = 7;         // SB_BOTTOM
// SB_THUMBPOSITION (the thumb released) and unknown codes; a reader that wants the release
// looks at the low word of WPARAM.
constexpr int32_t SCROLLTYPE_OTHER = -1;

// The TYPE of a Windows scroll code.
int32_t ScrollTypeOf(WORD code) noexcept;

// Accesses: TYPE, POSITION (the high word of wParam: the thumb position of SB_THUMBTRACK and
// SB_THUMBPOSITION), SCROLLBAR (the child bar's window, the null PTR for the window's own bar)
// and ISWINDOWSCROLL.
class ScrollEvent : public ControlEvent {
 public:
  using ControlEvent::ControlEvent;
  explicit ScrollEvent(const ControlEvent& other) : ControlEvent(other) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t Type() const noexcept { return ScrollTypeOf(LOWORD(WParam())); }
  int32_t Position() const noexcept { return HIWORD(WParam()); }
  HWND ScrollBar() const noexcept { return reinterpret_cast<HWND>(LParam()); }
  bool IsWindowScroll() const noexcept { return LParam() == 0; }
};

}  // namespace tabrix
