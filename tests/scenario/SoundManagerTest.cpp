#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/null/NullAudioBackend.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/World.h"
#include "services/SoundManager.h"
#include "tests/helpers/StandInSounds.h"
#include "tests/helpers/TempDir.h"

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { AddStandInSounds(audio); }

  SoundManager& Start() {
    engine::Node* node = world.LastingScene().CreateNode("Sound");
    sound = node->AddComponent<SoundManager>(audio, store);
    world.RunFor(0.25);
    return *sound;
  }
  std::vector<engine::NullAudioBackend::PlayRecord> Plays() const {
    return {audio.Plays().begin(), audio.Plays().end()};
  }
  // Frames of the world with the sound playing along.
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      world.Frame(1.0 / 60);
      audio.Advance(1.0 / 60);
    }
  }
  // The music voice that is heard.
  int HeardMusicVoice() const {
    return audio.IsPlaying(SoundManager::kMusicVoice) ? SoundManager::kMusicVoice : SoundManager::kMusicVoice + 1;
  }

  TempDir dir;
  engine::PrefsStore store{dir.File("prefs.db"), "test key"};
  engine::NullAudioBackend audio{SoundManager::kVoiceCount};
  engine::World world;
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, AFreshInstallStartsWithMusicAndEffectsOn) {
  SoundManager& s = Start();
  EXPECT_TRUE(store.GetBool("SoundFirst"));
  EXPECT_TRUE(store.GetBool("BGMState_"));
  EXPECT_TRUE(store.GetBool("FXState_"));
  EXPECT_TRUE(s.bMusicEnabled);
  EXPECT_TRUE(s.bSoundEnabled);
  EXPECT_EQ(SoundManager::instance, &s);
}

TEST_F(SoundManagerTest, TheStoredSwitchesDecideAtStartAndEachIsIndependent) {
  struct Case {
    bool music, effects;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects);
    store.SetBool("SoundFirst", true);
    store.SetBool("BGMState_", c.music);
    store.SetBool("FXState_", c.effects);
    SoundManager& s = Start();
    audio.ClearPlays();
    s.ChangeBGM(1);
    s.ChangeEffects(7, 0.7f);
    s.TapSound(0);
    std::vector<std::string> heard;
    for (auto& p : Plays()) heard.push_back(p.clip);
    std::vector<std::string> expected;
    if (c.music) expected.push_back("bgm_1");
    if (c.effects) expected.insert(expected.end(), {"fx_7", "tap_0"});
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(audio.IsPlaying(SoundManager::kMusicVoice), c.music);
    world.LastingScene().Destroy(s.node());
    world.Frame(0.01);
  }
}

// The music switch holds the track where it is and lets it go on from there; a scene's new track
// asked for while the music is off starts from its beginning once the music is back.
TEST_F(SoundManagerTest, SwitchingTheMusicOffAndOnGoesOnWhereTheTrackWasAndIsStored) {
  SoundManager& s = Start();
  s.ChangeBGM(2);
  ASSERT_TRUE(audio.IsPlaying(SoundManager::kMusicVoice));
  audio.Advance(5);
  s.toggleBGM(false);
  EXPECT_TRUE(audio.Held(SoundManager::kMusicVoice));
  EXPECT_FALSE(store.GetBool("BGMState_", true));
  audio.Advance(3);  // the music is off meanwhile
  audio.ClearPlays();
  s.toggleBGM(true);
  EXPECT_TRUE(Plays().empty()) << "the track started again";
  EXPECT_FALSE(audio.Held(SoundManager::kMusicVoice));
  EXPECT_DOUBLE_EQ(audio.Position(SoundManager::kMusicVoice), 5.0);
  EXPECT_TRUE(store.GetBool("BGMState_", false));

  s.toggleBGM(false);
  s.ChangeBGM(1);
  EXPECT_FALSE(audio.IsPlaying(SoundManager::kMusicVoice));
  s.toggleBGM(true);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].clip, "bgm_1");
  EXPECT_TRUE(Plays()[0].loop);
}

// A scene that puts its track on at its first frame.
class TrackAtStart : public engine::Component {
 public:
  void Start() override { SoundManager::instance->ChangeBGM(1); }
};

