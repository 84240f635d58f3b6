// property_list.cpp: lookup, get, put and delete of property-list pairs.
#include "columns/property_list.h"

#include "columns/arrayscan.h"
#include "host/rt/codeblock.h"
#include "host/rt/compare.h"

namespace tabrix {

// Looks pairs up by linear search: get, put and delete each take a 1-based position from
// PropertyFind, with 0 for no pair, and then work on the list there.
std::size_t PropertyFind(const Ref<Array>& list, Symbol name) {
  if (!list) return 0;
  const Usual key(name);
  const Usual block(MakeBlock(
      [&key](Args args) {
        const Usual& pair = Arg(args, 0);
        // An element that is no pair counts as a mismatch, so the search goes on past it.
        if (!pair.IsArray() || pair.IsNullArray() || pair.AsArray()->Size() < 1) return Usual(false);
        return Usual(Equals(pair.AsArray()->Get(1), key));
      },
      1));
  return ArrayScan(Usual(list), block);
}

Usual PropertyGet(const Ref<Array>& list, Symbol name, const Usual& fallback) {
  const std::size_t at = PropertyFind(list, name);
  return at == 0 ? fallback : list->Get(at).AsArray()->Get(2);
}

bool PropertyPut(Ref<Array>& list, Symbol name, Usual value) {
  if (!list) list = ArrayNew();
  if (const std::size_t at = PropertyFind(list, name)) {
    list->Get(at).AsArray()->Put(2, std::move(value));
  } else {
    list->Add(Usual(MakeArray({Usual(name), std::move(value)})));
  }
  return true;
}

bool PropertyDelete(const Ref<Array>& list, Symbol name) {
  const std::size_t at = PropertyFind(list, name);
  if (at == 0) return false;
  // ADel moves the later pairs up but keeps the length, so ASize must drop the spare last slot:
  // deleting 2 of 3 moves pair 3 to position 2, then cuts the length to 2.
  ADel(list, at);
  ASize(list, list->Size() - 1);
  return true;
}

}  // namespace tabrix
