/*
 * Supplies the geometry for walls that turn balls in code, working out which way is outward from
 * the sign of the wall's position.
 */
#include "play/balls/WallControl.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"

engine::Vec2 WallControl::Inward(engine::Vec2 velocity) const {
  engine::Vec2 at = node()->position();
  if (isSideWall) {
    // Equal signs mean outward: at x = 300 a velocity of 5 becomes -5, while -5 stays.
    if (velocity.x * at.x > 0) velocity.x = -velocity.x;
  } else if (velocity.y * at.y > 0) {
    velocity.y = -velocity.y;
  }
  return velocity;
}

engine::Vec2 WallControl::Mirrored(engine::Vec2 at, float radius) const {
  const engine::Collider2D* zone = GetComponent<engine::Collider2D>();
  if (!zone) return at;
  const engine::Rect box = zone->Bounds();
  const engine::Vec2 centre = box.Center();
  if (isSideWall) {
    // The line the ball's centre is on when it just touches the face.
    const float touch = centre.x > 0 ? box.x - radius : box.x + box.w + radius;
    // With an inner face at 300 and radius 20, touch is 280: a ball at 290 returns to 270, one at
    // 275 stays.
    if ((centre.x > 0) == (at.x > touch)) at.x = 2 * touch - at.x;
  } else {
    const float touch = centre.y > 0 ? box.y - radius : box.y + box.h + radius;
    if ((centre.y > 0) == (at.y > touch)) at.y = 2 * touch - at.y;
  }
  return at;
}
