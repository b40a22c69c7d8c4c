#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A convex polygon through `points` (local units, offset added, either winding). Box2D polygons hold at most 8
// vertices, so a larger one is cut into a fan of pieces; a concave or degenerate outline is refused
// with a log line and has no shape.
class PolygonCollider2D : public Collider2D {
 public:
  explicit PolygonCollider2D(std::vector<Vec2> points = {}) : points_(std::move(points)) {}

 protected:
  void CreateFixtures(b2Body& body, b2FixtureDef& def, const ShapeFrame& frame) override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
