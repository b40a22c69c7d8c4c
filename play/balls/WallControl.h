#pragma once
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

// A wall of the field: a trigger zone whose balls are reflected in code (BallMove). A side wall turns
// the horizontal velocity round, any other wall (the top) the vertical one.
class WallControl : public engine::Component {
 public:
  bool isSideWall = true;

  // `velocity` with its component that points out of the field through this wall turned inward; the
  // field's centre is the world origin.
  engine::Vec2 Inward(engine::Vec2 velocity) const;
  // Where a ball of `radius` found at `at` (world units) would be had this wall been solid: the part
  // of its last move that took it past touching the wall's inner face, mirrored back into the field.
  engine::Vec2 Mirrored(engine::Vec2 at, float radius) const;
};
