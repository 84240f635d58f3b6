// placement.cpp: placing an open in-cell editor over its cell.
#include "grid/tabrix.h"

namespace tabrix {

// No editor is ever open yet: nothing to move.
void Tabrix::EditRecalculate() {}

}  // namespace tabrix
