// The volley's physics step against raw Box2D, and a whole volley simulated headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/AutoPlayer.h"
#include "bench/RawVolley.h"
#include "bench/StepTimes.h"
#include "bench/VolleyGame.h"

namespace {

// One game physics step of 100 balls in flight against the raw Box2D step, in turn, 3000 steps
// (a minute of game time) per pass.
void BM_VolleyStepRatio(benchmark::State& state) {
  StepTimes times;
  int escaped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto a = std::make_unique<VolleyGame>();
    auto b = std::make_unique<RawVolley>();
    a->KeepAllInFlight();
    state.ResumeTiming();
    times.Run(*a, *b, 3000, [&] {
      a->RelaunchLanded();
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
  state.counters["escaped"] = escaped;
}
BENCHMARK(BM_VolleyStepRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whole volleys of 100 balls played by the bot through the pointer, headless, with 60 frames per
// second of simulated real time: how many times faster than real time they run.
void BM_VolleyHeadless(benchmark::State& state) {
  double simulated = 0, wall = 0, gameSeconds = 0;
  int volleys = 0, escaped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<VolleyGame>();
    auto* bot = game->world.ActiveScene()->CreateNode("AutoPlayer")->AddComponent<AutoPlayer>(20);
    state.ResumeTiming();
    VolleyGame::Played played = game->PlayUntilDone(*bot);
    wall += played.wall;
    simulated += played.simulated;
    gameSeconds += bot->played_seconds;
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
