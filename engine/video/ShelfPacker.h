#pragma once
#include <vector>

namespace engine {

// Places rectangles into a fixed-size page in rows ("shelves"), as the atlases need: cheap, and good
// enough when most items in a page have similar heights (glyphs of one size, sprites sorted by height).
class ShelfPacker {
 public:
  // Forgets everything placed and starts an empty width x height page (pixels).
  void Reset(int width, int height);
  // Makes the page width x height (no smaller than now), keeping what is placed where it is.
  void Grow(int width, int height);
  // Finds room for a w x h rectangle; on success writes its top-left corner to x, y.
  bool Insert(int w, int h, int& x, int& y);
  // The rows from the top that hold anything placed so far.
  int UsedHeight() const { return nextY_; }

 private:
  struct Shelf {
    int y, height, used;
  };
  int width_ = 0;
  int height_ = 0;
  int nextY_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace engine
