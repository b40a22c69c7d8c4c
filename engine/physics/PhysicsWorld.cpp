#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Box2D's solver iterations per step: its own recommendation, enough for the field (see bench/README.md).
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The question "how far is this probe circle at `at` from that shape", in Box2D's terms.
b2DistanceInput DistanceInput(const b2Shape* shape, const b2Transform& xf, const b2Shape* probe, b2Vec2 at) {
  b2DistanceInput in;
  in.proxyA.Set(shape, 0);
  in.proxyB.Set(probe, 0);
  in.transformA = xf;
  in.transformB.Set(at, 0);
  in.useRadii = false;
  return in;
}

// A circle of radius `r` moved from `o` along the unit direction `d` for `travel`, all in metres.
struct CircleSweep {
  b2Vec2 o, d;
  float r, travel;
};

// How far along the sweep the circle's centre enters and leaves `box` grown by the circle's radius
// (entry <= 0: the start is inside it); nothing when the sweep passes by. Cheap next to the exact
// tests below, which a long sweep would otherwise run on every fixture in its bounding box.
std::optional<std::pair<float, float>> ThroughBox(const b2AABB& box, const CircleSweep& sweep) {
  float enter = -std::numeric_limits<float>::infinity(), leave = sweep.travel;
  for (int axis = 0; axis < 2; ++axis) {
    const float o = axis == 0 ? sweep.o.x : sweep.o.y, d = axis == 0 ? sweep.d.x : sweep.d.y;
    const float lo = (axis == 0 ? box.lowerBound.x : box.lowerBound.y) - sweep.r;
    const float hi = (axis == 0 ? box.upperBound.x : box.upperBound.y) + sweep.r;
    if (std::abs(d) < 1e-9f) {
      if (o < lo || o > hi) return std::nullopt;
      continue;
    }
    float t0 = (lo - o) / d, t1 = (hi - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (leave < 0 || enter > leave) return std::nullopt;
  return std::pair{enter, leave};
}

// Where a swept circle first touches a shape: `overlap` when it starts inside it, otherwise the metres
// travelled.
struct ShapeHit {
  bool overlap = false;
  float along = 0;
};

std::optional<ShapeHit> SweepAtCircle(const b2CircleShape& circle, const b2Transform& xf, const CircleSweep& sweep) {
  b2Vec2 c = b2Mul(xf, circle.m_p);
  float total = circle.m_radius + sweep.r;
  b2Vec2 m = sweep.o - c;
  float cq = b2Dot(m, m) - total * total;
  if (cq <= 0) return ShapeHit{true, 0};
  float b = b2Dot(m, sweep.d);
  float disc = b * b - cq;
  if (b >= 0 || disc < 0) return std::nullopt;
  float along = -b - std::sqrt(disc);
  if (along > sweep.travel) return std::nullopt;
  return ShapeHit{false, along};
}

// `mayStartInside`: the start lies in the shape's grown box, so the circle may overlap it there.
std::optional<ShapeHit> SweepAtPolygon(const b2Shape& polygon, const b2Transform& xf, const CircleSweep& sweep,
                                       bool mayStartInside) {
  b2CircleShape caster;
  caster.m_radius = sweep.r;
  // Box2D keeps a thin skin around polygons for contact; the game's surface is the polygon itself.
  b2DistanceInput in = DistanceInput(&polygon, xf, &caster, sweep.o);
  if (mayStartInside) {
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance < sweep.r) return ShapeHit{true, 0};
  }
  b2ShapeCastInput cast;
  cast.proxyA = in.proxyA;
  cast.proxyB = in.proxyB;
  cast.transformA = xf;
  cast.transformB = in.transformB;
  cast.translationB = sweep.travel * sweep.d;
  b2ShapeCastOutput castHit;
  if (sweep.travel <= 0 || !b2ShapeCast(&castHit, &cast)) return std::nullopt;
  return ShapeHit{false, castHit.lambda * sweep.travel};
}

// The touched point of the shape's surface and the surface's normal there for the sweep's circle
// centred at `centre` (the shape's own skin left out).
void TouchAt(const b2Shape& shape, const b2Transform& xf, b2Vec2 centre, const CircleSweep& sweep, b2Vec2& surface,
             b2Vec2& normal) {
  if (shape.GetType() == b2Shape::e_circle) {
    const auto& circle = static_cast<const b2CircleShape&>(shape);
    b2Vec2 c = b2Mul(xf, circle.m_p);
    normal = centre - c;
    normal.Normalize();
    surface = c + circle.m_radius * normal;
    return;
  }
  b2CircleShape caster;
  caster.m_radius = sweep.r;
  b2DistanceInput in = DistanceInput(&shape, xf, &caster, centre);
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  normal = centre - out.pointA;
  if (normal.Normalize() < b2_epsilon) normal = -sweep.d;
  surface = out.pointA;
}

uint64_t PairKey(uint32_t idA, uint32_t idB) {
  return idA < idB ? (uint64_t{idA} << 32) | idB : (uint64_t{idB} << 32) | idA;
}

// Calls `f` on every live component of the collider's node and of its rigidbody's node.
template <class F>
void ForReceivers(Node* colliderNode, Node* rigidbodyNode, F&& f) {
  for (Node* n : {colliderNode, rigidbodyNode == colliderNode ? nullptr : rigidbodyNode}) {
    if (!n) continue;
    // Index loop: a callback may add components to the node.
    for (size_t i = 0; i < n->components().size(); ++i) {
      Component* c = n->components()[i].get();
      if (!c->IsDestroyed()) f(*c);
    }
  }
}

// The fixtures a query may report.
bool Accepts(b2Fixture* f, uint32_t layerMask, bool hitTriggers) {
  if (f->IsSensor() && !hitTriggers) return false;
  Collider2D* c = ColliderOf(f);
  return !c->IsDestroyed() && (layerMask >> PhysicsWorld::LayerIndex(c->node()->layer) & 1u);
}

class AabbCollector : public b2QueryCallback {
 public:
  AabbCollector(uint32_t mask, bool triggers, std::vector<b2Fixture*>& out)
      : mask_(mask), triggers_(triggers), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    if (Accepts(f, mask_, triggers_)) out_.push_back(f);
    return true;
  }

 private:
  uint32_t mask_;
  bool triggers_;
  std::vector<b2Fixture*>& out_;
};

