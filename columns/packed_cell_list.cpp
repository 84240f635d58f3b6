// packed_cell_list.cpp: the bounded reader of packed cell lists.
#include "columns/packed_cell_list.h"

#include <string>

namespace tabrix {
namespace {

// Reads the block front to back; offsets are 64-bit, so offset + length never wraps.
class BlockReader {
 public:
  explicit BlockReader(std::span<const std::uint8_t> block) : block_(block) {}

  std::uint64_t Remaining() const noexcept { return block_.size() - pos_; }

  // A count or length: 0 when not wholly inside the block (the reader then stands at its end)
  // or negative.
  std::uint64_t Number() noexcept {
    if (Remaining() < 4) {
      pos_ = block_.size();
      return 0;
    }
    const std::uint8_t* p = block_.data() + pos_;
    pos_ += 4;
    auto value = static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                           std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
    return value < 0 ? 0 : static_cast<std::uint64_t>(value);
  }

  // length bytes as a text, cut at the end of the block.
  std::string Text(std::uint64_t length) {
    if (length > Remaining()) length = Remaining();
    std::string text(reinterpret_cast<const char*>(block_.data() + pos_),
                     static_cast<std::size_t>(length));
    pos_ += length;
    return text;
  }

 private:
  std::span<const std::uint8_t> block_;
  std::uint64_t pos_ = 0;
};

}  // namespace

Ref<Array> DecodePackedCellList(std::span<const std::uint8_t> block) {
  BlockReader reader(block);
  std::uint64_t groups = reader.Number();
  if (groups > reader.Remaining() / 4) groups = reader.Remaining() / 4;
  Ref<Array> result = ArrayNew(static_cast<std::size_t>(groups));
  for (std::uint64_t g = 1; g <= groups; ++g) {
    std::uint64_t items = reader.Number();
    if (items > reader.Remaining() / 8) items = reader.Remaining() / 8;
    Ref<Array> group = ArrayNew(static_cast<std::size_t>(items));
    for (std::uint64_t i = 1; i <= items; ++i) {
      std::string first = reader.Text(reader.Number());
      std::string second = reader.Text(reader.Number());
      group->Put(static_cast<std::size_t>(i),
                 MakeArray({Usual(std::move(first)), Usual(std::move(second))}));
    }
    result->Put(static_cast<std::size_t>(g), Usual(group));
  }
  return result;
}

}  // namespace tabrix
