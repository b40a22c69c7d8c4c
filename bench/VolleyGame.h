#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/ProductSettings.h"
#include "app/bot/AutoPlayer.h"
#include "core/GameMode.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "scenes/IngameField.h"
#include "tests/helpers/GameHarness.h"

// The in-game field of a game with 100 balls (a STAGE game, or a CLASSIC one that has its single
// first ball), in a game of its own, for the benchmarks.
class VolleyGame : public GameHarness {
 public:
  static constexpr int kBalls = 100;
  static constexpr float kSpeed = 1700;
  static constexpr uint64_t kSeed = 7;

  // A launch from the launch point at a random angle within the aim's limits.
  static engine::Vec2 LaunchVelocity() {
    return engine::Vec2{0, 1}.Rotated(engine::Random::Range(-80.0f, 80.0f)) * kSpeed;
  }

  explicit VolleyGame(GameMode mode = GameMode::STAGE, int balls = kBalls) : GameHarness(kSeed) {
    engine::Log::SetQuiet(true);
    Start(mode, balls);
  }

  // Every ball in flight from the launch point, and a turn that never ends, so that the volley stays
  // at 100 balls: a ball that lands is relaunched between the timed steps.
  void KeepAllInFlight() {
    volley().ballCnt = 1 << 30;
    for (BallMove* b : volley().ballList) Relaunch(*b);
  }
  void RelaunchLanded() {
    for (BallMove* b : volley().ballList) {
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
    clock().BeginFixedStep();
    world.ActiveScene()->RunFixedUpdate(engine::Clock::kFixedStep);
    world.scheduler().RunFixedStep();
    clock().EndFixedSteps();
  }
  // Runs frames of 1/60 s of simulated real time until the bot is done; returns the wall seconds and
  // the simulated real seconds it took (for "how many times faster than real time").
  struct Played {
    double wall = 0, simulated = 0;
  };
  Played PlayUntilDone(const AutoPlayer& bot) {
    auto t0 = std::chrono::steady_clock::now();
    double start = clock().RealTime();
    while (!bot.Done()) world.Frame(kFrame);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), clock().RealTime() - start};
  }
  // What the bots of a benchmark's iterations played, summed over the iterations.
  struct BotTotals {
    double wall = 0, simulated = 0, playedSeconds = 0;
    int games = 0, turns = 0, volleys = 0, escaped = 0;
  };
  // Each iteration: a new game of `mode` with `balls`, the bot `addBot` puts into it, played until
  // the bot is done; only the play is timed.
  static BotTotals PlayBots(benchmark::State& state, GameMode mode, int balls,
                            const std::function<AutoPlayer*(VolleyGame&)>& addBot) {
    BotTotals totals;
    for (auto _ : state) {
      state.PauseTiming();
      auto game = std::make_unique<VolleyGame>(mode, balls);
      AutoPlayer* bot = addBot(*game);
      state.ResumeTiming();
      Played run = game->PlayUntilDone(*bot);
      totals.wall += run.wall;
      totals.simulated += run.simulated;
      totals.playedSeconds += bot->played_seconds;
      totals.games += static_cast<int>(bot->games.size());
      totals.turns += bot->turns;
      totals.volleys += bot->volleys_ended;
      totals.escaped += bot->escaped;
      state.PauseTiming();
      game.reset();
      state.ResumeTiming();
    }
    return totals;
  }
  // Whole games of `mode` played by the bot through the pointer, `games` in each iteration, each to
  // its loss and through the lobby to the next, headless at 60 frames per second of simulated real
  // time: how many times faster than real time they run, and what the games were like.
  static void PlayBotGames(benchmark::State& state, GameMode mode, int balls, int games) {
    const BotTotals t = PlayBots(state, mode, balls, [games](VolleyGame& game) {
      engine::Node* node = game.world.ActiveScene()->CreateNode("AutoPlayer");
      game.world.DontDestroyOnLoad(node);
      return node->AddComponent<AutoPlayer>(1, games);
    });
    state.counters["times_real_time"] = t.simulated / t.wall;
    state.counters["game_real_s"] = t.simulated / t.games;
    state.counters["game_turns"] = static_cast<double>(t.turns) / t.games;
    state.counters["game_wall_ms"] = t.wall / t.games * 1e3;
    state.counters["escaped"] = t.escaped;
  }
  int Escaped() const {
    int n = 0;
    for (const BallMove* b : volley().ballList) n += IngameField::Contains(b->node()->position()) ? 0 : 1;
    return n;
  }
};