// The fixtures a circle sweep passes through the boxes of, with how far along it enters each (the
// cheap box test first: a long sweep's query box holds most of the field).
class SweepCollector : public b2QueryCallback {
 public:
  SweepCollector(uint32_t mask, bool triggers, const CircleSweep& sweep, std::vector<std::pair<b2Fixture*, float>>& out)
      : mask_(mask), triggers_(triggers), sweep_(sweep), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    // A fixture has one proxy per child; the game's shapes are circles and polygons, with one each.
    std::optional<std::pair<float, float>> through = ThroughBox(f->GetAABB(0), sweep_);
    if (through && Accepts(f, mask_, triggers_)) out_.emplace_back(f, through->first);
    return true;
  }

 private:
  uint32_t mask_;
  bool triggers_;
  const CircleSweep& sweep_;
  std::vector<std::pair<b2Fixture*, float>>& out_;
};

class NearestRay : public b2RayCastCallback {
 public:
  NearestRay(uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!Accepts(f, mask_, triggers_)) return -1;  // ignore and go on
    fixture = f;
    hitPoint = point;
    hitNormal = normal;
    hitFraction = fraction;
    return fraction;  // clip the ray to this hit
  }
  b2Fixture* fixture = nullptr;
  b2Vec2 hitPoint;
  b2Vec2 hitNormal;
  float hitFraction = 1;

 private:
  uint32_t mask_;
  bool triggers_;
};

constexpr float kMaxQueryDistance = 100000.0f;

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneSystem(scene), world_(b2Vec2(0, 0)) {
  world_.SetContactListener(this);
  world_.SetContactFilter(this);
  layerMasks_.fill(kAllLayers);
  events_.reserve(256);
  touching_.reserve(256);
  stayScratch_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec2 unitsPerSecond2) { world_.SetGravity(ToMeters(unitsPerSecond2)); }

Vec2 PhysicsWorld::gravity() const { return ToUnits(world_.GetGravity()); }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
    Log::Debug("physics: layer collision between " + std::to_string(layerA) + " and " + std::to_string(layerB) +
               " ignored (layers are 0..31)");
    return;
  }
  uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  if (collide) {
    layerMasks_[layerA] |= bitB;
    layerMasks_[layerB] |= bitA;
  } else {
    layerMasks_[layerA] &= ~bitB;
    layerMasks_[layerB] &= ~bitA;
  }
  RefilterAll();
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
  return layerMasks_[layerA] >> layerB & 1u;
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  return layerMasks_[ColliderOf(fixtureA)->builtLayer_] >> ColliderOf(fixtureB)->builtLayer_ & 1u;
}

// The world's lists of colliders and bodies: each item knows its index, so removal is a swap with the last.
template <class T>
void PhysicsWorld::AddIndexed(std::vector<T*>& list, T* item) {
  item->listIndex_ = list.size();
  list.push_back(item);
}

