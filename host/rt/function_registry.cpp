// function_registry.cpp: the process-wide table of functions that expressions call by name.
#include "host/rt/function_registry.h"

#include <mutex>
#include <unordered_map>

#include "host/rt/host_error.h"

namespace tabrix {
namespace {

struct Registry {
  std::mutex lock;
  std::unordered_map<Symbol, FunctionEntry> entries;  // node based: entry addresses stay valid
  std::once_flag builtins;
};

Registry& Functions() {
  static Registry* registry = new Registry;  // never destroyed: compiled blocks hold entries
  return *registry;
}

// True on the thread that registers the built-in groups, so that their own registrations do not
// wait for the registration in progress.
thread_local bool t_registeringBuiltins = false;

void EnsureBuiltins() {
  if (t_registeringBuiltins) return;
  std::call_once(Functions().builtins, [] {
    struct Flag {
      Flag() { t_registeringBuiltins = true; }
      ~Flag() { t_registeringBuiltins = false; }
    } flag;
    RegisterCoreFunctions();
    RegisterStringFunctions();
    RegisterNumberFunctions();
    RegisterDateFunctions();
    RegisterConvertFunctions();
    RegisterTransformFunctions();
  });
}

}  // namespace

void RegisterFunction(const FunctionEntry& entry) {
  if (entry.name.IsNull() || !entry.fn || entry.minArgs < 0 ||
      (entry.maxArgs >= 0 && entry.maxArgs < entry.minArgs)) {
    throw HostError(ErrorKind::Argument, "bad function entry " + entry.name.Name(), "REGISTERFUNCTION",
                    {Usual(entry.name)});
  }
  EnsureBuiltins();  // a built-in name taken first would make the built-ins fail later
  Registry& registry = Functions();
  std::lock_guard guard(registry.lock);
  if (!registry.entries.emplace(entry.name, entry).second) {
    throw HostError(ErrorKind::Argument, "function " + entry.name.Name() + " is already registered",
                    "REGISTERFUNCTION", {Usual(entry.name)});
  }
}

const FunctionEntry* FindFunction(Symbol name) {
  EnsureBuiltins();
  Registry& registry = Functions();
  std::lock_guard guard(registry.lock);
  auto it = registry.entries.find(name);
  return it == registry.entries.end() ? nullptr : &it->second;
}

const FunctionEntry* FindFunction(std::string_view name) {
  return FindFunction(Symbol::Intern(name));
}

}  // namespace tabrix
