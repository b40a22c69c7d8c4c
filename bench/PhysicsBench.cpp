// One physics step of a busy level: 100 balls at 1700 units/s in a 720x1280 box of walls with 90
// bricks, stepped through the engine's components and, for reference, as the same bodies in a bare
// Box2D world with the same settings.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/ReferenceCheck.h"
#include "bench/StepTimes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Both levels read these constants and build from MakeLevel, so a change here alters the engine's
// side and the bare Box2D side together. Lengths are in the engine's units; RawLevel converts them
// to metres itself.
constexpr int kBallCount = 100;
constexpr float kBallRadius = 15;
constexpr float kBallSpeed = 1700;
constexpr int kBallLayer = 8;
constexpr float kFieldWidth = 720, kFieldHeight = 1280, kWallThickness = 100;
// At 1700 units/s a ball covers 1700 * 0.02 = 34 units in a step, more than its diameter of 30, so
// an overlap test at the end of the step alone could find it deep inside a wall or brick.
constexpr double kStep = 0.02;
constexpr bool kBullet = false;  // balls never meet each other; Box2D sweeps them against statics anyway

// x and y are the centre, w and h the full size.
struct BoxSpec {
  float x, y, w, h;
};
struct BallSpec {
  float x, y, vx, vy;
};

struct Level {
  std::vector<BoxSpec> boxes;
  std::vector<BallSpec> balls;
};

// The generator has a fixed seed and is created anew in each call, so the two levels, which call
// this separately, start from identical balls.
Level MakeLevel() {
  Level level;
  // Each wall's centre lies half a thickness outside the field, which puts its inner face on the
  // field's edge: the left one spans x from -100 to 0. The extra thickness at both ends makes the
  // walls overlap at the corners, leaving no gap there.
  level.boxes.push_back({-kWallThickness / 2, kFieldHeight / 2, kWallThickness, kFieldHeight + 2 * kWallThickness});
  level.boxes.push_back(
      {kFieldWidth + kWallThickness / 2, kFieldHeight / 2, kWallThickness, kFieldHeight + 2 * kWallThickness});
  level.boxes.push_back({kFieldWidth / 2, -kWallThickness / 2, kFieldWidth + 2 * kWallThickness, kWallThickness});
  level.boxes.push_back(
      {kFieldWidth / 2, kFieldHeight + kWallThickness / 2, kFieldWidth + 2 * kWallThickness, kWallThickness});
  // Bricks 74 wide at a pitch of 80 leave gaps of 6, too narrow for a ball 30 across, so the balls
  // play below the grid. The lowest row is centred at y = 1200 - 80 * 9 = 480 and its underside is
  // at 443.
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 9; ++col) level.boxes.push_back({40.0f + 80 * col, 1200.0f - 80 * row, 74, 74});
  }
  std::mt19937 rng(1234);
  // The ranges keep a new ball of radius 15 clear of everything solid: at least 15 units from the
  // walls, and with its top at 415 or lower, under the bricks at 443.
  std::uniform_real_distribution<float> x(30, kFieldWidth - 30), y(30, 400), angle(0, 6.2831853f);
  for (int i = 0; i < kBallCount; ++i) {
    float a = angle(rng);
    // A braced list is evaluated left to right, so x is drawn before y on every run; reordering
    // the draws would change the level.
    level.balls.push_back({x(rng), y(rng), kBallSpeed * std::cos(a), kBallSpeed * std::sin(a)});
  }
  return level;
}

// Tests the centre, not the rim. A ball touching the left wall has its centre near x = 15, so it
// counts as escaped only once its centre is past the wall's inner face.
bool Escaped(Vec2 p) { return p.x < 0 || p.x > kFieldWidth || p.y < 0 || p.y > kFieldHeight; }

// What the game's ball behaviour does at the least: notice its contacts.
class ContactCounter : public Component {
 public:
  // Enter and exit share one counter, so a complete bounce adds two.
  void OnCollisionEnter2D(const Collision2D&) override { ++contacts; }
  void OnCollisionExit2D(const Collision2D&) override { ++contacts; }
  int64_t contacts = 0;
};

// The level built from the engine's nodes and components. Its empty scene is loaded first because
// the physics system is taken from the active scene.
class WrappedLevel {
 public:
  WrappedLevel() {
    world.RegisterScene(0, "bench", [](Scene&) {});
    world.LoadSceneNow(0);
    Scene& scene = *world.ActiveScene();
    physics = &scene.GetSystem<PhysicsWorld>();
    // The counterpart of RawLevel's filter bits: without it the balls would hit each other here
    // and the two sides would do different work.
    physics->SetLayerCollision(kBallLayer, kBallLayer, false);
    Level level = MakeLevel();
    for (const BoxSpec& b : level.boxes) {
      Node* n = scene.CreateNode("Brick");
      n->SetPosition({b.x, b.y});
      n->AddComponent<BoxCollider2D>(Vec2{b.w, b.h})->SetFriction(0);
    }
    for (const BallSpec& b : level.balls) {
      Node* n = scene.CreateNode("Ball");
      n->layer = kBallLayer;
      n->SetPosition({b.x, b.y});
      auto* rb = n->AddComponent<Rigidbody2D>();
      rb->SetFixedRotation(true);
      rb->SetBullet(kBullet);
      rb->SetVelocity({b.vx, b.vy});
      auto* c = n->AddComponent<CircleCollider2D>(kBallRadius);
      c->SetFriction(0);
      c->SetRestitution(1);
      counters.push_back(n->AddComponent<ContactCounter>());
      balls.push_back(n);
    }
  }
  // Calls the physics system directly instead of running a world frame, so the timing holds the
  // physics step and the contact callbacks it makes, not the rest of the engine.
  void Step() { physics->FixedStep(kStep); }
  int Escapes() const {
    int n = 0;
    for (Node* b : balls) n += Escaped(b->position());
    return n;
  }
  int64_t Contacts() const {
    int64_t n = 0;
    for (auto* c : counters) n += c->contacts;
    return n;
  }

