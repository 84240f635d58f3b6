// cell_list_builder.h: writes packed cell list blocks (and broken ones) for the decoder's tests
// and fuzz target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabrix::test {

// The decoded form: groups of {first text, second text} items.
using CellGroups = std::vector<std::vector<std::pair<std::string, std::string>>>;

// Appends numbers and texts in the block's layout (32-bit little-endian, texts without terminator).
class CellListBuilder {
 public:
  CellListBuilder& Number(std::int32_t n) {
    auto u = static_cast<std::uint32_t>(n);
    for (int shift = 0; shift < 32; shift += 8) {
      bytes_.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    return *this;
  }
  CellListBuilder& Bytes(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  // A length followed by its text.
  CellListBuilder& Text(std::string_view text) {
    return Number(static_cast<std::int32_t>(text.size())).Bytes(text);
  }
  // The whole well-formed block of groups.
  CellListBuilder& Groups(const CellGroups& groups) {
    Number(static_cast<std::int32_t>(groups.size()));
    for (const auto& group : groups) {
      Number(static_cast<std::int32_t>(group.size()));
      for (const auto& [first, second] : group) Text(first).Text(second);
    }
    return *this;
  }
  // Drops the last n bytes.
  CellListBuilder& Cut(std::size_t n) {
    bytes_.resize(n < bytes_.size() ? bytes_.size() - n : 0);
    return *this;
  }

  const std::vector<std::uint8_t>& Block() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace tabrix::test
