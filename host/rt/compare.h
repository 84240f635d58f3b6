// compare.h: the host's equality (==, =, !=) and ordering of Usual values.
#pragma once

#include "host/rt/usual.h"

namespace tabrix {

// The host's "==": same type and value. LONG and FLOAT compare numerically; texts are equal when
// they have the same length and bytes; arrays, objects and code blocks by identity (two null
// arrays or two null objects are equal); NIL == NIL. Mismatched types answer false.
bool ExactEquals(const Usual& a, const Usual& b) noexcept;

// The host's "=": as ExactEquals except for two texts. With SetExact() off, a equals b when a
// begins with b ("ABC" = "AB", x = ""); with it on, a and b are equal when they differ only in
// trailing blanks.
bool Equals(const Usual& a, const Usual& b) noexcept;
bool NotEquals(const Usual& a, const Usual& b) noexcept;

// Ordering: negative, zero or positive. Numbers numerically, texts byte by byte (a text before
// its extensions), dates, logic (FALSE before TRUE). Any other pair raises HostError (type
// mismatch).
int Compare(const Usual& a, const Usual& b);

}  // namespace tabrix
