/*
 * Stores a shape's cells line by line in one array, with bounds checks in At and Set so that
 * drawing code may run over the edges.
 */
#include "tools/stagegen/ShapeMask.h"

#include <algorithm>

// Negative sizes become 0; the cells are sized from the clamped members, which are declared before
// them.
ShapeMask::ShapeMask(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), cells_(static_cast<size_t>(width_ * height_), 0) {}

bool ShapeMask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return cells_[static_cast<size_t>(y * width_ + x)] != 0;
}

void ShapeMask::Set(int x, int y, bool on) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cells_[static_cast<size_t>(y * width_ + x)] = on ? 1 : 0;
}

ShapeMask ShapeMask::Mirrored() const {
  ShapeMask out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, At(x, y));
  return out;
}

// Returns a copy; the source keeps its cells.
ShapeMask ShapeMask::Flipped() const {
  ShapeMask out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Set(x, height_ - 1 - y, At(x, y));
  return out;
}
