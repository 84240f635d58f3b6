// footer_painting.cpp: the footer row's cells.
#include <windows.h>

#include "grid/tabrix.h"

namespace tabrix {

bool Tabrix::DrawFooter(HDC, const RECT&) { return true; }

}  // namespace tabrix
