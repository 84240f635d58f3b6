// cell_list_fuzz.cpp: the packed cell list decoder on fuzzed blocks. Whatever the block, the
// decoder stays inside it (the sanitizers watch), its texts fit in the block, and the list it
// gives, written out again, decodes to itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "columns/packed_cell_list.h"
#include "tests/columns/cell_list_builder.h"

namespace {

using namespace tabrix;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

test::CellGroups GroupsOf(const Ref<Array>& list) {
  test::CellGroups groups;
  for (const Usual& group : *list) {
    auto& items = groups.emplace_back();
    for (const Usual& item : *group.AsArray()) {
      Ref<Array> pair = item.AsArray();
      Check(pair->Size() == 2);
      items.emplace_back(pair->Get(1).AsText(), pair->Get(2).AsText());
    }
  }
  return groups;
}

test::CellGroups Decode(const std::vector<std::uint8_t>& bytes) {
  // An exact-size copy, so that a read past the end is a heap overflow.
  auto copy = std::make_unique<std::uint8_t[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), copy.get());
  return GroupsOf(DecodePackedCellList({copy.get(), bytes.size()}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const test::CellGroups groups = Decode({data, data + size});
  Check(groups.size() <= size / 4);
  std::size_t textBytes = 0;
  for (const auto& group : groups) {
    for (const auto& [first, second] : group) textBytes += first.size() + second.size();
  }
  Check(textBytes <= size);
  Check(Decode(test::CellListBuilder().Groups(groups).Block()) == groups);
  return 0;
}
