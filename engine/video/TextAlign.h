#pragma once
#include <cstdint>

namespace engine {

// Where a text block sits horizontally against its anchor: the anchor is its left edge, centre or
// right edge (each line of the block is aligned on its own).
enum class TextAlign : uint8_t { Left, Center, Right };

}  // namespace engine
