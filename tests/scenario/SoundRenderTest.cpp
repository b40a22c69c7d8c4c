#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/WavFile.h"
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

// Mean energy between lowHz and highHz (two one-pole stages at each side).
double BandEnergy(ClipSynth::Signal s, double lowHz, double highHz) {
  for (int i = 0; i < 2; ++i) {
    ClipSynth::HighPass(s, lowHz);
    ClipSynth::LowPass(s, highHz);
  }
  return Energy(s);
}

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
      ChildResult run = RunChild(tool, {"--out", dir.string(), "--seconds", "60"});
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

TEST_F(SoundRenderTest, NothingComesWithinOneDecibelOfFullScale) {
  std::vector<std::string> files = {"mix.wav", "music.wav", "changes.wav"};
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
  for (const char* file : {"changes.wav", "music.wav", "clips/bgm_0.wav", "clips/bgm_1.wav", "clips/bgm_2.wav"}) {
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
  ClipSynth::Signal hit = LeftChannel(Read("clips/fx_9.wav"));
  hit.resize(ClipSynth::FramesFor(0.04));  // the knock itself
  ClipSynth::Gain(hit, 0.7f);              // as the field plays it
  const double hitBand = Decibels(BandEnergy(hit, 2000, 8000));
  for (const char* loop : {"clips/bgm_1.wav", "clips/bgm_2.wav"}) {
    EXPECT_GE(hitBand - Decibels(BandEnergy(LeftChannel(Read(loop)), 2000, 8000)), 6.0) << loop;
  }
}

TEST_F(SoundRenderTest, TheMusicKeepsItsWeightWhereSmallSpeakersPlay) {
  for (const char* file : {"clips/bgm_0.wav", "clips/bgm_1.wav", "clips/bgm_2.wav", "music.wav"}) {
    EXPECT_LT(ShareBelow(LeftChannel(Read(file)), 100), 0.4) << file;
  }
}

}  // namespace
