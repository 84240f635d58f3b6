// packed_cell_list.h: decoding a packed cell list (groups of text pairs) from raw bytes.
#pragma once

#include <cstdint>
#include <span>

#include "host/rt/array.h"
#include "host/rt/ref.h"

namespace tabrix {

// The block: a group count, then per group an item count and per item two texts, each a length
// and its bytes. Numbers are 32-bit little-endian signed, texts 8-bit without terminator.
// Answers result[g][i] = {first text, second text}. Never reads outside block: a number not
// wholly inside it or negative reads as 0, a text is cut at its end, and a group (item) count is
// cut to what the rest of the block can hold at 4 (8) bytes per group (item).
Ref<Array> DecodePackedCellList(std::span<const std::uint8_t> block);

}  // namespace tabrix
