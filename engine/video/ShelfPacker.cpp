#include "engine/video/ShelfPacker.h"

#include <algorithm>

namespace engine {

void ShelfPacker::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  nextY_ = 0;
  shelves_.clear();
}

void ShelfPacker::Grow(int width, int height) {
  width_ = std::max(width_, width);
  height_ = std::max(height_, height);
}

bool ShelfPacker::Insert(int w, int h, int& x, int& y) {
  if (w <= 0 || h <= 0 || w > width_) return false;
  // The shelf that wastes the least height, among those tall enough with room left.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    if (s.height >= h && s.used + w <= width_ && (!best || s.height < best->height)) best = &s;
  }
  // A new shelf is better than stacking a small item into a much taller one.
  if ((!best || best->height > h * 2) && nextY_ + h <= height_) {
    shelves_.push_back({nextY_, h, 0});
    nextY_ += h;
    best = &shelves_.back();
  }
  if (!best) return false;
  x = best->used;
  y = best->y;
  best->used += w;
  return true;
}

}  // namespace engine
