// late_binding.cpp: member dispatch through the class tables.
#include "host/rt/late_binding.h"

#include "host/rt/class_info.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// The common gate of the overloads that take a Usual: they throw here, before any member look-up,
// when there is no object to ask. operation goes into the error, so it names the call that failed.
Object& Target(const Usual& u, Symbol name, const char* operation) {
  if (!u.IsObject() || u.IsNullObject()) {
    throw HostError(ErrorKind::TypeMismatch, "object required for " + name.Name(), operation,
                    {u, Usual(name)});
  }
  return *u.AsObject();  // u keeps the object alive
}

// The non-throwing counterpart of Target, for the queries, which turn a null result into false.
// The cast relies on Identity() being the address of the Object itself.
const Object* AsObjectOrNull(const Usual& u) noexcept {
  return u.IsObject() ? static_cast<const Object*>(u.Identity()) : nullptr;
}

// Describes the member as "CLASS:NAME". Being noreturn, it lets IVarGet end in a call to it
// without a return statement.
[[noreturn]] void Missing(ErrorKind kind, const Object& obj, Symbol name, const char* operation) {
  throw HostError(kind, ClassName(obj).Name() + ":" + name.Name(), operation, {Usual(name)});
}

}  // namespace

Usual SendArgs(Object& obj, Symbol name, Args args) {
  const MethodFn* method = obj.Class().FindMethod(name);
  if (!method) Missing(ErrorKind::NoMethod, obj, name, "SEND");
  return (*method)(obj, args);
}

Usual SendArgs(const Usual& obj, Symbol name, Args args) {
  return SendArgs(Target(obj, name, "SEND"), name, args);
}

// The order of the steps decides which source wins: an ACCESS hides a field of the same name, and
// NoIVarGet is asked only after the class table and the fields have failed.
Usual IVarGet(Object& obj, Symbol name) {
  const ClassInfo& cls = obj.Class();
  if (const AccessFn* access = cls.FindAccess(name)) return (*access)(obj);
  if (const Usual* field = obj.FindField(name)) return *field;
  // A declared variable with no stored field reads as a default Usual instead of raising an error.
  if (cls.HasIVar(name)) return Usual();
  if (Usual value; obj.NoIVarGet(name, value)) return value;
  Missing(ErrorKind::NoVariable, obj, name, "IVARGET");
}

Usual IVarGet(const Usual& obj, Symbol name) {
  return IVarGet(Target(obj, name, "IVARGET"), name);
}

Usual IVarPut(Object& obj, Symbol name, Usual value) {
  const ClassInfo& cls = obj.Class();
  if (const AssignFn* assign = cls.FindAssign(name)) {
    (*assign)(obj, value);
  } else if (!cls.FindAccess(name) &&
             (obj.FindField(name) || cls.HasIVar(name) || cls.AllowsDynamicFields())) {
    // Not reached for a name that has an ACCESS but no ASSIGN: IVarGet asks the ACCESS first, so a
    // field stored under that name would never be read. Such a name goes on to NoIVarPut.
    obj.SetField(name, value);
  } else if (!obj.NoIVarPut(name, value)) {
    Missing(ErrorKind::NoVariable, obj, name, "IVARPUT");
  }
  // The member is not read back, so an ASSIGN that stores something different does not show in the
  // answer.
  return value;
}

Usual IVarPut(const Usual& obj, Symbol name, Usual value) {
  return IVarPut(Target(obj, name, "IVARPUT"), name, std::move(value));
}

// These three ask the class table alone. A name served by a run-time field or by NoIVarGet answers
// false, although IVarGet can read it.
bool IsMethod(const Object& obj, Symbol name) { return obj.Class().FindMethod(name) != nullptr; }
bool IsAccess(const Object& obj, Symbol name) { return obj.Class().FindAccess(name) != nullptr; }
bool IsAssign(const Object& obj, Symbol name) { return obj.Class().FindAssign(name) != nullptr; }

bool IsMethod(const Usual& obj, Symbol name) {
  const Object* o = AsObjectOrNull(obj);
  return o && IsMethod(*o, name);
}

bool IsAccess(const Usual& obj, Symbol name) {
  const Object* o = AsObjectOrNull(obj);
  return o && IsAccess(*o, name);
}

bool IsAssign(const Usual& obj, Symbol name) {
  const Object* o = AsObjectOrNull(obj);
  return o && IsAssign(*o, name);
}

bool IsInstanceOf(const Object& obj, Symbol cls) { return obj.Class().DerivesFrom(cls); }

bool IsInstanceOf(const Usual& obj, Symbol cls) {
  const Object* o = AsObjectOrNull(obj);
  return o && IsInstanceOf(*o, cls);
}

// Works on names, without an instance. An unregistered sub is false even when sub and base are the
// same symbol.
bool ClassDerivesFrom(Symbol sub, Symbol base) {
  const ClassInfo* cls = ClassInfo::Find(sub);
  return cls && cls->DerivesFrom(base);
}

Symbol ClassName(const Object& obj) { return obj.Class().Name(); }

Ref<Object> CreateInstanceArgs(Symbol cls, Args args) {
  const ClassInfo* info = ClassInfo::Find(cls);
  if (!info) {
    throw HostError(ErrorKind::NoClass, "unknown class " + cls.Name(), "CREATEINSTANCE",
                    {Usual(cls)});
  }
  return info->Create(args);
}

}  // namespace tabrix
