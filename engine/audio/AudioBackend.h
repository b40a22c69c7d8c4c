#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Where the game's sounds go: a fixed set of voices, each playing at most one registered clip.
// The sound front end picks the voice; a new start on a voice replaces what it was playing, which
// fades out under it over StealSeconds instead of stopping dead.
// A voice index or clip id out of range is ignored with a log line. Volumes are 0..1 (clamped).
class AudioBackend {
 public:
  // Makes a clip's samples when they are first needed. A backend may call it on a thread of its own,
  // so it reads nothing that changes and draws on no shared random source.
  using ClipMaker = std::function<AudioClip()>;
  // Effects are short and must sound on the frame they are played; music may come in a little late.
  enum class ClipKind { Effect, Music };
  // The fade of a sound cut off by a new start on its voice: short enough not to be heard as a
  // fade, long enough not to click.
  static constexpr double StealSeconds = 0.006;
  // The longest PlayAfter puts a start off.
  static constexpr double MaxStartDelay = 0.025;

  virtual ~AudioBackend() = default;

  // Number of voices, fixed at construction; voices are numbered 0..VoiceCount()-1.
  virtual int VoiceCount() const = 0;
  // Registers a copy of the clip and returns its id (ids count up from 0). An empty clip or one
  // with a channel count other than 1 or 2 returns -1; a name already registered keeps its first
  // clip and returns that id.
  virtual int AddClip(const AudioClip& clip) = 0;
  // Registers a clip under `name` whose samples `make` gives, once, before the clip is first heard:
  // a backend with a device makes them ahead of use in the background, music first. The first play
  // of an effect not made yet makes it then; music asked for before it is made starts, with its
  // fade-in, on the first Update once it is. The id is known at once (ids are shared with AddClip); a
  // name already registered keeps its first clip and returns that id. A made clip that turns out
  // unplayable stays silent, with a log line.
  virtual int AddClipMaker(const std::string& name, ClipMaker make, ClipKind kind) = 0;
  // The id of the clip registered under this name, or -1.
  virtual int FindClip(const std::string& name) const = 0;

  // Starts the clip on the voice from its beginning; a looped clip repeats until stopped (FadeIn
  // with a hard start).
  void Play(int voice, int clipId, float volume, bool loop) { FadeIn(voice, clipId, volume, loop, 0.0); }
  // As Play, with the voice's gain rising from silence over `seconds` (a hard start for 0), so
  // a clip that does not begin at zero starts without a click.
  virtual void FadeIn(int voice, int clipId, float volume, bool loop, double seconds) = 0;
  // Starts a one-shot `delay` seconds (0..MaxStartDelay) into the sound mixed from the call on, so
  // that effects asked for in one frame start at their own moments, not together on one sample.
  virtual void PlayAfter(int voice, int clipId, float volume, double delay) = 0;
  // Stops at once.
  virtual void Stop(int voice) = 0;
  // Lowers the voice to silence over `seconds` and then stops it. The voice counts as stopped from
  // the call on, and a Play or FadeIn on it takes over at once.
  virtual void FadeOut(int voice, double seconds) = 0;
  // Changes the volume of the voice, also while it plays.
  virtual void SetVolume(int voice, float volume) = 0;
  // Moves the volume of the playing voice to `volume` over `seconds`, smoothly; a Play or FadeIn on
  // the voice starts again at the volume it is given.
  virtual void RampVolume(int voice, float volume, double seconds) = 0;
  // True while the voice has a clip that has not finished; a paused voice still counts as playing.
  virtual bool IsPlaying(int voice) const = 0;
  // Seconds of its clip the voice has played since it was started (loops counted whole, a pause or a
  // hold not counted), as near as the backend knows it; 0 when it is silent.
  virtual double Position(int voice) const = 0;
  // The length of a clip in seconds; 0 for an id out of range or a clip not made yet.
  virtual double ClipSeconds(int clipId) const = 0;
  // The application's pause: every voice holds its place and resumes where it was. Clips started
  // while paused wait for the resume.
  virtual void SetPaused(bool paused) = 0;
  // Holds one voice where it is, fading it to silence over `seconds` first, or lets it go on from
  // there, fading back in over `seconds`. A held voice does not count as playing; a Play, FadeIn or
  // Stop on it lets go of the hold, and the application's resume keeps it held.
  virtual void HoldVoice(int voice, bool held, double seconds) = 0;
  // Scales every voice; 1 is full volume.
  virtual void SetMasterVolume(float volume) = 0;
  // Called once a frame: starts the music whose clip has become ready since it was asked for. A
  // backend that starts every voice at once does nothing here.
  virtual void Update();

 protected:
  // Returned by CheckNewClip when the clip may be registered under a new id.
  static constexpr int NewClip = -2;

  // Clamps to 0..1; NaN becomes 0.
  static float ClampVolume(float volume);
  // False (with a log line naming the action) when the voice is out of range.
  bool CheckVoice(int voice, std::string_view action) const;
  // False (with a log line) when the clip id is not one of clipCount registered clips.
  static bool CheckClip(int clipId, int clipCount);
  // NewClip when the clip can be added, -1 when it is unplayable, or the id already holding the name.
  int CheckNewClip(const AudioClip& clip) const;
  // NewClip when no clip holds the name yet, else the id holding it.
  int CheckNewName(const std::string& name) const;
};

}  // namespace engine
