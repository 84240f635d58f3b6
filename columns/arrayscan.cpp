// arrayscan.cpp: ArrayScan.
#include "columns/arrayscan.h"

#include "host/rt/array.h"
#include "host/rt/codeblock.h"
#include "host/rt/collector.h"
#include "host/rt/compare.h"
#include "host/rt/settings.h"

namespace tabrix {
namespace {

// Keeps a collection out of the walk, on every way out.
class CollectorSection {
 public:
  CollectorSection() noexcept { EnterCGCSection(); }
  ~CollectorSection() { LeaveCGCSection(); }
  CollectorSection(const CollectorSection&) = delete;
  CollectorSection& operator=(const CollectorSection&) = delete;
};

}  // namespace

std::size_t ArrayScan(const Usual& array, const Usual& search, const Usual& start,
                      const Usual& count) {
  if (!array.IsArray() || array.IsNullArray()) return 0;
  const Ref<Array> a = array.AsArray();  // held for the walk: the block may drop the caller's
  const double n = static_cast<double>(a->Size());
  if (n == 0) return 0;

  double remaining = count.IsNumeric() ? count.AsFloat() : n;
  double first = 0;
  if (start.IsNumeric()) {
    first = start.AsFloat();
    if (!(first >= 1 && first <= n)) return 0;  // also NaN; below 1 would read before the array
  } else {
    first = remaining < 0 ? n : 1;
  }
  double limit = n;
  if (remaining < 0) {
    limit = 1;
    remaining = -remaining;
  }

  const bool exact = SetExact();
  const bool isBlock = search.IsCodeBlock();
  const std::size_t from = static_cast<std::size_t>(first);
  const std::size_t to = static_cast<std::size_t>(limit);
  const bool up = from < to;

  CollectorSection section;
  for (std::size_t pos = from; up ? pos <= to : pos >= to; up ? ++pos : --pos) {
    if (!(remaining >= 1)) return 0;  // count used up, also when it had a fraction
    if (pos > a->Size()) return 0;    // the block shrank the array
    bool match = false;
    if (isBlock) {
      Usual element = a->Get(pos);
      Usual r = Eval(search, element);
      match = r.IsLogic() && r.AsLogic();
    } else {
      const Usual& element = a->Get(pos);
      match = exact ? ExactEquals(element, search) : Equals(element, search);
    }
    if (match) return pos;
    remaining -= 1;
  }
  return 0;
}

}  // namespace tabrix
