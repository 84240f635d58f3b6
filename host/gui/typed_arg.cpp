// typed_arg.cpp: the scalar argument conversions of typed members.
#include "host/gui/typed_arg.h"

namespace tabrix {

// Unpacks late-bound scalar arguments for typed members. The three functions share one order: NIL
// is answered first, then a wrong type throws with the caller's operation name and the value, so
// the final conversion only sees a matching type.
int32_t LongArg(const Usual& value, int32_t fallback, const char* operation) {
  if (value.IsNil()) return fallback;
  if (!value.IsNumeric()) {
    throw HostError(ErrorKind::TypeMismatch, "number required", operation, {value});
  }
  return value.AsLong();
}

bool LogicArg(const Usual& value, bool fallback, const char* operation) {
  if (value.IsNil()) return fallback;
  if (!value.IsLogic()) {
    throw HostError(ErrorKind::TypeMismatch, "logic required", operation, {value});
  }
  return value.AsLogic();
}

void* PtrArg(const Usual& value, const char* operation) {
  if (value.IsNil()) return nullptr;
  if (!value.IsPtr()) {
    throw HostError(ErrorKind::TypeMismatch, "pointer required", operation, {value});
  }
  return value.AsPtr();
}

}  // namespace tabrix
