// refresh.cpp: REFRESH and the automatic refresh.
#include <windows.h>

#include "grid/tabrix.h"

namespace tabrix {

// For now a refresh lays the grid out again and repaints it.
bool Tabrix::Refresh(const Usual&) {
  if (!Used()) return false;
  Recalculate();
  Redraw();
  return true;
}

}  // namespace tabrix
