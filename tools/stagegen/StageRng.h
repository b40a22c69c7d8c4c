#pragma once
#include <cstdint>

// The generator's random draws: splitmix64 over one stream per (seed, family, file number), so a
// file depends only on the seed and its own number, and every platform draws the same values.
class StageRng {
 public:
  StageRng(uint64_t seed, uint64_t family, uint64_t number);

  uint64_t Next();
  // A whole number in [lo, hi].
  int Range(int lo, int hi);
  // A number in [0, 1).
  double Unit();
  // Also in [lo, hi).
  double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  bool Chance(double p) { return Unit() < p; }

 private:
  uint64_t state;
};
