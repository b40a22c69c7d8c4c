// A CLASSIC field as at turn 150: its frames against raw Box2D, and whole games simulated headless;
// a stage game's start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/bot/AutoPlayer.h"
#include "bench/RawVolley.h"
#include "bench/ReferenceCheck.h"
#include "bench/StepTimes.h"
#include "bench/VolleyGame.h"
#include "engine/physics/BoxCollider2D.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "tests/helpers/FieldAtTurn.h"

namespace {

constexpr int kTurn = 150;
// Rows that have stepped down this often are still above the floor line.
constexpr int kRowsInField = 8;

// A CLASSIC game at turn 150: every row in the field rolled until it is full (a brick in every slot
// but the ball item's), numbered as the game numbers them at that turn, and `ballCount` balls in
// flight.
class FieldAtTurn150 : public VolleyGame {
 public:
  explicit FieldAtTurn150(int ballCount) : VolleyGame(GameMode::CLASSIC) {
    world.RunFor(0.2);  // the field's first advance
    AdvanceFieldTo(world, kTurn - 1, kRowsInField);
    BrickManager& board = *BrickManager::instance;
    // The balls gained over the game come at the end of a turn, with the advance to turn 150.
    BallManager& balls = volley();
    // Items that reached the floor line on the way here gave balls too; the volley is made exact.
    balls.plusBallCnt = 0;
    balls.PlusBall(ballCount - balls.ballCnt);
    balls.ResetBall(false);
    RollRowsFull(board, kRowsInField);
    world.RunFor(1.0);  // the rows settle and the balls slide back
  }
  // The same bricks in the raw world, as solid boxes over their colliders; BreakIn takes out of it
  // the ones the game has broken since.
  void AddBricksTo(RawVolley& raw) {
    for (const BrickCount* row : BrickManager::instance->bundleList) {
      for (const Brick* b : row->bricks_) {
        if (!b->Shown()) continue;
        engine::Rect box = b->brickCollider->Bounds();
        rawBricks_.push_back({b, raw.AddBrick(box.Center(), {box.w, box.h})});
      }
    }
  }
  void BreakIn(RawVolley& raw) {
    std::erase_if(rawBricks_, [&](const RawBrick& r) {
      if (r.brick->Shown()) return false;
      raw.world.DestroyBody(r.body);
      return true;
    });
  }
  int Bricks() const {
    int n = 0;
    for (const BrickCount* row : BrickManager::instance->bundleList) {
      for (const Brick* b : row->bricks_) n += b->Shown() ? 1 : 0;
    }
    return n;
  }
  // Hits left on the field's bricks.
  int Hits() const {
    int n = 0;
    for (const BrickCount* row : BrickManager::instance->bundleList) {
      for (int h : row->brickInt) n += h;
    }
    return n;
  }

