// icon_drawing.h: the size of an icon (txicoGetSize) and the DrawStateA callback that draws one
// (txicoDrawState).
#pragma once

#include <windows.h>

#include "host/gui/dimension.h"
#include "host/rt/usual.h"

namespace tabrix {

// The icon's width and height in pixels, read from its bitmaps; 0 x 0 for a null handle or a
// handle that is no icon.
Ref<Dimension> txicoGetSize(HICON icon);
// icon: an ICON (its handle), a PTR icon handle, or NIL / the null object (0 x 0); anything else
// raises HostError (type mismatch).
Ref<Dimension> txicoGetSize(const Usual& icon);

// DRAWSTATEPROC for DrawStateA with DST_COMPLEX: data is the HICON, drawn at 0, 0 stretched to
// cx x cy (DrawState moves the origin to the target position itself).
BOOL CALLBACK txicoDrawState(HDC dc, LPARAM data, WPARAM unused, int cx, int cy);

}  // namespace tabrix
