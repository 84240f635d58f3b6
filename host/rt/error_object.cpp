// error_object.cpp: the ERROR class and its members.
#include "host/rt/error_object.h"

#include "host/rt/class_info.h"

namespace tabrix {
namespace {

// Exposes a stored HostError to late-bound code through read-only members. Each accessor goes
// through ErrorOf, whose unchecked cast requires that self is an Error, which holds for objects of
// the class defined here.
const HostError& ErrorOf(Object& self) { return static_cast<Error&>(self).Info(); }

}  // namespace

const ClassInfo& Error::StaticClass() {
  // The class is defined once, on the first call, and later calls answer the same reference.
  static const ClassInfo& cls = ClassInfo::Define<Error>("ERROR", [](ClassInfo& c) {
    c.Access("GENCODE", [](Object& self) { return Usual(static_cast<int32_t>(ErrorOf(self).Kind())); })
        .Access("DESCRIPTION", [](Object& self) { return Usual(ErrorOf(self).Description()); })
        .Access("OPERATION", [](Object& self) { return Usual(ErrorOf(self).Operation()); })
        .Access("ARGS", [](Object& self) { return Usual(ErrorOf(self).Arguments()); });
  });
  return cls;
}

}  // namespace tabrix
