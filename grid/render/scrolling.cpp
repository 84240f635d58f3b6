// scrolling.cpp: vertical and horizontal scrolling of the data area.
#include <windows.h>

#include "grid/tabrix.h"

namespace tabrix {

using namespace literals;

// For now the data area (or its scrolling part) is repainted instead of moved.
bool Tabrix::ScrollData(Symbol direction, int32_t) {
  return Redraw(Usual(direction == "HORIZONTAL"_sym ? "DYNAMICAREA"_sym : "DATA"_sym));
}

}  // namespace tabrix
