/*
 * Keeps a collider's Box2D fixtures in step with its node and settings. Attach picks a body, lets
 * the subclass build fixtures on it and then takes an id; Detach undoes this and sends the exits.
 * A nonzero id_ means the collider is in the world, and a changed one makes recorded events and
 * pairs stale. PhysicsWorld calls Sync before each step and rebuilds the colliders for which it
 * returns true.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

float Collider2D::ShapeFrame::MaxScale() const { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }

// Each touching pair remembers whether it was a sensor pair, so the rebuild ends it with the old
// kind of exit before contacts of the new kind begin.
void Collider2D::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  Rebuild();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  Rebuild();
}

// Material changes apply to new contacts; Box2D keeps the mixed values of current ones.
void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetRestitution(float restitution) {
  restitution_ = restitution;
  for (b2Fixture* f : fixtures_) f->SetRestitution(restitution);
}

void Collider2D::SetDensity(float density) {
  density_ = density;
  for (b2Fixture* f : fixtures_) f->SetDensity(density);
  // Box2D does not recompute mass on SetDensity. The fixtures share one body, so one reset covers
  // them.
  if (!fixtures_.empty()) fixtures_.front()->GetBody()->ResetMassData();
}

Rect Collider2D::Bounds() const {
  if (fixtures_.empty()) {
    Vec2 p = node()->position();
    return {p.x, p.y, 0, 0};
  }
  // Starts inside out, so the first Combine yields exactly the first box.
  b2AABB total;
  total.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  total.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  for (b2Fixture* f : fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB box;
      shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
      if (shape->GetType() == b2Shape::e_polygon) {
        // Leave out Box2D's contact skin: the game's shape is the polygon itself.
        box.lowerBound += b2Vec2(b2_polygonRadius, b2_polygonRadius);
        box.upperBound -= b2Vec2(b2_polygonRadius, b2_polygonRadius);
      }
      total.Combine(box);
    }
  }
  Vec2 lo = PhysicsWorld::ToUnits(total.lowerBound), hi = PhysicsWorld::ToUnits(total.upperBound);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  b2Vec2 p = PhysicsWorld::ToMeters(worldPoint);
  return std::any_of(fixtures_.begin(), fixtures_.end(), [&](b2Fixture* f) { return f->TestPoint(p); });
}

void Collider2D::OnEnable() { Attach(); }

// A collider being destroyed hears no exits itself; the other sides still do.
void Collider2D::OnDisable() { Detach(!IsDestroyed()); }

// The collider comes back with a new id. Exit callbacks may also switch it off and on again, in
// which case it is already attached and must not attach twice.
void Collider2D::Rebuild() {
  if (!id_) return;
  Detach(true);
  // The exits just sent may have disabled this collider.
  if (isActiveAndEnabled() && !id_) Attach();
}

// A rigidbody without a body is passed over and the search goes on upwards.
Rigidbody2D* Collider2D::NearestRigidbody() const {
  for (Node* n = node(); n; n = n->parent()) {
    if (auto* rb = n->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
  }
  return nullptr;
}

Node* Collider2D::RigidbodyNode() const { return rigidbody_ ? rigidbody_->node() : nullptr; }

Collider2D::ShapeFrame Collider2D::FrameOnBody(const Node& bodyNode) const {
  ShapeFrame frame;
  frame.scale = node()->lossyScale();
  if (&bodyNode != node()) {
    // Undoes the body's turn: with the body at (100, 0) turned 180 degrees and the node at (100,
    // 50), the offset (0, 50) becomes (0, -50) in body space.
    frame.origin = (node()->position() - bodyNode.position()).Rotated(-bodyNode.rotation());
    frame.rotation = node()->rotation() - bodyNode.rotation();
  }
  return frame;
}

void Collider2D::Attach() {
  physics_ = &scene().GetSystem<PhysicsWorld>();
  rigidbody_ = NearestRigidbody();
  b2Body* body;
  const Node* bodyNode;
  if (rigidbody_) {
    body = rigidbody_->body_;
    bodyNode = rigidbody_->node();
    rigidbody_->colliders_.push_back(this);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = PhysicsWorld::ToMeters(node()->position());
    def.angle = node()->rotation() * PhysicsWorld::kRadiansPerDegree;
    ownBody_ = physics_->world_.CreateBody(&def);
    body = ownBody_;
    bodyNode = node();
  }
  // Set before the collider is added: AddCollider and the contact filter both read builtLayer_,
  // not the node's layer.
  builtLayer_ = PhysicsWorld::LayerIndex(node()->layer);
  b2FixtureDef def;
  def.friction = friction_;
  def.restitution = restitution_;
  def.density = density_;
  def.isSensor = isTrigger_;
  // PhysicsWorld casts this back to find the collider behind a fixture.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  ShapeFrame frame = FrameOnBody(*bodyNode);
  CreateFixtures(*body, def, frame);
  id_ = physics_->NextColliderId();
  physics_->AddCollider(this);
  savedVersion_ = node()->TransformVersion();
  builtScale_ = frame.scale;
}

void Collider2D::Detach(bool notifySelf) {
  if (!id_) return;
  // Box2D and the bookkeeping first: the exits below run game code.
  id_ = 0;
  physics_->RemoveCollider(this);
  // Destroying a body frees its fixtures too; on a rigidbody's shared body only this collider's
  // own may go.
  if (ownBody_) {
    physics_->world_.DestroyBody(ownBody_);
    ownBody_ = nullptr;
  } else {
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
  }
  fixtures_.clear();
  // Kept for the exits, which need its node and velocity after rigidbody_ is cleared.
  Rigidbody2D* rb = rigidbody_;
  if (rb) {
    auto& riders = rb->colliders_;
    riders.erase(std::remove(riders.begin(), riders.end(), this), riders.end());
    rigidbody_ = nullptr;
  }
  physics_->EndContactsOf(this, rb, notifySelf);
}

void Collider2D::EndContacts() {
  if (!id_) return;
  // The fresh id makes events already recorded under the old one be skipped, while the fixtures
  // stay.
  id_ = physics_->NextColliderId();
  physics_->EndContactsOf(this, rigidbody_, true);
}

bool Collider2D::Sync() {
  int layer = PhysicsWorld::LayerIndex(node()->layer);
  if (layer != builtLayer_) {
    // Both layers are touched, as ShapesVersion must change for queries on the old layer as well
    // as the new.
    physics_->TouchLayer(builtLayer_);
    builtLayer_ = layer;
    physics_->TouchLayer(layer);
    Refilter();
  }
  uint64_t version = node()->TransformVersion();
  if (version == savedVersion_) return false;
  savedVersion_ = version;
  // Only a body of its own is moved here; a shared one belongs to the rigidbody.
  if (ownBody_) {
    ownBody_->SetTransform(PhysicsWorld::ToMeters(node()->position()),
                           node()->rotation() * PhysicsWorld::kRadiansPerDegree);
    physics_->TouchLayer(builtLayer_);
  }
  // A move or turn alone needs no new shape. The caller rebuilds after its loop, since rebuilding
  // reorders the list it walks.
  return node()->lossyScale() != builtScale_;
}

void Collider2D::Refilter() {
  for (b2Fixture* f : fixtures_) f->Refilter();
}

}  // namespace engine
