/*
 * Works out which parts of the screen differ between two draw lists, as a few world-space
 * rectangles. Compare drives it: both lists are flattened into triangles, the matching start and
 * end are skipped, and the triangles between mark the screen tiles they touch, under their old and
 * their new place. The marked tiles then become rectangles, and close ones are joined. An empty
 * result means that nothing changed only when whole_ is false; when it is true the comparison was
 * given up and the rectangles stay empty too.
 */
#include "engine/video/DrawDamage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/LogicalScreen.h"

namespace engine {

namespace {

// Rounded up, so a strip narrower than a tile at the right or bottom edge still has tiles of its
// own.
constexpr int kColumns = (LogicalScreen::kWidth + DrawDamage::kTile - 1) / DrawDamage::kTile;
constexpr int kRows = (LogicalScreen::kHeight + DrawDamage::kTile - 1) / DrawDamage::kTile;
// Each rectangle costs the renderer a pass over the triangles and a draw call per batch, so two are
// drawn as one when that adds no more than this many tiles' area, and there are never more than
// kMostRects.
constexpr float kMergedArea = 16.0f * DrawDamage::kTile * DrawDamage::kTile;
constexpr size_t kMostRects = 8;

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}
float Area(const Rect& r) { return r.w * r.h; }

}  // namespace

// Each entry points at a batch of `list` and holds a position in the whole index list, so it is
// good only while that list keeps its batches.
void DrawDamage::Triangles(const DrawList& list, std::vector<Triangle>& out) {
  out.clear();
  for (const DrawBatch& batch : list.Batches()) {
    for (uint32_t i = 0; i + 3 <= batch.indexCount; i += 3) out.push_back({&batch, batch.firstIndex + i});
  }
}

// Compares the vertices behind the indices, not the indices, so triangles still match when
// vertices were renumbered or batches split differently.
bool DrawDamage::Same(const DrawList& a, const Triangle& s, const DrawList& b, const Triangle& t) {
  if (s.batch->texture != t.batch->texture || s.batch->clip != t.batch->clip) return false;
  for (uint32_t k = 0; k < 3; ++k) {
    if (!(a.Vertices()[a.Indices()[s.first + k]] == b.Vertices()[b.Indices()[t.first + k]])) return false;
  }
  return true;
}

void DrawDamage::Mark(const DrawList& list, const Triangle& t) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (uint32_t k = 0; k < 3; ++k) {
    const Vec2 p = list.Vertices()[list.Indices()[t.first + k]].position;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (t.batch->clip) {
    const Rect& c = *t.batch->clip;
    x0 = std::max(x0, c.x);
    y0 = std::max(y0, c.y);
    x1 = std::min(x1, c.x + c.w);
    y1 = std::min(y1, c.y + c.h);
    if (x1 < x0 || y1 < y0) return;  // clipped away: draws nothing
  }
  // Screen pixels from the top-left corner, a pixel wider on each side for the rasterizer's rounding.
  const float left = x0 - camera_.x + LogicalScreen::kWidth / 2.0f - 1;
  const float right = x1 - camera_.x + LogicalScreen::kWidth / 2.0f + 1;
  const float top = LogicalScreen::kHeight / 2.0f - (y1 - camera_.y) - 1;
  const float bottom = LogicalScreen::kHeight / 2.0f - (y0 - camera_.y) + 1;
  // Floored, not truncated: a right edge at -5 gives column -1, which leaves the loop empty, where
  // a plain cast would mark column 0.
  const int c0 = std::max(0, static_cast<int>(std::floor(left / kTile)));
  const int c1 = std::min(kColumns - 1, static_cast<int>(std::floor(right / kTile)));
  const int r0 = std::max(0, static_cast<int>(std::floor(top / kTile)));
  const int r1 = std::min(kRows - 1, static_cast<int>(std::floor(bottom / kTile)));
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) tiles_[static_cast<size_t>(r * kColumns + c)] = 1;
  }
}

