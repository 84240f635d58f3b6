// packed_cell_list_test.cpp: decoding packed cell lists, well-formed and broken, from blocks of
// exactly their size (so that a sanitizer sees any read past the end).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "columns/packed_cell_list.h"
#include "tests/columns/cell_list_builder.h"

namespace tabrix::test {
namespace {

// Decodes bytes from a heap copy of exactly their length, and checks the result's shape: an
// array of groups, each an array of two-element arrays of texts.
CellGroups Decode(const std::vector<std::uint8_t>& bytes) {
  // With no bytes this is still a valid array of length zero, so the empty block takes the same
  // path as the others.
  auto copy = std::make_unique<std::uint8_t[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), copy.get());
  Ref<Array> list = DecodePackedCellList({copy.get(), bytes.size()});
  EXPECT_TRUE(list);
  CellGroups groups;
  if (!list) return groups;
  for (const Usual& group : *list) {
    EXPECT_TRUE(group.IsArray() && group.AsArray());
    // The expectations do not stop a function that returns a value, so each one is followed by a
    // return before a bad array would be dereferenced. The groups gathered so far go back to the
    // caller.
    if (!group.IsArray() || !group.AsArray()) return groups;
    auto& items = groups.emplace_back();
    for (const Usual& item : *group.AsArray()) {
      Ref<Array> pair = item.IsArray() ? item.AsArray() : nullptr;
      EXPECT_TRUE(pair && pair->Size() == 2 && pair->Get(1).IsString() && pair->Get(2).IsString());
      if (!pair || pair->Size() != 2) return groups;
      items.emplace_back(pair->Get(1).AsText(), pair->Get(2).AsText());
    }
  }
  return groups;
}

// The builder is kept instead of its bytes; the test calls Block when it reaches the row.
struct DecodeCase {
  const char* name;
  CellListBuilder block;
  CellGroups expected;
};

std::vector<DecodeCase> Cases() {
  using B = CellListBuilder;
  // The length is given explicitly, because the text starts with a zero byte and would otherwise
  // be empty.
  const std::string everyByte("\0\x01\x7f\x80\xff", 5);
  // A count is cut to what the remaining bytes could hold at least: a group needs 4 bytes for its
  // item count, an item 8 for its two lengths. So 1000 groups before 12 bytes become 3, and 1000
  // items before 16 bytes become 2. A text length is cut to the bytes left, and a number that is
  // negative or incomplete counts as 0.
  return {
      {"one group of the texts A and B, C and an empty text",
       B().Groups({{{"A", "B"}, {"C", ""}}}), {{{"A", "B"}, {"C", ""}}}},
      {"several groups, one of them empty",
       B().Groups({{{"x", "yy"}}, {}, {{"1", "2"}, {"3", "4"}, {"5", "6"}}}),
       {{{"x", "yy"}}, {}, {{"1", "2"}, {"3", "4"}, {"5", "6"}}}},
      {"texts keep every byte", B().Groups({{{everyByte, everyByte}}}), {{{everyByte, everyByte}}}},
      {"bytes after the list are ignored", B().Groups({{{"A", "B"}}}).Bytes("rest of the block"),
       {{{"A", "B"}}}},
      {"no groups", B().Number(0), {}},
      {"an empty block", B(), {}},
      {"a group count cut in half", B().Number(1).Cut(2), {}},
      {"a block that ends right after a group count of 5", B().Number(5), {}},
      {"a negative group count reads as 0", B().Number(-1).Groups({{{"A", "B"}}}), {}},
      {"a group count beyond 4 bytes per group left is cut",
       B().Number(1000).Number(0).Number(0).Number(0), {{}, {}, {}}},
      {"a negative item count reads as 0",
       B().Number(2).Number(-3).Number(1).Text("A").Text("B"), {{}, {{"A", "B"}}}},
      {"an item count beyond 8 bytes per item left is cut",
       B().Number(1).Number(1000).Number(0).Number(0).Number(0).Number(0), {{{"", ""}, {"", ""}}}},
      {"a first length past the end takes the rest of the block, the second text is empty",
       B().Number(1).Number(1).Number(100).Bytes("rest"), {{{"rest", ""}}}},
      {"a second length past the end takes the rest of the block",
       B().Number(1).Number(1).Text("A").Number(50).Bytes("xy"), {{{"A", "xy"}}}},
      {"a negative length reads as 0 and reading goes on",
       B().Number(1).Number(1).Number(-5).Text("B"), {{{"", "B"}}}},
      {"the largest length does not wrap the offset",
       B().Number(1).Number(1).Number(0x7FFFFFFF).Bytes("abcdefgh"), {{{"abcdefgh", ""}}}},
      {"a length field cut in half reads as 0",
       B().Number(1).Number(1).Text("abc").Bytes(std::string("\x01\x00", 2)), {{{"abc", ""}}}},
      {"items after the end of the block have empty texts",
       B().Number(1).Number(2).Text("abcd").Number(0).Number(0), {{{"abcd", ""}, {"", ""}}}},
      {"a group whose items lie after the end is empty",
       B().Number(2).Number(1).Text("A").Text("B").Number(3), {{{"A", "B"}}, {}}},
  };
}

TEST(PackedCellList, DecodesWellFormedAndMalformedBlocks) {
  for (const DecodeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.block.Block()), c.expected);
  }
}

// The block is 68 bytes long, so 69 sizes are tried, from empty to whole, and the cut falls once
// at each position inside counts, lengths and texts.
TEST(PackedCellList, EveryTruncationOfABlockDecodesInsideIt) {
  const CellGroups full = {{{"first", "second"}, {"", "x"}}, {}, {{"long text here", "yz"}}};
  const std::vector<std::uint8_t> whole = CellListBuilder().Groups(full).Block();
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    CellGroups groups = Decode({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)});
    // A cut may lose groups but must not invent any beyond the three of the full list.
    ASSERT_LE(groups.size(), full.size());
    std::size_t textBytes = 0;
    for (const auto& group : groups) {
      for (const auto& [first, second] : group) textBytes += first.size() + second.size();
    }
    // Each text byte has to come from the block, so their sum cannot exceed its size; the full
    // list has 28 text bytes in 68.
    EXPECT_LE(textBytes, size);
  }
  // The loop checks bounds only, so this confirms that the uncut block gives the exact list.
  EXPECT_EQ(Decode(whole), full);
}

}  // namespace
}  // namespace tabrix::test
