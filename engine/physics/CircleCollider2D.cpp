#include "engine/physics/CircleCollider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void CircleCollider2D::CreateFixtures(b2Body& body, b2FixtureDef& def, const ShapeFrame& frame) {
  b2CircleShape circle;
  circle.m_p = PhysicsWorld::ToMeters(frame.ToBody(offset()));
  // Box2D needs a positive radius; anything below its linear slop is a point for the game anyway.
  circle.m_radius = std::max(radius_ * frame.MaxScale() / PhysicsWorld::kUnitsPerMeter, b2_linearSlop);
  def.shape = &circle;
  AddFixture(body.CreateFixture(&def));
}

}  // namespace engine
