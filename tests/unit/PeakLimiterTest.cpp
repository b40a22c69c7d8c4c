#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/mixdown/MixdownAudioBackend.h"

using engine::AudioClip;
using engine::MixdownAudioBackend;
using engine::PeakLimiter;

namespace {

// A brick-hit-like knock: a decaying 3 kHz tone, 40 ms long, peaking at `level`.
AudioClip Knock(float level) {
  AudioClip clip{"knock", 1, {}};
  const size_t frames = static_cast<size_t>(0.04 * AudioClip::SampleRate);
  for (size_t f = 0; f < frames; ++f) {
    const double t = static_cast<double>(f) / AudioClip::SampleRate;
    clip.samples.push_back(static_cast<float>(level * std::exp(-t / 0.01) * std::cos(2 * 3.14159265 * 3000 * t)));
  }
  return clip;
}

float LargestLevel(const std::vector<float>& samples, size_t from = 0) {
  float peak = 0;
  for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

}  // namespace

TEST(PeakLimiter, ThirtyLoudHitsInOneFrameStayUnderTheCeilingAndTheGainComesBack) {
  MixdownAudioBackend audio(32);
  const int knock = audio.AddClip(Knock(0.8f));
  for (int voice = 0; voice < 30; ++voice) audio.Play(voice, knock, 0.9f, false);
  audio.Render(1.0 / 60);
  const float hot = LargestLevel(audio.Recording().samples);
  EXPECT_LE(hot, PeakLimiter::Ceiling);
  EXPECT_GT(hot, 0.8f * PeakLimiter::Ceiling) << "turned down to the ceiling, not far below it";

  // Once the pile has rung out, a lone hit a release later plays as it was made.
  audio.Render(PeakLimiter::ReleaseSeconds + 0.05);
  const size_t lone = audio.Recording().samples.size();
  audio.Play(0, knock, 0.7f, false);
  audio.Render(0.05);
  EXPECT_NEAR(LargestLevel(audio.Recording().samples, lone), 0.8f * 0.7f, 0.01f);
}

TEST(PeakLimiter, LeavesAMixUnderTheCeilingUntouchedAndCutsBothSidesAlike) {
  PeakLimiter limiter(AudioClip::SampleRate);
  std::vector<float> quiet = {0.5f, -0.8f, 0.84f, 0.1f};
  std::vector<float> kept = quiet;
  limiter.Process(kept.data(), 2, 2);
  EXPECT_EQ(kept, quiet);
  EXPECT_EQ(limiter.Gain(), 1.0f);

  std::vector<float> loud = {1.7f, -0.5f};  // only the left side is over
  limiter.Process(loud.data(), 1, 2);
  EXPECT_FLOAT_EQ(loud[0], PeakLimiter::Ceiling);
  EXPECT_FLOAT_EQ(loud[1], -0.25f) << "the right side drops by the same gain";

  // The gain rises back smoothly, never past unity, and is back within 1% after the release.
  std::vector<float> silence(static_cast<size_t>(PeakLimiter::ReleaseSeconds * AudioClip::SampleRate) * 2, 0.0f);
  float before = limiter.Gain();
  for (size_t f = 0; f < silence.size() / 2; f += 441) {
    limiter.Process(silence.data(), 441, 2);
    EXPECT_GT(limiter.Gain(), before);
    EXPECT_LE(limiter.Gain(), 1.0f);
    before = limiter.Gain();
  }
  EXPECT_NEAR(limiter.Gain(), 1.0f, 0.011f);
}
