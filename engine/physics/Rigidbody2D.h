#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

// Puts its node under the physics world's control: a Box2D body created when the component becomes
// enabled and destroyed when it is disabled or destroyed. Colliders on the node and its descendants
// (without a nearer rigidbody) are its shapes. Dynamic bodies write their pose back to the node after
// each step; a node moved by code teleports its body before the next step.
class Rigidbody2D : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  BodyType bodyType() const { return bodyType_; }
  // Changing the type at run time ends the body's current contacts (they start again next step).
  void SetBodyType(BodyType type);
  // Linear velocity in units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 unitsPerSecond);
  // Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Continuous collision against other dynamic bodies too (against static ones it is always on).
  void SetBullet(bool bullet);
  // A body that may not sleep keeps testing its contacts with static shapes that are moved by code
  // (a resting body does not notice them).
  void SetSleepingAllowed(bool allowed);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  void SetGravityScale(float scale);
  // Kinematic bodies: moves to `worldPosition` (units) during the next step, sweeping what it meets.
  void MovePosition(Vec2 worldPosition);
  // Mass in kg from the shapes' densities (area in square metres, 1 m = 100 units); 0 without a body.
  float mass() const;
  // Adds an impulse at the centre of mass at once, in kg·units/s (the gacha machine's kick pushes its
  // balls with it).
  void AddImpulse(Vec2 impulse);
  // The body's position in world units (the node's when there is no body).
  Vec2 position() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld;

  void CreateBody();
  void DestroyBody();
  void EndContacts();
  void Sync(float stepSeconds);
  void WriteBack();
  // Tells the physics world that this body's shapes moved.
  void TouchRiders() const;

  BodyType bodyType_ = BodyType::Dynamic;
  Vec2 velocity_;
  float angularVelocity_ = 0;
  bool bullet_ = false;
  bool sleepingAllowed_ = true;
  bool fixedRotation_ = false;
  float gravityScale_ = 1;

  PhysicsWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  size_t listIndex_ = 0;
  uint64_t savedVersion_ = 0;
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_;
  Vec2 velocityBeforeMove_;
};

}  // namespace engine
