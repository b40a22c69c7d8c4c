#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/VoiceFader.h"

namespace engine {

// Mixes the voices offline into a stereo recording, as the sound device would hear them: time
// passes only through Render, so a run of the game can be written out and measured sample by
// sample. Mono clips go to both sides; the sum is clipped to -1..1 as a device would. Clips given
// by a maker are made at once, so every clip can be looked at.
class MixdownAudioBackend : public AudioBackend {
 public:
  explicit MixdownAudioBackend(int voiceCount);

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
  double Position(int voice) const override;
  double ClipSeconds(int clipId) const override;
  void SetPaused(bool paused) override;
  void HoldVoice(int voice, bool held, double seconds) override;
  void SetMasterVolume(float volume) override;

  // Mixes the next `seconds` of playback onto the end of the recording (silence while paused).
  void Render(double seconds);
  // Everything rendered so far: interleaved stereo at AudioClip::SampleRate.
  const AudioClip& Recording() const;
  // From now on also records these voices alone (none for an empty list), to hear one part of the
  // mix by itself.
  void RecordStem(std::vector<int> stemList);
  // The stem's recording, as long as Recording (silent before RecordStem).
  const AudioClip& Stem() const;
  // The registered clip with this id (as added), or nullptr.
  const AudioClip* Clip(int clipId) const;
  // One start of a clip: the recording's frame its first sample lands on, the voice and the clip id.
  struct StartRecord {
    size_t frame;
    int voice;
    int clip;
  };
  // Every start so far, in the order they were asked for.
  const std::vector<StartRecord>& Starts() const;

 private:
  struct Voice {
    int clip = -1;  // -1 when silent
    bool loop = false;
    bool stopping = false;  // fading out
    bool held = false;      // held where it is once its fade to silence is done
    size_t frame = 0;       // the next frame of the clip
    size_t delay = 0;       // frames of silence before the clip's first
    size_t played = 0;      // frames of the clip played since its start
    float volume = 1.0f;
    VoiceFader fader;  // the fade in or out
    VoiceFader level;  // a ramp of the volume, relative to `volume`
    // What the voice played before its latest start, fading out under it.
    struct Tail {
      int clip = -1;  // -1 when none
      size_t frame = 0;
      bool loop = false;
      VoiceFader gain;
    } tail;
  };

  // Starts the clip on the voice after `delay` frames; what it was playing fades out meanwhile.
  void Start(int voice, int clipId, float volume, bool loop, double fadeSeconds, size_t delay);
  // Adds one frame of a clip at `gain` into the recording (and the stem).
  void MixFrame(const AudioClip& clip, size_t clipFrame, size_t at, float gain, bool inStem);

  std::vector<AudioClip> clips;
  std::vector<Voice> voices;
  std::vector<StartRecord> starts;
  AudioClip recording{"mixdown", 2, {}};
  AudioClip stem{"stem", 2, {}};
  std::vector<int> stemVoices;
  double renderedSeconds = 0.0;
  bool paused = false;
  float masterVolume = 1.0f;
  PeakLimiter limiter{AudioClip::SampleRate};
};

}  // namespace engine
