// The worst bomb chain: every cell of the 21-slot board a bomb, one broken, the chain running through
// all of them; against the same board of plain bricks broken one by one by the field's clear, in the
// same process. The chain must resolve within a frame's budget (8 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/StageLayout.h"

namespace {

constexpr int kBoardWidth = 21;

// A stage of 21 full lines on the widest board: bombs of the five kinds in turn, or plain bricks.
class WideBoard : public GameHarness {
 public:
  explicit WideBoard(bool bombs) {
    engine::Log::SetQuiet(true);
    KeepLobbyEmpty();
    const std::string letters = "hvcxq";
    std::vector<std::string> lines;
    for (int l = 0; l < kBoardWidth; ++l) {
      std::string line;
      for (int s = 0; s < kBoardWidth; ++s) {
        line += (s ? " " : "") + (bombs ? std::string(1, letters[(l * 7 + s * 3) % 5]) + "3" : std::string("3"));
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

double Millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Each pass builds both boards (untimed), breaks one bomb of the first and clears the second (timed).
// Reports the chain's time (chain_ms, the figure held against the 8 ms budget), the clear's
// (clear_ms), their ratio, and the bricks left standing after each (both must be 0).
void BM_WorstBombChain(benchmark::State& state) {
  double chain = 0, clear = 0;
  int passes = 0, leftChain = 0, leftClear = 0;
  for (auto _ : state) {
    state.PauseTiming();
    double chainMs = 0, clearMs = 0;
    {
      WideBoard game(true);
      state.ResumeTiming();
      const auto t0 = std::chrono::steady_clock::now();
      game.board().bundleList[10]->SlotBrick(10)->OnLaser(3);
      chainMs = Millis(std::chrono::steady_clock::now() - t0);
      state.PauseTiming();
      leftChain += game.Standing();
    }
    {
      WideBoard game(false);
      const auto t0 = std::chrono::steady_clock::now();
      game.board().BrickClear();
      clearMs = Millis(std::chrono::steady_clock::now() - t0);
      leftClear += game.Standing();
    }
    state.ResumeTiming();
    chain += chainMs;
    clear += clearMs;
    ++passes;
  }
  state.counters["chain_ms"] = chain / passes;
  state.counters["clear_ms"] = clear / passes;
  state.counters["ratio"] = chain / clear;
  state.counters["left_chain"] = leftChain;
  state.counters["left_clear"] = leftClear;
}
BENCHMARK(BM_WorstBombChain)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
