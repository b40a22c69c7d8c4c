/*
 * Keeps separate generator states for game draws, effect draws and, when seeded, the strong bytes.
 * Seed restarts the first two together and leaves the strong bytes alone. Until it is called, both
 * run from fixed seeds, so their draws repeat from run to run.
 */
#include "engine/core/Random.h"

#include <sodium.h>

#include <stdexcept>

namespace engine {

namespace {

// xoshiro256** seeded through splitmix64.
struct Xoshiro {
  uint64_t s[4];
  void Seed(uint64_t seed) {
    for (auto& word : s) {
      seed += 0x9e3779b97f4a7c15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
      word = z ^ (z >> 31);
    }
  }
  // k must stay within 1..63, since a shift by 64 is undefined.
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

Xoshiro& Main() {
  static Xoshiro gen = [] {
    Xoshiro g;
    g.Seed(0x5eed);
    return g;
  }();
  return gen;
}

Xoshiro& Effects() {
  static Xoshiro gen = [] {
    Xoshiro g;
    g.Seed(0x5eed ^ 0xeffec7u);
    return g;
  }();
  return gen;
}

// The top 24 bits divided by 2^24 - 1 make both ends reachable: 0 gives 0 and all ones gives
// exactly 1.
float Unit(uint64_t draw) { return static_cast<float>((draw >> 40) / static_cast<double>((1ull << 24) - 1)); }

std::optional<Xoshiro>& StrongStandIn() {
  static std::optional<Xoshiro> gen;
  return gen;
}

}  // namespace

void Random::Seed(uint64_t seed) {
  Main().Seed(seed);
  Effects().Seed(seed ^ 0xeffec7u);
}

uint64_t Random::Next() { return Main().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the span of two ints can overflow an int. Range(-2, 3) has span 5,
  // so offsets 0..4 give -2..2.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Value() { return Unit(Next()); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::EffectValue() { return Unit(Effects().Next()); }

float Random::EffectRange(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * EffectValue();
}

void Random::StrongBytes(uint8_t* out, size_t count) {
  if (auto& standIn = StrongStandIn()) {
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(standIn->Next() >> 56);
    return;
  }
  // sodium_init may be called repeatedly: it returns 1 when already initialised, and a negative
  // value means failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  randombytes_buf(out, count);
}

void Random::UseSeededStrongBytes(uint64_t seed) {
  Xoshiro g;
  g.Seed(seed ^ 0x57a0b9u);
  StrongStandIn() = g;
}

void Random::UseSystemStrongBytes() { StrongStandIn().reset(); }

}  // namespace engine
