#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/WavFile.h"
#include "services/GameSounds.h"
#include "tests/helpers/ChildProcess.h"

using engine::AudioClip;
using engine::ClipSynth;

namespace {

// The left channel (or the only one) of a rendered file.
ClipSynth::Signal LeftChannel(const AudioClip& clip) {
  ClipSynth::Signal out;
  for (size_t f = 0; f < clip.Frames(); ++f) out.push_back(clip.samples[f * static_cast<size_t>(clip.channels)]);
  return out;
}

double Energy(const ClipSynth::Signal& s) {
  double sum = 0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return sum / std::max<size_t>(1, s.size());
}

double Decibels(double energy) { return 10 * std::log10(std::max(energy, 1e-20)); }

// A two-pole Butterworth low-pass (the audio cookbook's), sharp enough to split off the sub-bass.
void ButterworthLowPass(ClipSynth::Signal& s, double hz) {
  const double w = 2 * std::numbers::pi * hz / AudioClip::SampleRate;
  const double alpha = std::sin(w) / std::sqrt(2.0), c = std::cos(w), a0 = 1 + alpha;
  const double b0 = (1 - c) / 2 / a0, b1 = (1 - c) / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& x : s) {
    const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    x = static_cast<float>(y);
  }
}

double ShareBelow(const ClipSynth::Signal& s, double hz) {
  ClipSynth::Signal low = s;
  ButterworthLowPass(low, hz);
  ButterworthLowPass(low, hz);
  return Energy(low) / std::max(Energy(s), 1e-20);
}

float PeakOf(const AudioClip& clip) {
  float peak = 0;
  for (float x : clip.samples) peak = std::max(peak, std::abs(x));
  return peak;
}

// Sample steps that stand far out of the 5 ms on either side: what a hard start, cut or restart
// sounds like. Each is given by its time in seconds.
std::vector<double> Clicks(const ClipSynth::Signal& s) {
  constexpr size_t kSide = 220;
  std::vector<double> sums{0};  // running sum of squared steps
  for (size_t i = 1; i < s.size(); ++i) sums.push_back(sums.back() + std::pow(s[i] - s[i - 1], 2.0));
  std::vector<double> clicks;
  for (size_t i = kSide + 1; i + kSide + 1 < s.size(); ++i) {
    const double step = std::abs(s[i] - s[i - 1]);
    if (step < 0.02) continue;
    const double around = (sums[i - 1] - sums[i - 1 - kSide] + sums[i + kSide] - sums[i]) / (2 * kSide);
    if (step > 12 * std::sqrt(around)) clicks.push_back(static_cast<double>(i) / AudioClip::SampleRate);
  }
  return clicks;
}

// A two-pole section of the audio cookbook, run over each channel of an interleaved signal.
struct Biquad {
  double b0, b1, b2, a1, a2;

  // The cookbook's high-pass at hz with quality q.
  static Biquad HighPass(double hz, double q) {
    const double w = 2 * std::numbers::pi * hz / AudioClip::SampleRate, alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w), a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  }
  // The cookbook's high shelf at hz lifting by gainDb.
  static Biquad HighShelf(double hz, double q, double gainDb) {
    const double a = std::pow(10.0, gainDb / 40), w = 2 * std::numbers::pi * hz / AudioClip::SampleRate;
    const double c = std::cos(w), root = 2 * std::sqrt(a) * std::sin(w) / (2 * q);
    const double a0 = (a + 1) - (a - 1) * c + root;
    return {a * ((a + 1) + (a - 1) * c + root) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - root) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
            ((a + 1) - (a - 1) * c - root) / a0};
  }
  void Run(AudioClip& clip) const {
    const size_t width = static_cast<size_t>(clip.channels);
    for (size_t ch = 0; ch < width; ++ch) {
      double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
      for (size_t i = ch; i < clip.samples.size(); i += width) {
        const double x = clip.samples[i], y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        clip.samples[i] = static_cast<float>(y);
      }
    }
  }
};

