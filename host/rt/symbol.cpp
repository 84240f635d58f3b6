// symbol.cpp: the process-wide symbol table.
#include "host/rt/symbol.h"

#include <mutex>
#include <unordered_set>

namespace tabrix {
namespace {

const std::string kNoName;

struct SymbolTable {
  std::mutex lock;
  std::unordered_set<std::string> names;  // node based: element addresses stay valid
};

SymbolTable& Table() {
  static SymbolTable* table = new SymbolTable;  // never destroyed: symbols outlive static teardown
  return *table;
}

}  // namespace

const std::string& Symbol::Name() const noexcept { return name_ ? *name_ : kNoName; }

Symbol Symbol::Intern(std::string_view name) {
  if (name.empty()) return Symbol();
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  SymbolTable& table = Table();
  std::lock_guard guard(table.lock);
  return Symbol(&*table.names.insert(std::move(upper)).first);
}

}  // namespace tabrix