// With the music stored off, a scene's start is silent from its first frame, before the stored
// switches are set up, at the first scene of the run and at the ones after it.
TEST_F(SoundManagerTest, WithTheMusicStoredOffNoSceneStartPlaysMusicOnAnyFrame) {
  store.SetBool("SoundFirst", true);
  store.SetBool("BGMState_", false);
  world.RegisterScene(0, "Scene", [](engine::Scene& scene) {
    scene.BeginBuild();
    scene.CreateNode("Music")->AddComponent<TrackAtStart>();
    scene.EndBuild();
  });
  engine::Scene& lasting = world.LastingScene();
  lasting.BeginBuild();
  sound = lasting.CreateNode("Sound")->AddComponent<SoundManager>(audio, store);
  lasting.EndBuild();
  for (int start = 0; start < 2; ++start) {
    world.LoadSceneNow(0);
    for (int frame = 0; frame < 30; ++frame) {
      world.Frame(1.0 / 60);
      ASSERT_FALSE(audio.IsPlaying(SoundManager::kMusicVoice)) << "scene start " << start << ", frame " << frame;
    }
  }
  for (const auto& play : Plays()) EXPECT_NE(play.voice, SoundManager::kMusicVoice) << play.clip;
}

TEST_F(SoundManagerTest, SwitchingEffectsOffSilencesWhatIsRinging) {
  SoundManager& s = Start();
  s.ChangeEffects(7, 0.5f);
  s.ChangeEffects(20, 1);
  s.ChangeBGM(1);
  s.toggleFXSound(false);
  EXPECT_FALSE(audio.IsPlaying(0));
  EXPECT_FALSE(audio.IsPlaying(SoundManager::kBombVoice));
  EXPECT_TRUE(audio.IsPlaying(SoundManager::kMusicVoice));
  EXPECT_FALSE(store.GetBool("FXState_", true));
}

TEST_F(SoundManagerTest, EffectsTakeTheVoicesInTurnAndTheNextRoundCutsTheOldest) {
  SoundManager& s = Start();
  audio.ClearPlays();
  for (int i = 0; i < SoundManager::kEffectVoices; ++i) s.ChangeEffects(i % 20, 0.5f);
  world.RunFor(SoundManager::kCapSeconds);
  s.ChangeEffects(16, 1);
  ASSERT_EQ(Plays().size(), SoundManager::kEffectVoices + 1u);
  for (int i = 0; i < SoundManager::kEffectVoices; ++i) EXPECT_EQ(Plays()[i].voice, i);
  EXPECT_EQ(Plays().back().voice, 0);
  EXPECT_EQ(Plays().back().clip, "fx_16");
  EXPECT_EQ(s.soundClipCnt, 1);
}

TEST_F(SoundManagerTest, ExplosionsUseTheirOwnVoiceAndTapsVoice19) {
  SoundManager& s = Start();
  audio.ClearPlays();
  s.ChangeEffects(20, 1);
  s.TapSound(1);
  s.ChangeEffects(99, 1);  // no such effect
  ASSERT_EQ(Plays().size(), 2u);
  EXPECT_EQ(Plays()[0].voice, SoundManager::kBombVoice);
  EXPECT_EQ(Plays()[0].clip, "fx_20");
  EXPECT_EQ(Plays()[1].voice, SoundManager::kTapVoice);
  EXPECT_EQ(Plays()[1].clip, "tap_1");
  EXPECT_EQ(s.soundClipCnt, 0);
}

TEST_F(SoundManagerTest, TheTrackPlayingGoesOnAndAChangeCrossfadesOnTheNextBarLine) {
  SoundManager& s = Start();
  audio.ClearPlays();
  s.ChangeBGM(1);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].voice, SoundManager::kMusicVoice);
  EXPECT_DOUBLE_EQ(Plays()[0].fadeIn, SoundManager::kMusicFadeInSeconds);
  Play(1.0);
  s.toggleBGM(true);  // as the stored switch is applied again, or a new game asks for its track
  s.ChangeBGM(1);
  EXPECT_EQ(Plays().size(), 1u) << "the track goes on where it is";

  // The boss's track comes in on the game track's next bar line, over it, and the game track is
  // held where it was.
  const double bar = GameSounds::MusicBarSeconds(1);
  s.ChangeBGM(2);
  double changedAt = 0;
  for (int frame = 0; frame < 300 && Plays().size() == 1; ++frame) {
    changedAt = audio.Position(SoundManager::kMusicVoice);
    Play(1.0 / 60);
  }
  ASSERT_EQ(Plays().size(), 2u);
  EXPECT_NEAR(changedAt, bar, 1.0 / 60);
  EXPECT_EQ(Plays()[1].clip, "bgm_2");
  EXPECT_EQ(Plays()[1].voice, SoundManager::kMusicVoice + 1);
  EXPECT_DOUBLE_EQ(Plays()[1].fadeIn, SoundManager::kCrossfadeSeconds);
  EXPECT_TRUE(audio.Held(SoundManager::kMusicVoice));

  // Wanted back, the game track goes on from where it was held, on a bar line of the boss's.
  const double heldAt = audio.Position(SoundManager::kMusicVoice);
  Play(1.0);
  s.ChangeBGM(1);
  Play(GameSounds::MusicBarSeconds(2) + 0.1);
  EXPECT_EQ(Plays().size(), 2u) << "no new start";
  EXPECT_FALSE(audio.Held(SoundManager::kMusicVoice));
  EXPECT_TRUE(audio.Held(SoundManager::kMusicVoice + 1));
  EXPECT_GT(audio.Position(SoundManager::kMusicVoice), heldAt);
  EXPECT_LT(audio.Position(SoundManager::kMusicVoice), heldAt + GameSounds::MusicBarSeconds(2) + 0.1);
}

