#pragma once
#include <vector>

// A small picture of cells that are on or off, `width` slots by `height` lines, line 0 at the top:
// the outline of one shape before it becomes bricks.
class ShapeMask {
 public:
  ShapeMask(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Cells outside the picture read as off.
  bool At(int x, int y) const;
  void Set(int x, int y, bool on = true);

  // Left and right swapped; upside down.
  ShapeMask Mirrored() const;
  ShapeMask Flipped() const;

 private:
  int width_;
  int height_;
  std::vector<char> cells_;
};