// Mean energy between lowHz and highHz, through two Butterworth sections at each side (24 dB an
// octave), sharp enough to see a band the music leaves free.
double BandEnergy(ClipSynth::Signal s, double lowHz, double highHz) {
  AudioClip clip{"band", 1, std::move(s)};
  for (int i = 0; i < 2; ++i) {
    Biquad::HighPass(lowHz, 1 / std::sqrt(2.0)).Run(clip);
    ButterworthLowPass(clip.samples, highHz);
  }
  return Energy(clip.samples);
}

// Integrated loudness in LUFS as a loudness meter gives it: K-weighted, in 400 ms blocks a
// quarter apart, gated at -70 LUFS and 10 LU under the ungated level. -70 for silence.
double Lufs(AudioClip clip) {
  Biquad::HighShelf(1681.97, 0.70718, 4.0).Run(clip);
  Biquad::HighPass(38.135, 0.50033).Run(clip);
  const size_t width = static_cast<size_t>(clip.channels), block = ClipSynth::FramesFor(0.4), hop = block / 4;
  std::vector<double> powers;
  for (size_t start = 0; start + block <= clip.Frames(); start += hop) {
    double sum = 0;
    for (size_t i = start * width; i < (start + block) * width; ++i)
      sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    powers.push_back(sum / static_cast<double>(block));
  }
  auto loudness = [](double power) { return -0.691 + 10 * std::log10(std::max(power, 1e-20)); };
  auto gatedMean = [&](double gate) {
    double sum = 0;
    size_t count = 0;
    for (double p : powers) {
      if (loudness(p) > gate) {
        sum += p;
        ++count;
      }
    }
    return count ? sum / static_cast<double>(count) : 0.0;
  };
  const double ungated = gatedMean(-70);
  if (ungated <= 0) return -70;
  return loudness(gatedMean(std::max(-70.0, loudness(ungated) - 10)));
}

// What a phone's or a laptop's small speaker leaves of a sound: nothing much under 400 Hz.
AudioClip SmallSpeaker(AudioClip clip) {
  for (int i = 0; i < 2; ++i) Biquad::HighPass(400, 1 / std::sqrt(2.0)).Run(clip);
  return clip;
}

AudioClip Minus(AudioClip mix, const AudioClip& part) {
  for (size_t i = 0; i < std::min(mix.samples.size(), part.samples.size()); ++i) mix.samples[i] -= part.samples[i];
  return mix;
}

// Steps of more than 0.2 of full scale from one sample to the next, on either side.
size_t BigSteps(const AudioClip& clip) {
  const size_t width = static_cast<size_t>(clip.channels);
  size_t steps = 0;
  for (size_t i = width; i < clip.samples.size(); ++i)
    steps += std::abs(clip.samples[i] - clip.samples[i - width]) > 0.2f;
  return steps;
}

struct ClipStart {
  size_t frame;
  std::string clip;
};

std::vector<ClipStart> ReadStarts(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);  // the header
  std::vector<ClipStart> starts;
  while (std::getline(in, line)) {
    const size_t first = line.find(','), second = line.find(',', first + 1);
    starts.push_back({std::stoul(line.substr(0, first)), line.substr(second + 1)});
  }
  return starts;
}

bool IsMusic(const std::string& clip) { return clip.rfind("bgm_", 0) == 0; }
// Every sound of a ball hitting a brick or a row moving, whichever of the family it is.
bool IsBrickHit(const std::string& clip) { return clip == "fx_9" || clip.rfind("fx_9_", 0) == 0; }

// What a player hears over a session of one mode, from the render of the bot's play.
struct SessionFigures {
  double bigStepsPerMinute = 0;
  double topClipShare = 0;  // of every effect started, the share of the one started most
  std::string topClip;
  double hitsOnOneSample = 0;  // of the brick hits, the share starting on the same sample as another
  size_t hits = 0;
  double effectsPerMinute = 0;
  double gameMusicStarts = 0;  // starts of the in-game tracks from their beginning
  double games = 0;            // games the bot finished
  double mixLufs = 0, smallSpeakerLufs = 0, musicLufs = 0, smallSpeakerMusicLufs = 0, effectsLufs = 0,
         smallSpeakerEffectsLufs = 0;

