/*
 * Turns a local-unit size into one Box2D polygon on the body the base class supplies, remade
 * through Rebuild when the size changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size_ == size) return;
  size_ = size;
  Rebuild();
}

void BoxCollider2D::CreateFixtures(b2Body& body, b2FixtureDef& def, const ShapeFrame& frame) {
  // Box2D rejects boxes thinner than its slop; keep a sliver so the collider still exists.
  constexpr float kMinSide = 2 * b2_linearSlop * PhysicsWorld::kUnitsPerMeter;
  // A mirrored node has a negative scale, hence fabs. At 100 units per metre, a side of 0.4
  // becomes 1 unit, so half is 0.5.
  Vec2 half{std::max(std::fabs(size_.x * frame.scale.x), kMinSide) / 2,
            std::max(std::fabs(size_.y * frame.scale.y), kMinSide) / 2};
  if (half.x * 2 == kMinSide || half.y * 2 == kMinSide) {
    Log::Debug("physics: box collider on '" + node()->name + "' is too thin, widened to the minimum");
  }
  Vec2 centre = frame.ToBody(offset());
  b2PolygonShape box;
  box.SetAsBox(half.x / PhysicsWorld::kUnitsPerMeter, half.y / PhysicsWorld::kUnitsPerMeter,
               PhysicsWorld::ToMeters(centre), frame.rotation * 3.14159265358979f / 180.0f);
  // CreateFixture clones the shape, so pointing def at this local box is enough.
  def.shape = &box;
  AddFixture(body.CreateFixture(&def));
}

}  // namespace engine
