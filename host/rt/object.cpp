// object.cpp: the root class, fields and finalisation.
#include "host/rt/object.h"

#include "host/rt/class_info.h"

namespace tabrix {

const ClassInfo& Object::StaticClass() {
  static const ClassInfo& cls = ClassInfo::DefineRoot();
  return cls;
}

const Usual* Object::FindField(Symbol name) const noexcept {
  for (const auto& [sym, value] : fields_) {
    if (sym == name) return &value;
  }
  return nullptr;
}

void Object::SetField(Symbol name, Usual value) {
  for (auto& [sym, old] : fields_) {
    if (sym == name) {
      old = std::move(value);
      return;
    }
  }
  fields_.emplace_back(name, std::move(value));
}

void Object::FinalRelease() noexcept {
  if (axitRegistered_) {
    axitRegistered_ = false;
    SetRefCount(1);  // Axit may take and drop references to the object
    try {
      Axit();
    } catch (...) {
    }
    SetRefCount(RefCount() - 1);
    if (RefCount() != 0) return;  // Axit stored a reference: the object lives on
  }
  delete this;
}

}  // namespace tabrix
