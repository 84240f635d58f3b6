// late_binding.h: calls and instance-variable access by symbol, class queries, instance creation.
#pragma once

#include <array>
#include <utility>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

// Calls METHOD name of obj (inherited ones included). No such method raises HostError (no
// exported method); a Usual that is no object (or the null object) raises a type mismatch.
// The caller keeps obj alive for the call.
Usual SendArgs(Object& obj, Symbol name, Args args);
Usual SendArgs(const Usual& obj, Symbol name, Args args);

template <class... A>
Usual Send(Object& obj, Symbol name, A&&... args) {
  const std::array<Usual, sizeof...(A)> values{Usual(std::forward<A>(args))...};
  return SendArgs(obj, name, Args(values));
}

template <class... A>
Usual Send(const Usual& obj, Symbol name, A&&... args) {
  const std::array<Usual, sizeof...(A)> values{Usual(std::forward<A>(args))...};
  return SendArgs(obj, name, Args(values));
}

// Reads name: the ACCESS, else a declared instance variable, else a field set at run time, else
// the object's NoIVarGet; none raises HostError (no exported variable).
Usual IVarGet(Object& obj, Symbol name);
Usual IVarGet(const Usual& obj, Symbol name);
// Writes name: the ASSIGN, else a declared instance variable or an existing field, else a new
// field when the class allows dynamic fields, else the object's NoIVarPut; otherwise (also for
// an ACCESS that has no ASSIGN) HostError (no exported variable).
// Answers value.
Usual IVarPut(Object& obj, Symbol name, Usual value);
Usual IVarPut(const Usual& obj, Symbol name, Usual value);

// Declared members only (inherited ones included); false for anything that is no object.
bool IsMethod(const Object& obj, Symbol name);
bool IsMethod(const Usual& obj, Symbol name);
bool IsAccess(const Object& obj, Symbol name);
bool IsAccess(const Usual& obj, Symbol name);
bool IsAssign(const Object& obj, Symbol name);
bool IsAssign(const Usual& obj, Symbol name);

// The object's class is cls or derives from it; false for anything that is no object.
bool IsInstanceOf(const Object& obj, Symbol cls);
bool IsInstanceOf(const Usual& obj, Symbol cls);
// sub is base or derives from it; false when sub is not registered.
bool ClassDerivesFrom(Symbol sub, Symbol base);
Symbol ClassName(const Object& obj);

// Creates an instance of the registered class cls; an unknown class raises HostError (no class).
Ref<Object> CreateInstanceArgs(Symbol cls, Args args);

template <class... A>
Ref<Object> CreateInstance(Symbol cls, A&&... args) {
  const std::array<Usual, sizeof...(A)> values{Usual(std::forward<A>(args))...};
  return CreateInstanceArgs(cls, Args(values));
}

}  // namespace tabrix
