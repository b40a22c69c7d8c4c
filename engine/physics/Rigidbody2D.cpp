/*
 * Keeps a node and its Box2D body in agreement. Settings live in fields and are passed on while a
 * body exists, so they can be set before enabling and survive disabling. Sync carries node moves
 * and a pending move target into the body before a step; WriteBack copies the resulting pose to
 * the node afterwards. Both use the saved transform version to tell outside moves from their own.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
  switch (type) {
    case Rigidbody2D::BodyType::Kinematic:
      return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static:
      return b2_staticBody;
    case Rigidbody2D::BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

void Rigidbody2D::SetBodyType(BodyType type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(ToBox2D(type));
  // Comes after SetType, so callbacks that run here already see the new type.
  EndContacts();
}

// With a body, Box2D holds the current value; the field only seeds the next body.
Vec2 Rigidbody2D::velocity() const { return body_ ? PhysicsWorld::ToUnits(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 unitsPerSecond) {
  velocity_ = unitsPerSecond;
  if (body_) body_->SetLinearVelocity(PhysicsWorld::ToMeters(unitsPerSecond));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() / PhysicsWorld::kRadiansPerDegree : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * PhysicsWorld::kRadiansPerDegree);
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (body_) body_->SetBullet(bullet);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  if (body_) body_->SetSleepingAllowed(allowed);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (body_) body_->SetFixedRotation(fixed);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

// Only stores the target: the last call before a step wins, and Sync turns it into a velocity.
void Rigidbody2D::MovePosition(Vec2 worldPosition) {
  moveTarget_ = worldPosition;
  hasMoveTarget_ = true;
}

float Rigidbody2D::mass() const { return body_ ? body_->GetMass() : 0.0f; }

// Dropped without a body. An impulse of 340 on a 2 kg body becomes 3.4 in metres and adds 1.7 m/s,
// or 170 units/s.
void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (body_) body_->ApplyLinearImpulseToCenter(PhysicsWorld::ToMeters(impulse), true);
}

Vec2 Rigidbody2D::position() const { return body_ ? PhysicsWorld::ToUnits(body_->GetPosition()) : node()->position(); }

void Rigidbody2D::OnEnable() {
  physics_ = &scene().GetSystem<PhysicsWorld>();
  CreateBody();
}

void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
  b2BodyDef def;
  def.type = ToBox2D(bodyType_);
  def.position = PhysicsWorld::ToMeters(node()->position());
  def.angle = node()->rotation() * PhysicsWorld::kRadiansPerDegree;
  def.linearVelocity = PhysicsWorld::ToMeters(velocity_);
  def.angularVelocity = angularVelocity_ * PhysicsWorld::kRadiansPerDegree;
  def.bullet = bullet_;
  def.allowSleep = sleepingAllowed_;
  def.fixedRotation = fixedRotation_;
  def.gravityScale = gravityScale_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = physics_->world_.CreateBody(&def);
  physics_->AddBody(this);
  // The body starts at the node's pose, so the first Sync must not take it for a move.
  savedVersion_ = node()->TransformVersion();
  // Colliders already in the world (on their own static bodies or an outer rigidbody) that belong to
  // this body now move onto it.
  for (Collider2D* c : node()->GetComponentsInChildren<Collider2D>()) {
    // Skips colliders outside the world, those already riding here and those claimed by a nearer
    // rigidbody.
    if (!c->id_ || c->rigidbody_ == this || c->NearestRigidbody() != this) continue;
    c->Detach(true);
    // Detaching can run game callbacks, so the collider's state is checked again before attaching.
    if (c->isActiveAndEnabled() && !c->id_) c->Attach();
  }
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  // Read back while the body still exists, so a later CreateBody resumes with this motion.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  // A copy, because both loops need the full list even as riders leave colliders_.
  std::vector<Collider2D*> riders = colliders_;
  for (Collider2D* c : riders) c->Detach(!c->IsDestroyed());
  physics_->RemoveBody(this);
  physics_->world_.DestroyBody(body_);
  body_ = nullptr;
  hasMoveTarget_ = false;
  // Colliders that stay enabled fall back to an outer rigidbody or a static body of their own.
  for (Collider2D* c : riders) {
    if (c->isActiveAndEnabled() && !c->id_) c->Attach();
  }
}

void Rigidbody2D::EndContacts() {
  std::vector<Collider2D*> riders = colliders_;
  for (Collider2D* c : riders) c->EndContacts();
}

void Rigidbody2D::Sync(float stepSeconds) {
  uint64_t version = node()->TransformVersion();
  if (version != savedVersion_) {
    body_->SetTransform(PhysicsWorld::ToMeters(node()->position()),
                        node()->rotation() * PhysicsWorld::kRadiansPerDegree);
    // SetTransform does not wake a sleeping body.
    body_->SetAwake(true);
    savedVersion_ = version;
    TouchRiders();
  }
  if (hasMoveTarget_) {
    velocityBeforeMove_ = velocity();
    b2Vec2 delta = PhysicsWorld::ToMeters(moveTarget_) - body_->GetPosition();
    // The speed that covers the gap in one step: 30 units away is 0.3 m, and over 0.02 s that
    // gives 15 m/s.
    body_->SetLinearVelocity((1.0f / stepSeconds) * delta);
  }
}

void Rigidbody2D::WriteBack() {
  if (hasMoveTarget_) {
    hasMoveTarget_ = false;
    // Restored ahead of the early return below, so the velocity used for the move never outlasts
    // its step.
    body_->SetLinearVelocity(PhysicsWorld::ToMeters(velocityBeforeMove_));
  }
  if (bodyType_ == BodyType::Static || !body_->IsAwake() || !body_->IsEnabled()) return;
  node()->SetPosition(PhysicsWorld::ToUnits(body_->GetPosition()));
  node()->SetRotation(body_->GetAngle() / PhysicsWorld::kRadiansPerDegree);
  // Our own writes change the version; without saving it, the next Sync would treat them as a game
  // move and wake the body.
  savedVersion_ = node()->TransformVersion();
  TouchRiders();
}

// Raises the version of each rider's layer, so cached query answers there count as stale.
void Rigidbody2D::TouchRiders() const {
  for (const Collider2D* c : colliders_) physics_->TouchLayer(c->builtLayer_);
}

}  // namespace engine