template <class T>
void PhysicsWorld::RemoveIndexed(std::vector<T*>& list, T* item) {
  T* last = list.back();
  list[item->listIndex_] = last;
  last->listIndex_ = item->listIndex_;
  list.pop_back();
}

void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : colliders_) c->Refilter();
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  AddIndexed(colliders_, c);
  TouchLayer(c->builtLayer_);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  RemoveIndexed(colliders_, c);
  TouchLayer(c->builtLayer_);
}

uint64_t PhysicsWorld::ShapesVersion(uint32_t layerMask) const {
  uint64_t newest = 0;
  for (uint32_t left = layerMask; left; left &= left - 1) {
    newest = std::max(newest, layerVersions_[static_cast<size_t>(std::countr_zero(left))]);
  }
  // Both counts only grow, so their sum moves whenever either does.
  return newest + Scene::DestroyMarks();
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) { AddIndexed(bodies_, rb); }

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) { RemoveIndexed(bodies_, rb); }

void PhysicsWorld::FixedStep(double gameSeconds) {
  SyncBeforeStep(static_cast<float>(gameSeconds));
  events_.clear();
  stepping_ = true;
  world_.Step(static_cast<float>(gameSeconds), kVelocityIterations, kPositionIterations);
  stepping_ = false;
  ++stepCount_;
  WriteBackAfterStep();
  DispatchEvents();
  DispatchStays();
}

void PhysicsWorld::SyncBeforeStep(float stepSeconds) {
  // Objects destroyed since the last step leave now, so nothing bounces off them again; the survivors
  // hear the exits while the doomed components still exist. With nothing marked for destruction
  // since the last look, nothing here is doomed (the exits may mark more: the next step looks again).
  if (doomedLookAt_ != Scene::DestroyMarks()) {
    doomedLookAt_ = Scene::DestroyMarks();
    doomedBodiesScratch_.clear();
    for (Rigidbody2D* rb : bodies_) {
      if (rb->IsDestroyed()) doomedBodiesScratch_.push_back(rb);
    }
    for (Rigidbody2D* rb : doomedBodiesScratch_) rb->DestroyBody();
    doomedScratch_.clear();
    for (Collider2D* c : colliders_) {
      if (c->IsDestroyed()) doomedScratch_.push_back(c);
    }
    for (Collider2D* c : doomedScratch_) c->Detach(false);
  }

  for (Rigidbody2D* rb : bodies_) rb->Sync(stepSeconds);
  doomedScratch_.clear();
  for (Collider2D* c : colliders_) {
    if (c->Sync()) doomedScratch_.push_back(c);  // its shape must be rebuilt
  }
  for (Collider2D* c : doomedScratch_) c->Rebuild();
}

void PhysicsWorld::WriteBackAfterStep() {
  for (Rigidbody2D* rb : bodies_) rb->WriteBack();
}

void PhysicsWorld::BeginContact(b2Contact* contact) { Record(contact, true); }

void PhysicsWorld::EndContact(b2Contact* contact) { Record(contact, false); }

void PhysicsWorld::Record(b2Contact* contact, bool begin) {
  // Box2D also ends contacts when we destroy fixtures between steps; those exits are sent by
  // EndContactsOf instead.
  if (!stepping_) return;
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ContactEvent& e = events_.emplace_back();
  e.a = ColliderOf(fa);
  e.b = ColliderOf(fb);
  e.idA = e.a->id_;
  e.idB = e.b->id_;
  e.begin = begin;
  e.sensor = fa->IsSensor() || fb->IsSensor();
  e.pointCount = 0;
  e.normal = {};
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();
  if (begin && !e.sensor) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = ToUnits(wm.points[i]);
    e.normal = {wm.normal.x, wm.normal.y};
  }
  e.relVelocity = ToUnits(bb->GetLinearVelocity() - ba->GetLinearVelocity());
}

