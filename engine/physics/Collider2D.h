#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// The base of the 2D colliders. A collider's shape lives on the body of the nearest enabled
// Rigidbody2D on its node or an ancestor; a collider with none gets a static body of its own that
// follows its node. Shapes scale with the node's lossyScale and turn with its rotation. Material
// defaults are Box2D's: friction 0.4, restitution 0, density 1 (kg per square metre, 1 m = 100 units).
class Collider2D : public Component {
 public:
  // A trigger (sensor) reports OnTrigger* instead of colliding; changing it rebuilds the shape.
  void SetTrigger(bool trigger);
  // Shape offset in the node's local units.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float restitution() const { return restitution_; }
  void SetRestitution(float restitution);
  float density() const { return density_; }
  void SetDensity(float density);

  // The rigidbody whose body carries this collider, or nullptr (disabled, or a bare static collider).
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // World AABB of the shape in units (a zero-size rect at the node when the collider is not in the world).
  Rect Bounds() const;
  // Whether a world point lies inside the shape.
  bool OverlapPoint(Vec2 worldPoint) const;

 protected:
  // Maps points from the collider node's local units (before scale) to the body's local units.
  struct ShapeFrame {
    Vec2 origin;         // the node's origin in body space
    float rotation = 0;  // degrees from body space to the node
    Vec2 scale{1, 1};    // the node's lossy scale
    Vec2 ToBody(Vec2 local) const { return origin + Vec2{local.x * scale.x, local.y * scale.y}.Rotated(rotation); }
    float MaxScale() const;
  };

  void OnEnable() override;
  void OnDisable() override;
  // Creates this collider's fixtures on `body` from `def` (material, filter and user data set).
  virtual void CreateFixtures(b2Body& body, b2FixtureDef& def, const ShapeFrame& frame) = 0;
  // Records a fixture made by CreateFixtures.
  void AddFixture(b2Fixture* fixture) { fixtures_.push_back(fixture); }
  // Rebuilds the shape after a change of size or kind (no-op while the collider is not in the world).
  void Rebuild();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  // Puts the shape into the physics world (on the nearest enabled rigidbody, or a static body).
  void Attach();
  // Takes the shape out, ending its contacts: the other sides always hear the exit, this side only
  // when `notifySelf`.
  void Detach(bool notifySelf);
  // Ends current contacts without removing the shape (the body stopped simulating or changed type).
  void EndContacts();
  // Per-step check of node moves (for a bare static collider) and layer changes; true when the
  // node's scale changed and the shape needs a rebuild.
  bool Sync();
  void Refilter();
  ShapeFrame FrameOnBody(const Node& bodyNode) const;
  Node* RigidbodyNode() const;
  Rigidbody2D* NearestRigidbody() const;

  // First: what Sync reads each step.
  uint64_t savedVersion_ = 0;
  int builtLayer_ = 0;
  Vec2 builtScale_;
  b2Body* ownBody_ = nullptr;
  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float restitution_ = 0.0f;
  float density_ = 1.0f;

  PhysicsWorld* physics_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  uint32_t id_ = 0;  // fresh for each stretch in the world; 0 when not in it
  size_t listIndex_ = 0;
};

}  // namespace engine