// The lobby's track waits a moment: a lobby passed through on the way to the next game leaves the
// game track playing; a lobby that stays brings its track in.
TEST_F(SoundManagerTest, TheLobbyTrackWaitsUntilTheLobbyIsMoreThanPassedThrough) {
  SoundManager& s = Start();
  audio.ClearPlays();
  s.ChangeBGM(1);
  s.ChangeBGM(0);
  Play(SoundManager::kLobbyPassSeconds - 0.5);
  s.ChangeBGM(1);
  Play(5);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_TRUE(audio.IsPlaying(SoundManager::kMusicVoice));

  s.ChangeBGM(0);
  Play(SoundManager::kLobbyPassSeconds + GameSounds::MusicBarSeconds(1) + 0.1);
  ASSERT_EQ(Plays().size(), 2u);
  EXPECT_EQ(Plays()[1].clip, "bgm_0");

  // Switched off while a change waits: nothing comes in; switched on, the wanted track does.
  s.ChangeBGM(2);
  s.toggleBGM(false);
  Play(3);
  EXPECT_EQ(Plays().size(), 2u);
  s.toggleBGM(true);
  ASSERT_EQ(Plays().size(), 3u);
  EXPECT_EQ(Plays()[2].clip, "bgm_2");
}

// Brick hits: at most kHitsPerCap in any 50 ms, each at its own moment of the frame, a variant other
// than the one before, at a slightly varied level, rising through a long run.
TEST_F(SoundManagerTest, BrickHitsVaryStartApartAndAreCappedPerFiftyMilliseconds) {
  static_assert(SoundManager::kHitsPerCap == 3);
  SoundManager& s = Start();
  audio.ClearPlays();
  s.ChangeEffects(7, 0.5f);
  s.ChangeEffects(20, 1);
  ASSERT_EQ(Plays().size(), 2u);
  EXPECT_FLOAT_EQ(Plays()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(Plays()[1].volume, 1.0f);

  audio.ClearPlays();
  for (int i = 0; i < 10; ++i) s.ChangeEffects(9, 0.7f);
  EXPECT_EQ(Plays().size(), 3u);
  world.Frame(1.0 / 60);
  for (int i = 0; i < 10; ++i) s.ChangeEffects(GameSounds::kBrickBreak, 0.7f);
  EXPECT_EQ(Plays().size(), 3u) << "breaks share the hits' cap";
  world.RunFor(SoundManager::kCapSeconds);
  for (int i = 0; i < 10; ++i) s.ChangeEffects(9, 0.7f);
  ASSERT_EQ(Plays().size(), 6u);
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = i + 1; j < 3; ++j) EXPECT_NE(Plays()[i].delay, Plays()[j].delay) << "one frame's starts lie apart";
  }

  world.RunFor(SoundManager::kRunGapSeconds + 0.1);  // the run starts afresh
  audio.ClearPlays();
  for (int frame = 0; frame < 120; ++frame) {
    s.ChangeEffects(9, 0.7f);
    world.Frame(1.0 / 30);
  }
  float quietest = 1, loudest = 0;
  const std::vector<engine::NullAudioBackend::PlayRecord> plays = Plays();
  for (size_t i = 0; i < plays.size(); ++i) {
    const auto& p = plays[i];
    EXPECT_LE(p.delay, SoundManager::kStartSpreadSeconds);
    EXPECT_EQ(p.clip.rfind("fx_9_", 0), 0u) << p.clip;
    quietest = std::min(quietest, p.volume);
    loudest = std::max(loudest, p.volume);
    if (i > 0) {
      EXPECT_NE(plays[i - 1].clip, p.clip);
    }
  }
  EXPECT_GE(quietest, 0.7f * 0.8f);
  EXPECT_LE(loudest, 0.7f);
  EXPECT_GT(loudest - quietest, 0.02f) << "each hit at a slightly different level";
  // Clip numbers of the family go up with the pitch: a long run ends higher than it began.
  auto pitchOf = [](const std::string& clip) {
    const GameSounds::Family f = GameSounds::FamilyOf(9);
    return std::stoi(clip.substr(5)) % f.Pitches() + f.lowestPitch;
  };
  EXPECT_LE(pitchOf(plays.front().clip), 1);
  EXPECT_GE(pitchOf(plays.back().clip), 5);
}