void DrawDamage::MakeRects() {
  // Runs of marked tiles along each row, each grown downwards over the rows below that hold the same run.
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns;) {
      if (!tiles_[static_cast<size_t>(r * kColumns + c)]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < kColumns && tiles_[static_cast<size_t>(r * kColumns + end)]) ++end;
      int below = r + 1;
      auto sameRun = [&](int row) {
        for (int k = c; k < end; ++k) {
          if (!tiles_[static_cast<size_t>(row * kColumns + k)]) return false;
        }
        // The run must end at the same columns on both sides; a wider run below keeps its tiles
        // and starts a rectangle of its own.
        return (c == 0 || !tiles_[static_cast<size_t>(row * kColumns + c - 1)]) &&
               (end == kColumns || !tiles_[static_cast<size_t>(row * kColumns + end)]);
      };
      while (below < kRows && sameRun(below)) {
        // Cleared so that the later rows don't emit these tiles again.
        std::fill_n(tiles_.begin() + below * kColumns + c, end - c, 0);
        ++below;
      }
      // Back to world units, cut to the screen.
      const float left = static_cast<float>(c * kTile);
      const float right = static_cast<float>(std::min(end * kTile, LogicalScreen::kWidth));
      const float top = static_cast<float>(r * kTile);
      const float bottom = static_cast<float>(std::min(below * kTile, LogicalScreen::kHeight));
      rects_.push_back({left - LogicalScreen::kWidth / 2.0f + camera_.x,
                        LogicalScreen::kHeight / 2.0f - bottom + camera_.y, right - left, bottom - top});
      c = end;
    }
  }
}

void DrawDamage::Compare(const DrawList& shown, const DrawList& next) {
  rects_.clear();
  head_ = 0;
  whole_ = shown.Camera() != next.Camera() || !(shown.ClearColor() == next.ClearColor()) ||
           !shown.ShockWaves().empty() || !next.ShockWaves().empty();
  if (whole_) return;
  camera_ = next.Camera();
  Triangles(shown, shown_);
  Triangles(next, next_);
  const size_t most = std::min(shown_.size(), next_.size());
  size_t head = 0;
  while (head < most && Same(shown, shown_[head], next, next_[head])) ++head;
  head_ = head;
  size_t tail = 0;
  // Tail stops short of the head in the shorter list. For A A against A A A the head is 2 and the
  // tail 0, leaving one A to mark; counted twice, the ends would fall before the head.
  while (tail < most - head && Same(shown, shown_[shown_.size() - 1 - tail], next, next_[next_.size() - 1 - tail])) {
    ++tail;
  }
  if (head + tail == shown_.size() && head + tail == next_.size()) return;
  tiles_.assign(static_cast<size_t>(kColumns * kRows), 0);
  const size_t shownEnd = shown_.size() - tail, nextEnd = next_.size() - tail;
  // With equal counts the triangles are paired by position, so unchanged ones in between mark
  // nothing. Otherwise the pairing is lost and both middles are marked whole.
  if (shownEnd - head == nextEnd - head) {
    for (size_t i = head; i < shownEnd; ++i) {
      if (Same(shown, shown_[i], next, next_[i])) continue;
      Mark(shown, shown_[i]);
      Mark(next, next_[i]);
    }
  } else {
    for (size_t i = head; i < shownEnd; ++i) Mark(shown, shown_[i]);
    for (size_t i = head; i < nextEnd; ++i) Mark(next, next_[i]);
  }
  MakeRects();
  MergeRects();
}

// Joins the cheapest pair until the rest cost too much and are few enough. Two lone tiles in a row
// with 16 between them add 16 tiles' area and are joined; with 17 they stay apart, unless there
// are too many rectangles. The results may overlap.
void DrawDamage::MergeRects() {
  while (rects_.size() > 1) {
    size_t bestA = 0, bestB = 1;
    float bestExtra = INFINITY;
    for (size_t a = 0; a < rects_.size(); ++a) {
      for (size_t b = a + 1; b < rects_.size(); ++b) {
        const float extra = Area(Union(rects_[a], rects_[b])) - Area(rects_[a]) - Area(rects_[b]);
        if (extra < bestExtra) {
          bestExtra = extra;
          bestA = a;
          bestB = b;
        }
      }
    }
    if (bestExtra > kMergedArea && rects_.size() <= kMostRects) return;
    rects_[bestA] = Union(rects_[bestA], rects_[bestB]);
    // bestB is always the later of the two, so erasing it doesn't move the union stored at bestA.
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
}

}  // namespace engine
