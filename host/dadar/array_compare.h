// array_compare.h: txArrayCompare, a deep comparison of two nested arrays.
#pragma once

#include "host/rt/usual.h"

namespace tabrix {

// 0 when a and b are equal item by item, 1 when they differ. Nested arrays are compared the same
// way (a pair of arrays already being compared further up counts as equal, so cyclic arrays end);
// any other items by the host's exact equality (texts of the same length and bytes, numbers by
// value, objects and code blocks by identity). The null array and an empty array differ.
// reserved1 and reserved2 are accepted and not used.
int txArrayCompare(const Usual& a, const Usual& b, const Usual& reserved1 = {},
                   const Usual& reserved2 = {});

}  // namespace tabrix
