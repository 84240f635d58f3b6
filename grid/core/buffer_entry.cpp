// buffer_entry.cpp: equality of buffered rows and cells (the automatic refresh compares copies).
#include "grid/core/buffer_entry.h"

#include "host/dadar/array_compare.h"
#include "host/rt/compare.h"

namespace tabrix {

namespace {
// Colour specs are arrays (or the null array) whose items are compared deeply.
bool SameSpec(const Usual& a, const Usual& b) {
  if (a.IsArray() && b.IsArray()) return txArrayCompare(a, b) == 0;
  return ExactEquals(a, b);
}
}  // namespace

bool operator==(const RowEntry& a, const RowEntry& b) {
  return a.read == b.read && a.recNo == b.recNo && a.deleted == b.deleted && a.eof == b.eof &&
         a.height == b.height && a.fontSpec == b.fontSpec && SameSpec(a.colorSpec, b.colorSpec);
}

bool operator==(const CellEntry& a, const CellEntry& b) {
  return a.read == b.read && a.text == b.text && a.deleted == b.deleted &&
         a.fontSpec == b.fontSpec && SameSpec(a.value, b.value) &&
         SameSpec(a.colorSpec, b.colorSpec);
}

}  // namespace tabrix
