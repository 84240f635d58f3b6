// property_list.h: the property-list mechanism of columns and grids: ordered {name, value} pairs,
// at most one per name, kept in a host array.
#pragma once

#include <cstddef>

#include "host/rt/array.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

// Pairs are two-item arrays {symbol, value}, in the order they were first put. Names match by
// the host's ordinary equality of symbols (letter case never matters). A null list holds nothing.

// The 1-based position of the pair for name, or 0.
std::size_t PropertyFind(const Ref<Array>& list, Symbol name);
// The pair's value (NIL included) when there is a pair for name, else fallback.
Usual PropertyGet(const Ref<Array>& list, Symbol name, const Usual& fallback = Usual());
// Replaces the value of name's pair in place, or appends {name, value}; a null list is made
// first. Answers TRUE.
bool PropertyPut(Ref<Array>& list, Symbol name, Usual value);
// Removes name's pair (those after it move up); FALSE when there was none.
bool PropertyDelete(const Ref<Array>& list, Symbol name);

}  // namespace tabrix
