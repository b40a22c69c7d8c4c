#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/video/DrawList.h"

namespace engine {

// Where the picture of one frame's draw list can differ from the picture of the frame before: the
// screen's parts that a triangle of either frame covers and the other frame does not draw the same
// way at the same place in its order. Everything else is the same pixels, so a renderer that keeps
// the last picture draws only these parts again. Triangles are compared in order: the frames'
// common start and common end are left alone, and in between, when both hold as many triangles, only
// the ones that changed count (a glow that pulses, a label that counts), else all of them (something
// came or went). A new camera offset, a clear colour or a shock wave in either frame asks for the
// whole screen.
class DrawDamage {
 public:
  // The screen is cut into tiles this many logical pixels square; a change marks the tiles it covers.
  static constexpr int kTile = 32;

  // Compares `next` with `shown`, the picture last drawn.
  void Compare(const DrawList& shown, const DrawList& next);
  // The whole screen must be drawn again.
  bool Whole() const { return whole_; }
  // Nothing needs drawing again: the two pictures are the same.
  bool None() const { return !whole_ && rects_.empty(); }
  // The parts to draw again, in world units, when not the whole screen: rectangles of whole tiles
  // (cut to the screen), a few at most; they may overlap.
  const std::vector<Rect>& Rects() const { return rects_; }
  // How many triangles, in draw order, the two lists begin with alike (when not the whole screen).
  size_t Head() const { return head_; }

 private:
  struct Triangle {
    const DrawBatch* batch;
    uint32_t first;  // its first index
  };
  static void Triangles(const DrawList& list, std::vector<Triangle>& out);
  static bool Same(const DrawList& a, const Triangle& s, const DrawList& b, const Triangle& t);
  void Mark(const DrawList& list, const Triangle& t);
  void MakeRects();
  void MergeRects();

  bool whole_ = true;
  size_t head_ = 0;
  std::vector<Rect> rects_;
  std::vector<Triangle> shown_, next_;
  std::vector<uint8_t> tiles_;  // one per tile, row by row from the screen's top
  Vec2 camera_;
};

}  // namespace engine
