/*
 * Tests 2D physics through scene nodes: colliders and bodies are attached to nodes, the world is
 * stepped, and positions, queries and callbacks are checked. Nodes built by the fixture write
 * their contact callbacks into one log with the step number, so tests can check order and timing.
 * A step lasts 0.02 s and 100 units make a metre. Moving a node reaches its body with the next
 * step, while disabling a collider ends its contacts at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// One callback as heard by the node named in self; other names the node it met. The step number
// lets tests tell a gap or a repeat from a steady run of callbacks.
struct Entry {
  std::string self, event, other;
  int64_t step;
};

// Writes every contact callback of its node into a shared log.
class ContactLog : public Component {
 public:
  explicit ContactLog(std::vector<Entry>& log) : log_(log) {}
  void OnCollisionEnter2D(const Collision2D& c) override {
    // In a Collision2D, otherCollider is the receiver's own collider and collider is the one it
    // met, so the latter is logged.
    EXPECT_EQ(c.otherCollider->node(), node());
    lastEnter = c;
    Add("enter", c.collider);
  }
  void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c.collider); }
  void OnTriggerEnter2D(Collider2D* other) override { Add("enter", other); }
  void OnTriggerStay2D(Collider2D* other) override { Add("stay", other); }
  void OnTriggerExit2D(Collider2D* other) override { Add("exit", other); }
  Collision2D lastEnter;

 private:
  void Add(const char* event, Collider2D* other) {
    // Names are copied while the callback runs, so an entry stays readable after its node is
    // destroyed.
    log_.push_back({node()->name, event, other->node()->name, scene().GetSystem<PhysicsWorld>().StepCount()});
  }
  std::vector<Entry>& log_;
};

// On touching anything, runs an action (destroy, disable, ...) picked by the test.
class OnTouch : public Component {
 public:
  explicit OnTouch(std::function<void(Collider2D*)> act) : act_(std::move(act)) {}
  void OnCollisionEnter2D(const Collision2D& c) override { act_(c.collider); }
  void OnTriggerEnter2D(Collider2D* other) override { act_(other); }

 private:
  std::function<void(Collider2D*)> act_;
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // Loading happens in the constructor so that a derived fixture can override SetUp and still find
  // an active scene.
  PhysicsWorldTest() {
    world.RegisterScene(0, "t", [](Scene&) {});
    world.LoadSceneNow(0);
  }
  Scene& scene() { return *world.ActiveScene(); }
  PhysicsWorld& physics() { return scene().GetSystem<PhysicsWorld>(); }

  // Builds a ball of radius 15 that keeps its speed: without friction or spin, and with
  // restitution 1, a head-on bounce just reverses the velocity. The position is set before the
  // body is added, so the body starts there.
  Node* Ball(const std::string& name, Vec2 pos, Vec2 velocity, int layer = 0) {
    Node* n = scene().CreateNode(name);
    n->layer = layer;
    n->SetPosition(pos);
    auto* rb = n->AddComponent<Rigidbody2D>();
    rb->SetFixedRotation(true);
    rb->SetVelocity(velocity);
    auto* c = n->AddComponent<CircleCollider2D>(15.0f);
    c->SetFriction(0);
    c->SetRestitution(1);
    n->AddComponent<ContactLog>(log);
    return n;
  }
  // Adds no Rigidbody2D, so the box is static. The size is the full width and height: 100 reaches
  // 50 units to each side of pos.
  Node* Box(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false) {
    Node* n = scene().CreateNode(name);
    n->SetPosition(pos);
    auto* c = n->AddComponent<BoxCollider2D>(size);
    c->SetTrigger(trigger);
    c->SetFriction(0);
    n->AddComponent<ContactLog>(log);
    return n;
  }
  // Returns copies in the order they were logged, so later steps do not change a result already
  // taken.
  std::vector<Entry> EntriesOf(const std::string& self) const {
    std::vector<Entry> out;
    for (auto& e : log) {
      if (e.self == self) out.push_back(e);
    }
    return out;
  }

  World world;
  std::vector<Entry> log;
};

TEST_F(PhysicsWorldTest, BallThroughSensorEntersOnceStaysEveryStepAndExitsOnce) {
  Box("Sensor", {0, 0}, {100, 100}, true);
  Ball("Ball", {-200, 0}, {500, 0});
  // The ball covers 750 units, from -200 to 550, so it starts and ends well clear of the sensor.
  world.RunFor(1.5);
  for (const char* self : {"Ball", "Sensor"}) {
    SCOPED_TRACE(self);
    auto entries = EntriesOf(self);
    // Checked before front, back and the loop are used, which would otherwise have nothing to look
    // at.
    ASSERT_GE(entries.size(), 8u);
    EXPECT_EQ(entries.front().event, "enter");
    EXPECT_EQ(entries.back().event, "exit");
    // Every step strictly between the enter and the exit has exactly one stay.
    int64_t expected = entries.front().step + 1;
    for (size_t i = 1; i + 1 < entries.size(); ++i) {
      EXPECT_EQ(entries[i].event, "stay");
      EXPECT_EQ(entries[i].step, expected++);
    }
    // The loop leaves expected one past the last stay. With an enter at step 14 and stays from 15
    // to 26, the exit must come at 27.
    EXPECT_EQ(entries.back().step, expected);
    EXPECT_EQ(entries.front().other, self == std::string("Ball") ? "Sensor" : "Ball");
  }
  // The ball overlaps while its centre is within 65 units of the sensor's: 130 units at 10 per step.
  EXPECT_NEAR(static_cast<double>(EntriesOf("Ball").back().step - EntriesOf("Ball").front().step), 13.0, 1.0);
}

TEST_F(PhysicsWorldTest, BallBouncesOffStaticBoxWithEnterThenExit) {
  Box("Wall", {300, 0}, {40, 400});
  Node* ball = Ball("Ball", {0, 0}, {1700, 0});
  // The ball's centre reaches 265 after about 0.16 s, where its edge meets the wall's face at 280.
  // The remaining 0.34 s carry it back some 585 units, well past its start.
  world.RunFor(0.5);
  Vec2 v = ball->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.x, -1700, 17);
  EXPECT_NEAR(v.y, 0, 1);
  EXPECT_LT(ball->position().x, 0);  // came back past its start
  auto entries = EntriesOf("Ball");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].event, "enter");
  EXPECT_EQ(entries[1].event, "exit");
  EXPECT_EQ(EntriesOf("Wall").size(), 2u);
  const Collision2D& hit = ball->GetComponent<ContactLog>()->lastEnter;
  // The normal points from the wall towards the ball that received the callback.
  EXPECT_NEAR(hit.normal.x, -1, 1e-3);
  ASSERT_GE(hit.pointCount, 1);
  EXPECT_NEAR(hit.points[0].x, 280, 1.5);
  EXPECT_NEAR(hit.relativeVelocity.x, -1700, 17);  // the wall's velocity relative to the ball
}

// A ball held in contact (resting in a sensor, or pushed against a wall by gravity).
class HeldContactTest : public PhysicsWorldTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    trigger = GetParam();
    physics().SetGravity({1000, 0});
    // The sensor spans -100 to 100, so the ball falls sideways inside it: 20 units in the first
    // 0.2 s and 80 after 0.4 s, still overlapping. The solid box starts at x = 15, exactly at the
    // ball's edge, and gravity keeps the two pressed together.
    other = trigger ? Box("Other", {0, 0}, {200, 200}, true) : Box("Other", {40, 0}, {50, 200});
    ball = Ball("Ball", {0, 0}, {0, 0});
    world.RunFor(0.2);
    ASSERT_FALSE(log.empty());
    // ContactLog records stays for triggers but not for solid contacts, so the latest entry of a
    // held solid contact is still its enter.
    ASSERT_EQ(log.back().event, trigger ? "stay" : "enter");
    // Cleared so that the tests below count just the callbacks they cause.
    log.clear();
  }
  bool trigger = false;
  Node* other = nullptr;
  Node* ball = nullptr;
};

TEST_P(HeldContactTest, DisablingAColliderEndsTheContactForBothSides) {
  other->GetComponent<BoxCollider2D>()->SetEnabled(false);
  // No step has run since the collider was disabled, so both exits were sent from within
  // SetEnabled.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].event, "exit");
  EXPECT_EQ(log[1].event, "exit");
  EXPECT_NE(log[0].self, log[1].self);
  world.RunFor(0.1);
  EXPECT_EQ(log.size(), 2u);
  other->GetComponent<BoxCollider2D>()->SetEnabled(true);
  world.RunFor(0.1);
  // At least four, not exactly: both sides enter again, and a sensor adds stays in the steps that
  // follow.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[2].event, "enter");
}

TEST_P(HeldContactTest, DestroyingANodeTellsOnlyTheSurvivor) {
  scene().Destroy(other);
  // Steps go on after the destruction to show that the single exit is neither repeated nor
  // followed by a late stay.
  world.RunFor(0.2);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].self, "Ball");
  EXPECT_EQ(log[0].event, "exit");
  EXPECT_EQ(log[0].other, "Other");
}

TEST_P(HeldContactTest, DeactivatingTheBallEndsItsContacts) {
  ball->SetActive(false);
  // Unlike destruction, which leaves one exit for the survivor, deactivation gives two, again
  // before any step runs.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].event, "exit");
  EXPECT_EQ(log[1].event, "exit");
}

// Bool runs each held-contact test twice, with false for the solid box and true for the sensor.
INSTANTIATE_TEST_SUITE_P(TriggerAndSolid, HeldContactTest, ::testing::Bool());

TEST_F(PhysicsWorldTest, BrickDestroyedByTheBallsCallbackStillBouncesItAndSaysNoMore) {
  Node* brick = Box("Brick", {200, 0}, {74, 74});
  Node* ball = Ball("Ball", {0, 0}, {1700, 0});
  // The brick is destroyed from inside the ball's enter callback, while contacts are still being
  // reported. The bounce must survive that, or the ball would fly on at +1700.
  ball->AddComponent<OnTouch>([this](Collider2D* other) { scene().Destroy(other->node()); });
  world.RunFor(0.3);
  EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().x, -1600);
  auto entries = EntriesOf("Ball");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].event, "enter");
  EXPECT_EQ(entries[1].event, "exit");
  EXPECT_EQ(EntriesOf("Brick").size(), 1u);  // its own enter, dispatched before it was destroyed
  EXPECT_EQ(scene().Find("Brick"), nullptr);
  (void)brick;
}

TEST_F(PhysicsWorldTest, DisablingTheOtherColliderInsideACallbackIsSafe) {
  Box("Gate", {100, 0}, {50, 200}, true);
  Node* ball = Ball("Ball", {0, 0}, {1000, 0});
  // The disable happens inside the enter callback and ends the very contact being reported.
  ball->AddComponent<OnTouch>([](Collider2D* other) { other->SetEnabled(false); });
  world.RunFor(0.3);
  // Both sides hear the enter (in Box2D's pair order), then both hear the exit the disable caused.
  std::vector<std::string> events;
  for (auto& e : log) events.push_back(e.self + ":" + e.event);
  // Disabling sends exits at once, yet here both must wait until both sides have had their enter;
  // otherwise a node could hear an exit for a contact it was never told about.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_TRUE(std::is_permutation(events.begin(), events.begin() + 2,
                                  std::vector<std::string>{"Ball:enter", "Gate:enter"}.begin()));
  EXPECT_TRUE(std::is_permutation(events.begin() + 2, events.end(),
                                  std::vector<std::string>{"Ball:exit", "Gate:exit"}.begin()));
  // A sensor does not slow the ball: 0.3 s at 1000 units per second take it to about 300.
  EXPECT_GT(ball->position().x, 200);
}

TEST_F(PhysicsWorldTest, LayerMatrixDecidesWhetherBallsMeet) {
  for (bool collide : {true, false}) {
    SCOPED_TRACE(collide);
    // The collision matrix belongs to a scene's physics world, so each setting gets a world of its
    // own.
    World w;
    w.RegisterScene(0, "t", [](Scene&) {});
    w.LoadSceneNow(0);
    Scene& s = *w.ActiveScene();
    s.GetSystem<PhysicsWorld>().SetLayerCollision(8, 8, collide);
    EXPECT_EQ(s.GetSystem<PhysicsWorld>().GetLayerCollision(8, 8), collide);
    Rigidbody2D* bodies[2];
    for (int i = 0; i < 2; ++i) {
      Node* n = s.CreateNode("ball");
      n->layer = 8;
      n->SetPosition({i == 0 ? -100.0f : 100.0f, 0});
      bodies[i] = n->AddComponent<Rigidbody2D>();
      bodies[i]->SetVelocity({i == 0 ? 1000.0f : -1000.0f, 0});
      n->AddComponent<CircleCollider2D>(15.0f)->SetRestitution(1);
    }
    w.RunFor(0.2);
    EXPECT_NEAR(bodies[0]->velocity().x, collide ? -1000 : 1000, 10);
    // The balls would touch with centres at -15 and 15. If they collide, the first turns back
    // after 85 of its 200 units and ends near -130; if not, it passes through to about 100.
    EXPECT_EQ(bodies[0]->position().x > 0, !collide);
  }
}

TEST_F(PhysicsWorldTest, CircleCastFindsPointNormalAndCentroid) {
  Box("Box", {0, 0}, {100, 100});
  Node* disc = scene().CreateNode("Disc");
  disc->SetPosition({400, 0});
  disc->AddComponent<CircleCollider2D>(50.0f);
  // The centroid is the moving circle's centre at the hit, and point is where it touches. The
  // normal points away from the shape that was hit, and travelled is how far the centre moved. For
  // a miss these are not read.
  struct Case {
    const char* name;
    Vec2 origin;
    float radius;
    Vec2 dir;
    float distance;
    bool hit;
    Vec2 centroid, point, normal;
    float travelled;
    const char* collider;
  };
  // For the corner, the centre passes 10 above it with radius 15, so it stops sqrt(15² - 10²) =
  // 11.18 short of it, at x = -61.18. For the glancing hit the radii add up to 70 and the heights
  // differ by 30, which gives 400 - 63.25 = 336.75. The "box top" direction has length 2 yet
  // travels 240, so directions are normalised. A cast that starts inside a shape reports distance
  // 0, its own origin as the point, and a normal against its direction.
  const Case cases[] = {
      {"box face", {-300, 0}, 15, {1, 0}, 1000, true, {-65, 0}, {-50, 0}, {-1, 0}, 235, "Box"},
      {"box top", {0, 300}, 10, {0, -2}, 1000, true, {0, 60}, {0, 50}, {0, 1}, 240, "Box"},
      {"box corner", {-300, 60}, 15, {1, 0}, 1000, true, {-61.18f, 60}, {-50, 50}, {-0.7454f, 0.6667f}, 238.82f, "Box"},
      {"circle head-on", {400, 300}, 15, {0, -1}, 1000, true, {400, 65}, {400, 50}, {0, 1}, 235, "Disc"},
      {"circle glancing",
       {200, 30},
       20,
       {1, 0},
       1000,
       true,
       {336.75f, 30},
       {354.82f, 21.43f},
       {-0.9035f, 0.4286f},
       136.75f,
       "Disc"},
      {"box in the way of circle", {-300, 0}, 15, {1, 0}, 1000, true, {-65, 0}, {-50, 0}, {-1, 0}, 235, "Box"},
      {"too short", {-300, 0}, 15, {1, 0}, 100, false, {}, {}, {}, 0, ""},
      {"passes above", {-300, 200}, 15, {1, 0}, 1000, false, {}, {}, {}, 0, ""},
      {"starts inside", {10, 10}, 15, {1, 0}, 1000, true, {10, 10}, {10, 10}, {-1, 0}, 0, "Box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = physics().CircleCast(c.origin, c.radius, c.dir, c.distance);
    ASSERT_EQ(hit.has_value(), c.hit);
    if (!hit) continue;
    EXPECT_EQ(hit->collider->node()->name, c.collider);
    EXPECT_NEAR(hit->centroid.x, c.centroid.x, 0.5);
    EXPECT_NEAR(hit->centroid.y, c.centroid.y, 0.5);
    EXPECT_NEAR(hit->point.x, c.point.x, 0.5);
    EXPECT_NEAR(hit->point.y, c.point.y, 0.5);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 0.01);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 0.01);
    EXPECT_NEAR(hit->distance, c.travelled, 0.5);
    // The fraction is relative to the requested distance: 235 of 1000 gives 0.235.
    EXPECT_NEAR(hit->fraction, c.travelled / c.distance, 0.001);
  }
}

TEST_F(PhysicsWorldTest, QueriesHonourLayersAndTriggers) {
  Node* sensor = Box("Sensor", {0, 0}, {100, 100}, true);
  Node* wall = Box("Wall", {300, 0}, {100, 100});
  // Set after the collider was made; the queries below filter by it although no step runs in
  // between.
  wall->layer = 3;
  auto ray = physics().Raycast({-300, 0}, {1, 0}, 1000);
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->collider->node(), wall);  // the sensor is skipped
  EXPECT_NEAR(ray->point.x, 250, 0.5);
  EXPECT_NEAR(ray->normal.x, -1, 1e-3);
  ray = physics().Raycast({-300, 0}, {1, 0}, 1000, PhysicsWorld::kAllLayers, true);
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->collider->node(), sensor);
  // The mask drops layer 3 and with it the wall; the sensor on layer 0 is still skipped as a
  // trigger, so nothing is left to hit.
  EXPECT_FALSE(physics().Raycast({-300, 0}, {1, 0}, 1000, ~(1u << 3)));
  EXPECT_FALSE(physics().CircleCast({-300, 0}, 10, {1, 0}, 1000, 1u << 0));  // only the sensor is on layer 0

  // Point overlaps include triggers by default, the opposite of Raycast, so leaving them out takes
  // an explicit false.
  EXPECT_EQ(physics().OverlapPoint({10, 10}), sensor->GetComponent<Collider2D>());
  EXPECT_EQ(physics().OverlapPoint({10, 10}, PhysicsWorld::kAllLayers, false), nullptr);
  // The wall's left face is at 250: a circle at 230 with radius 25 reaches 255 and touches it,
  // while one at 220 ends at 245.
  EXPECT_EQ(physics().OverlapCircle({230, 0}, 25), wall->GetComponent<Collider2D>());
  EXPECT_EQ(physics().OverlapCircle({220, 0}, 25), nullptr);
  EXPECT_TRUE(wall->GetComponent<Collider2D>()->OverlapPoint({340, -40}));
  Rect b = wall->GetComponent<Collider2D>()->Bounds();
  EXPECT_NEAR(b.x, 250, 0.01);
  EXPECT_NEAR(b.w, 100, 0.01);
}

TEST_F(PhysicsWorldTest, NodesMovedByCodeCarryTheirBodies) {
  Node* ball = Ball("Ball", {0, 0}, {100, 0});
  Node* paddle = scene().CreateNode("Paddle");
  auto* kinematic = paddle->AddComponent<Rigidbody2D>();
  kinematic->SetBodyType(Rigidbody2D::BodyType::Kinematic);
  paddle->AddComponent<BoxCollider2D>(Vec2{80, 20});
  Node* brick = Box("Brick", {-500, -500}, {74, 74});
  world.RunFor(0.1);
  EXPECT_NEAR(ball->position().x, 10, 0.01);

  ball->SetPosition({500, 500});
  paddle->SetPosition({0, -300});
  brick->SetPosition({-200, 100});
  brick->SetLocalScale({2, 1});
  // One step first carries the new positions to the bodies and then simulates, so the ball lands
  // at 500 + 100 * 0.02 = 502.
  world.Frame(0.02);
  EXPECT_NEAR(ball->position().x, 502, 0.01);
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->position().y, 500, 0.01);
  EXPECT_NEAR(paddle->GetComponent<Collider2D>()->Bounds().Center().y, -300, 0.01);
  Rect bb = brick->GetComponent<Collider2D>()->Bounds();
  EXPECT_NEAR(bb.Center().x, -200, 0.01);
  EXPECT_NEAR(bb.w, 148, 0.01);  // rebuilt at the new scale

  kinematic->MovePosition({100, -300});
  world.Frame(0.02);
  EXPECT_NEAR(paddle->position().x, 100, 0.01);
  EXPECT_NEAR(kinematic->velocity().x, 0, 0.01);  // MovePosition lasts one step
}

TEST_F(PhysicsWorldTest, ColliderMovesOntoALaterRigidbodyAndBackToAStaticBody) {
  Node* n = scene().CreateNode("Late");
  // Without a Rigidbody2D the collider sits on a static body; adding one later must move it across
  // without rebuilding the node.
  auto* c = n->AddComponent<CircleCollider2D>(15.0f);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  auto* rb = n->AddComponent<Rigidbody2D>();
  rb->SetVelocity({100, 0});
  EXPECT_EQ(c->attachedRigidbody(), rb);
  // The 15-unit radius counts as 0.15 m, so the area, and with it the mass, is about 0.0707.
  EXPECT_NEAR(rb->mass(), 3.14159f * 0.15f * 0.15f, 1e-4);  // density 1 per square metre
  world.RunFor(0.1);
  EXPECT_NEAR(c->Bounds().Center().x, 10, 0.01);
  rb->SetEnabled(false);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  // Off its rigidbody the collider must stay at x = 10, neither drifting on nor jumping back to
  // where it was made.
  world.RunFor(0.1);
  EXPECT_NEAR(c->Bounds().Center().x, 10, 0.01);
  EXPECT_EQ(physics().OverlapPoint({10, 0}), c);
}

TEST_F(PhysicsWorldTest, PolygonsSplitWhenLargeAndRefuseConcaveOutlines) {
  std::vector<Vec2> twelve;
  // Twelve corners on a circle of radius 50. A Box2D polygon holds at most eight by default, so
  // the outline has to be split; the points tested inside would show a gap between the parts.
  for (int i = 0; i < 12; ++i) twelve.push_back(Vec2{50, 0}.Rotated(30.0f * i));
  Node* round = scene().CreateNode("Round");
  auto* poly = round->AddComponent<PolygonCollider2D>(twelve);
  EXPECT_TRUE(poly->OverlapPoint({0, 0}));
  EXPECT_TRUE(poly->OverlapPoint({-45, 5}));
  EXPECT_FALSE(poly->OverlapPoint({0, 55}));
  EXPECT_NEAR(poly->Bounds().w, 100, 0.01);

  Node* notch = scene().CreateNode("Notch");
  auto* bad =
      notch->AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {100, 0}, {50, 20}, {100, 100}, {0, 100}});
  // The corner at (50, 20) dents the outline. (10, 50) would lie inside it, so a miss here, with
  // zero bounds, shows that no shape was made.
  EXPECT_FALSE(bad->OverlapPoint({10, 50}));
  EXPECT_EQ(bad->Bounds().w, 0);
}

// A caller keeps a query's answer while the version of the layers it asked about stays: the version
// must move whenever what that query could meet changes (at once, or with the step that makes the
// change real in the physics world), and a ball flying on another layer must leave it alone.
TEST(PhysicsShapesVersion, MovesWithWhatAQueryOfItsLayersCouldMeet) {
  constexpr int kWatched = 3, kOther = 5;
  // A field of its own for each case: a static box on each layer and a ball on the other one.
  struct Field {
    // The order of these members matters: scene is taken from the loaded world, and brick and
    // other are then created in that scene.
    World world;
    Scene& scene;
    Node *brick, *other;
    Field() : scene(Loaded(world)), brick(Add("Brick", kWatched, {0, 200})), other(Add("Other", kOther, {300, 200})) {
      Add("Flying", kOther, {-300, 0}, Vec2{0, 300});
      // Lets the new bodies settle into the physics world, so that their creation does not count
      // as a change in the case that follows.
      world.RunFor(0.1);
    }
    static Scene& Loaded(World& w) {
      w.RegisterScene(0, "t", [](Scene&) {});
      w.LoadSceneNow(0);
      return *w.ActiveScene();
    }
    // A box, or a ball when it has a velocity.
    Node* Add(const char* name, int layer, Vec2 at, std::optional<Vec2> velocity = {}) {
      Node* n = scene.CreateNode(name);
      n->layer = layer;
      n->SetPosition(at);
      if (!velocity) {
        n->AddComponent<BoxCollider2D>(Vec2{74, 74});
        return n;
      }
      n->AddComponent<Rigidbody2D>()->SetVelocity(*velocity);
      n->AddComponent<CircleCollider2D>(15.0f);
      return n;
    }
    // Asks about the watched layer alone, so what happens on the other layer should not show.
    uint64_t Version() const { return scene.GetSystem<PhysicsWorld>().ShapesVersion(1u << kWatched); }
  };
  struct Case {
    const char* name;
    std::function<void(Field&)> act;
    // atOnce expects the version to move during act itself, withTheStep expects it to move again
    // in the next frame.
    bool atOnce, withTheStep;
  };
  // A moved brick counts with the step, when its body follows the node, and a disabled one at
  // once. Destruction counts twice, when marked and when carried out, and so does a launched ball,
  // which appears and then flies.
  const std::vector<Case> cases = {
      {"nothing but a ball on another layer flying", [](Field&) {}, false, false},
      {"a box on another layer moved",
       [](Field& f) {
         f.other->SetPosition({0, 400});
       },
       false, false},
      {"a box added",
       [](Field& f) {
         f.Add("New", kWatched, {0, -400});
       },
       true, false},
      {"the brick moved",
       [](Field& f) {
         f.brick->SetPosition({50, 200});
       },
       false, true},
      {"the brick disabled", [](Field& f) { f.brick->SetActive(false); }, true, false},
      {"the brick marked for destruction", [](Field& f) { f.scene.Destroy(f.brick); }, true, true},
      {"a ball launched",
       [](Field& f) {
         f.Add("Launched", kWatched, {0, 0}, Vec2{0, 500});
       },
       true, true},
      {"the other box taken onto the layer", [](Field& f) { f.other->layer = kWatched; }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field f;
    const uint64_t before = f.Version();
    // A quiet frame with just the other layer's ball flying must leave the version alone; if it
    // did not, the comparisons below would say nothing about act.
    f.world.Frame(0.02);
    ASSERT_EQ(f.Version(), before);
    c.act(f);
    const uint64_t acted = f.Version();
    EXPECT_EQ(acted != before, c.atOnce);
    f.world.Frame(0.02);
    // Compared with acted rather than before, so a change already made by act is not counted again
    // for the step.
    EXPECT_EQ(f.Version() != acted, c.withTheStep);
  }
}
}  // namespace
