// window_functions.cpp: focus moves between tab stops, default buttons, and window states.
#include "host/dadar/window_functions.h"

#include <cstring>

#include "host/rt/host_error.h"

namespace tabrix {
namespace {

using namespace literals;

// Moves the focus along a parent's tab order, finds its default button and reports window states.
// Handles are checked with IsWindow at each public entry, so a dead one gives false or null
// instead of an error. The two helpers here serve only the default-button search.
bool IsDefaultPushButton(HWND hwnd) {
  char cls[16] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (_stricmp(cls, "Button") != 0) return false;
  auto style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  // The button type is a number within the masked bits, not a flag: an automatic check box has
  // type 3, which contains bit 1 yet is not BS_DEFPUSHBUTTON (1).
  return (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// IsWindowVisible also requires visible ancestors, so this is stricter than txwinIsVisible.
bool Usable(HWND hwnd) { return hwnd && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

}  // namespace

bool txwinSkipFocus(Symbol direction, HWND parent) {
  bool previous = direction == "PREVIOUS"_sym;
  if (!previous && direction != "NEXT"_sym) {
    throw HostError(ErrorKind::Argument, "#PREVIOUS or #NEXT is required", "TXWINSKIPFOCUS",
                    {Usual(direction)});
  }
  if (!IsWindow(parent)) return false;
  HWND from = GetFocus();
  // Focus outside parent cannot serve as a starting point, so the search begins without one.
  if (from && from != parent && !IsChild(parent, from)) from = nullptr;
  HWND to = GetNextDlgTabItem(parent, from, previous);
  // With a single tab stop the search wraps back to where it began, which counts as no move.
  if (!to || to == from) return false;
  ::SetFocus(to);
  // Focus handlers may refuse or redirect the focus, so the result is read back.
  return GetFocus() == to;
}

HWND txwinGetDefaultButton(HWND parent) {
  if (!IsWindow(parent)) return nullptr;
  char cls[16] = {};
  GetClassNameA(parent, cls, sizeof cls);
  if (std::strcmp(cls, "#32770") == 0) {  // a dialog keeps its default id itself
    LRESULT id = SendMessageA(parent, DM_GETDEFID, 0, 0);
    if (HIWORD(id) == DC_HASDEFID) {
      HWND button = GetDlgItem(parent, LOWORD(id));
      // A dialog that names an unusable button gets null here; the search below runs only when it
      // names no id.
      return Usable(button) ? button : nullptr;
    }
  }
  struct Search {
    HWND found = nullptr;
  } search;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (IsDefaultPushButton(child) && Usable(child)) {
          s->found = child;
          // FALSE ends the enumeration, keeping the first match.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool txwinIsVisible(HWND hwnd) {
  // Reads the style bit because IsWindowVisible would answer false under a hidden parent.
  return IsWindow(hwnd) && (GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool txwinIsEnabled(HWND hwnd) { return IsWindow(hwnd) && IsWindowEnabled(hwnd); }

}  // namespace tabrix
