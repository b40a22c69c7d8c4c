#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipBank.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/VoiceFader.h"
#include "engine/core/MainThreadQueue.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: one mixer channel per voice, clips converted once to the device's
// format and kept in memory. Clips given by makers are synthesised on a worker thread, music handed
// back through the main-thread queue; every mixer call stays on the thread that owns the backend. Owns the SDL audio
// subsystem and the mixer device for its lifetime; the mixer is process-wide, so keep one at a time.
class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the sound device (44100 Hz stereo, 512-frame buffer); throws std::runtime_error when
  // there is none, leaving SDL's audio subsystem as it found it. Clips given by makers are taken
  // from `cache` when it holds them, and kept there once made. Music made arrives through
  // `completions` (which must outlive the backend).
  SdlAudioBackend(int voices, MainThreadQueue& completions, std::optional<ClipCache> cache = std::nullopt);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // The SDL backend when a device opens, otherwise (one log line) a NullAudioBackend: a machine
  // without sound still runs the game. The caller owns the result.
  static std::unique_ptr<AudioBackend> Create(int voices, MainThreadQueue& completions,
                                              std::optional<ClipCache> cache = std::nullopt);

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
  void Update() override;

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct Clip {
    std::string name;
    std::vector<uint8_t> pcm;                        // device-format bytes; the chunk points into them
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;  // none until made, or when it could not be
    ClipKind kind = ClipKind::Effect;
    int made = -1;      // the clip's index in the bank until it is loaded from there
    size_t frames = 0;  // of the clip as made, without the silence an effect is padded with
  };
  // Music asked for on a voice before its clip was made.
  struct PendingStart {
    int clip = -1;  // -1 when none
    float volume = 1.0f;
    bool loop = false;
    double fadeSeconds = 0.0;
    size_t delay = 0;
  };

  // Loads a clip from the bank the first time it is asked for: an effect is made here if the worker
  // has not begun it; false while music is still being made.
  bool Arrived(Clip& clip);
  // On the main thread once the worker has made a piece of music: loads it and starts the voices
  // that wait for it.
  void MusicMade(int clipId);
  // Converts the clip to the device's format into the entry; false (with a log line) when it cannot.
  // An effect gets MaxStartDelay of silence at its end, so a start put off does not lose its last
  // samples when the mixer reaches the end of the chunk.
  bool Load(const AudioClip& clip, Clip& into) const;
  // Starts a clip that has arrived on the voice after `delay` frames; a clip without sound stays
  // silent. What the voice was playing fades out under it.
  void Start(int voice, int clipId, float volume, bool loop, double seconds, size_t delay);
  // FadeIn and PlayAfter: starts the clip, or has Update start it once a music clip has arrived.
  void Request(int voice, int clipId, float volume, bool loop, double seconds, size_t delay);

  // The gain ramp of one mixer channel, applied by the mixer's effect hook on the audio thread.
  struct Fade {
    std::mutex lock;
    VoiceFader fader;  // the fade in or out
    VoiceFader level;  // a ramp of the volume, relative to the mixer's volume of the channel
    int channels = 2;
    bool stopping = false;  // fading out: counts as stopped
    // The clip the channel plays, in the device's format, and how far the mixer has read into it
    // (loops counted whole).
    const int16_t* pcm = nullptr;
    size_t pcmFrames = 0;
    bool loop = false;
    size_t read = 0;
    // A start put off by `delay` frames: the ring holds what the mixer handed over and has not
    // been given out yet, always `delay` frames of it.
    size_t delay = 0;
    std::vector<int16_t> ring;  // room for the longest delay, fixed once the device is open
    size_t ringHead = 0;        // the frame given out next
    // What the channel played before its latest start, fading out under the new clip.
    const int16_t* tailPcm = nullptr;
    size_t tailFrames = 0;
    size_t tailAt = 0;
    bool tailLoop = false;
    VoiceFader tailGain;
  };
  // Puts the fade on to a new clip: the old one, if it was heard, becomes the tail (at `tailGain`
  // of the new clip's mixer volume); the delay ring starts with `delay` silent frames.
  static void BeginClip(Fade& fade, const Clip& clip, bool loop, size_t delay, float tailGain, size_t stealFrames);
  // Frames of the device's format in a clip's bytes.
  size_t FramesOf(const Clip& clip) const;
  // The mixer's effect hook: multiplies the channel's 16-bit samples by its fade.
  static void ApplyFade(int channel, void* stream, int bytes, void* fade);
  // The mixer's effect hook on the sum of the voices: the limiter, making up the headroom.
  static void LimitMix(int channel, void* stream, int bytes, void* backend);
  // Mix_Pause on one channel, or on all with -1.
  static void PauseChannels(int channel);
  // Hands the voice's volume times the master volume to the mixer.
  void ApplyVolume(int voice);

  int voiceCount;
  int deviceFrequency = 0;
  uint16_t deviceFormat = 0;
  int deviceChannels = 0;
  std::vector<Clip> clips;
  std::vector<float> voiceVolumes;
  std::vector<std::unique_ptr<Fade>> fades;
  std::vector<PendingStart> pending;  // by voice
  float masterVolume = 1.0f;
  bool paused = false;
  std::vector<bool> held;              // per voice: held by HoldVoice
  std::vector<uint32_t> holdAt;        // per voice: SDL ticks at which a held voice's channel pauses, 0 = none
  std::optional<PeakLimiter> limiter;  // on a 16-bit device; touched by the audio thread alone once open
  std::optional<ClipCache> cache;
  MainThreadQueue& completions;
  MainThreadQueue::Owner madeMusic;  // the completions of music made by the bank's worker
  ClipBank bank;                     // last, so its worker is joined before the rest goes
};

}  // namespace engine
