#include "play/balls/WallControl.h"

#include "engine/scene/Node.h"

engine::Vec2 WallControl::Inward(engine::Vec2 velocity) const {
  engine::Vec2 at = node()->position();
  if (isSideWall) {
    if (velocity.x * at.x > 0) velocity.x = -velocity.x;
  } else if (velocity.y * at.y > 0) {
    velocity.y = -velocity.y;
  }
  return velocity;
}