  static SessionFigures Of(const std::filesystem::path& dir) {
    SessionFigures f;
    const AudioClip mix = engine::WavFile::Read(dir / "mix.wav"), music = engine::WavFile::Read(dir / "music.wav");
    const double minutes = mix.Seconds() / 60;
    f.bigStepsPerMinute = static_cast<double>(BigSteps(mix)) / minutes;
    std::map<std::string, size_t> counts;
    std::map<size_t, size_t> hitsAt;
    size_t effects = 0;
    for (const ClipStart& start : ReadStarts(dir / "starts.csv")) {
      if (IsMusic(start.clip)) {
        f.gameMusicStarts += start.clip != "bgm_0";
        continue;
      }
      ++effects;
      ++counts[start.clip];
      if (IsBrickHit(start.clip)) ++hitsAt[start.frame];
    }
    for (const auto& [clip, count] : counts) {
      if (count > f.topClipShare * static_cast<double>(effects)) {
        f.topClipShare = static_cast<double>(count) / static_cast<double>(effects);
        f.topClip = clip;
      }
    }
    size_t stacked = 0;
    for (const auto& [frame, count] : hitsAt) {
      f.hits += count;
      if (count > 1) stacked += count;
    }
    f.hitsOnOneSample = f.hits ? static_cast<double>(stacked) / static_cast<double>(f.hits) : 0;
    f.effectsPerMinute = static_cast<double>(effects) / minutes;
    nlohmann::json summary = nlohmann::json::parse(std::ifstream(dir / "games.json"));
    f.games = static_cast<double>(summary["games"].size());
    f.mixLufs = Lufs(mix);
    f.smallSpeakerLufs = Lufs(SmallSpeaker(mix));
    f.musicLufs = Lufs(music);
    f.smallSpeakerMusicLufs = Lufs(SmallSpeaker(music));
    f.effectsLufs = Lufs(Minus(mix, music));
    f.smallSpeakerEffectsLufs = Lufs(SmallSpeaker(Minus(mix, music)));
    return f;
  }
};

// The render tool writes every clip, a bot-played minute and the music's changes once for all cases:
// ctest runs each case in a process of its own, so the first one renders into the build folder under
// a lock and the others read what it wrote, as long as the tool has not been built again since.
class SoundRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path tool = BuiltProgram("soundrender");
    dir = tool.parent_path().parent_path() / "sound-render";
    std::filesystem::create_directories(dir);
    const int lock = open((dir / ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    ASSERT_GE(lock, 0);
    flock(lock, LOCK_EX);
    const std::string stamp = std::to_string(std::filesystem::last_write_time(tool).time_since_epoch().count()) + " " +
                              std::to_string(std::filesystem::file_size(tool));
    std::string rendered;
    std::getline(std::ifstream(dir / ".stamp"), rendered);
    if (rendered != stamp) {
      ChildResult run = RunChild(tool, {"--out", dir.string(), "--seconds", "60", "--stage-seconds", "240"});
      EXPECT_EQ(run.exitCode, 0) << run.err;
      if (run.exitCode == 0) std::ofstream(dir / ".stamp") << stamp << "\n";
    }
    flock(lock, LOCK_UN);
    close(lock);
  }
  static AudioClip Read(const std::string& name) { return engine::WavFile::Read(dir / name); }

  static std::filesystem::path dir;
};
std::filesystem::path SoundRenderTest::dir;

constexpr const char* kModes[] = {"stage", "ball100", "classic", "shooting"};

