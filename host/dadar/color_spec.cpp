// color_spec.cpp: merging colour specifications, and colour values.
#include "host/dadar/color_spec.h"

#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

// The spec's entry i (0-based) when it sets it, else null.
const Usual* SetEntry(const Usual& spec, std::size_t i) {
  if (!spec.IsArray() || spec.IsNullArray()) return nullptr;
  const Ref<Array> entries = spec.AsArray();
  if (i >= entries->Size()) return nullptr;
  const Usual& entry = entries->Get(i + 1);
  return (entry.IsNil() || entry.IsNullObject()) ? nullptr : &entry;
}

bool IsEmptySpec(const Usual& spec) {
  return !spec.IsArray() || spec.IsNullArray() || spec.AsArray()->Size() == 0;
}

}  // namespace

Ref<Array> txMergeColorSpec(const Usual& cellSpec, const Usual& rowSpec) {
  Ref<Array> merged = ArrayNew();
  txMergeColorSpec(*merged, cellSpec, rowSpec);
  return merged;
}

void txMergeColorSpec(Array& merged, const Usual& cellSpec, const Usual& rowSpec) {
  if (IsEmptySpec(cellSpec) && IsEmptySpec(rowSpec)) {
    merged.Resize(0);
    return;
  }
  merged.Resize(kColorSpecEntries);
  for (std::size_t i = 0; i < kColorSpecEntries; ++i) {
    const Usual* entry = SetEntry(cellSpec, i);
    if (!entry) entry = SetEntry(rowSpec, i);
    merged.Put(i + 1, entry ? *entry : Usual::NullObject());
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
