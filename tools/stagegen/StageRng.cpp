/*
 * Steps a 64-bit state and mixes a copy of it into each draw, which Range and Unit then scale to
 * their intervals.
 */
#include "tools/stagegen/StageRng.h"

StageRng::StageRng(uint64_t seed, uint64_t family, uint64_t number)
    : state(seed ^ (family * 0xd1b54a32d192ed03ull) ^ (number * 0x9e3779b97f4a7c15ull)) {
  Next();
}

uint64_t StageRng::Next() {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int StageRng::Range(int lo, int hi) {
  // An empty or one-value range takes no draw, so the stream stays where it was.
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // The product's high 64 bits fall in 0 to span - 1: a draw of 2^63 with span 6 gives 3.
  return static_cast<int>(lo + static_cast<int64_t>((static_cast<unsigned __int128>(Next()) * span) >> 64));
}

double StageRng::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
