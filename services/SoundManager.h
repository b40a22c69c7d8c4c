#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class AudioBackend;
class PrefsStore;
}  // namespace engine

// Music and sound effects by clip index, with the player's two switches (music, effects) kept in the
// preference store. Effects take the effect voices in turn, so a new one cuts off the oldest, but an
// effect already ringing on kSameEffectVoices voices takes over its own oldest; taps always use
// voice 19; explosions have a voice of their own so a burst of hits never swallows them.
class SoundManager : public engine::Component {
 public:
  static SoundManager* instance;

  // Voices of the audio backend this front end uses: the effect ring 0..19 (19 doubles as the tap
  // voice), the bomb voice and the music voice. The backend needs at least kVoiceCount voices.
  static constexpr int kEffectVoices = 20;
  static constexpr int kTapVoice = 19;
  static constexpr int kBombVoice = 20;
  static constexpr int kMusicVoice = 21;
  static constexpr int kVoiceCount = 22;
  // Seconds of game time after the first frame before the stored switches are applied.
  static constexpr double kStartDelay = 0.2;
  // A change of track: the old one fades out over kMusicChangeSeconds, then the new one fades in.
  static constexpr double kMusicChangeSeconds = 0.15;
  static constexpr double kMusicFadeInSeconds = 0.15;
  // Switching the music off: a fade short enough to feel instant, long enough not to click.
  static constexpr double kMusicStopSeconds = 0.008;
  // The music steps back under the results and explosions and comes back once they have rung.
  static constexpr float kDuckedMusic = 0.35f;
  static constexpr double kDuckSeconds = 0.06;
  static constexpr double kDuckHoldSeconds = 1.4;
  static constexpr double kUnduckSeconds = 0.6;
  // While a result panel is up the music stays this far down, so a player who sits on the panel for
  // minutes does not sit on the full loop.
  static constexpr float kResultMusic = 0.5f;
  // The brick hit comes in bursts; more than this many in one frame are not heard apart.
  static constexpr int kBrickHitsPerFrame = 4;
  // At most this many voices ring with the same effect: a further start takes over the oldest of
  // them, so a long burst of brick hits neither piles up nor cuts off the other effects.
  static constexpr int kSameEffectVoices = 6;

  // The backend and the store outlive this object; the clips (GameSounds) are found by name at Awake.
  SoundManager(engine::AudioBackend& audio, engine::PrefsStore& store);

  std::vector<int> musicSound{kMusicVoice};  // voice 0 of the music plays the background track
  std::vector<int> effectSounds;             // the effect voices, used in turn
  int bombEffect = kBombVoice;
  std::vector<int> bgm;       // clip ids of the music tracks
  std::vector<int> effect;    // clip ids of the effects by index
  std::vector<int> tapSound;  // clip ids of the button taps
  bool bSoundEnabled = true;
  bool bMusicEnabled = true;
  int soundClipCnt = 0;  // the next effect voice

  // The stored switches; an absent key reads as on.
  bool FXSoundState() const;
  void SetFXSoundState(bool on);
  bool BGMSoundState() const;
  void SetBGMSoundState(bool on);

  // Stores the music switch and pauses the music at once, or lets it go on where it was.
  void toggleBGM(bool state);
  // Stores the effects switch; turning it off silences every effect voice at once.
  void toggleFXSound(bool state);
  // Puts music track `clipNum` on the music voice; it loops while the music is on. The track
  // already playing goes on where it is; another one is faded over.
  void ChangeBGM(int clipNum);
  // Plays effect `clipNum` at `volume` (0..1). The brick hit comes at a slightly varied level each
  // time, at most kBrickHitsPerFrame a frame. Each effect rings on at most kSameEffectVoices voices
  // at once.
  void ChangeEffects(int clipNum, float volume);
  // A button tap: 0 ordinary, 1 the buttons that start a game.
  void TapSound(int clipNum);
  // A result panel opened (true) or went (false): the music rests at kResultMusic meanwhile.
  void SetResultMusic(bool shown);

  void Awake() override;
  void Start() override;
  void Update() override;
  // The application went away (minimised, or another window has the focus): every voice holds its
  // place until it comes back.
  void OnApplicationPause(bool paused) override;

 private:
  void SoundStart();
  // Brings the wanted track in: keeps it when it is already on, fades the old one out first.
  void PlayMusic();
  void StartMusic();
  void StopMusic();
  // The music switch: the track holds its place while the music is off.
  void PauseMusic();
  void ResumeMusic();
  // Lowers the music under a result or an explosion for a moment.
  void DuckMusic();
  // The share of the asked volume the next brick hit gets.
  float BrickHitLevel();
  // The effect voice a new start of `clipNum` takes: the oldest voice already ringing with it when
  // kSameEffectVoices do, else the next one in turn.
  int VoiceFor(int clipNum);
  uint32_t NextVariation();

  engine::AudioBackend& audio;
  engine::PrefsStore& store;
  int musicClip = -1;    // the wanted track, -1 before the first ChangeBGM
  int playingClip = -1;  // the track the music voice is playing, -1 when it is silent or fading out
  bool musicChangePending = false;
  int brickHitsThisFrame = 0;
  struct EffectVoice {
    int clip = -1;       // the effect last started on it
    uint64_t start = 0;  // the order of that start
  };
  std::vector<EffectVoice> effectVoices = std::vector<EffectVoice>(kEffectVoices);
  uint64_t effectStarts = 0;
  float restLevel = 1.0f;  // the music's level when nothing ducks it
  // The brick hit's level comes from a source of its own, so the sound never shifts the game's draws.
  uint32_t variation = 0x9E3779B9u;
};