void PhysicsWorld::DispatchEvents() {
  // Index loop over a list no callback can grow (nothing is recorded outside the step).
  for (size_t i = 0; i < events_.size(); ++i) {
    const ContactEvent e = events_[i];
    // Skip news about colliders that left the world (or were rebuilt) since, or are going away.
    if (e.a->id_ != e.idA || e.b->id_ != e.idB || e.a->IsDestroyed() || e.b->IsDestroyed()) continue;
    uint64_t key = PairKey(e.idA, e.idB);
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const TouchingPair& p, uint64_t k) { return p.key < k; });
    bool found = it != touching_.end() && it->key == key;
    if (e.begin) {
      if (found) {
        ++it->count;
        continue;
      }
      touching_.insert(it, TouchingPair{key, e.a, e.b, 1, e.sensor, stepCount_});
    } else {
      if (!found || --it->count > 0) continue;
      touching_.erase(it);
    }
    Node* nodeA = e.a->node();
    Node* nodeB = e.b->node();
    Node* rbNodeA = e.a->RigidbodyNode();
    Node* rbNodeB = e.b->RigidbodyNode();
    if (e.sensor) {
      auto hook = e.begin ? &Component::OnTriggerEnter2D : &Component::OnTriggerExit2D;
      ForReceivers(nodeA, rbNodeA, [&](Component& c) { (c.*hook)(e.b); });
      ForReceivers(nodeB, rbNodeB, [&](Component& c) { (c.*hook)(e.a); });
      continue;
    }
    auto hook = e.begin ? &Component::OnCollisionEnter2D : &Component::OnCollisionExit2D;
    Collision2D forA{e.b, e.a, e.b->attachedRigidbody(), e.points, e.pointCount, -e.normal, e.relVelocity};
    ForReceivers(nodeA, rbNodeA, [&](Component& c) { (c.*hook)(forA); });
    Collision2D forB{e.a, e.b, e.a->attachedRigidbody(), e.points, e.pointCount, e.normal, -e.relVelocity};
    ForReceivers(nodeB, rbNodeB, [&](Component& c) { (c.*hook)(forB); });
  }
}

void PhysicsWorld::DispatchStays() {
  // Pairs that entered in this step heard Enter; the others still overlapping hear Stay. Work on a
  // copy: callbacks may end contacts.
  stayScratch_.clear();
  for (const TouchingPair& p : touching_) {
    if (p.sensor && p.enterStep < stepCount_) stayScratch_.push_back(p);
  }
  for (const TouchingPair& p : stayScratch_) {
    if (PairKey(p.a->id_, p.b->id_) != p.key || p.a->IsDestroyed() || p.b->IsDestroyed()) continue;
    ForReceivers(p.a->node(), p.a->RigidbodyNode(), [&](Component& c) { c.OnTriggerStay2D(p.b); });
    if (PairKey(p.a->id_, p.b->id_) != p.key || p.b->IsDestroyed()) continue;
    ForReceivers(p.b->node(), p.b->RigidbodyNode(), [&](Component& c) { c.OnTriggerStay2D(p.a); });
  }
}

void PhysicsWorld::EndContactsOf(Collider2D* c, Rigidbody2D* rigidbody, bool notifySelf) {
  Node* rigidbodyNode = rigidbody ? rigidbody->node() : nullptr;
  std::vector<TouchingPair> ended;
  auto keep = std::remove_if(touching_.begin(), touching_.end(), [&](const TouchingPair& p) {
    if (p.a != c && p.b != c) return false;
    ended.push_back(p);
    return true;
  });
  touching_.erase(keep, touching_.end());
  Vec2 selfVelocity = rigidbody ? rigidbody->velocity() : Vec2{};
  for (const TouchingPair& p : ended) {
    Collider2D* other = p.a == c ? p.b : p.a;
    if (other->IsDestroyed()) continue;
    if (p.sensor) {
      ForReceivers(other->node(), other->RigidbodyNode(), [&](Component& r) { r.OnTriggerExit2D(c); });
      if (notifySelf && !c->IsDestroyed()) {
        ForReceivers(c->node(), rigidbodyNode, [&](Component& r) { r.OnTriggerExit2D(other); });
      }
      continue;
    }
    Vec2 otherVelocity = other->attachedRigidbody() ? other->attachedRigidbody()->velocity() : Vec2{};
    Collision2D forOther{c, other, rigidbody, {}, 0, {}, selfVelocity - otherVelocity};
    ForReceivers(other->node(), other->RigidbodyNode(), [&](Component& r) { r.OnCollisionExit2D(forOther); });
    if (notifySelf && !c->IsDestroyed()) {
      Collision2D forSelf{other, c, other->attachedRigidbody(), {}, 0, {}, otherVelocity - selfVelocity};
      ForReceivers(c->node(), rigidbodyNode, [&](Component& r) { r.OnCollisionExit2D(forSelf); });
    }
  }
}

