#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and remembers what it was asked to play: the backend of tests and of machines
// without a sound device. It keeps the latest kKeptPlays plays and counts them all, so a run of
// thousands of headless games holds no more than a test's worth of records. Time only passes through Advance, so a test
// decides when a clip ends. It never makes a clip given by a maker: such a clip has no length here, so a one-shot of it
// ends at the next Advance.
class NullAudioBackend : public AudioBackend {
 public:
  struct PlayRecord {
    std::string clip;
    int voice;
    float volume;  // as played, after clamping to 0..1; the master volume is not applied
    bool loop;
    double fadeIn = 0.0;  // seconds of the rise from silence; 0 for a hard start
    double delay = 0.0;   // seconds the start was put off (PlayAfter)
  };

  // Plays kept for Plays(); older ones are dropped (and still counted by PlayCount).
  static constexpr size_t kKeptPlays = 4096;

  explicit NullAudioBackend(int voiceCount);

  int VoiceCount() const override;
  int AddClip(const AudioClip& clip) override;
  int AddClipMaker(const std::string& name, ClipMaker make, ClipKind kind) override;
  int FindClip(const std::string& name) const override;
  void FadeIn(int voice, int clipId, float volume, bool loop, double seconds) override;
  void PlayAfter(int voice, int clipId, float volume, double delay) override;
  void Stop(int voice) override;
  void FadeOut(int voice, double seconds) override;
  void SetVolume(int voice, float volume) override;
  void RampVolume(int voice, float volume, double seconds) override;
  bool IsPlaying(int voice) const override;
  // Seconds the voice's clip has played since it was started (loops counted whole); 0 when silent.
  double Position(int voice) const override;
  double ClipSeconds(int clipId) const override;
  void SetPaused(bool paused) override;
  void HoldVoice(int voice, bool held, double seconds) override;
  void SetMasterVolume(float volume) override;

  // Lets seconds of playback pass (real time, chosen by the caller); a one-shot that reaches its
  // end stops playing. Nothing passes while paused.
  void Advance(double seconds);
  // The accepted plays since construction or the last ClearPlays, oldest first: all of them, or the
  // latest kKeptPlays.
  const std::deque<PlayRecord>& Plays() const;
  // How many plays were accepted since construction or the last ClearPlays, dropped ones included.
  size_t PlayCount() const;
  void ClearPlays();
  // The voice's current volume (0..1), or 0 for a voice out of range.
  float Volume(int voice) const;
  bool Held(int voice) const;
  bool Paused() const;
  float MasterVolume() const;

 private:
  struct Clip {
    std::string name;
    double seconds;
  };
  struct Voice {
    int clip = -1;  // -1 when silent
    bool loop = false;
    double remaining = 0.0;  // seconds left of a one-shot
    double position = 0.0;   // seconds played
    float volume = 1.0f;
    bool held = false;
  };

  std::vector<Clip> clips;
  // Starts the clip on the voice and records the play.
  void Start(int voice, int clipId, float volume, bool loop, double fadeIn, double delay);

  std::vector<Voice> voices;
  std::deque<PlayRecord> plays;
  size_t playCount = 0;
  bool paused = false;
  float masterVolume = 1.0f;
};

}  // namespace engine
