// opening.cpp: opening an in-cell edit.
#include "grid/tabrix.h"

namespace tabrix {

// No editor is offered yet: nothing opens.
bool Tabrix::Edit() { return false; }

}  // namespace tabrix
