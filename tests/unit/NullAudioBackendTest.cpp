/*
 * Checks an audio backend by what it records: clip indices, a list of plays, a playing state per
 * voice and log lines. The fixture registers a 0.5 s mono clip and then a 1 s stereo clip on a
 * four-voice backend. Tests then start plays and move time by calling Advance, so no test waits on
 * a real clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/null/NullAudioBackend.h"
#include "tests/helpers/LogCapture.h"

using engine::AudioClip;
using engine::NullAudioBackend;

namespace {

// The cast cuts the length to whole frames before the channel count multiplies it, so a stereo
// clip never ends on half a frame. One second on two channels gives twice SampleRate floats.
AudioClip Silence(std::string name, double seconds, int channels = 1) {
  return AudioClip{std::move(name), channels,
                   std::vector<float>(static_cast<size_t>(seconds * AudioClip::SampleRate) * channels, 0.0f)};
}

class NullAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hit = audio.AddClip(Silence("hit", 0.5));
    music = audio.AddClip(Silence("music", 1.0, 2));
  }

  // Four voices make 0 to 3 the valid indices; the tests use 4 and -1 as the nearest ones outside.
  NullAudioBackend audio{4};
  int hit = -1;
  int music = -1;
  LogCapture log;
  // Declared after log, since members are initialised in declaration order and this one refers
  // into it.
  std::vector<std::string>& logLines = log.lines;
};

}  // namespace

TEST_F(NullAudioBackendTest, RegistersClipsByName) {
  EXPECT_EQ(hit, 0);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(audio.FindClip("music"), music);
  EXPECT_EQ(audio.FindClip("missing"), -1);
  EXPECT_EQ(audio.AddClip(Silence("hit", 2.0)), hit);  // the first clip under a name stays
  EXPECT_EQ(audio.AddClip(AudioClip{"empty", 1, {}}), -1);
  // 600 samples split evenly into 100 frames of six, so the channel count alone is what gets this
  // clip refused.
  EXPECT_EQ(audio.AddClip(AudioClip{"surround", 6, std::vector<float>(600)}), -1);
  EXPECT_EQ(audio.FindClip("empty"), -1);
}

TEST_F(NullAudioBackendTest, RecordsEveryPlay) {
  // The voices are used out of order so that the checks show plays listed in call order, not by
  // voice.
  audio.Play(3, hit, 0.7f, false);
  audio.Play(0, music, 1.0f, true);
  audio.Play(1, hit, 1.5f, false);   // clamped to 1
  audio.Play(2, hit, -0.2f, false);  // clamped to 0
  ASSERT_EQ(audio.Plays().size(), 4u);
  const NullAudioBackend::PlayRecord& first = audio.Plays()[0];
  EXPECT_EQ(first.clip, "hit");
  EXPECT_EQ(first.voice, 3);
  EXPECT_FLOAT_EQ(first.volume, 0.7f);
  EXPECT_FALSE(first.loop);
  EXPECT_EQ(audio.Plays()[1].clip, "music");
  EXPECT_TRUE(audio.Plays()[1].loop);
  EXPECT_FLOAT_EQ(audio.Plays()[2].volume, 1.0f);
  EXPECT_FLOAT_EQ(audio.Plays()[3].volume, 0.0f);

  audio.SetVolume(3, 0.25f);
  EXPECT_FLOAT_EQ(audio.Volume(3), 0.25f);
  audio.SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.5f);

  audio.ClearPlays();
  EXPECT_TRUE(audio.Plays().empty());
}

// A long headless run plays sounds without end: the latest plays are kept, the older ones only counted.
TEST_F(NullAudioBackendTest, KeepsTheLatestPlaysAndCountsThemAll) {
  const size_t extra = 10;
  for (size_t i = 0; i < NullAudioBackend::kKeptPlays + extra; ++i) {
    // Voice and volume both follow from i, so the front record tells which play it came from.
    audio.Play(static_cast<int>(i % 4), hit, static_cast<float>(i % 100) / 100, false);
  }
  // This play makes eleven more than are kept, so those with i from 0 to 10 drop out and the front
  // is i = 11: voice 3, volume 0.11.
  audio.Play(0, music, 1.0f, true);
  ASSERT_EQ(audio.Plays().size(), NullAudioBackend::kKeptPlays);
  EXPECT_EQ(audio.PlayCount(), NullAudioBackend::kKeptPlays + extra + 1);
  EXPECT_EQ(audio.Plays().front().voice, static_cast<int>((extra + 1) % 4)) << "the oldest ones went first";
  EXPECT_FLOAT_EQ(audio.Plays().front().volume, static_cast<float>((extra + 1) % 100) / 100);
  EXPECT_EQ(audio.Plays().back().clip, "music");
  audio.ClearPlays();
  EXPECT_EQ(audio.PlayCount(), 0u);
}

TEST_F(NullAudioBackendTest, OneShotEndsAfterItsLengthAndLoopsRunUntilStopped) {
  audio.Play(0, hit, 1.0f, false);
  audio.Play(1, music, 1.0f, true);
  audio.Advance(0.3);
  EXPECT_TRUE(audio.IsPlaying(0));

  audio.SetPaused(true);  // the game's pause holds every voice where it is
  audio.Advance(10.0);
  EXPECT_TRUE(audio.IsPlaying(0));
  audio.SetPaused(false);

  // The clip lasts 0.5 s and has played 0.3 s; these 0.25 s bring it to 0.55 s, the paused ten
  // seconds not counting.
  audio.Advance(0.25);
  EXPECT_FALSE(audio.IsPlaying(0));
  EXPECT_TRUE(audio.IsPlaying(1));

  audio.Play(1, hit, 1.0f, false);  // a new play replaces the loop
  audio.Advance(0.6);
  EXPECT_FALSE(audio.IsPlaying(1));

  audio.Play(2, music, 1.0f, true);
  audio.Advance(100.0);
  EXPECT_TRUE(audio.IsPlaying(2));
  audio.Stop(2);
  EXPECT_FALSE(audio.IsPlaying(2));
}

TEST_F(NullAudioBackendTest, OutOfRangeVoicesAndClipsAreIgnoredWithALogLine) {
  struct Case {
    int voice;
    int clip;
  };
  // Each case has one bad index beside a good one. The plays ask to loop, so one wrongly accepted
  // would still be running when the voices are checked.
  for (Case c : {Case{4, 0}, Case{-1, 0}, Case{0, 2}, Case{0, -1}}) {
    size_t before = logLines.size();
    audio.Play(c.voice, c.clip, 1.0f, true);
    EXPECT_EQ(logLines.size(), before + 1) << c.voice << "," << c.clip;
  }
  EXPECT_TRUE(audio.Plays().empty());
  for (int voice = 0; voice < audio.VoiceCount(); ++voice) EXPECT_FALSE(audio.IsPlaying(voice));

  audio.Stop(9);
  audio.SetVolume(-3, 0.5f);
  EXPECT_FALSE(audio.IsPlaying(4));
  // The total includes the four refused plays, which leaves three lines for the three calls above.
  EXPECT_EQ(logLines.size(), 7u);
}

TEST_F(NullAudioBackendTest, NeverMakesAClipGivenByAMakerYetPlaysItByName) {
  bool made = false;
  int fanfare = audio.AddClipMaker(
      "fanfare",
      [&] {
        made = true;
        return Silence("fanfare", 1.0);
      },
      engine::AudioBackend::ClipKind::Music);
  EXPECT_EQ(audio.AddClipMaker(
                "hit", [&] { return Silence("hit", 1.0); }, engine::AudioBackend::ClipKind::Effect),
            hit);  // the first clip stays
  EXPECT_EQ(audio.FindClip("fanfare"), fanfare);
  audio.FadeIn(0, fanfare, 0.5f, false, 0.1);
  ASSERT_EQ(audio.Plays().size(), 1u);
  EXPECT_EQ(audio.Plays()[0].clip, "fanfare");
  EXPECT_DOUBLE_EQ(audio.Plays()[0].fadeIn, 0.1);
  EXPECT_TRUE(audio.IsPlaying(0));
  // The maker would give a one-second clip, yet 10 ms end the play: the maker is not run, so its
  // length plays no part.
  audio.Advance(0.01);
  EXPECT_FALSE(audio.IsPlaying(0));
  EXPECT_FALSE(made);
}
