// class_info.h: ClassInfo, a class's name, super class and table of late-bound members.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

using MethodFn = std::function<Usual(Object& self, Args args)>;
using AccessFn = std::function<Usual(Object& self)>;
using AssignFn = std::function<void(Object& self, const Usual& value)>;
using FactoryFn = std::function<Ref<Object>(Args args)>;

// One per class, made once by Define from the class's StaticClass() and kept for the process.
// A typed member's entry calls the C++ virtual, so an override is met by both routes.
class ClassInfo {
 public:
  using Setup = void (*)(ClassInfo& cls);

  // Makes and registers class T (named name, derived from Base) and runs setup on it.
  // T gets a factory when it can be made from Args, or else when it is default-constructible.
  // A name registered twice raises HostError (argument error).
  template <class T, class Base = Object>
  static const ClassInfo& Define(std::string_view name, Setup setup = nullptr);
  // The class "OBJECT" (used by Object::StaticClass).
  static const ClassInfo& DefineRoot();

  // The registered class of that name, or null.
  static const ClassInfo* Find(Symbol name);

  ClassInfo& Method(std::string_view name, MethodFn fn);
  ClassInfo& Access(std::string_view name, AccessFn fn);
  ClassInfo& Assign(std::string_view name, AssignFn fn);
  // A declared instance variable, kept in the object's fields (NIL until assigned).
  ClassInfo& IVar(std::string_view name);
  // Lets IVarPut add fields of any name to instances of this class and its subclasses.
  ClassInfo& DynamicFields();
  ClassInfo& Factory(FactoryFn fn);

  Symbol Name() const noexcept { return name_; }
  const ClassInfo* Super() const noexcept { return super_; }

  // Lookups include inherited members; null when none.
  const MethodFn* FindMethod(Symbol name) const;
  const AccessFn* FindAccess(Symbol name) const;
  const AssignFn* FindAssign(Symbol name) const;
  bool HasIVar(Symbol name) const;
  bool AllowsDynamicFields() const noexcept;
  // This class is base or one of its super classes is.
  bool DerivesFrom(Symbol base) const noexcept;
  // Raises HostError (no class) when the class has no factory.
  Ref<Object> Create(Args args) const;

 private:
  struct Members {
    MethodFn method;
    AccessFn access;
    AssignFn assign;
    bool ivar = false;
  };

  ClassInfo(Symbol name, const ClassInfo* super) : name_(name), super_(super) {}
  static std::unique_ptr<ClassInfo> Begin(std::string_view name, const ClassInfo* super);
  static const ClassInfo& Register(std::unique_ptr<ClassInfo> cls);
  Members& Own(std::string_view name);
  template <class F>
  const F* Lookup(Symbol name, F Members::*member) const;

  Symbol name_;
  const ClassInfo* super_;
  bool dynamicFields_ = false;
  FactoryFn factory_;
  std::unordered_map<Symbol, Members> members_;
};

template <class T, class Base>
const ClassInfo& ClassInfo::Define(std::string_view name, Setup setup) {
  static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Object, Base>);
  std::unique_ptr<ClassInfo> cls = Begin(name, &Base::StaticClass());
  if constexpr (!std::is_abstract_v<T>) {
    if constexpr (std::is_constructible_v<T, Args>) {
      cls->factory_ = [](Args args) -> Ref<Object> { return MakeRef<T>(args); };
    } else if constexpr (std::is_default_constructible_v<T>) {
      cls->factory_ = [](Args) -> Ref<Object> { return MakeRef<T>(); };
    }
  }
  if (setup) setup(*cls);
  return Register(std::move(cls));
}

}  // namespace tabrix
