#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

// The game's one source of ordinary random draws (a seeded xoshiro256**). Every draw of the game goes
// through here so that a seed (--seed, or a test) replays a whole game. Each World reseeds it.
class Random {
 public:
  static void Seed(uint64_t seed);
  // An int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float Value();
  static uint64_t Next();

  // Draws for what is only seen (particles), from a stream of their own seeded with the main one: how
  // many effects play (stars reached, say) never changes the draws the game plays by.
  static float EffectValue();
  static float EffectRange(float minInclusive, float maxInclusive);

  // Bytes from a cryptographically strong source (libsodium) for the shuffles that must not be
  // predictable. After UseSeededStrongBytes(seed) they come from a seeded generator instead, so tests
  // and seeded runs are reproducible; UseSystemStrongBytes() goes back to libsodium.
  static void StrongBytes(uint8_t* out, size_t count);
  static void UseSeededStrongBytes(uint64_t seed);
  static void UseSystemStrongBytes();
};

}  // namespace engine
