// color_spec.cpp: merging colour specifications, and colour values.
#include "host/dadar/color_spec.h"

#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

// The entries of a spec that sets any: null for NIL, the null array and an empty array. The
// pointer lives as long as the spec holds its array.
const Array* EntriesOf(const Usual& spec) {
  if (!spec.IsArray() || spec.IsNullArray()) return nullptr;
  const Array* entries = spec.AsArray().get();
  return entries && entries->Size() > 0 ? entries : nullptr;
}

// Entry i (0-based) when the entries set it, else null.
const Usual* SetEntry(const Array* entries, std::size_t i) {
  if (!entries || i >= entries->Size()) return nullptr;
  const Usual& entry = entries->begin()[static_cast<std::ptrdiff_t>(i)];
  return (entry.IsNil() || entry.IsNullObject()) ? nullptr : &entry;
}

}  // namespace

Ref<Array> txMergeColorSpec(const Usual& cellSpec, const Usual& rowSpec) {
  Ref<Array> merged = ArrayNew();
  txMergeColorSpec(*merged, cellSpec, rowSpec);
  return merged;
}

void txMergeColorSpec(Array& merged, const Usual& cellSpec, const Usual& rowSpec) {
  const Array* cell = EntriesOf(cellSpec);
  const Array* row = EntriesOf(rowSpec);
  if (!cell && !row) {
    merged.Resize(0);
    return;
  }
  merged.Resize(kColorSpecEntries);
  auto out = merged.begin();
  for (std::size_t i = 0; i < kColorSpecEntries; ++i) {
    const Usual* entry = SetEntry(cell, i);
    if (!entry) entry = SetEntry(row, i);
    out[static_cast<std::ptrdiff_t>(i)] = entry ? *entry : Usual::NullObject();
  }
}

COLORREF txRGB(const Color& color) { return color.ColorRef(); }

COLORREF txRGB(const Usual& color) {
  if (color.IsNumeric()) return static_cast<COLORREF>(color.AsLong());
  Ref<Color> object = ObjectArg<Color>(color, "TXRGB");
  if (!object) throw HostError(ErrorKind::TypeMismatch, "COLOR required", "TXRGB", {color});
  return object->ColorRef();
}

}  // namespace tabrix
