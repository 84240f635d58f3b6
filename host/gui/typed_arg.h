// typed_arg.h: conversions of late-bound arguments for typed members (objects of a class,
// whole numbers, logic values, pointers), each raising HostError (type mismatch) on a wrong type.
#pragma once

#include <cstdint>
#include <string>

#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/usual.h"

namespace tabrix {

// NIL and the null object give null; an object of class T (or a subclass) gives it; anything else
// raises HostError (type mismatch) naming operation and the class wanted.
template <class T>
Ref<T> ObjectArg(const Usual& value, const char* operation) {
  if (value.IsNil() || value.IsNullObject()) return nullptr;
  if (value.IsObject()) {
    if (Ref<T> typed = DynamicRefCast<T>(value.AsObject())) return typed;
  }
  throw HostError(ErrorKind::TypeMismatch, T::StaticClass().Name().Name() + " required", operation,
                  {value});
}

// NIL gives fallback; a number is taken as a whole number; anything else is a type mismatch.
int32_t LongArg(const Usual& value, int32_t fallback, const char* operation);
// NIL gives fallback; anything but a logic is a type mismatch.
bool LogicArg(const Usual& value, bool fallback, const char* operation);
// NIL gives null; anything but a pointer is a type mismatch.
void* PtrArg(const Usual& value, const char* operation);

// A typed object member's answer: the object, or the null object when there is none.
template <class T>
Usual ObjectOrNull(const Ref<T>& object) {
  return object ? Usual(object) : Usual::NullObject();
}

}  // namespace tabrix
