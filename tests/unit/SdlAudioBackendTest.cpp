#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/MainThreadQueue.h"
#include "tests/helpers/LogCapture.h"
#include "tests/helpers/ScopedEnv.h"
#include "tests/helpers/TempDir.h"

using engine::AudioBackend;
using engine::ClipSynth;
using engine::SdlAudioBackend;

namespace {

// Runs each test against SDL's dummy audio driver (no sound card needed) and puts the driver
// setting back afterwards.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) savedDriver = driver;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (savedDriver) {
      setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  std::optional<std::string> savedDriver;
  engine::MainThreadQueue completions;  // the world's, in the game
  LogCapture log;
  std::vector<std::string>& logLines = log.lines;
};

}  // namespace

TEST_F(SdlAudioBackendTest, PlaysStopsAndPausesOnTheDummyDevice) {
  SdlAudioBackend audio(8, completions);
  EXPECT_EQ(audio.VoiceCount(), 8);

  engine::AudioClip blip = ClipSynth::ToClip("blip", ClipSynth::Tone(ClipSynth::Wave::Sine, 880, 440, 0.02));
  engine::AudioClip wide{"wide", 2, std::vector<float>(2 * 4410, 0.25f)};
  int blipId = audio.AddClip(blip);
  int wideId = audio.AddClip(wide);
  ASSERT_EQ(blipId, 0);
  ASSERT_EQ(wideId, 1);
  EXPECT_EQ(audio.FindClip("wide"), wideId);
  EXPECT_EQ(audio.AddClip(engine::AudioClip{"empty", 2, {}}), -1);

  audio.Play(2, wideId, 0.7f, true);
  EXPECT_TRUE(audio.IsPlaying(2));
  audio.SetVolume(2, 0.3f);
  audio.SetMasterVolume(0.5f);

  audio.SetPaused(true);
  audio.Play(3, blipId, 1.0f, false);                           // started during the pause: waits for the resume
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // far longer than the blip
  EXPECT_TRUE(audio.IsPlaying(2));
  EXPECT_TRUE(audio.IsPlaying(3));
  audio.SetPaused(false);

  // A 20 ms one-shot finishes on its own once the device consumes it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (audio.IsPlaying(3) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(audio.IsPlaying(3));

  audio.Stop(2);
  EXPECT_FALSE(audio.IsPlaying(2));

  size_t before = logLines.size();
  audio.Play(8, blipId, 1.0f, false);
  audio.Play(0, 5, 1.0f, false);
  audio.Stop(-1);
  EXPECT_EQ(logLines.size(), before + 3);
  EXPECT_FALSE(audio.IsPlaying(0));

  audio.Play(1, wideId, 1.0f, true);  // destroyed while playing
}

TEST_F(SdlAudioBackendTest, FactoryOpensTheDeviceOrFallsBackToSilence) {
  std::unique_ptr<AudioBackend> real = SdlAudioBackend::Create(4, completions);
  EXPECT_NE(dynamic_cast<SdlAudioBackend*>(real.get()), nullptr);
  real.reset();

  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  logLines.clear();
  std::unique_ptr<AudioBackend> silent = SdlAudioBackend::Create(4, completions);
  ASSERT_NE(dynamic_cast<engine::NullAudioBackend*>(silent.get()), nullptr);
  EXPECT_EQ(silent->VoiceCount(), 4);
  EXPECT_EQ(logLines.size(), 1u);
  EXPECT_THROW(SdlAudioBackend(4, completions), std::runtime_error);

  // The failed attempts leave SDL able to open the device again.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_NE(dynamic_cast<SdlAudioBackend*>(SdlAudioBackend::Create(4, completions).get()), nullptr);
}

