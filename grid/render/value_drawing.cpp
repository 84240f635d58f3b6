// value_drawing.cpp: DRAWVALUE, one value drawn into a cell's text rectangle by its view kind.
#include <windows.h>

#include "grid/tabrix.h"

namespace tabrix {

bool Tabrix::DrawValue(HDC, Symbol, const Usual&, const RECT&, Ref<TxGrid>, Ref<tabrix::Font>, int32_t,
                       DWORD, Ref<Color>, bool, bool, bool, bool) {
  return true;
}

}  // namespace tabrix
