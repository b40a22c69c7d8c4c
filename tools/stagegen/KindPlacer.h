#pragma once
#include <functional>

#include "tools/stagegen/ChapterTheme.h"
#include "tools/stagegen/StageCanvas.h"
#include "tools/stagegen/StageDesigner.h"
#include "tools/stagegen/StageDifficulty.h"
#include "tools/stagegen/StageRng.h"

// Puts every block kind beyond the plain brick, and the items, into a drawn stage where they pay: a bomb whose blast
// finds the most bricks (and a second one inside it, so they chain), a laser across the densest line, a speaker in a
// crowd, extra balls in pockets, a pair of holes that carries a ball from the front to the back of the field, a steel
// post beside a gate, a sliding block across a gap, a block of several cells as the core of a shape. Blocks of several
// cells, holes and the blocks that keep their height stand only in the lines on the field at the start.
class KindPlacer {
 public:
  KindPlacer(const StageDifficulty& difficulty, const ChapterTheme& theme, StageDesigner& designer, StageRng& rng)
      : d_(difficulty), theme_(theme), designer_(designer), rng_(rng) {}

  void PlaceAll(StageCanvas& canvas);

 private:
  struct Spot {
    int row = -1;
    int slot = -1;
    double score = -1;
    bool found() const { return row >= 0; }
  };
  // The cell with the best score among those `allowed`, ties broken by a small draw.
  Spot Best(const StageCanvas& canvas, const std::function<bool(int, int)>& allowed,
            const std::function<double(int, int)>& score);

  void Blocks(StageCanvas& canvas);
  void Dynamite(StageCanvas& canvas);
  void Sliders(StageCanvas& canvas);
  void Steel(StageCanvas& canvas);
  void Speakers(StageCanvas& canvas);
  void Bombs(StageCanvas& canvas);
  void Triangles(StageCanvas& canvas);
  void Holes(StageCanvas& canvas);
  void Lasers(StageCanvas& canvas);
  void Bumpers(StageCanvas& canvas);
  void Items(StageCanvas& canvas);

  int LastShapeRow(const StageCanvas& canvas) const { return canvas.StartRow() + d_.filledLines - 1; }

  const StageDifficulty& d_;
  const ChapterTheme& theme_;
  StageDesigner& designer_;
  StageRng& rng_;
};