  World world;
  PhysicsWorld* physics = nullptr;
  std::vector<Node*> balls;
  std::vector<ContactCounter*> counters;
};

// The same level without nodes or components. It installs no contact listener, so the engine's
// cost of reporting contacts shows up in the ratio.
class RawLevel {
 public:
  RawLevel() : world(b2Vec2(0, 0)) {
    Level level = MakeLevel();
    for (const BoxSpec& b : level.boxes) {
      // A fresh b2BodyDef is static and stays where it is put, which is what walls and bricks
      // need.
      b2BodyDef def;
      def.position = PhysicsWorld::ToMeters({b.x, b.y});
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape box;
      // SetAsBox takes half extents: a brick 74 wide passes 37 units, divided into metres.
      box.SetAsBox(b.w / 2 / PhysicsWorld::kUnitsPerMeter, b.h / 2 / PhysicsWorld::kUnitsPerMeter);
      b2FixtureDef fd;
      // CreateFixture clones the shape, so pointing at a local is fine.
      fd.shape = &box;
      fd.friction = 0;
      body->CreateFixture(&fd);
    }
    for (const BallSpec& b : level.balls) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = PhysicsWorld::ToMeters({b.x, b.y});
      def.linearVelocity = PhysicsWorld::ToMeters({b.vx, b.vy});
      def.fixedRotation = true;
      def.bullet = kBullet;
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kBallRadius / PhysicsWorld::kUnitsPerMeter;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.friction = 0;
      fd.restitution = 1;
      fd.density = 1;                   // Box2D's fixture default is 0; the engine's colliders use 1
      fd.filter.categoryBits = 0x0002;  // balls pass through each other
      // 0xFFFD is every bit but 0x0002, the balls' own category. Walls and bricks keep Box2D's
      // default category 0x0001 and still collide.
      fd.filter.maskBits = 0xFFFD;
      body->CreateFixture(&fd);
      balls.push_back(body);
    }
  }
  // The 8 velocity and 3 position iterations set how much solving a step does; the comparison
  // holds only while the engine's step uses the same numbers.
  void Step() { world.Step(static_cast<float>(kStep), 8, 3); }
  int Escapes() const {
    int n = 0;
    for (b2Body* b : balls) n += Escaped(PhysicsWorld::ToUnits(b->GetPosition()));
    return n;
  }

  b2World world;
  std::vector<b2Body*> balls;
};

void BM_PhysicsStepWrapper(benchmark::State& state) {
  WrappedLevel level;
  // The level is built once and keeps evolving, so later iterations time a later state of the same
  // game.
  for (auto _ : state) level.Step();
  state.counters["escaped"] = level.Escapes();
  state.counters["contacts/step"] = static_cast<double>(level.Contacts()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStepWrapper);

void BM_PhysicsStepRawBox2D(benchmark::State& state) {
  RawLevel level;
  for (auto _ : state) level.Step();
  state.counters["escaped"] = level.Escapes();
}
BENCHMARK(BM_PhysicsStepRawBox2D);

// Both worlds stepped in turn, so the ratio comes from the same stretch of machine time. Each
// iteration is one step of each; the level runs 3000 steps (a minute of game time) per pass.
void BM_PhysicsStepRatio(benchmark::State& state) {
  StepTimes times;
  int escapedWrapped = 0, escapedRaw = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass gets a fresh pair, so both sides start from the same state; building and
    // destroying them stays out of the benchmark's own clock.
    auto a = std::make_unique<WrappedLevel>();
    auto b = std::make_unique<RawLevel>();
    state.ResumeTiming();
    times.Run(*a, *b, 3000, [] {});
    escapedWrapped += a->Escapes();
    escapedRaw += b->Escapes();
    state.PauseTiming();
    a.reset();
    b.reset();
    state.ResumeTiming();
  }
  state.counters["wrapper_us"] = times.MicrosA();
  state.counters["raw_us"] = times.MicrosB();
  state.counters["ratio"] = times.Ratio();
  CheckReference(state, times.Ratio());
  // Summed over the passes: with 3 iterations of 100 balls the highest possible value is 300.
  state.counters["escaped_wrapper"] = escapedWrapped;
  state.counters["escaped_raw"] = escapedRaw;
}
BENCHMARK(BM_PhysicsStepRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