// A long burst of brick hits rings on a few voices, taking over its own oldest, and leaves the
// rest of the ring to the other effects; once they have rung out the ring goes on in turn.
TEST_F(SoundManagerTest, AnEffectRingsOnAtMostSixVoicesAndTakesOverItsOldest) {
  static_assert(SoundManager::kSameEffectVoices == 6);
  SoundManager& s = Start();
  audio.ClearPlays();
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 2; ++i) s.ChangeEffects(9, 0.7f);
    world.RunFor(SoundManager::kCapSeconds);
  }
  s.ChangeEffects(3, 0.5f);
  std::vector<int> voices;
  for (const auto& p : Plays()) voices.push_back(p.voice);
  EXPECT_EQ(voices, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 6}));
  audio.Advance(0.1);
  world.RunFor(SoundManager::kCapSeconds);
  s.ChangeEffects(9, 0.7f);
  EXPECT_EQ(Plays().back().voice, 7);
}

// The music steps back a little (3 to 4 dB) for as long as a result, a bomb or an explosion rings.
TEST_F(SoundManagerTest, TheMusicStepsBackUnderResultsAndExplosionsForTheirLength) {
  const double duckDb = 20 * std::log10(SoundManager::kDuckedMusic);
  EXPECT_GE(duckDb, -4.0);
  EXPECT_LE(duckDb, -3.0);
  SoundManager& s = Start();
  s.ChangeBGM(1);
  const double ring = audio.ClipSeconds(s.effect[5]);  // every stand-in is as long
  for (int clip : {5, 7, 12, 20, GameSounds::kBombBlock}) {
    SCOPED_TRACE(clip);
    s.ChangeEffects(9, 0.7f);
    EXPECT_FLOAT_EQ(audio.Volume(SoundManager::kMusicVoice), 1.0f) << "a brick hit leaves the music alone";
    s.ChangeEffects(clip, 1);
    EXPECT_FLOAT_EQ(audio.Volume(SoundManager::kMusicVoice), SoundManager::kDuckedMusic);
    world.RunFor(ring * 0.5);
    EXPECT_FLOAT_EQ(audio.Volume(SoundManager::kMusicVoice), SoundManager::kDuckedMusic);
    world.RunFor(ring + 0.05);
    EXPECT_FLOAT_EQ(audio.Volume(SoundManager::kMusicVoice), 1.0f);
  }
}

// A result panel keeps the music down for as long as it stands; a result sound ducks it further and
// it comes back to the panel's level, and the music is full again once the panel has gone.
TEST_F(SoundManagerTest, TheMusicRestsLowerWhileAResultPanelStands) {
  SoundManager& s = Start();
  s.ChangeBGM(1);
  world.RunFor(0.5);
  s.SetResultMusic(true);
  EXPECT_FLOAT_EQ(audio.Volume(SoundManager::kMusicVoice), SoundManager::kResultMusic);
  s.ChangeEffects(5, 1);
  EXPECT_FLOAT_EQ(audio.Volume(SoundManager::kMusicVoice), SoundManager::kResultMusic * SoundManager::kDuckedMusic);
  world.RunFor(0.5);
  EXPECT_FLOAT_EQ(audio.Volume(SoundManager::kMusicVoice), SoundManager::kResultMusic) << "back to the panel's level";
  s.ChangeBGM(2);  // a new track comes in at the panel's level
  Play(GameSounds::MusicBarSeconds(1) + 0.1);
  EXPECT_EQ(Plays().back().clip, "bgm_2");
  EXPECT_FLOAT_EQ(Plays().back().volume, SoundManager::kResultMusic);
  s.SetResultMusic(false);
  EXPECT_FLOAT_EQ(audio.Volume(HeardMusicVoice()), 1.0f);
}

}  // namespace
