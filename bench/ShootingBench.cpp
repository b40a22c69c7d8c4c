// A shooting game at its heaviest against raw Box2D with the same bodies, and whole shooting games
// simulated headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/bot/AutoPlayer.h"
#include "bench/RawVolley.h"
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
  // The bricks in the raw world slide down as the game's rows do: a row's step of 74 of the board's
  // units in tweenTime seconds.
  void AddBricksTo(RawVolley& raw) {
    const BrickManager& board = *BrickManager::instance;
    const float speed = BrickManager::kRowHeight * board.node()->lossyScale().y / LobbyController::instance->tweenTime;
    for (const BrickCount* row : board.bundleList) {
      for (const Brick* b : row->bricks_) {
        if (!b->Shown()) continue;
        engine::Rect box = b->brickCollider->Bounds();
        b2Body* body = raw.AddBrick(box.Center(), {box.w, box.h});
        body->SetType(b2_kinematicBody);
        body->SetLinearVelocity(engine::PhysicsWorld::ToMeters({0, -speed}));
      }
    }
  }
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
};

// Whole frames of 0.02 s: the fixed step with every bit of game logic, the frame's updates (the
// cannon, the shop, the rows' slide), delayed calls and removals, the store's commit.
struct ShootingFrames {
  ShootingAtItsHeaviest& game;
  void Step() { game.world.Frame(engine::Clock::kFixedStep); }
};

// One physics step of the heaviest shooting game against the same bodies stepped in a bare b2World
// (the raw world keeps its bricks: it breaks none, and flies as many balls as the game has in the
// air), 1000 frames a pass.
void BM_ShootingStepRatio(benchmark::State& state) {
  StepTimes times;
  int escaped = 0, bricks = 0;
  double inFlight = 0;
  int64_t samples = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto a = std::make_unique<ShootingAtItsHeaviest>();
    auto b = std::make_unique<RawVolley>(VolleyGame::kBalls);
    a->AddBricksTo(*b);
    bricks = static_cast<int>(b->world.GetBodyCount()) - VolleyGame::kBalls - 5;
    ShootingFrames game{*a};
    state.ResumeTiming();
    times.Run(game, *b, 1000, [&] {
      // The raw world flies as many balls as the game has in flight; the rest wait, as the lined-up
      // balls wait at the cannon.
      const int flying = a->InFlight();
      for (size_t i = 0; i < b->balls.size(); ++i) b->balls[i]->SetEnabled(static_cast<int>(i) < flying);
      inFlight += flying;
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
  state.counters["balls_in_flight"] = inFlight / static_cast<double>(samples);
  state.counters["bricks"] = bricks;
  state.counters["escaped"] = escaped;
}
BENCHMARK(BM_ShootingStepRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whole shooting games played by the bot through the pointer, each to its loss and
// through the lobby to the next, headless at 60 frames per second of simulated real time.
void BM_ShootingGamesHeadless(benchmark::State& state) { VolleyGame::PlayBotGames(state, GameMode::SHOOTING, 10, 3); }
BENCHMARK(BM_ShootingGamesHeadless)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
