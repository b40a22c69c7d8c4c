#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "bench/Durations.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/art/GameArt.h"

namespace {

// The processor time of every thread of the process, in seconds.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

// A first start's painting of the game's sprites (nothing kept) at a 450x800 window's scale, packed:
// its wall time against the processor time all its threads spent, which is what painting them one
// after another on one free core takes. `ratio` = wall / processor time: 1 for painting in turn, the
// smaller the more the painters ran side by side.
static void BM_FirstStartPainting(benchmark::State& state) {
  double wall = 0, processor = 0;
  for (auto _ : state) {
    engine::SpriteAtlas sprites;
    const double cpu0 = ProcessSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    GameArt::PaintSprites(0.625f, sprites);
    wall += Seconds(std::chrono::steady_clock::now() - t0);
    processor += ProcessSeconds() - cpu0;
    benchmark::DoNotOptimize(sprites.Page().Data());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wall_ms"] = wall / n * 1e3;
  state.counters["processor_ms"] = processor / n * 1e3;
  state.counters["ratio"] = wall / processor;
}
BENCHMARK(BM_FirstStartPainting)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
