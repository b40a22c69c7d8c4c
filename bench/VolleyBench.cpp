// The volley's physics step against raw Box2D, and a whole volley simulated headless.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/AutoPlayer.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/scene/World.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "scenes/IngameScene.h"
#include "scenes/LastingObjects.h"
#include "scenes/SceneContext.h"
#include "services/SoundManager.h"
#include "engine/audio/null/NullAudioBackend.h"

namespace {

namespace fs = std::filesystem;
using engine::PhysicsWorld;
using engine::Vec2;

constexpr int kBalls = 100;
constexpr float kSpeed = 1700;

// A launch from the launch point at a random angle within the aim's limits.
Vec2 LaunchVelocity() { return Vec2{0, 1}.Rotated(engine::Random::Range(-80.0f, 80.0f)) * kSpeed; }

// The in-game field of a STAGE game with 100 balls, in a world of its own.
class VolleyGame {
 public:
  VolleyGame() {
    engine::Log::SetQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "bv_bench_XXXXXX").string();
    dir = mkdtemp(pattern.data());
    store = std::make_unique<engine::PrefsStore>((dir / "prefs.db").string(), "bench-key");
    trusted = std::make_unique<engine::TrustedClock>(*store);
    resources = std::make_unique<engine::Resources>(
        engine::Resources::FindRoot(fs::read_symlink("/proc/self/exe").parent_path()));
    world = std::make_unique<engine::World>(7);
    // Sounds play on the null backend, as in every headless run.
    LastingObjects::Create(*world, SceneContext{store.get(), trusted.get(), resources.get(), &audio});
    world->Frame(1.0 / 60);
    DataManager::instance->SetCurGameMode(GameMode::STAGE);
    DataManager::instance->maxStageBall = kBalls;
    world->RegisterScene(2, "Ingame", [this](engine::Scene& scene) { field = IngameScene::Build(scene).field; });
    world->LoadSceneNow(2);
    world->RunFor(0.1);  // the controller places the first volley 0.1 s in
    world->Frame(1.0 / 60);
  }
  engine::NullAudioBackend audio{SoundManager::kVoiceCount};
  ~VolleyGame() {
    world.reset();
    fs::remove_all(dir);
  }

  // Every ball in flight from the launch point, and a turn that never ends, so that the volley stays
  // at 100 balls: a ball that lands is relaunched between the timed steps.
  void KeepAllInFlight() {
    BallManager& volley = *field.ballManager;
    volley.ballCnt = 1 << 30;
    for (BallMove* b : volley.ballList) Relaunch(*b);
  }
  void RelaunchLanded() {
    for (BallMove* b : field.ballManager->ballList) {
      if (!b->isMove) Relaunch(*b);
    }
  }
  static void Relaunch(BallMove& b) {
    b.node()->SetPosition({0, IngameField::kBallY});
    b.SetMove(0, kSpeed);
    b.rd->SetVelocity(LaunchVelocity());
  }
  // One game physics step: every component's FixedUpdate, the physics step with its contact
  // dispatch, and the routines that wait for it.
  void Step() {
    engine::Clock& clock = world->clock();
    clock.BeginFixedStep();
    world->ActiveScene()->RunFixedUpdate(engine::Clock::kFixedStep);
    world->scheduler().RunFixedStep();
    clock.EndFixedSteps();
  }
  int Escaped() const {
    int n = 0;
    for (const BallMove* b : field.ballManager->ballList) n += IngameField::Contains(b->node()->position()) ? 0 : 1;
    return n;
  }

  fs::path dir;
  std::unique_ptr<engine::PrefsStore> store;
  std::unique_ptr<engine::TrustedClock> trusted;
  std::unique_ptr<engine::Resources> resources;
  std::unique_ptr<engine::World> world;
  IngameField::Nodes field;
};

