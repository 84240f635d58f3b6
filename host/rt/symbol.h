// symbol.h: interned, case-insensitive names (stored upper case), as the host's symbols.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tabrix {

// A cheap value: a pointer to the process-wide interned upper-case name.
// The default Symbol is the null symbol, distinct from every name.
class Symbol {
 public:
  constexpr Symbol() noexcept = default;

  bool IsNull() const noexcept { return name_ == nullptr; }
  // The upper-case name; "" for the null symbol.
  const std::string& Name() const noexcept;

  friend bool operator==(Symbol a, Symbol b) noexcept { return a.name_ == b.name_; }

  // Interns name (ASCII letters are folded to upper case); "" gives the null symbol.
  static Symbol Intern(std::string_view name);
  std::size_t Hash() const noexcept { return std::hash<const void*>{}(name_); }

 private:
  explicit Symbol(const std::string* name) noexcept : name_(name) {}
  const std::string* name_ = nullptr;
};

inline Symbol String2Symbol(std::string_view name) { return Symbol::Intern(name); }
inline const std::string& Symbol2String(Symbol s) noexcept { return s.Name(); }

namespace literals {
// The characters of a symbol literal, as a template argument.
template <std::size_t N>
struct SymbolName {
  constexpr SymbolName(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  char text[N];
};

// "CELLSELECT"_sym is #CELLSELECT, interned on the first use of each literal.
template <SymbolName S>
Symbol operator""_sym() {
  static const Symbol symbol = Symbol::Intern({S.text, sizeof S.text - 1});
  return symbol;
}
}  // namespace literals

}  // namespace tabrix

template <>
struct std::hash<tabrix::Symbol> {
  std::size_t operator()(tabrix::Symbol s) const noexcept { return s.Hash(); }
};
