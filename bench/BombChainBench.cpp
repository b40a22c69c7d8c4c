// The worst bomb chain: every cell of the 21-slot board a bomb, one broken, the chain running through
// all of them; and the dynamite on the same full board of bombs, whose field-wide blast sets every
// one of them off. Both against the same board of plain bricks broken one by one by the field's clear,
// in the same process. Each must resolve within a frame's budget (8 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/Durations.h"
#include "bench/ReferenceCheck.h"
#include "engine/core/Log.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/StageLayout.h"

namespace {

constexpr int kBoardWidth = 21;

// A stage of 21 full lines on the widest board: bombs of the five kinds in turn, or plain bricks; with
// the dynamite, its block over the top-left four cells.
class WideBoard : public GameHarness {
 public:
  explicit WideBoard(bool bombs, bool dynamite = false) {
    engine::Log::SetQuiet(true);
    KeepLobbyEmpty();
    const std::string letters = "hvcxq";
    std::vector<std::string> lines;
    for (int l = 0; l < kBoardWidth; ++l) {
      std::string line;
      for (int s = 0; s < kBoardWidth; ++s) {
        std::string cell = bombs ? std::string(1, letters[(l * 7 + s * 3) % 5]) + "3" : std::string("3");
        if (dynamite && l < 2 && s < 2) cell = l == 0 && s == 0 ? "D3" : "d";
        line += (s ? " " : "") + cell;
      }
      lines.push_back(line);
    }
    OpenStageFile(StageLayout(lines));
  }
  int Standing() const {
    int n = 0;
    for (const BrickCount* row : board().bundleList) {
      for (int h : row->brickInt) n += h > 0 ? 1 : 0;
    }
    return n;
  }
};

// The plain board's clear, timed: the reference run.
double ClearMillis(int& left) {
  WideBoard game(false);
  const auto t0 = std::chrono::steady_clock::now();
  game.board().BrickClear();
  const double ms = Millis(std::chrono::steady_clock::now() - t0);
  left += game.Standing();
  return ms;
}

// Runs `passes` of the timed case `timed` (which builds its board, returns its milliseconds and adds
// the bricks it left standing) and of the plain board's clear, and reports the case's time as
// `figure` (the one held against the 8 ms budget), the clear's (clear_ms), their ratio, and the
// bricks left standing after each (left_case, left_clear: both must be 0).
template <typename Timed>
void AgainstTheClear(benchmark::State& state, const char* figure, Timed timed) {
  double total = 0, clear = 0;
  int passes = 0, leftCase = 0, leftClear = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double ms = timed(state, leftCase);
    const double clearMs = ClearMillis(leftClear);
    state.ResumeTiming();
    total += ms;
    clear += clearMs;
    ++passes;
  }
  state.counters[figure] = total / passes;
  state.counters["clear_ms"] = clear / passes;
  state.counters["ratio"] = total / clear;
  CheckReference(state, total / clear);
  state.counters["left_case"] = leftCase;
  state.counters["left_clear"] = leftClear;
}

// Each pass breaks one bomb in the middle of the board of bombs: the chain runs through all of them.
void BM_WorstBombChain(benchmark::State& state) {
  AgainstTheClear(state, "chain_ms", [](benchmark::State& st, int& left) {
    WideBoard game(true);
    st.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    game.board().bundleList[10]->SlotBrick(10)->OnLaser(3);
    const double ms = Millis(std::chrono::steady_clock::now() - t0);
    st.PauseTiming();
    left += game.Standing();
    return ms;
  });
}
BENCHMARK(BM_WorstBombChain)->Iterations(5)->Unit(benchmark::kMillisecond);

// Each pass breaks the dynamite on the board of bombs and lets the second before its blast go by
// (untimed), then times the frame in which the blast comes, every bomb of the board going off in it.
void BM_DynamiteOnAFullBoard(benchmark::State& state) {
  AgainstTheClear(state, "blast_ms", [](benchmark::State& st, int& left) {
    WideBoard game(true, true);
    game.board().bundleList[0]->SlotBrick(0)->OnLaser(3);
    game.RunFor(0.95);
    st.ResumeTiming();
    // The blast's frame: the first in which the field's bricks go.
    const int before = game.Standing();
    double ms = 0;
    for (int f = 0; f < 10 && game.Standing() == before; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      game.world.Frame(GameHarness::kFrame);
      ms = Millis(std::chrono::steady_clock::now() - t0);
    }
    st.PauseTiming();
    left += game.Standing();
    return ms;
  });
}
BENCHMARK(BM_DynamiteOnAFullBoard)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