// A session of each mode as a player hears it: no stacked clicks, no clip heard over and over, the
// game track carrying on from game to game, and a mix that holds on a small speaker.
TEST_F(SoundRenderTest, ASessionOfEachModeVariesAndHoldsTogether) {
  for (const char* mode : kModes) {
    SCOPED_TRACE(mode);
    const SessionFigures f = SessionFigures::Of(dir / mode);
    std::printf(
        "%-8s steps>0.2 %6.1f/min | top clip %-7s %5.1f %% | hits %5zu, on one sample %5.1f %% | effects %5.0f/min | "
        "game music starts %2.0f in %2.0f games | mix %5.1f LUFS, small speaker %5.1f | music %5.1f (small %5.1f), "
        "effects %+5.1f LU over it (small %+5.1f)\n",
        mode, f.bigStepsPerMinute, f.topClip.c_str(), 100 * f.topClipShare, f.hits, 100 * f.hitsOnOneSample,
        f.effectsPerMinute, f.gameMusicStarts, f.games, f.mixLufs, f.smallSpeakerLufs, f.musicLufs,
        f.smallSpeakerMusicLufs, f.effectsLufs - f.musicLufs, f.smallSpeakerEffectsLufs - f.smallSpeakerMusicLufs);
    if (std::string(mode) == "classic") {
      EXPECT_EQ(f.bigStepsPerMinute, 0.0);
    }
    EXPECT_LT(f.topClipShare, 0.4) << f.topClip;
    EXPECT_LT(f.hitsOnOneSample, 0.02);
    if (std::string(mode) == "stage") {
      ASSERT_GE(f.games, 8);
      EXPECT_LE(f.gameMusicStarts * 10 / f.games, 2.0);
    }
    // Around -16 LUFS on a phone's speaker as well as on a full-range one, and in the games of
    // steady play the effects about level with the music.
    EXPECT_NEAR(f.mixLufs, -16, 2.0);
    EXPECT_NEAR(f.smallSpeakerLufs, -16, 2.5);
    if (std::string(mode) == "classic" || std::string(mode) == "stage") {
      EXPECT_NEAR(f.effectsLufs - f.musicLufs, 0, 4.0);
      EXPECT_NEAR(f.smallSpeakerEffectsLufs - f.smallSpeakerMusicLufs, 0, 4.0);
    }
  }
}

TEST_F(SoundRenderTest, NothingComesWithinOneDecibelOfFullScale) {
  std::vector<std::string> files = {"changes.wav"};
  for (const char* mode : kModes) {
    files.push_back(std::string(mode) + "/mix.wav");
    files.push_back(std::string(mode) + "/music.wav");
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir / "clips")) {
    files.push_back("clips/" + entry.path().filename().string());
  }
  ASSERT_GT(files.size(), 20u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    AudioClip clip = Read(file);
    EXPECT_GT(clip.Frames(), 0u);
    EXPECT_LE(PeakOf(clip), ClipSynth::LoopPeak);
  }
}

// The music starts, is asked for again, changes track, is switched off and on: never a click,
// neither in that tour nor over a minute of play from the lobby into games and from game to game.
TEST_F(SoundRenderTest, TheMusicStartsChangesAndStopsWithoutAClick) {
  for (const char* file : {"changes.wav", "classic/music.wav", "stage/music.wav", "clips/bgm_0.wav", "clips/bgm_1.wav",
                           "clips/bgm_2.wav"}) {
    SCOPED_TRACE(file);
    ClipSynth::Signal music = LeftChannel(Read(file));
    std::vector<double> clicks = Clicks(music);
    EXPECT_TRUE(clicks.empty()) << clicks.size() << " clicks, the first at " << clicks.front() << " s";
  }
  // The tour has music in every part but the one where it is switched off.
  ClipSynth::Signal tour = LeftChannel(Read("changes.wav"));
  EXPECT_GT(Energy(ClipSynth::Signal(tour.end() - AudioClip::SampleRate, tour.end())), 1e-4);
}

TEST_F(SoundRenderTest, TheBrickHitReadsOverTheGameMusicInItsBand) {
  ClipSynth::Signal hit = LeftChannel(Read("clips/" + GameSounds::EffectName(GameSounds::kBrickHit, 1) + ".wav"));
  hit.resize(ClipSynth::FramesFor(0.04));  // the knock itself
  ClipSynth::Gain(hit, 0.7f);              // as the field plays it
  // In the band the music leaves free for the effects.
  const double hitBand = Decibels(BandEnergy(hit, 2000, 5000));
  for (const char* loop : {"clips/bgm_1.wav", "clips/bgm_2.wav"}) {
    EXPECT_GE(hitBand - Decibels(BandEnergy(LeftChannel(Read(loop)), 2000, 5000)), 6.0) << loop;
  }
}

TEST_F(SoundRenderTest, TheMusicKeepsItsWeightWhereSmallSpeakersPlay) {
  for (const char* file : {"clips/bgm_0.wav", "clips/bgm_1.wav", "clips/bgm_2.wav", "classic/music.wav"}) {
    EXPECT_LT(ShareBelow(LeftChannel(Read(file)), 100), 0.4) << file;
  }
}

}  // namespace
