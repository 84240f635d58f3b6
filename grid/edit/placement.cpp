// placement.cpp: placing an open in-cell editor over its cell.
#include "grid/tabrix.h"

namespace tabrix {

// No editor is ever open yet: nothing to move.
bool Tabrix::EditRecalculate(const Usual&, const Usual&, const Usual&, const Usual&) { return false; }

}  // namespace tabrix
