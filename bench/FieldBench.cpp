// A CLASSIC field as at turn 150: its physics step against raw Box2D, and whole games simulated
// headless; a stage game's field set up from its stage file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "app/AutoPlayer.h"
#include "bench/RawVolley.h"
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
// but the ball item's), numbered as the game numbers them at that turn, and 100 balls in flight.
class FieldAtTurn150 : public VolleyGame {
 public:
  FieldAtTurn150() : VolleyGame(GameMode::CLASSIC) {
    world.RunFor(0.2);  // the field's first advance
    AdvanceFieldTo(world, kTurn - 1, kRowsInField);
    BrickManager& board = *BrickManager::instance;
    // The balls gained over the game come at the end of a turn, with the advance to turn 150.
    BallManager& balls = volley();
    // Items that reached the floor line on the way here gave balls too; the volley is made 100 exactly.
    balls.plusBallCnt = 0;
    balls.PlusBall(kBalls - balls.ballCnt);
    balls.ResetBall(false);
    for (BrickCount* row : board.bundleList) {
      if (row->countNum >= kRowsInField) {
        row->FalseBrick(false);
        row->FalseItemAll();
        continue;
      }
      do row->SetBrick();
      while (row->rint < row->Slots() - 1);
    }
    world.RunFor(1.0);  // the rows settle and the balls slide back
  }
  // The same bricks in the raw world, as solid boxes over their colliders.
  void AddBricksTo(RawVolley& raw) const {
    for (const BrickCount* row : BrickManager::instance->bundleList) {
      for (const Brick* b : row->bricks_) {
        if (!b->Shown()) continue;
        engine::Rect box = b->brickCollider->Bounds();
        raw.AddBrick(box.Center(), {box.w, box.h});
      }
    }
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
};

// One physics step of the turn-150 field with every bit of game logic (balls, bricks, items, rows,
// the floor line, HUD) against the same bodies stepped in a bare b2World, in turn. 1000 steps (20 s
// of game time) per pass: the field keeps most of its bricks over a pass.
void BM_FieldStepRatio(benchmark::State& state) {
  StepTimes times;
  int escaped = 0, bricksLeft = 0, bricks = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto a = std::make_unique<FieldAtTurn150>();
    auto b = std::make_unique<RawVolley>();
    a->AddBricksTo(*b);
    bricks += a->Bricks();
    hits += a->Hits();
    a->KeepAllInFlight();
    state.ResumeTiming();
    times.Run(*a, *b, 1000, [&] {
      a->RelaunchLanded();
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
  state.counters["game_us"] = times.MicrosA();
  state.counters["raw_us"] = times.MicrosB();
  state.counters["ratio"] = times.Ratio();
  state.counters["escaped"] = escaped;
  state.counters["bricks"] = bricks / passes;
  state.counters["bricks_left"] = bricksLeft / passes;
  state.counters["hits_per_step"] = static_cast<double>(hits) / static_cast<double>(times.steps);
}
BENCHMARK(BM_FieldStepRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// Whole CLASSIC games played by the bot through the pointer, each to its loss and through the lobby
// to the next, headless at 60 frames per second of simulated real time: how many times faster than
// real time they run.
void BM_ClassicGamesHeadless(benchmark::State& state) {
  constexpr int kGames = 20;
  double simulated = 0, wall = 0;
  int games = 0, turns = 0, escaped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<VolleyGame>(GameMode::CLASSIC);
    engine::Node* node = game->world.ActiveScene()->CreateNode("AutoPlayer");
    game->world.DontDestroyOnLoad(node);
    auto* bot = node->AddComponent<AutoPlayer>(1, kGames);
    state.ResumeTiming();
    VolleyGame::Played played = game->PlayUntilDone(*bot);
    wall += played.wall;
    simulated += played.simulated;
    games += static_cast<int>(bot->games.size());
    turns += bot->turns;
    escaped += bot->escaped;
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["times_real_time"] = simulated / wall;
  state.counters["game_real_s"] = simulated / games;
  state.counters["game_turns"] = static_cast<double>(turns) / games;
  state.counters["game_wall_ms"] = wall / games * 1e3;
  state.counters["escaped"] = escaped;
}
BENCHMARK(BM_ClassicGamesHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

// A stage game's start on the widest board: its stage file loaded (read, parsed, checked) and its
// field set up from it (every start line's bricks and items typed, shown and placed). Stage 987 is the
// largest shipped file (21 slots, 21 start lines), followed by the physics step that takes the bricks
// in. The scene itself is built once, outside the timing.
void BM_StageFileAndFieldSetUp(benchmark::State& state) {
  VolleyGame game(GameMode::STAGE);
  DataManager& data = *DataManager::instance;
  data.SetCurGameStage(987);
  data.GameStartCall(GameMode::STAGE);
  game.world.RunFor(0.3);
  BrickManager& board = *BrickManager::instance;
  for (auto _ : state) {
    data.SetCurSelectMap();
    board.SetStageMode();
    // The next physics step takes the re-shaped bricks into the broad phase, as in the game.
    game.Step();
  }
  state.counters["slots"] = static_cast<double>(data.curMapDataList.myBlockDatas.size());
  state.counters["board"] = board.bIndex;
  if (!data.MapLoadError().empty()) state.SkipWithError(data.MapLoadError().c_str());
}
BENCHMARK(BM_StageFileAndFieldSetUp)->Unit(benchmark::kMillisecond);

}  // namespace