// A clip given by a maker is made once, ahead of its first play or by it, and fades in and out on
// the device.
TEST_F(SdlAudioBackendTest, MakesAClipOnceAndFadesItInAndOut) {
  SdlAudioBackend audio(2, completions);
  std::atomic<int> made{0};
  int tone = audio.AddClipMaker(
      "tone",
      [&] {
        ++made;
        return ClipSynth::ToClip("", ClipSynth::Tone(ClipSynth::Wave::Sine, 440, 440, 1.0));
      },
      AudioBackend::ClipKind::Effect);
  int hollow = audio.AddClipMaker(
      "hollow",
      [&] {
        ++made;
        return engine::AudioClip{};
      },
      AudioBackend::ClipKind::Effect);
  EXPECT_EQ(audio.AddClipMaker(
                "tone", [] { return engine::AudioClip{}; }, AudioBackend::ClipKind::Effect),
            tone);
  EXPECT_EQ(audio.FindClip("hollow"), hollow);

  audio.FadeIn(0, tone, 1.0f, true, 0.05);
  audio.Play(1, hollow, 1.0f, false);
  audio.Play(1, hollow, 1.0f, false);
  audio.FadeIn(0, tone, 1.0f, true, 0.05);
  EXPECT_EQ(made.load(), 2) << "each made once, the hollow one too";
  EXPECT_TRUE(audio.IsPlaying(0));
  EXPECT_FALSE(audio.IsPlaying(1));
  audio.FadeOut(0, 0.02);
  EXPECT_FALSE(audio.IsPlaying(0)) << "stopping from the call on";
}

