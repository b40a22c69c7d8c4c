#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/audio/mixdown/MixdownAudioBackend.h"
#include "tests/helpers/TempDir.h"

using engine::AudioClip;
using engine::MixdownAudioBackend;

namespace {

// A clip at a steady level, the worst case for a hard start or stop.
AudioClip Steady(std::string name, float level, double seconds) {
  return AudioClip{std::move(name), 1, std::vector<float>(static_cast<size_t>(seconds * AudioClip::SampleRate), level)};
}

float Left(const MixdownAudioBackend& audio, double seconds) {
  return audio.Recording().samples[static_cast<size_t>(seconds * AudioClip::SampleRate) * 2];
}

float LargestStep(const std::vector<float>& stereo) {
  float step = 0;
  for (size_t i = 2; i < stereo.size(); i += 2) step = std::max(step, std::abs(stereo[i] - stereo[i - 2]));
  return step;
}

}  // namespace

TEST(MixdownAudioBackend, FadesRiseAndFallSmoothlyAndAFadedVoiceStops) {
  MixdownAudioBackend audio(2);
  int tone = audio.AddClip(Steady("tone", 0.8f, 1.0));
  audio.FadeIn(0, tone, 0.5f, true, 0.1);
  audio.Render(0.05);
  EXPECT_NEAR(Left(audio, 0.025), 0.1f, 0.005f);  // a quarter of the way up, a quarter into the rise
  audio.Render(0.5);
  EXPECT_NEAR(Left(audio, 0.3), 0.4f, 1e-5f);  // at the voice's volume once risen
  audio.FadeOut(0, 0.1);
  EXPECT_FALSE(audio.IsPlaying(0));  // stopping from the call on
  audio.Render(0.2);
  EXPECT_EQ(Left(audio, 0.7), 0.0f);
  EXPECT_LT(LargestStep(audio.Recording().samples), 0.001f) << "no click anywhere";

  // A hard start and a hard stop are what the fades are for.
  audio.Play(1, tone, 1.0f, false);
  audio.Render(0.1);
  audio.Stop(1);
  audio.Render(0.1);
  EXPECT_GT(LargestStep(audio.Recording().samples), 0.7f);
}

TEST(MixdownAudioBackend, MixesVoicesLimitsTheSumAndRecordsAStem) {
  MixdownAudioBackend audio(3);
  int loud = audio.AddClip(Steady("loud", 0.7f, 0.2));
  int wide = audio.AddClip(AudioClip{"wide", 2, {0.1f, -0.1f, 0.1f, -0.1f}});
  audio.RecordStem({2});
  audio.Play(0, loud, 1.0f, false);
  audio.Play(1, loud, 1.0f, false);
  audio.Play(2, wide, 1.0f, true);
  for (int i = 0; i < 6; ++i) audio.Render(1.0 / 60);  // short renders add up exactly
  ASSERT_EQ(audio.Recording().Frames(), 4410u);
  // 0.7 + 0.7 + 0.1 and 0.7 + 0.7 - 0.1, turned down together to the limiter's ceiling.
  EXPECT_FLOAT_EQ(audio.Recording().samples[0], engine::PeakLimiter::Ceiling);
  EXPECT_FLOAT_EQ(audio.Recording().samples[1], engine::PeakLimiter::Ceiling * 1.3f / 1.5f);
  EXPECT_FLOAT_EQ(audio.Stem().samples[0], 0.1f);
  EXPECT_FLOAT_EQ(audio.Stem().samples[1], -0.1f);
  audio.Render(1.5);                 // long enough for the limiter to let go again
  EXPECT_FALSE(audio.IsPlaying(0));  // the one-shots ended, the loop goes on
  EXPECT_TRUE(audio.IsPlaying(2));
  EXPECT_FLOAT_EQ(audio.Recording().samples.back(), -0.1f);

  audio.SetPaused(true);
  audio.Render(0.1);
  EXPECT_EQ(audio.Recording().samples.back(), 0.0f);
}

