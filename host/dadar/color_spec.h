// color_spec.h: colour specifications (txMergeColorSpec) and colour values (txRGB).
#pragma once

#include <windows.h>

#include "host/gui/color.h"
#include "host/rt/array.h"
#include "host/rt/usual.h"

namespace tabrix {

// The six entries of a COLORSPEC: foreground COLOR, background BRUSH, selected foreground and
// background, inactive-selected foreground and background.
constexpr std::size_t kColorSpecEntries = 6;

// One spec from a cell's and a row's: each entry is the cell's when the cell spec sets it (not
// NIL, not the null object), else the row's. An empty spec (NIL, the null array, an array without
// entries) sets nothing; a shorter array sets its first entries. Both empty: a new empty array;
// otherwise a new six-entry array whose unset entries are null objects. The inputs are never
// changed and never answered themselves; the entries' objects are shared.
Ref<Array> txMergeColorSpec(const Usual& cellSpec, const Usual& rowSpec);
// The same merge into an array the caller keeps (neither input): emptied, or six entries.
void txMergeColorSpec(Array& merged, const Usual& cellSpec, const Usual& rowSpec);

// The COLORREF of a colour: a COLOR's value, or a number taken as a COLORREF; anything else
// (NIL and the null object too) raises HostError (type mismatch).
COLORREF txRGB(const Color& color);
COLORREF txRGB(const Usual& color);

}  // namespace tabrix
