#pragma once
#include "engine/core/Vec2.h"

namespace engine {

class Collider2D;

// The nearest hit of a ray or circle cast, in world units.
struct RaycastHit2D {
  Vec2 point;          // where the cast touched the collider's surface
  Vec2 normal;         // unit surface normal at the hit, pointing out of the collider towards the caster
  Vec2 centroid;       // the cast circle's centre at the hit (the point itself for a ray)
  float distance = 0;  // travelled along the direction, in units
  float fraction = 0;  // distance divided by the cast's full length
  Collider2D* collider = nullptr;
};

}  // namespace engine
