// resource_id.h: ResourceID (class RESOURCEID), a resource of a module named by text or number.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// Names a resource for LoadImage and friends. A null module stands for the system's own images
// (the OIC_, OCR_ and OBM_ numbers), which are shared and never destroyed by their users.
class ResourceID : public Object {
 public:
  // An empty name or the number 0 raises HostError (argument error).
  ResourceID(std::string_view name, HINSTANCE module);
  ResourceID(int32_t id, HINSTANCE module);
  // RESOURCEID{name or number, module}: a NIL module is the executable's, a PTR module is taken
  // as it is (a null pointer: the system's images).
  explicit ResourceID(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  HINSTANCE Module() const noexcept { return module_; }
  // The name, or "" for a numbered resource.
  const std::string& Name() const noexcept { return name_; }
  // The number, or 0 for a named resource.
  int32_t Id() const noexcept { return id_; }
  // The lpName argument of the Win32 resource functions.
  LPCSTR Address() const noexcept {
    return id_ ? MAKEINTRESOURCEA(id_) : name_.c_str();
  }

 private:
  void SetName(const Usual& value);

  std::string name_;
  int32_t id_ = 0;
  HINSTANCE module_ = nullptr;
};

}  // namespace tabrix