 private:
  struct RawBrick {
    const Brick* brick;
    b2Body* body;
  };
  std::vector<RawBrick> rawBricks_;
};

// Whole frames of the game (0.02 s of real time each: the fixed steps the time scale asks for, the
// frame's updates, its delayed calls, the bricks' removal and the store's commit), and the raw world
// stepped as often as the game's frame stepped.
struct FieldFrames {
  FieldAtTurn150& game;
  int64_t steps = 0;  // in the last frame
  void Step() {
    const int64_t before = game.clock().FixedStepCount();
    game.world.Frame(engine::Clock::kFixedStep);
    steps = game.clock().FixedStepCount() - before;
  }
};
struct RawFrames {
  RawVolley& raw;
  const FieldFrames& frames;
  void Step() {
    for (int64_t i = 0; i < frames.steps; ++i) raw.Step();
  }
};

// The turn-150 field with every bit of game logic (balls, bricks, items, rows, the floor line, HUD),
// run as the game runs it, frame by frame, against the same bodies stepped in a bare b2World, in
// turn; bricks the game breaks leave the raw world too. 1000 frames per pass (`steps_per_frame`
// reports how many physics steps the time scale made of each); figures per physics step. The
// argument is the number of balls in flight.
void BM_FieldStepRatio(benchmark::State& state) {
  const int ballCount = static_cast<int>(state.range(0));
  StepTimes times;
  int escaped = 0, bricksLeft = 0, bricks = 0, balls = 0;
  int64_t hits = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto a = std::make_unique<FieldAtTurn150>(ballCount);
    auto b = std::make_unique<RawVolley>(ballCount);
    a->AddBricksTo(*b);
    bricks += a->Bricks();
    hits += a->Hits();
    balls = static_cast<int>(a->volley().ballList.size());
    a->KeepAllInFlight();
    FieldFrames game{*a};
    RawFrames raw{*b, game};
    state.ResumeTiming();
    times.Run(game, raw, 1000, [&] {
      steps += game.steps;
      a->BreakIn(*b);
      a->RelaunchLanded();
      b->RelaunchLanded();
      escaped += a->Escaped();
    });
    state.PauseTiming();
    bricksLeft += a->Bricks();
    hits -= a->Hits();
    a.reset();
    b.reset();
    state.ResumeTiming();
  }
  double passes = static_cast<double>(state.iterations());
  const double perStep = static_cast<double>(times.steps) / static_cast<double>(steps);
  state.counters["game_us"] = times.MicrosA() * perStep;
  state.counters["raw_us"] = times.MicrosB() * perStep;
  state.counters["ratio"] = times.Ratio();
  CheckReference(state, times.Ratio());
  state.counters["escaped"] = escaped;
  state.counters["balls"] = balls;
  state.counters["bricks"] = bricks / passes;
  state.counters["bricks_left"] = bricksLeft / passes;
  state.counters["steps_per_frame"] = 1 / perStep;
  state.counters["hits_per_step"] = static_cast<double>(hits) / static_cast<double>(steps);
}
BENCHMARK(BM_FieldStepRatio)->Arg(100)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);

// Whole CLASSIC games played by the bot through the pointer, each to its loss and through the lobby
// to the next, headless at 60 frames per second of simulated real time: how many times faster than
// real time they run.
void BM_ClassicGamesHeadless(benchmark::State& state) {
  VolleyGame::PlayBotGames(state, GameMode::CLASSIC, VolleyGame::kBalls, 20);
}
BENCHMARK(BM_ClassicGamesHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

// A stage game's start on the widest board, as a player meets it: from the stage button's
// GameStartCall (stage 987, the largest shipped file: 21 slots, 21 start lines) to the first frame
// that takes the player's aim with the field set up, every frame in between run whole: the stage file
// read and checked, the in-game scene loaded and built, its delayed start, the board built and set up
// from the file, the physics steps and the store's commits. Each start comes from an empty lobby.
void BM_StageStart(benchmark::State& state) {
  VolleyGame game(GameMode::STAGE);
  game.KeepLobbyEmpty();
  DataManager& data = *DataManager::instance;
  data.SetCurGameStage(987);
  auto ready = [] {
    return BallManager::instance && !BallManager::instance->isDelay && BrickManager::instance &&
           BrickManager::instance->isStage;
  };
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    game.world.Frame(GameHarness::kFrame);
    state.ResumeTiming();
    if (!data.GameStartCall(GameMode::STAGE)) {
      state.SkipWithError(data.MapLoadError().c_str());
      return;
    }
    for (int i = 0; !ready() && i < 600; ++i, ++frames) game.world.Frame(GameHarness::kFrame);
    if (!ready()) {
      state.SkipWithError("the stage game did not start");
      return;
    }
  }
  state.counters["slots"] = static_cast<double>(data.curMapDataList.myBlockDatas.size());
  state.counters["board"] = BrickManager::instance->bIndex;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StageStart)->Unit(benchmark::kMillisecond);

}  // namespace
