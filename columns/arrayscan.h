// arrayscan.h: ArrayScan, the library's one search over an array of dynamic values.
#pragma once

#include <cstddef>

#include "host/rt/usual.h"

namespace tabrix {

// The 1-based position of the first element, in the order of the walk, that matches search, or 0.
// search: a code block called with an element (a match when it answers TRUE), or a value that
// elements are compared with (exact equality with SetExact() on, ordinary equality off).
// start: where the walk begins (NIL: the last element when count is negative, else the first);
// a start outside 1..length gives 0. count: at most this many elements are examined (NIL: the
// length; a fraction is cut off); negative walks toward the first element. The walk goes up when
// start lies below the limit (the length, or 1 for a negative count), else down to the limit.
// Anything that is not a non-empty array gives 0. The walk ends with 0 when a block has shrunk
// the array below the next position; errors raised by the block reach the caller.
std::size_t ArrayScan(const Usual& array, const Usual& search, const Usual& start = Usual(),
                      const Usual& count = Usual());

}  // namespace tabrix
