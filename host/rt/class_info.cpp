// class_info.cpp: the class registry and member lookup.
#include "host/rt/class_info.h"

#include <mutex>

#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Keeps one process-wide table of classes by name and finds members along the chain of super
// classes. Begin makes a class that is not yet shared, calls such as Method and Access fill it,
// and Register then puts it into the table. The lock guards only the table: lookups read a
// ClassInfo without it, so a class must be complete before it is registered.
struct Registry {
  std::mutex lock;
  std::unordered_map<Symbol, std::unique_ptr<ClassInfo>> classes;
};

Registry& Classes() {
  static Registry* registry = new Registry;  // never destroyed: classes outlive static teardown
  return *registry;
}

}  // namespace

std::unique_ptr<ClassInfo> ClassInfo::Begin(std::string_view name, const ClassInfo* super) {
  Symbol sym = String2Symbol(name);
  if (sym.IsNull()) throw HostError(ErrorKind::Argument, "class needs a name", "CLASSDEFINE");
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<ClassInfo>(new ClassInfo(sym, super));
}

const ClassInfo& ClassInfo::Register(std::unique_ptr<ClassInfo> cls) {
  Registry& registry = Classes();
  std::lock_guard guard(registry.lock);
  // The name is copied first because cls is moved into the emplace call, and the error below still
  // needs it.
  Symbol name = cls->name_;
  auto [it, added] = registry.classes.emplace(name, std::move(cls));
  if (!added) {
    throw HostError(ErrorKind::Argument, "class " + name.Name() + " is already registered",
                    "CLASSDEFINE", {Usual(name)});
  }
  // The ClassInfo lives on the heap, so this reference stays valid when the table grows.
  return *it->second;
}

const ClassInfo& ClassInfo::DefineRoot() {
  return Register(Begin("OBJECT", nullptr));
}

const ClassInfo* ClassInfo::Find(Symbol name) {
  // This must come before the lock is taken: the first call registers the root through Register,
  // which locks the same non-recursive mutex.
  Object::StaticClass();  // the root is always known
  Registry& registry = Classes();
  std::lock_guard guard(registry.lock);
  auto it = registry.classes.find(name);
  return it == registry.classes.end() ? nullptr : it->second.get();
}

// Answers the entry for this name in this class alone, creating it if needed. An access and an
// assign of one name therefore share an entry, and setting the same kind twice keeps the later
// one.
ClassInfo::Members& ClassInfo::Own(std::string_view name) {
  Symbol sym = String2Symbol(name);
  if (sym.IsNull()) throw HostError(ErrorKind::Argument, "member needs a name", "CLASSDEFINE");
  return members_[sym];
}

ClassInfo& ClassInfo::Method(std::string_view name, MethodFn fn) {
  Own(name).method = std::move(fn);
  return *this;
}

ClassInfo& ClassInfo::Access(std::string_view name, AccessFn fn) {
  Own(name).access = std::move(fn);
  return *this;
}

ClassInfo& ClassInfo::Assign(std::string_view name, AssignFn fn) {
  Own(name).assign = std::move(fn);
  return *this;
}

ClassInfo& ClassInfo::IVar(std::string_view name) {
  Own(name).ivar = true;
  return *this;
}

ClassInfo& ClassInfo::DynamicFields() {
  dynamicFields_ = true;
  return *this;
}

// Define sets its default factory before it runs setup, so a call made there replaces the default.
ClassInfo& ClassInfo::Factory(FactoryFn fn) {
  factory_ = std::move(fn);
  return *this;
}

template <class F>
const F* ClassInfo::Lookup(Symbol name, F Members::*member) const {
  for (const ClassInfo* c = this; c; c = c->super_) {
    auto it = c->members_.find(name);
    // An entry that lacks the wanted kind does not end the search. If a subclass defines only an
    // assign for a name and its super class an access, FindAccess still finds the inherited
    // access.
    if (it != c->members_.end() && it->second.*member) return &(it->second.*member);
  }
  return nullptr;
}

const MethodFn* ClassInfo::FindMethod(Symbol name) const { return Lookup(name, &Members::method); }
const AccessFn* ClassInfo::FindAccess(Symbol name) const { return Lookup(name, &Members::access); }
const AssignFn* ClassInfo::FindAssign(Symbol name) const { return Lookup(name, &Members::assign); }

bool ClassInfo::HasIVar(Symbol name) const { return Lookup(name, &Members::ivar) != nullptr; }

bool ClassInfo::AllowsDynamicFields() const noexcept {
  for (const ClassInfo* c = this; c; c = c->super_) {
    if (c->dynamicFields_) return true;
  }
  return false;
}

bool ClassInfo::DerivesFrom(Symbol base) const noexcept {
  for (const ClassInfo* c = this; c; c = c->super_) {
    if (c->name_ == base) return true;
  }
  return false;
}

Ref<Object> ClassInfo::Create(Args args) const {
  if (!factory_) {
    throw HostError(ErrorKind::NoClass, "class " + name_.Name() + " cannot be instantiated",
                    "CREATEINSTANCE", {Usual(name_)});
  }
  return factory_(args);
}

}  // namespace tabrix
