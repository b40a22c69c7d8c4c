#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/ClipSynth.h"

using engine::AudioClip;
using engine::ClipSynth;
using Instrument = ClipSynth::Instrument;
using Wave = ClipSynth::Wave;

namespace {

// Sign changes from negative to non-negative in frames [begin, end).
int RisingCrossings(const ClipSynth::Signal& s, size_t begin, size_t end) {
  int count = 0;
  for (size_t i = begin + 1; i < end; ++i) count += s[i - 1] < 0.0f && s[i] >= 0.0f;
  return count;
}

float Peak(const ClipSynth::Signal& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

}  // namespace

TEST(ClipSynth, ClipsHaveTheLengthAskedFor) {
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise}) {
    EXPECT_EQ(ClipSynth::Tone(wave, 440.0, 220.0, 0.25, 3).size(), 11025u);
  }
  EXPECT_EQ(ClipSynth::Tone(Wave::Sine, 440.0, 440.0, -1.0).size(), 0u);
  // A pluck held half a second rings 0.2 s longer.
  EXPECT_EQ(ClipSynth::RenderNote(Instrument::Pluck, 220.0, 0.5, 1.0f).size(), 30870u);

  AudioClip loop = ClipSynth::Loop("music", {{Instrument::Kick, 0.0, 0.0, 1.0}}, 120.0, 8.0);
  EXPECT_EQ(loop.channels, 1);
  EXPECT_DOUBLE_EQ(loop.Seconds(), 4.0);
  EXPECT_TRUE(ClipSynth::Loop("broken", {}, 0.0, 8.0).samples.empty());
}

TEST(ClipSynth, ToneRunsAtItsFrequencyAndSweeps) {
  ClipSynth::Signal steady = ClipSynth::Tone(Wave::Sine, 440.0, 440.0, 1.0);
  EXPECT_NEAR(RisingCrossings(steady, 0, steady.size()), 440, 2);

  // 200 Hz rising to 800 Hz: the last tenth runs about four times as fast as the first.
  ClipSynth::Signal sweep = ClipSynth::Tone(Wave::Saw, 200.0, 800.0, 1.0);
  int first = RisingCrossings(sweep, 0, 4410);
  int last = RisingCrossings(sweep, sweep.size() - 4410, sweep.size());
  EXPECT_NEAR(first, 21, 3);
  EXPECT_NEAR(last, 78, 4);
}

TEST(ClipSynth, FiltersPassTheirSideOfTheCutoff) {
  auto filtered = [](double hz, bool low) {
    ClipSynth::Signal s = ClipSynth::Tone(Wave::Sine, hz, hz, 0.5);
    low ? ClipSynth::LowPass(s, 500.0) : ClipSynth::HighPass(s, 500.0);
    return Peak(ClipSynth::Signal(s.begin() + 4410, s.end()));  // past the filter's settling
  };
  EXPECT_GT(filtered(50.0, true), 0.9f);
  EXPECT_LT(filtered(8000.0, true), 0.1f);
  EXPECT_LT(filtered(50.0, false), 0.15f);
  EXPECT_GT(filtered(8000.0, false), 0.9f);
}

TEST(ClipSynth, LimiterKeepsSamplesInRangeAndQuietOnesUntouched) {
  ClipSynth::Signal loud = ClipSynth::Tone(Wave::Saw, 110.0, 110.0, 0.5);
  ClipSynth::Mix(loud, ClipSynth::Tone(Wave::Square, 330.0, 90.0, 0.7), 0.1, 2.0f);
  ClipSynth::Gain(loud, 3.0f);
  ASSERT_GT(Peak(loud), 5.0f);
  ClipSynth::SoftLimit(loud, 0.8f);
  EXPECT_LE(Peak(loud), 1.0f);

  ClipSynth::Signal quiet = ClipSynth::Tone(Wave::Sine, 440.0, 440.0, 0.1);
  ClipSynth::Gain(quiet, 0.5f);
  ClipSynth::Signal limited = quiet;
  ClipSynth::SoftLimit(limited, 0.8f);
  EXPECT_EQ(limited, quiet);

  // A loop that stacks every instrument at full velocity on one beat comes out limited too.
  std::vector<ClipSynth::Note> pile;
  for (Instrument i :
       {Instrument::Pluck, Instrument::Pad, Instrument::Bass, Instrument::Kick, Instrument::Snare, Instrument::Hat}) {
    for (int octave = 0; octave < 3; ++octave) pile.push_back({i, 110.0 * (1 << octave), 0.0, 1.0, 1.0f});
  }
  EXPECT_LE(Peak(ClipSynth::Loop("pile", pile, 140.0, 2.0).samples), 1.0f);
}