std::optional<RaycastHit2D> PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                     uint32_t layerMask, bool hitTriggers) const {
  Vec2 dir = direction.Normalized();
  distance = dir == Vec2{} ? 0.0f : std::clamp(distance, 0.0f, kMaxQueryDistance);
  float r = std::max(radius, 0.0f) / kUnitsPerMeter;
  float travel = distance / kUnitsPerMeter;
  b2Vec2 o = ToMeters(origin);
  b2Vec2 d(dir.x, dir.y);
  b2Vec2 end = o + travel * d;
  b2AABB box;
  box.lowerBound = b2Min(o, end) - b2Vec2(r, r);
  box.upperBound = b2Max(o, end) + b2Vec2(r, r);
  CircleSweep sweep{o, d, r, travel};
  sweepScratch_.clear();
  SweepCollector collector(layerMask, hitTriggers, sweep, sweepScratch_);
  world_.QueryAABB(&collector, box);

  struct Best {
    b2Fixture* fixture;
    ShapeHit hit;
    uint32_t id;
  };
  std::optional<Best> best;
  for (auto [f, enter] : sweepScratch_) {
    if (best && enter > best->hit.along) continue;
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* shape = f->GetShape();
    std::optional<ShapeHit> hit;
    if (shape->GetType() == b2Shape::e_circle) {
      hit = SweepAtCircle(*static_cast<const b2CircleShape*>(shape), xf, sweep);
    } else if (shape->GetType() == b2Shape::e_polygon) {
      hit = SweepAtPolygon(*shape, xf, sweep, enter <= 0);
    }
    if (!hit) continue;
    uint32_t id = ColliderOf(f)->id_;
    if (!best || hit->along < best->hit.along || (hit->along == best->hit.along && id < best->id))
      best = Best{f, *hit, id};
  }
  if (!best) return std::nullopt;
  RaycastHit2D h;
  h.collider = ColliderOf(best->fixture);
  if (best->hit.overlap) {
    h.point = origin;
    h.centroid = origin;
    h.normal = -dir;
    h.distance = 0;
  } else {
    b2Vec2 centre = o + best->hit.along * d, surface, normal;
    TouchAt(*best->fixture->GetShape(), best->fixture->GetBody()->GetTransform(), centre, sweep, surface, normal);
    h.point = ToUnits(surface);
    h.centroid = ToUnits(centre);
    h.normal = {normal.x, normal.y};
    h.distance = best->hit.along * kUnitsPerMeter;
  }
  h.fraction = distance > 0 ? h.distance / distance : 0;
  return h;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                                  bool hitTriggers) const {
  Vec2 dir = direction.Normalized();
  distance = std::min(distance, kMaxQueryDistance);
  if (dir == Vec2{} || distance <= 0) return std::nullopt;
  NearestRay ray(layerMask, hitTriggers);
  world_.RayCast(&ray, ToMeters(origin), ToMeters(origin + dir * distance));
  if (!ray.fixture) return std::nullopt;
  RaycastHit2D h;
  h.point = ToUnits(ray.hitPoint);
  h.centroid = h.point;
  h.normal = {ray.hitNormal.x, ray.hitNormal.y};
  h.fraction = ray.hitFraction;
  h.distance = ray.hitFraction * distance;
  h.collider = ColliderOf(ray.fixture);
  return h;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 centre, float radius, uint32_t layerMask, bool hitTriggers) const {
  float r = std::max(radius, 0.0f) / kUnitsPerMeter;
  b2Vec2 o = ToMeters(centre);
  b2AABB box;
  box.lowerBound = o - b2Vec2(r, r);
  box.upperBound = o + b2Vec2(r, r);
  queryScratch_.clear();
  AabbCollector collector(layerMask, hitTriggers, queryScratch_);
  world_.QueryAABB(&collector, box);
  b2CircleShape probe;
  probe.m_radius = r;
  Collider2D* best = nullptr;
  for (b2Fixture* f : queryScratch_) {
    Collider2D* c = ColliderOf(f);
    if (best && best->id_ < c->id_) continue;
    const b2Shape* shape = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    // Box2D's skin around polygons is left out: their surface is the polygon itself.
    float surfaceRadius = shape->GetType() == b2Shape::e_polygon ? 0.0f : shape->m_radius;
    b2DistanceInput in = DistanceInput(shape, xf, &probe, o);
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance < r + surfaceRadius) best = c;
  }
  return best;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers) const {
  b2Vec2 p = ToMeters(point);
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  queryScratch_.clear();
  AabbCollector collector(layerMask, hitTriggers, queryScratch_);
  world_.QueryAABB(&collector, box);
  Collider2D* best = nullptr;
  for (b2Fixture* f : queryScratch_) {
    Collider2D* c = ColliderOf(f);
    if ((!best || c->id_ < best->id_) && f->TestPoint(p)) best = c;
  }
  return best;
}

}  // namespace engine