namespace {
// The loudest sample of the first buffer with sound the device mixes after Arm, so a test can hear
// whether a voice rises from silence.
class FirstSound {
 public:
  FirstSound() { Mix_SetPostMix(Record, this); }
  ~FirstSound() { Mix_SetPostMix(nullptr, nullptr); }
  void Arm() { peak = -1; }
  int Peak() const {
    while (peak.load() < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return peak.load();
  }

 private:
  static void Record(void* self, Uint8* stream, int bytes) {
    auto& first = *static_cast<FirstSound*>(self);
    if (first.peak.load() >= 0) return;
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    int loudest = 0;
    for (size_t i = 0; i < static_cast<size_t>(bytes) / sizeof(int16_t); ++i)
      loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    if (loudest > 0) first.peak = loudest;
  }
  std::atomic<int> peak{0};  // armed at -1
};
}  // namespace

// Music asked for while it is still being made waits in silence, counts as playing, and starts at
// the main thread's first drain once it is made, rising from silence; music stopped while waiting never starts.
// A voice whose clip has ended still fades in on its next start.
TEST_F(SdlAudioBackendTest, MusicAskedBeforeItIsMadeStartsWithItsFadeInOnceMade) {
  SdlAudioBackend audio(2, completions);
  std::promise<void> finish;
  std::shared_future<void> finished = finish.get_future().share();
  auto music = [finished] {
    finished.wait();
    return ClipSynth::ToClip("", ClipSynth::Tone(ClipSynth::Wave::Square, 220, 220, 2.0));
  };
  int lobby = audio.AddClipMaker("lobby", music, AudioBackend::ClipKind::Music);
  int boss = audio.AddClipMaker("boss", music, AudioBackend::ClipKind::Music);
  FirstSound first;
  first.Arm();

  audio.FadeIn(0, lobby, 1.0f, true, 0.5);
  audio.FadeIn(1, boss, 1.0f, true, 0.5);
  audio.Stop(1);
  completions.Drain();
  EXPECT_TRUE(audio.IsPlaying(0)) << "its music is on the way";
  EXPECT_EQ(Mix_Playing(0), 0);
  EXPECT_FALSE(audio.IsPlaying(1));

  finish.set_value();
  while (Mix_Playing(0) == 0) {
    completions.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_LT(first.Peak(), 32767 / 10) << "the first buffer is near silence";
  EXPECT_TRUE(audio.IsPlaying(0));
  EXPECT_EQ(Mix_Playing(1), 0) << "stopped while it waited";

  // A one-shot played to its end, then the music again on the same voice.
  audio.Play(0, lobby, 1.0f, false);
  while (Mix_Playing(0) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  first.Arm();
  audio.FadeIn(0, lobby, 1.0f, true, 0.5);
  EXPECT_LT(first.Peak(), 32767 / 10) << "the fade survives the end of the voice's last clip";
}

// Music made for a backend that is gone by the next drain is dropped there, never handed to it.
TEST_F(SdlAudioBackendTest, MusicMadeForABackendThatIsGoneIsDropped) {
  {
    SdlAudioBackend audio(2, completions);
    audio.AddClipMaker(
        "lobby", [] { return ClipSynth::ToClip("", ClipSynth::Tone(ClipSynth::Wave::Square, 220, 220, 0.1)); },
        AudioBackend::ClipKind::Music);
    while (completions.Pending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(completions.Drain(), 0u);
}

// Made clips are kept in the cache folder: a second start takes them from there instead of making
// them, another synth version makes them again, and a damaged file is made again with one log line.
TEST_F(SdlAudioBackendTest, KeepsMadeClipsAndMakesADamagedOneAgain) {
  TempDir dir;
  std::atomic<int> made{0};
  const engine::AudioClip tone = ClipSynth::ToClip("", ClipSynth::Tone(ClipSynth::Wave::Saw, 300, 600, 0.05));
  auto start = [&](const char* version) {
    SdlAudioBackend audio(2, completions, engine::ClipCache(dir.Path(), version));
    const int id = audio.AddClipMaker(
        "blip",
        [&] {
          ++made;
          return tone;
        },
        AudioBackend::ClipKind::Effect);
    audio.Play(0, id, 1.0f, false);  // an effect is made (or read) by its first play at the latest
  };
  start("v1");
  EXPECT_EQ(made, 1);
  std::optional<engine::AudioClip> kept = engine::ClipCache(dir.Path(), "v1").Load("blip");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->samples, tone.samples);
  EXPECT_EQ(kept->channels, tone.channels);
  start("v1");
  EXPECT_EQ(made, 1);
  start("v2");
  EXPECT_EQ(made, 2);

  const std::filesystem::path file = engine::ClipCache(dir.Path(), "v2").FileOf("blip");
  {
    std::fstream damaged(file, std::ios::in | std::ios::out | std::ios::binary);
    damaged.seekp(100);
    damaged.put('\x7f');
  }
  logLines.clear();
  start("v2");
  EXPECT_EQ(made, 3);
  EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                          [](const std::string& l) { return l.find("kept sound") != std::string::npos; }),
            1);
  start("v2");  // written over: read again
  EXPECT_EQ(made, 3);
}

// What the device was given, through SDL's disk driver: a start put off lands that many samples
// after one that is not, and a start on a voice still sounding fades the old sound out under it.
TEST_F(SdlAudioBackendTest, DelayedStartsLandApartAndAStolenVoiceFadesOnTheDevice) {
  TempDir dir;
  const std::string file = dir.File("device.raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
  {
    SdlAudioBackend audio(3, completions);
    std::vector<float> impulse(2000, 0.0f);
    impulse[0] = 0.4f;
    const int click = audio.AddClip(engine::AudioClip{"click", 1, impulse});
    const int tone = audio.AddClip(engine::AudioClip{"tone", 1, std::vector<float>(44100, 0.5f)});
    const int hush = audio.AddClip(engine::AudioClip{"hush", 1, std::vector<float>(4410, 0.0f)});
    audio.PlayAfter(0, click, 1.0f, 0.0);
    audio.PlayAfter(1, click, 1.0f, 0.01);
    SDL_Delay(150);
    audio.Play(2, tone, 1.0f, false);
    SDL_Delay(200);
    EXPECT_NEAR(audio.Position(2), 0.2, 0.1);
    audio.Play(2, hush, 1.0f, false);
    SDL_Delay(200);
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> pcm;
  for (int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) pcm.push_back(s);
  std::vector<size_t> clicks;
  size_t toneStart = 0;
  for (size_t f = 0; f < pcm.size() / 2; ++f) {
    const float left = static_cast<float>(pcm[f * 2]) / 32768.0f;
    if (std::abs(left - 0.4f) < 0.02f && clicks.size() < 2) clicks.push_back(f);
    if (left > 0.45f && toneStart == 0) toneStart = f;
  }
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[1] - clicks[0], 441u);
  ASSERT_GT(toneStart, 0u);
  float largest = 0;
  for (size_t f = toneStart + 1; f < pcm.size() / 2; ++f) {
    largest = std::max(largest, std::abs(static_cast<float>(pcm[f * 2] - pcm[f * 2 - 2])) / 32768.0f);
  }
  EXPECT_LT(largest, 0.01f) << "the tone faded under the new start";
  EXPECT_EQ(pcm[pcm.size() - 2], 0) << "and is gone";
}
