#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "services/GameSounds.h"

namespace {

// Keeps the clips it is given, to look at them.
class RecordingBackend : public engine::AudioBackend {
 public:
  std::vector<engine::AudioClip> clips;
  int VoiceCount() const override { return 1; }
  int AddClip(const engine::AudioClip& clip) override {
    clips.push_back(clip);
    return static_cast<int>(clips.size()) - 1;
  }
  int AddClipMaker(const std::string& name, ClipMaker make, ClipKind /*kind*/) override {
    engine::AudioClip clip = make();
    clip.name = name;
    return AddClip(clip);
  }
  int FindClip(const std::string&) const override { return -1; }
  void FadeIn(int, int, float, bool, double) override {}
  void PlayAfter(int, int, float, double) override {}
  void Stop(int) override {}
  void FadeOut(int, double) override {}
  void SetVolume(int, float) override {}
  void RampVolume(int, float, double) override {}
  bool IsPlaying(int) const override { return false; }
  double Position(int) const override { return 0; }
  double ClipSeconds(int) const override { return 0; }
  void SetPaused(bool) override {}
  void HoldVoice(int, bool, double) override {}
  void SetMasterVolume(float) override {}

  // Points into clips, so the result holds only until the next clip is added. Null if no clip has
  // the name.
  const engine::AudioClip* Find(const std::string& name) const {
    for (auto& c : clips) {
      if (c.name == name) return &c;
    }
    return nullptr;
  }
};

// A trough counts like a crest: -0.5 gives 0.5. std::max passes over a NaN sample, so finiteness
// needs its own check.
float Peak(const engine::AudioClip& clip) {
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// The left channel, or the only one.
std::vector<float> Left(const engine::AudioClip& clip) {
  std::vector<float> out;
  for (size_t f = 0; f < clip.Frames(); ++f) out.push_back(clip.samples[f * static_cast<size_t>(clip.channels)]);
  return out;
}

// How alike two sounds are, 1 for the same shape: the largest normalised cross-correlation over
// shifts of up to 2 ms.
double Likeness(const std::vector<float>& a, const std::vector<float>& b) {
  double aa = 0, bb = 0;
  for (float x : a) aa += static_cast<double>(x) * x;
  for (float x : b) bb += static_cast<double>(x) * x;
  double best = 0;
  for (int shift = -88; shift <= 88; ++shift) {
    double ab = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      const long j = static_cast<long>(i) + shift;
      if (j >= 0 && j < static_cast<long>(b.size())) ab += static_cast<double>(a[i]) * b[static_cast<size_t>(j)];
    }
    best = std::max(best, ab / std::sqrt(aa * bb));
  }
  return best;
}

// The power spectrum of the sound, zero-padded to a power of two (a plain radix-2 FFT), in bins of
// SampleRate / size.
std::vector<double> Spectrum(const std::vector<float>& s) {
  size_t n = 1;
  while (n < s.size()) n *= 2;
  std::vector<std::complex<double>> x(n);
  for (size_t i = 0; i < s.size(); ++i) x[i] = s[i];
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t len = 2; len <= n; len *= 2) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
        x[i + k] = a + b;
        x[i + k + len / 2] = a - b;
      }
    }
  }
  std::vector<double> power(n / 2);
  for (size_t k = 0; k < n / 2; ++k) power[k] = std::norm(x[k]);
  return power;
}

double BinHz(const std::vector<double>& power, size_t bin) {
  return static_cast<double>(bin) * engine::AudioClip::SampleRate / (2.0 * static_cast<double>(power.size()));
}

// The strongest frequency of the sound.
double PeakHz(const std::vector<float>& s) {
  const std::vector<double> power = Spectrum(s);
  return BinHz(power, static_cast<size_t>(std::max_element(power.begin(), power.end()) - power.begin()));
}

// Where the sound's energy lies, its spectral centroid in Hz: how bright it is.
double Brightness(const std::vector<float>& s) {
  const std::vector<double> power = Spectrum(s);
  double weighted = 0, all = 0;
  for (size_t k = 0; k < power.size(); ++k) {
    weighted += power[k] * BinHz(power, k);
    all += power[k];
  }
  return weighted / std::max(all, 1e-20);
}

// How far the two sides of a stereo clip differ, against what they share: 0 for a mono sound.
double Width(const engine::AudioClip& clip) {
  if (clip.channels != 2) return 0;
  double mid = 0, side = 0;
  for (size_t f = 0; f < clip.Frames(); ++f) {
    const double l = clip.samples[f * 2], r = clip.samples[f * 2 + 1];
    mid += (l + r) * (l + r);
    side += (l - r) * (l - r);
  }
  return std::sqrt(side / std::max(mid, 1e-20));
}

