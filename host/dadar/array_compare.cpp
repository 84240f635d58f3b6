// array_compare.cpp: the deep array comparison, with an explicit stack of the array pairs being
// compared (no recursion on the C++ stack, so deep nesting cannot overflow it).
#include "host/dadar/array_compare.h"

#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/rt/array.h"
#include "host/rt/compare.h"

namespace tabrix {
namespace {

using ArrayPair = std::pair<const Array*, const Array*>;

struct PairHash {
  std::size_t operator()(const ArrayPair& p) const noexcept {
    return std::hash<const void*>{}(p.first) * 31 + std::hash<const void*>{}(p.second);
  }
};

struct Frame {
  ArrayPair arrays;
  std::size_t next;  // 1-based position of the next item to compare
};

}  // namespace

int txArrayCompare(const Usual& a, const Usual& b, const Usual&, const Usual&) {
  if (!a.IsArray() || !b.IsArray()) return ExactEquals(a, b) ? 0 : 1;
  if (a.IsNullArray() || b.IsNullArray()) return a.IsNullArray() && b.IsNullArray() ? 0 : 1;
  // a and b hold the outermost arrays, which hold everything nested; nothing dies during the walk.
  std::vector<Frame> stack{{{a.AsArray().get(), b.AsArray().get()}, 1}};
  std::unordered_set<ArrayPair, PairHash> open{stack.back().arrays};
  while (!stack.empty()) {
    Frame& top = stack.back();
    const Array& x = *top.arrays.first;
    const Array& y = *top.arrays.second;
    if (x.Size() != y.Size()) return 1;
    if (top.next > x.Size()) {
      open.erase(top.arrays);
      stack.pop_back();
      continue;
    }
    const Usual& u = x.Get(top.next);
    const Usual& v = y.Get(top.next);
    ++top.next;
    if (u.IsArray() && v.IsArray() && !u.IsNullArray() && !v.IsNullArray()) {
      const ArrayPair nested{static_cast<const Array*>(u.Identity()), static_cast<const Array*>(v.Identity())};
      // The same array on both sides, or a pair already being compared further up, adds nothing.
      if (nested.first != nested.second && open.insert(nested).second) stack.push_back(Frame{nested, 1});
    } else if (!ExactEquals(u, v)) {
      return 1;
    }
  }
  return 0;
}

}  // namespace tabrix