// The same bodies in a bare b2World with the same settings: sensor walls, catcher and floor line,
// 100 dynamic circles that do not collide with each other or the floor line. With no game code to
// reflect them, a ball is turned back by a plain test of its position after the step, and a landed
// ball is relaunched.
class RawVolley {
 public:
  RawVolley() : world(b2Vec2(0, 0)) {
    const float t = IngameField::kWallThickness, w = IngameField::kHalfWidth, top = IngameField::kTopY;
    const float catcherTop = IngameField::kCatcherY - IngameField::kCatcherGap;
    const float bottom = catcherTop - IngameField::kCatcherDepth;
    struct Box {
      Vec2 centre, size;
    };
    for (const Box& b : {Box{{-w - t / 2, (top + t + bottom) / 2}, {t, top + t - bottom}},
                         Box{{w + t / 2, (top + t + bottom) / 2}, {t, top + t - bottom}},
                         Box{{0, top + t / 2}, {2 * (w + t), t}},
                         Box{{0, catcherTop - IngameField::kCatcherDepth / 2}, {2 * w, IngameField::kCatcherDepth}}}) {
      AddBox(b2_staticBody, b.centre, b.size, 0x0001, 0xFFFF);
    }
    AddBox(b2_dynamicBody, {0, IngameField::kFloorLineY}, {2 * w, 20}, 0x0004, 0xFFF9);
    for (int i = 0; i < kBalls; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = PhysicsWorld::ToMeters({0, IngameField::kBallY});
      def.linearVelocity = PhysicsWorld::ToMeters(LaunchVelocity());
      def.fixedRotation = true;
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = IngameField::kBallRadius / PhysicsWorld::kUnitsPerMeter;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.friction = 0;
      fd.restitution = 1;
      fd.density = 1;
      fd.filter.categoryBits = 0x0002;
      fd.filter.maskBits = 0xFFF9;  // not balls, not the floor line
      body->CreateFixture(&fd);
      balls.push_back(body);
    }
  }
  void AddBox(b2BodyType type, Vec2 centre, Vec2 size, uint16_t category, uint16_t mask) {
    b2BodyDef def;
    def.type = type;
    def.position = PhysicsWorld::ToMeters(centre);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(size.x / 2 / PhysicsWorld::kUnitsPerMeter, size.y / 2 / PhysicsWorld::kUnitsPerMeter);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = true;
    fd.filter.categoryBits = category;
    fd.filter.maskBits = mask;
    body->CreateFixture(&fd);
  }
  void Step() {
    world.Step(static_cast<float>(engine::Clock::kFixedStep), kVelocityIterations, kPositionIterations);
    const float w = IngameField::kHalfWidth / PhysicsWorld::kUnitsPerMeter;
    const float top = IngameField::kTopY / PhysicsWorld::kUnitsPerMeter;
    const float floor = (IngameField::kCatcherY - IngameField::kCatcherGap) / PhysicsWorld::kUnitsPerMeter;
    for (b2Body* b : balls) {
      b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
      if (std::abs(p.x) > w && p.x * v.x > 0) v.x = -v.x;
      if (p.y > top && v.y > 0) v.y = -v.y;
      if (p.y < floor) {
        b->SetTransform(PhysicsWorld::ToMeters({0, IngameField::kBallY}), 0);
        v = PhysicsWorld::ToMeters(LaunchVelocity());
      }
      b->SetLinearVelocity(v);
    }
  }
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  b2World world;
  std::vector<b2Body*> balls;
};

// One game physics step of 100 balls in flight against the raw Box2D step, in turn, 3000 steps
// (a minute of game time) per pass.
void BM_VolleyStepRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double game = 0, raw = 0;
  int64_t steps = 0;
  int escaped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto a = std::make_unique<VolleyGame>();
    auto b = std::make_unique<RawVolley>();
    a->KeepAllInFlight();
    state.ResumeTiming();
    for (int i = 0; i < 3000; ++i) {
      auto t0 = Clock::now();
      a->Step();
      auto t1 = Clock::now();
      b->Step();
      auto t2 = Clock::now();
      a->RelaunchLanded();
      escaped += a->Escaped();
      game += std::chrono::duration<double>(t1 - t0).count();
      raw += std::chrono::duration<double>(t2 - t1).count();
    }
    steps += 3000;
    state.PauseTiming();
    a.reset();
    b.reset();
    state.ResumeTiming();
  }
  state.counters["game_us"] = game / static_cast<double>(steps) * 1e6;
  state.counters["raw_us"] = raw / static_cast<double>(steps) * 1e6;
  state.counters["ratio"] = game / raw;
  state.counters["escaped"] = escaped;
}
BENCHMARK(BM_VolleyStepRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whole volleys of 100 balls played by the bot through the pointer, headless, with 60 frames per
// second of simulated real time: how many times faster than real time they run.
void BM_VolleyHeadless(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double simulated = 0, wall = 0, gameSeconds = 0;
  int volleys = 0, escaped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<VolleyGame>();
    auto* bot = game->world->ActiveScene()->CreateNode("AutoPlayer")->AddComponent<AutoPlayer>(20);
    state.ResumeTiming();
    auto t0 = Clock::now();
    double start = game->world->clock().RealTime();
    while (!bot->Done()) game->world->Frame(1.0 / 60);
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    simulated += game->world->clock().RealTime() - start;
    gameSeconds += bot->game_seconds;
    volleys += bot->volleys_ended;
    escaped += bot->escaped;
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["times_real_time"] = simulated / wall;
  state.counters["volley_real_s"] = simulated / volleys;
  state.counters["volley_game_s"] = gameSeconds / volleys;
  state.counters["volley_wall_ms"] = wall / volleys * 1e3;
  state.counters["escaped"] = escaped;
}
BENCHMARK(BM_VolleyHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
