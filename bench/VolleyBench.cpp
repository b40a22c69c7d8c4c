// The volley's physics step against raw Box2D, and a whole volley simulated headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/bot/AutoPlayer.h"
#include "bench/RawVolley.h"
#include "bench/ReferenceCheck.h"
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
      b->RelaunchLanded();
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
  state.counters["escaped"] = escaped;
}
BENCHMARK(BM_VolleyStepRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whole volleys of 100 balls played by the bot through the pointer, headless, with 60 frames per
// second of simulated real time: how many times faster than real time they run.
void BM_VolleyHeadless(benchmark::State& state) {
  const VolleyGame::BotTotals t =
      VolleyGame::PlayBots(state, GameMode::STAGE, VolleyGame::kBalls, [](VolleyGame& game) {
        return game.world.ActiveScene()->CreateNode("AutoPlayer")->AddComponent<AutoPlayer>(20);
      });
  state.counters["times_real_time"] = t.simulated / t.wall;
  state.counters["volley_real_s"] = t.simulated / t.volleys;
  state.counters["volley_game_s"] = t.playedSeconds / t.volleys;
  state.counters["volley_wall_ms"] = t.wall / t.volleys * 1e3;
  state.counters["escaped"] = t.escaped;
}
BENCHMARK(BM_VolleyHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
