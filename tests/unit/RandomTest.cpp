#include <gtest/gtest.h>

#include <array>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, SameSeedReplaysTheSameDraws) {
  Random::Seed(42);
  std::array<int, 8> first{};
  for (int& v : first) v = Random::Range(0, 1000);
  Random::Seed(42);
  for (int v : first) EXPECT_EQ(v, Random::Range(0, 1000));
}

// Particles draw from the effects' own stream: however many of them play (a star reached or not),
// the game's own draws stay the same, and the effects replay from the seed too.
TEST(Random, EffectDrawsLeaveTheGamesDrawsAsTheyAre) {
  Random::Seed(42);
  std::array<int, 8> plain{};
  for (int& v : plain) v = Random::Range(0, 1000);
  Random::Seed(42);
  std::array<float, 8> effects{};
  for (size_t i = 0; i < plain.size(); ++i) {
    for (int k = 0; k < static_cast<int>(i); ++k) Random::EffectValue();
    effects[i] = Random::EffectRange(-1.0f, 1.0f);
    EXPECT_EQ(plain[i], Random::Range(0, 1000)) << i;
  }
  Random::Seed(42);
  for (size_t i = 0; i < effects.size(); ++i) {
    for (int k = 0; k < static_cast<int>(i); ++k) Random::EffectValue();
    EXPECT_EQ(effects[i], Random::EffectRange(-1.0f, 1.0f)) << i;
  }
}

TEST(Random, RangesStayInsideTheirBounds) {
  Random::Seed(7);
  for (int i = 0; i < 10000; ++i) {
    int n = Random::Range(1, 31);
    ASSERT_GE(n, 1);
    ASSERT_LT(n, 31);
    float f = Random::Range(-80.0f, 80.0f);
    ASSERT_GE(f, -80.0f);
    ASSERT_LE(f, 80.0f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, SeededStrongBytesAreReproducible) {
  std::array<uint8_t, 16> a{}, b{};
  Random::UseSeededStrongBytes(3);
  Random::StrongBytes(a.data(), a.size());
  Random::UseSeededStrongBytes(3);
  Random::StrongBytes(b.data(), b.size());
  EXPECT_EQ(a, b);
  Random::UseSystemStrongBytes();
  Random::StrongBytes(b.data(), b.size());
  EXPECT_NE(a, b);  // 2^-128 chance of a false failure
}
