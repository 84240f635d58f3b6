// compare.cpp: equality and ordering of Usual values.
#include "host/rt/compare.h"

#include <string_view>

#include "host/rt/host_error.h"
#include "host/rt/settings.h"

namespace tabrix {
namespace {

// Compares two host values for equality or order. ExactEquals never converts between types except
// among numbers; Equals differs from it only for two texts, where SetExact chooses between
// ignoring trailing blanks and matching a prefix. Compare gives -1, 0 or 1 and throws for pairs
// that have no order.
std::string_view WithoutTrailingBlanks(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string_view() : s.substr(0, n + 1);
}

// Needs only the less-than operator. Values of which neither is less give 0, and that includes a
// NaN against any number.
template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

bool ExactEquals(const Usual& a, const Usual& b) noexcept {
  if (a.IsNumeric() && b.IsNumeric()) {
    // Two Longs are compared as integers, so no digits are lost in a double; a mixed pair goes
    // through AsFloat, which makes 2 equal 2.0.
    if (a.IsLong() && b.IsLong()) return a.AsLong() == b.AsLong();
    return a.AsFloat() == b.AsFloat();
  }
  if (a.Type() != b.Type()) return false;
  switch (a.Type()) {
    case UsualType::Nil: return true;
    case UsualType::Date: return a.AsDate() == b.AsDate();
    case UsualType::String: return a.AsText() == b.AsText();
    case UsualType::Logic: return a.AsLogic() == b.AsLogic();
    case UsualType::Symbol: return a.AsSymbol() == b.AsSymbol();
    case UsualType::Ptr: return a.AsPtr() == b.AsPtr();
    case UsualType::Array:
    case UsualType::Object:
    // These are equal only when both refer to the same instance; two separate arrays with the same
    // elements differ.
    case UsualType::CodeBlock: return a.Identity() == b.Identity();
    case UsualType::Long:
    case UsualType::Float: break;  // handled above
  }
  return false;
}

bool Equals(const Usual& a, const Usual& b) noexcept {
  if (!a.IsString() || !b.IsString()) return ExactEquals(a, b);
  std::string_view x = a.AsText();
  std::string_view y = b.AsText();
  if (SetExact()) return WithoutTrailingBlanks(x) == WithoutTrailingBlanks(y);
  // The order of operands matters: "ABC" equals "AB", but "AB" does not equal "ABC". An empty
  // right side matches every text.
  return x.starts_with(y);
}

bool NotEquals(const Usual& a, const Usual& b) noexcept { return !Equals(a, b); }

int Compare(const Usual& a, const Usual& b) {
  if (a.IsNumeric() && b.IsNumeric()) {
    if (a.IsLong() && b.IsLong()) return Order(a.AsLong(), b.AsLong());
    return Order(a.AsFloat(), b.AsFloat());
  }
  if (a.Type() == b.Type()) {
    switch (a.Type()) {
      case UsualType::String: {
        int c = std::string_view(a.AsText()).compare(b.AsText());  // char_traits<char>: unsigned bytes
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
      }
      case UsualType::Date: return Order(a.AsDate(), b.AsDate());
      case UsualType::Logic: return Order(a.AsLogic(), b.AsLogic());
      // Other pairs of one type, such as two NILs or two arrays, have no order and reach the
      // throw.
      default: break;
    }
  }
  throw HostError(ErrorKind::TypeMismatch,
                  std::string("cannot order ") + ValType(a) + " and " + ValType(b), "COMPARE",
                  {a, b});
}

}  // namespace tabrix
