#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class AudioBackend;
class PrefsStore;
}  // namespace engine

// Music and sound effects by clip index, with the player's two switches (music, effects) kept in the
// preference store. Effects take the effect voices in turn, so a new one takes over the oldest (which
// fades out under it), but an effect already ringing on kSameEffectVoices voices takes over its own
// oldest; taps always use voice 19; explosions have a voice of their own so a burst of hits never
// swallows them. The sounds that come in runs (brick hits and breaks, the cannon, a boss's hits) are
// families: each start picks a variant other than the last one, a pitch a semitone or so either way
// from a stream of the effects' own, and a brick's hits climb as a volley's run of hits goes on.
// Effects asked for in one frame start at moments of their own within it, never on one sample, and
// each effect starts at most a few times in any 50 ms of sound. The music carries on: the track
// playing goes on when it is asked for again, a change crossfades on a bar line, and the lobby's
// track waits until the lobby is more than passed through.
class SoundManager : public engine::Component {
 public:
  static SoundManager* instance;

  // Voices of the audio backend this front end uses: the effect ring 0..19 (19 doubles as the tap
  // voice), the bomb voice and the two music voices that a change crossfades between. The backend
  // needs at least kVoiceCount voices.
  static constexpr int kEffectVoices = 20;
  static constexpr int kTapVoice = 19;
  static constexpr int kBombVoice = 20;
  static constexpr int kMusicVoice = 21;
  static constexpr int kMusicVoices = 2;
  static constexpr int kVoiceCount = 23;
  // Seconds of game time after the first frame before the stored switches are applied.
  static constexpr double kStartDelay = 0.2;
  // A change of track waits for the next bar line of the one playing and crossfades over this long;
  // the old track is held where it is, so that when it is wanted back it goes on from there.
  static constexpr double kCrossfadeSeconds = 0.75;
  // A track coming in over silence.
  static constexpr double kMusicFadeInSeconds = 0.15;
  // The lobby's track is asked for when the lobby comes up, and waits this many seconds of real time
  // first: a lobby only passed through on the way to the next game never starts it.
  static constexpr double kLobbyPassSeconds = 2.0;
  // Switching the music off: a fade short enough to feel instant, long enough not to click.
  static constexpr double kMusicStopSeconds = 0.008;
  // The music steps back a little (about 3.7 dB) under the results and explosions, for as long as
  // they ring, and comes back after them.
  static constexpr float kDuckedMusic = 0.65f;
  static constexpr double kDuckSeconds = 0.05;
  static constexpr double kUnduckSeconds = 0.3;
  // While a result panel is up the music stays this far down, so a player who sits on the panel for
  // minutes does not sit on the full loop.
  static constexpr float kResultMusic = 0.5f;
  // The caps on new starts in any kCapSeconds of sound: a brick's hits and breaks together, and each
  // other effect by itself.
  static constexpr double kCapSeconds = 0.05;
  static constexpr int kHitsPerCap = 3;
  static constexpr int kOthersPerCap = 1;
  // Starts asked for in one frame spread over this much of the sound that follows, as they would
  // have fallen between the frames.
  static constexpr double kStartSpreadSeconds = 1.0 / 60;
  // At most this many voices ring with the same effect: a further start takes over the oldest of
  // them, so a long burst of brick hits neither piles up nor cuts off the other effects.
  static constexpr int kSameEffectVoices = 6;
  // A run of brick hits climbs a semitone every kRunHitsPerSemitone hits; a pause of kRunGapSeconds
  // ends the run.
  static constexpr int kRunHitsPerSemitone = 6;
  static constexpr double kRunGapSeconds = 0.5;

  // The backend and the store outlive this object; the clips (GameSounds) are found by name at Awake.
  SoundManager(engine::AudioBackend& audio, engine::PrefsStore& store);

  std::vector<int> musicSound{kMusicVoice, kMusicVoice + 1};  // the music's voices, crossfaded between
  std::vector<int> effectSounds;                              // the effect voices, used in turn
  int bombEffect = kBombVoice;
  std::vector<int> bgm;       // clip ids of the music tracks
  std::vector<int> effect;    // clip ids of the effects by index (of a family, its first clip)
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
  // Asks for music track `clipNum`; it loops while the music is on. The track already playing goes
  // on where it is; another one comes in on the next bar line, crossfaded (the lobby's after
  // kLobbyPassSeconds). Asked for while the music is off, it starts from its beginning once the
  // music is back on.
  void ChangeBGM(int clipNum);
  // Plays effect `clipNum` at `volume` (0..1), a variant of it for a family; the brick hit at a
  // slightly varied level each time. Starts over the caps are dropped.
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
  double Now() const;
  int MusicVoice(int which) const;
  // Brings the wanted track in from the next bar line, or at once over silence.
  void ChangeTrack();
  void StopMusic();
  // The music switch: the track holds its place while the music is off.
  void PauseMusic();
  void ResumeMusic();
  // Lowers the music under a result or an explosion for `seconds`.
  void DuckMusic(double seconds);
  // False when the effect has had its share of starts in the last kCapSeconds; else counts this one.
  bool WithinCap(int clipNum, double now);
  // The clip of effect `clipNum` this start plays: of a family, a variant and a pitch.
  int PickClip(int clipNum, double now);
  // Seconds into the next stretch of sound this start waits, apart from the frame's other starts.
  double StartDelay();
  // The effect voice a new start of `clipNum` takes: the oldest voice already ringing with it when
  // kSameEffectVoices do, else the next one in turn.
  int VoiceFor(int clipNum);
  uint32_t NextVariation();

  engine::AudioBackend& audio;
  engine::PrefsStore& store;
  int musicClip = -1;                             // the wanted track, -1 before the first ChangeBGM
  int musicTrack = -1;                            // its index
  int activeMusic = 0;                            // which of the music voices plays (or brings in) the wanted track
  std::array<int, kMusicVoices> trackOn{-1, -1};  // the track on each music voice, -1 when silent
  double changeAt = -1;    // real time at which the wanted track is brought in, -1 when none waits
  double unduckAt = -1;    // real time at which a duck lets go, -1 when none holds
  float restLevel = 1.0f;  // the music's level when nothing ducks it

  struct EffectVoice {
    int clip = -1;       // the effect last started on it
    uint64_t start = 0;  // the order of that start
  };
  std::vector<EffectVoice> effectVoices = std::vector<EffectVoice>(kEffectVoices);
  uint64_t effectStarts = 0;
  std::vector<std::vector<int>> familyClips;     // by effect index: the clip ids of its family
  std::vector<int> lastVariant;                  // by effect index: the variant played last
  std::vector<std::deque<double>> recentStarts;  // by effect index: real times of its latest starts
  std::vector<double> frameDelays;               // the delays given to this frame's starts
  int runHits = 0;                               // brick hits in the current run
  double lastHit = -1;                           // real time of the latest brick hit
  // Variation comes from a source of its own, so the sound never shifts the game's draws.
  uint32_t variation = 0x9E3779B9u;
};
