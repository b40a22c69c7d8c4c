#pragma once
#include <box2d/b2_math.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Collider2D;
class Node;
class Rigidbody2D;

// The scene's 2D physics: one Box2D world, stepped once per fixed step (0.02 s of game time) after
// the components' FixedUpdate. Bodies are driven by Rigidbody2D and Collider2D components; contacts
// come back to the nodes' components as OnCollision*/OnTrigger* calls after the step. Reach it with
// scene.GetSystem<PhysicsWorld>(). Everything in its interface is in game units (not metres).
class PhysicsWorld : public SceneSystem, private b2ContactListener, private b2ContactFilter {
 public:
  // Game units per Box2D metre: a 15-unit ball is 0.15 m, 1700 units/s is 17 m/s.
  static constexpr float kUnitsPerMeter = 100.0f;
  // Nodes turn in degrees, Box2D bodies in radians.
  static constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr int kLayerCount = 32;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // Gravity in units per second squared (zero unless set).
  void SetGravity(Vec2 unitsPerSecond2);
  Vec2 gravity() const;

  // The global layer collision matrix (symmetric; every pair collides unless turned off). Layers are
  // node layers 0..31 (Box2D's own filter bits are only 16 wide, so the matrix is applied as a
  // contact filter).
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;

  // Sweeps a circle of `radius` from `origin` along `direction` (need not be unit length) for up to
  // `distance` units and returns the nearest hit on a collider whose layer is in `layerMask`. An
  // origin that already overlaps a collider hits it at distance 0 with point = centroid = origin and
  // normal = -direction.
  std::optional<RaycastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                         uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
  // A ray from `origin` along `direction` for up to `distance` units; colliders containing the
  // origin are not hit (Box2D's rule).
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers,
                                      bool hitTriggers = false) const;
  // A collider overlapping the circle (the earliest created one when several do), or nullptr.
  Collider2D* OverlapCircle(Vec2 centre, float radius, uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
  // A collider containing the point (the earliest created one when several do), or nullptr.
  Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;

  // A node's layer as the physics sees it (out-of-range layers count as layer 0).
  static int LayerIndex(int layer) { return layer < 0 || layer >= kLayerCount ? 0 : layer; }

  // Number of physics steps run so far.
  int64_t StepCount() const { return stepCount_; }

  // Grows whenever what a query of `layerMask` meets may have changed: a collider on one of those
  // layers entering or leaving the world, moving (moved by code or by a step) or being marked for
  // destruction. A node's new layer counts from the next step. The same query at the same version
  // finds the same, so a caller may keep its answer until the version moves.
  uint64_t ShapesVersion(uint32_t layerMask) const;

  void FixedStep(double gameSeconds) override;

  static b2Vec2 ToMeters(Vec2 units) { return {units.x / kUnitsPerMeter, units.y / kUnitsPerMeter}; }
  static Vec2 ToUnits(b2Vec2 meters) { return {meters.x * kUnitsPerMeter, meters.y * kUnitsPerMeter}; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  // A begin or end of touching between two colliders, recorded during b2World::Step.
  struct ContactEvent {
    Collider2D* a;
    Collider2D* b;
    uint32_t idA;
    uint32_t idB;
    bool begin;
    bool sensor;
    int pointCount;
    std::array<Vec2, 2> points;
    Vec2 normal;       // from a towards b
    Vec2 relVelocity;  // b's velocity minus a's
  };
  // A pair of colliders the game has been told are touching (count: touching fixture pairs).
  struct TouchingPair {
    uint64_t key;
    Collider2D* a;
    Collider2D* b;
    int count;
    bool sensor;
    int64_t enterStep;
  };

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void Record(b2Contact* contact, bool begin);

  uint32_t NextColliderId() { return nextColliderId_++; }
  template <class T>
  static void AddIndexed(std::vector<T*>& list, T* item);
  template <class T>
  static void RemoveIndexed(std::vector<T*>& list, T* item);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  // Something on `layer` (a layer index) was added, removed or moved.
  void TouchLayer(int layer) { layerVersions_[static_cast<size_t>(layer)] = ++shapesCounter_; }
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void RefilterAll();

  void SyncBeforeStep(float stepSeconds);
  void WriteBackAfterStep();
  void DispatchEvents();
  void DispatchStays();
  // Drops every pair `c` is in from the touching set and tells the other sides (and `c` itself when
  // `notifySelf`) that the contact ended; `rigidbody` is the one `c` rode on. `c` must get a new id
  // (or none) first, with Box2D already updated, as the callbacks may do anything.
  void EndContactsOf(Collider2D* c, Rigidbody2D* rigidbody, bool notifySelf);

  b2World world_;
  std::array<uint32_t, kLayerCount> layerMasks_;
  std::array<uint64_t, kLayerCount> layerVersions_{};  // values of shapesCounter_
  uint64_t shapesCounter_ = 0;
  uint64_t doomedLookAt_ = UINT64_MAX;  // Scene::DestroyMarks() when the doomed were last looked for
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<ContactEvent> events_;
  std::vector<TouchingPair> touching_;  // sorted by key
  std::vector<TouchingPair> stayScratch_;
  std::vector<Collider2D*> doomedScratch_;
  std::vector<Rigidbody2D*> doomedBodiesScratch_;
  mutable std::vector<b2Fixture*> queryScratch_;
  mutable std::vector<std::pair<b2Fixture*, float>> sweepScratch_;
  uint32_t nextColliderId_ = 1;
  int64_t stepCount_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
