#pragma once
#include <benchmark/benchmark.h>

#include <string>

// A reference is the least work that gives the game's result: a game that beats it means the
// reference does more than the game (or something else than the game), and its ratio means nothing.
// Such a run is flagged: `reference_beaten` is 1 and the label says so, the figures still shown.
inline void CheckReference(benchmark::State& state, double ratio, const std::string& label = {}) {
  state.counters["reference_beaten"] = ratio < 1 ? 1 : 0;
  if (ratio < 1) {
    state.SetLabel((label.empty() ? "" : label + " ") + "REFERENCE BEATEN: the reference does more than the game");
  } else if (!label.empty()) {
    state.SetLabel(label);
  }
}
