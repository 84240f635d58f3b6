// resource_id.cpp: RESOURCEID and its class table (ACCESS NAME, ID, MODULE).
#include "host/gui/resource_id.h"

#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

// Identifies a Win32 resource by name or by number, together with its module. Each constructor
// fills one of name_ and id_ and leaves the other at its default, which Address relies on when it
// lets a nonzero id_ win. Bad input throws during construction; numbers must fit 16 bits, since
// MAKEINTRESOURCEA would cut 65536 down to 0.
int32_t CheckedId(int32_t id) {
  if (id < 1 || id > 0xFFFF) {
    throw HostError(ErrorKind::Argument, "resource number outside 1 to 65535", "RESOURCEID:INIT",
                    {Usual(id)});
  }
  return id;
}

}  // namespace

ResourceID::ResourceID(std::string_view name, HINSTANCE module) : name_(name), module_(module) {
  if (name_.empty()) throw HostError(ErrorKind::Argument, "resource name is empty", "RESOURCEID:INIT");
}

ResourceID::ResourceID(int32_t id, HINSTANCE module) : id_(CheckedId(id)), module_(module) {}

ResourceID::ResourceID(Args args) {
  SetName(Arg(args, 0));
  const Usual& module = Arg(args, 1);
  // NIL has to be tested before PtrArg, which would turn it into null and so select the system's
  // images. GetModuleHandleA adds no reference, so nothing is freed later.
  module_ = module.IsNil() ? GetModuleHandleA(nullptr)
                           : static_cast<HINSTANCE>(PtrArg(module, "RESOURCEID:INIT"));
}

void ResourceID::SetName(const Usual& value) {
  if (value.IsNumeric()) {
    id_ = CheckedId(value.AsLong());
  } else if (value.IsString() && !value.AsText().empty()) {
    // id_ stays 0 here, so Address returns the text.
    name_ = value.AsText();
  } else {
    throw HostError(ErrorKind::Argument, "resource name or number required", "RESOURCEID:INIT",
                    {value});
  }
}

const ClassInfo& ResourceID::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<ResourceID>("RESOURCEID", [](ClassInfo& c) {
    c.Access("NAME", [](Object& s) { return Usual(static_cast<ResourceID&>(s).Name()); })
        .Access("ID", [](Object& s) { return Usual(static_cast<ResourceID&>(s).Id()); })
        .Access("MODULE", [](Object& s) {
          return Usual(Ptr{static_cast<ResourceID&>(s).Module()});
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = ResourceID::StaticClass();

}  // namespace

}  // namespace tabrix
