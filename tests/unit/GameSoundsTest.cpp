/*
 * Registers the game's sounds with a backend that plays nothing and keeps the clips, then measures
 * their samples. A sound may arrive as a finished clip or as a function that makes one; both ways
 * end in the same list, which is searched by name afterwards. GameSounds::Register therefore has
 * to run before any look-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
  // Runs the maker at once, so the samples are there to be measured when Register returns. The
  // name passed in replaces the maker's own, because Find goes by it.
  int AddClipMaker(const std::string& name, ClipMaker make, ClipKind /*kind*/) override {
    engine::AudioClip clip = make();
    clip.name = name;
    return AddClip(clip);
  }
  int FindClip(const std::string&) const override { return -1; }
  void FadeIn(int, int, float, bool, double) override {}
  void Stop(int) override {}
  void FadeOut(int, double) override {}
  void SetVolume(int, float) override {}
  void RampVolume(int, float, double) override {}
  bool IsPlaying(int) const override { return false; }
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

TEST(GameSounds, EverySoundIsThereAudibleAndLevelledForItsUse) {
  RecordingBackend audio;
  GameSounds::Register(audio);
  ASSERT_EQ(audio.clips.size(), size_t{GameSounds::kEffects + GameSounds::kTaps + GameSounds::kMusicTracks});
  for (auto& clip : audio.clips) {
    SCOPED_TRACE(clip.name);
    EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(), [](float s) { return std::isfinite(s); }));
    EXPECT_GT(Peak(clip), 0.1f);
    EXPECT_LE(Peak(clip), 0.6f) << "too loud to sit in the mix";
  }
  for (int i = 0; i < GameSounds::kEffects; ++i) EXPECT_LT(audio.Find(GameSounds::EffectName(i))->Seconds(), 2.0) << i;
  // The sound of every fired ball comes dozens of times a second at x3: short and among the quietest.
  const engine::AudioClip& fired = *audio.Find(GameSounds::EffectName(9));
  EXPECT_LT(fired.Seconds(), 0.08);
  EXPECT_LE(Peak(fired), 0.2f);
  for (int i = 0; i < GameSounds::kMusicTracks; ++i) {
    const engine::AudioClip& loop = *audio.Find(GameSounds::MusicName(i));
    EXPECT_GT(loop.Seconds(), 10.0) << i;
    // A loop must join without a click: the last sample runs into the first.
    EXPECT_LT(std::abs(loop.samples.back() - loop.samples.front()), 0.1f) << i;
  }
}

}  // namespace
