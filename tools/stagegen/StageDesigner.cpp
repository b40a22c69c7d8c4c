#include "tools/stagegen/StageDesigner.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsWallFamily(ShapeFamily f) {
  return f == ShapeFamily::GateWall || f == ShapeFamily::Frame || f == ShapeFamily::Corridor ||
         f == ShapeFamily::Spiral;
}

bool SameAs(const ShapeMask& a, const ShapeMask& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

}  // namespace

int StageDesigner::Hits(double factor) {
  double hit = d_.baseHit * factor * rng_.Uniform(0.8, 1.2);
  if (rng_.Chance(d_.heavyShare)) hit *= 2;
  return std::max(1, static_cast<int>(std::lround(hit)));
}

ShapeFamily StageDesigner::PickFamily(bool front) {
  // The first chapters open on a wall with a gate or a pocket: a stage that rewards the aim.
  if (front && d_.chapter <= 2 && !d_.boss && rng_.Chance(0.4)) {
    return rng_.Chance(0.5) ? ShapeFamily::GateWall : ShapeFamily::Frame;
  }
  const double r = rng_.Unit();
  if (r < 0.55) return theme_.lead;
  if (r < 0.85) return theme_.second;
  return static_cast<ShapeFamily>(rng_.Range(0, ShapeLibrary::familyCount - 1));
}

void StageDesigner::DrawShapes(StageCanvas& canvas) {
  // The lines on the field at the start hold one whole shape, the first thing the player sees; the
  // lines that follow are cut into bands of their own.
  const int lastRow = canvas.StartRow() + d_.filledLines - 1;
  int bottom = lastRow;
  int height = std::min(d_.filledLines, d_.width > 9 ? 7 : 5);
  for (bool front = true; bottom >= 0; front = false) {
    height = std::min(bottom + 1, height);
    DrawBand(canvas, bottom - height + 1, height, front);
    bottom -= height;
    if (bottom >= 1 && rng_.Chance(d_.gapChance)) --bottom;
    height = rng_.Range(3, d_.width > 9 ? 6 : 5);
  }
  KeepWaysThrough(canvas, lastRow);
}

void StageDesigner::DrawBand(StageCanvas& canvas, int top, int height, bool front) {
  const ShapeFamily family = PickFamily(front);
  const bool wall = IsWallFamily(family);
  const int w = canvas.Width();
  if (w > 9 && rng_.Chance(0.5)) {
    // Two halves, one the mirror of the other, with a lane down the middle.
    const int half = (w - 1) / 2;
    ShapeMask mask = ShapeLibrary::Make(family, half, height, rng_);
    Stamp(canvas, mask, top, 0, wall);
    Stamp(canvas, mask.Mirrored(), top, w - half, wall);
    return;
  }
  ShapeMask mask = ShapeLibrary::Make(family, w, height, rng_);
  if (rng_.Chance(0.5)) mask = mask.Mirrored();
  Stamp(canvas, mask, top, 0, wall);
}

void StageDesigner::Stamp(StageCanvas& canvas, const ShapeMask& mask, int top, int left, bool wall) {
  const bool symmetric = SameAs(mask, mask.Mirrored());
  const int w = mask.Width();
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < (symmetric ? (w + 1) / 2 : w); ++x) {
      if (!mask.At(x, y) || !canvas.IsFree(top + y, left + x)) continue;
      // Walls are heavier; now and then a light brick breaks up a body.
      const bool light = !wall && rng_.Chance(0.15);
      const int hits = Hits(wall ? 1.2 : light ? 0.6 : 1.0);
      const int colour = wall || hits > 1.6 * d_.baseHit ? theme_.wall : light ? theme_.light : theme_.body;
      canvas.Brick(top + y, left + x, hits, colour);
      if (symmetric && canvas.IsFree(top + y, left + w - 1 - x)) canvas.Brick(top + y, left + w - 1 - x, hits, colour);
    }
  }
}

void StageDesigner::KeepWaysThrough(StageCanvas& canvas, int lastRow) {
  for (int row = 0; row <= lastRow; ++row) {
    bool open = false;
    for (int s = 0; s < canvas.Width(); ++s) open = open || !canvas.IsSolid(row, s);
    if (open) continue;
    const int gate = rng_.Range(0, canvas.Width() / 2);
    canvas.Clear(row, gate);
    canvas.Clear(row, canvas.Width() - 1 - gate);
  }
}
