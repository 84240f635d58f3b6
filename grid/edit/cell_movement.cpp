// cell_movement.cpp: SKIPTOCELL, the current cell moved to a neighbouring selectable or editable
// cell.
#include "grid/tabrix.h"

namespace tabrix {

// Not offered yet: the current cell stays.
bool Tabrix::SkipToCell(const Usual&, const Usual&, const Usual&, const Usual&, const Usual&,
                        const Usual&) {
  return false;
}

}  // namespace tabrix
