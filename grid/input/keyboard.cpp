// keyboard.cpp: KEYDOWN and KEYCHAR, the keys of the grid window.
#include "grid/tabrix.h"
#include "host/gui/key_event.h"

namespace tabrix {

// No character starts an edit yet.
Usual Tabrix::KeyChar(KeyEvent&) { return Usual(1); }

}  // namespace tabrix