TEST(WavFile, WritesWhatItReadsAndNamesTheFaultOfABrokenFile) {
  TempDir dir;
  AudioClip wide{"wide", 2, {0.5f, -0.5f, 1.5f, -0.25f}};
  engine::WavFile::Write(dir.File("wide.wav"), wide);
  AudioClip back = engine::WavFile::Read(dir.File("wide.wav"));
  EXPECT_EQ(back.name, "wide");
  ASSERT_EQ(back.channels, 2);
  ASSERT_EQ(back.samples.size(), 4u);
  EXPECT_NEAR(back.samples[0], 0.5f, 1e-4f);
  EXPECT_NEAR(back.samples[2], 1.0f, 1e-4f);  // clipped to full scale
  EXPECT_NEAR(back.samples[3], -0.25f, 1e-4f);

  for (const char* broken : {"RIFF", "RIFF\x10\0\0\0WAVEdata\xff\0\0\0"}) {
    std::ofstream(dir.File("broken.wav"), std::ios::binary) << broken;
    EXPECT_THROW(engine::WavFile::Read(dir.File("broken.wav")), std::runtime_error);
  }
  EXPECT_THROW(engine::WavFile::Read(dir.File("missing.wav")), std::runtime_error);
}

TEST(MixdownAudioBackend, AVolumeRampMovesSmoothlyAndANewPlayStartsAtItsOwnVolume) {
  MixdownAudioBackend audio(1);
  int tone = audio.AddClip(Steady("tone", 0.5f, 2.0));
  audio.Play(0, tone, 1.0f, true);
  audio.Render(0.1);
  audio.RampVolume(0, 0.4f, 0.1);
  audio.Render(0.3);
  EXPECT_NEAR(Left(audio, 0.15), 0.35f, 0.01f);  // halfway down
  EXPECT_NEAR(Left(audio, 0.35), 0.2f, 1e-5f);
  EXPECT_LT(LargestStep(audio.Recording().samples), 0.001f);
  audio.Play(0, tone, 1.0f, true);
  audio.Render(0.1);
  EXPECT_NEAR(Left(audio, 0.45), 0.5f, 1e-5f);
}

// A start on a voice still sounding fades the old sound out under the new one instead of cutting it
// dead, and a start put off lands that many samples into the sound mixed next.
TEST(MixdownAudioBackend, AStolenVoiceFadesOutAndADelayedStartLandsOnItsSample) {
  MixdownAudioBackend audio(2);
  int tone = audio.AddClip(Steady("tone", 0.8f, 1.0));
  int quiet = audio.AddClip(Steady("quiet", 0.0f, 0.5));
  audio.Play(0, tone, 1.0f, false);
  audio.Render(0.1);
  audio.Play(0, quiet, 1.0f, false);
  audio.Render(0.1);
  EXPECT_LT(LargestStep(audio.Recording().samples), 0.8f / 200) << "a fade, not a cut";
  EXPECT_GT(Left(audio, 0.1 + engine::AudioBackend::StealSeconds / 2), 0.2f);
  EXPECT_EQ(Left(audio, 0.1 + engine::AudioBackend::StealSeconds + 0.001), 0.0f);
  EXPECT_NEAR(audio.Position(0), 0.1, 1e-3);
  EXPECT_NEAR(audio.ClipSeconds(tone), 1.0, 1e-3);

  const size_t before = audio.Recording().Frames();
  audio.PlayAfter(1, tone, 1.0f, 0.005);
  audio.PlayAfter(1, tone, 1.0f, 1.0);  // put off no further than a device's stretch of sound
  audio.Render(0.1);
  const size_t delay = static_cast<size_t>(std::lround(engine::AudioBackend::MaxStartDelay * AudioClip::SampleRate));
  ASSERT_EQ(audio.Starts().size(), 4u);
  EXPECT_EQ(audio.Starts()[3].frame, before + delay);
  EXPECT_EQ(audio.Recording().samples[(before + delay - 1) * 2], 0.0f);
  EXPECT_FLOAT_EQ(audio.Recording().samples[(before + delay) * 2], 0.8f);
}