TEST(GameSounds, EverySoundIsThereAudibleAndLevelledForItsUse) {
  RecordingBackend audio;
  GameSounds::Register(audio);
  size_t effects = 0;
  for (int i = 0; i < GameSounds::kEffects; ++i) effects += static_cast<size_t>(GameSounds::FamilyOf(i).Clips());
  ASSERT_EQ(audio.clips.size(), effects + GameSounds::kTaps + GameSounds::kMusicTracks);
  for (auto& clip : audio.clips) {
    SCOPED_TRACE(clip.name);
    EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(), [](float s) { return std::isfinite(s); }));
    EXPECT_GT(Peak(clip), 0.1f);
    EXPECT_LE(Peak(clip), 0.8f) << "too loud to sit in the mix";
  }
  for (int i = 0; i < GameSounds::kEffects; ++i) EXPECT_LT(audio.Find(GameSounds::EffectName(i))->Seconds(), 2.0) << i;
  // The sounds that come dozens of times a second: short and among the quietest.
  for (int family : {GameSounds::kBrickHit, GameSounds::kCannonShot}) {
    for (int clip = 0; clip < GameSounds::FamilyOf(family).Clips(); ++clip) {
      const engine::AudioClip& hit = *audio.Find(GameSounds::EffectName(family, clip));
      EXPECT_LE(hit.Seconds(), 0.1) << hit.name;
      EXPECT_LE(Peak(hit), 0.5f) << hit.name;
    }
  }
  for (int i = 0; i < GameSounds::kMusicTracks; ++i) {
    const engine::AudioClip& loop = *audio.Find(GameSounds::MusicName(i));
    EXPECT_GT(loop.Seconds(), 10.0) << i;
    // A loop must join without a click: the last frame runs into the first, on either side.
    for (size_t side = 0; side < static_cast<size_t>(loop.channels); ++side) {
      EXPECT_LT(
          std::abs(loop.samples[loop.samples.size() - static_cast<size_t>(loop.channels) + side] - loop.samples[side]),
          0.1f)
          << i;
    }
    // A whole number of bars, so that a change on a bar line falls on one at every pass.
    const double bars = loop.Seconds() / GameSounds::MusicBarSeconds(i);
    EXPECT_NEAR(bars, std::round(bars), 1e-3) << i;
  }
}

// A family's variants are different sounds, not copies at another level, and its pitches move by
// semitones; the cannon, a break and a boss's hit are not the brick's knock.
TEST(GameSounds, HitsComeInFamiliesOfTheirOwn) {
  RecordingBackend audio;
  GameSounds::Register(audio);
  auto clip = [&](int family, int variant, int pitch) {
    const GameSounds::Family f = GameSounds::FamilyOf(family);
    return Left(*audio.Find(GameSounds::EffectName(family, variant * f.Pitches() + pitch - f.lowestPitch)));
  };
  for (int family : {GameSounds::kBrickHit, GameSounds::kBrickBreak, GameSounds::kCannonShot, GameSounds::kBossHit}) {
    SCOPED_TRACE(family);
    const GameSounds::Family f = GameSounds::FamilyOf(family);
    EXPECT_GE(f.variants, 2);
    EXPECT_LE(f.lowestPitch, -1);
    EXPECT_GE(f.highestPitch, 1);
    for (int v = 1; v < f.variants; ++v) EXPECT_LT(Likeness(clip(family, 0, 0), clip(family, v, 0)), 0.9) << v;
    EXPECT_NEAR(PeakHz(clip(family, 0, 1)) / PeakHz(clip(family, 0, 0)), std::exp2(1.0 / 12), 0.02);
  }
  for (int other : {GameSounds::kBrickBreak, GameSounds::kCannonShot, GameSounds::kBossHit}) {
    EXPECT_LT(Likeness(clip(GameSounds::kBrickHit, 0, 0), clip(other, 0, 0)), 0.9) << other;
  }
}

// Rewards (coins, the +1 ball, stars and gifts, the combos) ring brighter and wider than the hits,
// and the splash has a sting of its own.
TEST(GameSounds, RewardsAreBrighterAndWiderThanHits) {
  RecordingBackend audio;
  GameSounds::Register(audio);
  const engine::AudioClip& hit = *audio.Find(GameSounds::EffectName(GameSounds::kBrickHit));
  for (int reward : {0, 4, 7, 8, 13, 16, 19, GameSounds::kSplashSting}) {
    const engine::AudioClip& clip = *audio.Find(GameSounds::EffectName(reward));
    EXPECT_GT(Brightness(Left(clip)), 1.3 * Brightness(Left(hit))) << reward;
    EXPECT_GT(Width(clip), 0.2) << reward;
  }
  EXPECT_EQ(Width(hit), 0.0);
  EXPECT_GT(audio.Find(GameSounds::EffectName(GameSounds::kSplashSting))->Seconds(), 0.5);
}

}  // namespace
