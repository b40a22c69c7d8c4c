#pragma once
#include <array>

#include "engine/core/Vec2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// One side's view of a solid contact, handed to OnCollisionEnter2D/Exit2D. Pointers stay valid for
// the call only (the other node may be destroyed at the end of the frame).
struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the collider of the component receiving the call
  Rigidbody2D* rigidbody = nullptr;     // the other collider's rigidbody (nullptr for a bare static collider)
  // World-space contact points in units; none on Exit.
  std::array<Vec2, 2> points{};
  int pointCount = 0;
  // Unit normal pointing from the other collider towards this one; zero on Exit.
  Vec2 normal;
  // The other body's velocity minus this one's, in units per second, just before the impact (on
  // Enter) or at the end of the contact (on Exit).
  Vec2 relativeVelocity;
};

}  // namespace engine
