// selector_painting.cpp: the row selector column, its button faces and the row markers.
#include <windows.h>

#include "grid/tabrix.h"

namespace tabrix {

bool Tabrix::DrawSelector(HDC, const RECT&) { return true; }

bool Tabrix::DrawSelectorState(HDC, int32_t, int32_t, bool) { return true; }

bool Tabrix::GetSelectorRect(int32_t, int32_t, RECT& rect) {
  rect = selectorArea_;
  return true;
}

}  // namespace tabrix
