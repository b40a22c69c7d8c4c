#pragma once
#include "tools/stagegen/ShapeLibrary.h"

// What a chapter of twenty stages looks like: the shape family it is built around, the one it mixes
// in, and its colours (BlockColorType values) for the body of its shapes, their walls and heavy
// bricks, and the light bricks in pockets.
struct ChapterTheme {
  ShapeFamily lead = ShapeFamily::Pyramid;
  ShapeFamily second = ShapeFamily::GateWall;
  int body = 2;
  int wall = 1;
  int light = 5;

  static constexpr int chapterLength = 20;
  static int ChapterOf(int stage) { return (stage - 1) / chapterLength + 1; }
  // Chapter 1..50; the families come round again every twelve chapters, with another partner.
  static ChapterTheme ForChapter(int chapter);
};
