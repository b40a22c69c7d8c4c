#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` local units centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}

  Vec2 size() const { return size_; }
  // Size in the node's local units; rebuilds the shape.
  void SetSize(Vec2 size);

 protected:
  void CreateFixtures(b2Body& body, b2FixtureDef& def, const ShapeFrame& frame) override;

 private:
  Vec2 size_;
};

}  // namespace engine
