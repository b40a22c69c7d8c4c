// A shooting game at its heaviest against raw Box2D with the same bodies, and whole shooting games
// simulated headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/bot/AutoPlayer.h"
#include "bench/RawVolley.h"
#include "bench/ReferenceCheck.h"
#include "bench/StepTimes.h"
#include "bench/VolleyGame.h"
#include "engine/physics/BoxCollider2D.h"
#include "play/balls/BallManager.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "tests/helpers/FieldAtTurn.h"

namespace {

constexpr int kTurn = 150;
// Rows that have stepped down this often still have four steps to go before the floor line of the
// 15-slot board: the timed stretch (20 s at a step every 5 s) ends before any brick gets there.
constexpr int kRowsInField = 11;
// The heaviest the shop allows: the fastest fire rate; as many balls as a stage volley's, nearly at
// its speed (ten speed upgrades).
constexpr float kFireTime = BallManager::kMaxFireTime;
constexpr float kForce = 1680;

// A shooting game at turn 150 with every row of the window full, numbered as the game numbers them
// at that turn, the rows sliding at the start pace, and 100 balls fired at 25 a second.
class ShootingAtItsHeaviest : public GameHarness {
 public:
  ShootingAtItsHeaviest() : GameHarness(VolleyGame::kSeed) {
    engine::Log::SetQuiet(true);
    Start(GameMode::SHOOTING, VolleyGame::kBalls);
    world.RunFor(0.2);
    BrickManager& board = *BrickManager::instance;
    BallManager& balls = volley();
    balls.isFire = false;
    board.SetShootingBrickDown(0.2f);  // the advances to turn 150 come quickly
    AdvanceFieldTo(world, kTurn - 1, kRowsInField);
    board.SetShootingBrickDown(LobbyController::instance->tweenTime = 5);
    RollRowsFull(board, kRowsInField);
    balls.ShootingResetBall(true);
    balls.fireTime = kFireTime;
    balls.force = kForce;
    world.RunFor(5);  // every ball in flight
  }
  // The raw world's bricks follow the game's: a brick has a body there while the game's has one (its
  // row inside the window, the brick not broken), a static box over its collider, moved to where the
  // game's brick stands when the game's rows have moved it.
  void SyncBricks(RawVolley& raw) {
    for (const BrickCount* row : BrickManager::instance->bundleList) {
      for (const Brick* b : row->bricks_) {
        const bool bodied = b->Shown() && b->brickCollider->isActiveAndEnabled();
        auto it = rawBricks_.find(b);
        if (bodied && it == rawBricks_.end()) {
          engine::Rect box = b->brickCollider->Bounds();
          rawBricks_.emplace(b, raw.AddBrick(box.Center(), {box.w, box.h}));
        } else if (!bodied && it != rawBricks_.end()) {
          raw.world.DestroyBody(it->second);
          rawBricks_.erase(it);
        } else if (bodied) {
          const b2Vec2 at = engine::PhysicsWorld::ToMeters(b->brickCollider->Bounds().Center());
          if (at != it->second->GetPosition()) it->second->SetTransform(at, 0);
        }
      }
    }
  }
  int RawBricks() const { return static_cast<int>(rawBricks_.size()); }
  int InFlight() const {
    int n = 0;
    for (const auto& child : volley().bundleTrans->children()) {
      const BallMove* b = child->GetComponent<BallMove>();
      n += b && b->isMove ? 1 : 0;
    }
    return n;
  }
  int Escaped() const {
    int n = 0;
    for (const auto& child : volley().bundleTrans->children()) {
      n += IngameField::Contains(child->position()) ? 0 : 1;
    }
    return n;
  }

 private:
  std::unordered_map<const Brick*, b2Body*> rawBricks_;
};

// Whole frames of 0.02 s: the fixed step with every bit of game logic, the frame's updates (the
// cannon, the shop, the rows' slide), delayed calls and removals, the store's commit.
struct ShootingFrames {
  ShootingAtItsHeaviest& game;
  void Step() { game.world.Frame(engine::Clock::kFixedStep); }
};
// The raw world's step, its bricks brought in line with the game's first (bodies made, moved and
// destroyed as the game's were in its frame).
struct RawShootingFrames {
  ShootingAtItsHeaviest& game;
  RawVolley& raw;
  void Step() {
    game.SyncBricks(raw);
    raw.Step();
  }
};

// One physics step of the heaviest shooting game against the same bodies stepped in a bare b2World
// (the raw world breaks what the game breaks, gives bodies only to the bricks the game gives them,
// moves them when the game's rows move, and flies as many balls as the game has in the air), 1000 frames a pass; both
// sides relaunch nothing inside the timing.
void BM_ShootingStepRatio(benchmark::State& state) {
  StepTimes times;
  int escaped = 0, bricks = 0;
  double inFlight = 0, bodied = 0;
  int64_t samples = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto a = std::make_unique<ShootingAtItsHeaviest>();
    auto b = std::make_unique<RawVolley>(VolleyGame::kBalls);
    a->SyncBricks(*b);
    bricks = a->RawBricks();
    ShootingFrames game{*a};
    RawShootingFrames raw{*a, *b};
    state.ResumeTiming();
    times.Run(game, raw, 1000, [&] {
      // The raw world flies as many balls as the game has in flight; the rest wait, as the lined-up
      // balls wait at the cannon.
      const int flying = a->InFlight();
      for (size_t i = 0; i < b->balls.size(); ++i) b->balls[i]->SetEnabled(static_cast<int>(i) < flying);
      b->RelaunchLanded();
      inFlight += flying;
      a->SyncBricks(*b);
      bodied += a->RawBricks();
      ++samples;
      escaped += a->Escaped();
    });
    state.PauseTiming();
    a.reset();
    b.reset();
    state.ResumeTiming();
  }
  state.counters["game_us"] = times.MicrosA();
  state.counters["raw_us"] = times.MicrosB();
  state.counters["ratio"] = times.Ratio();
  CheckReference(state, times.Ratio());
  state.counters["balls_in_flight"] = inFlight / static_cast<double>(samples);
  state.counters["bricks"] = bricks;
  state.counters["bricks_with_bodies"] = bodied / static_cast<double>(samples);
  state.counters["escaped"] = escaped;
}
BENCHMARK(BM_ShootingStepRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whole shooting games played by the bot through the pointer, each to its loss and
// through the lobby to the next, headless at 60 frames per second of simulated real time.
void BM_ShootingGamesHeadless(benchmark::State& state) { VolleyGame::PlayBotGames(state, GameMode::SHOOTING, 10, 3); }
BENCHMARK(BM_ShootingGamesHeadless)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
