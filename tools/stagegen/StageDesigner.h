#pragma once
#include "tools/stagegen/ChapterTheme.h"
#include "tools/stagegen/ShapeMask.h"
#include "tools/stagegen/StageCanvas.h"
#include "tools/stagegen/StageDifficulty.h"
#include "tools/stagegen/StageRng.h"

// Draws a stage's shapes: the rows above the room are cut into bands of three to five lines, each
// band one shape of the chapter's families (across the board, or two mirrored halves on the wide
// boards), walls heavier and in the wall colour, with now and then an empty line between two bands.
// Every line keeps a way through.
class StageDesigner {
 public:
  StageDesigner(const StageDifficulty& difficulty, const ChapterTheme& theme, StageRng& rng)
      : d_(difficulty), theme_(theme), rng_(rng) {}

  void DrawShapes(StageCanvas& canvas);
  // Hits of one brick: the stage's typical count times `factor`, give or take a fifth.
  int Hits(double factor);

 private:
  ShapeFamily PickFamily(bool front);
  void DrawBand(StageCanvas& canvas, int top, int height, bool front);
  void Stamp(StageCanvas& canvas, const ShapeMask& mask, int top, int left, bool wall);
  void KeepWaysThrough(StageCanvas& canvas, int lastRow);

  const StageDifficulty& d_;
  const ChapterTheme& theme_;
  StageRng& rng_;
};
