#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` local units around the offset; a non-uniform scale uses its larger axis.
class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}

  // Radius in the node's local units.
  float radius() const { return radius_; }

 protected:
  void CreateFixtures(b2Body& body, b2FixtureDef& def, const ShapeFrame& frame) override;

 private:
  float radius_;
};

}  // namespace engine
