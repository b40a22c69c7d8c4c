#pragma once
#include <string>

#include "tools/stagegen/ShapeMask.h"
#include "tools/stagegen/StageRng.h"

// The shapes the stages are drawn from. Each family draws at any size; the draws a family takes
// (which way an arrow points, where a gate opens, the phase of a checker) come from the stage's own
// stream, so a stage's shapes depend only on its seed and number.
enum class ShapeFamily {
  Pyramid,
  Diamond,
  Frame,  // a ring with a gate in its floor: a pocket to aim into
  Checker,
  Stripes,   // pillars or bars with lanes between them
  GateWall,  // a solid wall with one or two gates
  Corridor,  // two walls with a lane between them, capped at the top
  ZigZag,
  Arrow,
  Heart,
  Glyph,  // letters and digits
  Spiral,
};

class ShapeLibrary {
 public:
  static constexpr int familyCount = 12;

  static ShapeMask Make(ShapeFamily family, int width, int height, StageRng& rng);
  // `text` (capital letters, digits and spaces) in the 3x5 font, one free column between characters.
  static ShapeMask Text(const std::string& text);

  static ShapeMask Pyramid(int width, int height);
  static ShapeMask Diamond(int width, int height);
  static ShapeMask Frame(int width, int height, int gate);
  static ShapeMask Checker(int width, int height, int phase);
  static ShapeMask Stripes(int width, int height, bool upright);
  static ShapeMask GateWall(int width, int height, int gate, int gateWidth, bool twin);
  static ShapeMask Corridor(int width, int height, int lane);
  static ShapeMask ZigZag(int width, int height, int period);
  static ShapeMask Arrow(int width, int height);
  static ShapeMask Heart(int width, int height);
  static ShapeMask Spiral(int width, int height);
};