TEST(ClipSynth, EnvelopesEndAtZero) {
  ClipSynth::Signal held = ClipSynth::Tone(Wave::Square, 300.0, 300.0, 0.3);
  ClipSynth::Adsr(held, 0.01, 0.05, 0.6f, 0.1);
  EXPECT_EQ(held.front(), 0.0f);
  EXPECT_EQ(held.back(), 0.0f);
  EXPECT_NEAR(std::abs(held[held.size() / 2]), 0.6f, 1e-5f);  // sustaining

  ClipSynth::Signal falling = ClipSynth::Tone(Wave::Square, 300.0, 300.0, 0.3);
  ClipSynth::ExpDecay(falling, 0.05);
  EXPECT_FLOAT_EQ(falling.front(), 1.0f);
  EXPECT_EQ(falling.back(), 0.0f);

  // Every preset starts and ends silent, so notes never click in or out.
  for (Instrument i :
       {Instrument::Pluck, Instrument::Pad, Instrument::Bass, Instrument::Kick, Instrument::Snare, Instrument::Hat}) {
    ClipSynth::Signal note = ClipSynth::RenderNote(i, ClipSynth::MidiToHz(45), 0.25, 1.0f);
    ASSERT_GT(note.size(), 2u);
    EXPECT_LT(std::abs(note.front()), 0.01f) << static_cast<int>(i);
    EXPECT_EQ(note.back(), 0.0f) << static_cast<int>(i);
  }
}

TEST(ClipSynth, MusicLoopEndsMeet) {
  // A pad held across the loop's end and a bass note cut by it: both tails wrap to the start.
  std::vector<ClipSynth::Note> notes = {
      {Instrument::Kick, 0.0, 0.0, 1.0, 0.9f},
      {Instrument::Bass, ClipSynth::MidiToHz(40), 0.0, 1.0, 0.8f},
      {Instrument::Pluck, ClipSynth::MidiToHz(64), 1.5, 0.5, 0.6f},
      {Instrument::Pad, ClipSynth::MidiToHz(57), 2.0, 2.0, 0.7f},
      {Instrument::Bass, ClipSynth::MidiToHz(43), 3.5, 0.5, 0.8f},
  };
  const std::vector<float> s = ClipSynth::Loop("menu", notes, 100.0, 4.0).samples;
  ASSERT_GT(std::abs(s.back()), 0.05f);  // the end is not simply silent
  // A click is a step far larger than the steps around it; the wrap must look like its neighbours.
  float nearby = 0.0f;
  for (size_t i = 1; i < 32; ++i) {
    nearby = std::max({nearby, std::abs(s[i] - s[i - 1]), std::abs(s[s.size() - i] - s[s.size() - i - 1])});
  }
  EXPECT_LE(std::abs(s.front() - s.back()), 1.5f * nearby);
}

// A C6 saw and square: what folds back from above half the sample rate lands between the
// harmonics, and all of it stays 40 dB under the fundamental.
TEST(ClipSynth, SawAndSquareStayClearOfAliases) {
  const double f0 = ClipSynth::MidiToHz(84);
  auto level = [](const ClipSynth::Signal& s, double hz) {  // Hann-windowed amplitude at hz
    double re = 0, im = 0;
    const double n = static_cast<double>(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
      const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n);
      const double a = 2 * std::numbers::pi * hz * i / AudioClip::SampleRate;
      re += w * s[i] * std::cos(a);
      im += w * s[i] * std::sin(a);
    }
    return std::hypot(re, im);
  };
  for (Wave wave : {Wave::Saw, Wave::Square}) {
    SCOPED_TRACE(static_cast<int>(wave));
    ClipSynth::Signal s = ClipSynth::Tone(wave, f0, f0, 0.5);
    const double fundamental = level(s, f0);
    double worst = 0;
    for (int k = 22; k < 120; ++k) {  // harmonics above 22.05 kHz and where they fold to
      double alias = std::fmod(k * f0, AudioClip::SampleRate);
      if (alias > AudioClip::SampleRate / 2) alias = AudioClip::SampleRate - alias;
      const double nearestHarmonic = std::round(alias / f0) * f0;
      if (std::abs(alias - nearestHarmonic) < 20) continue;  // hidden under a real harmonic
      worst = std::max(worst, level(s, alias));
    }
    EXPECT_LT(20 * std::log10(worst / fundamental), -40.0);
  }
}

// Spread out, a loop is stereo with sides that differ, and each side still joins without a click.
TEST(ClipSynth, ASpreadLoopIsWideAndStillJoins) {
  std::vector<ClipSynth::Note> notes = {
      {Instrument::Pad, ClipSynth::MidiToHz(57), 2.0, 2.0, 0.7f},
      {Instrument::Pluck, ClipSynth::MidiToHz(76), 3.5, 0.5, 0.6f},
  };
  AudioClip loop = ClipSynth::Loop("wide", notes, 100.0, 4.0, 80.0, {0.5f, 0.2f});
  ASSERT_EQ(loop.channels, 2);
  EXPECT_LE(Peak(loop.samples), ClipSynth::LoopPeak + 1e-6f);
  const std::vector<float>& s = loop.samples;
  float difference = 0.0f;
  for (size_t f = 0; f < loop.Frames(); ++f) difference = std::max(difference, std::abs(s[2 * f] - s[2 * f + 1]));
  EXPECT_GT(difference, 0.05f);
  for (size_t side = 0; side < 2; ++side) {
    float nearby = 0.0f;
    for (size_t i = 1; i < 32; ++i) {
      nearby = std::max({nearby, std::abs(s[2 * i + side] - s[2 * (i - 1) + side]),
                         std::abs(s[s.size() - 2 * i + side] - s[s.size() - 2 * (i + 1) + side])});
    }
    EXPECT_LE(std::abs(s[side] - s[s.size() - 2 + side]), 1.5f * nearby) << side;
  }
}
