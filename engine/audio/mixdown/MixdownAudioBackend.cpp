/*
 * Mixes a set of voices into a growing stereo recording without a sound device. Calls such as
 * FadeIn, PlayAfter, FadeOut and HoldVoice only change a voice's state; Render then walks the new
 * frames, adds the voices' clips through MixFrame and passes the sum through the limiter. A start
 * on a sounding voice moves the old clip into that voice's tail, which fades out under the new
 * one. Voice state, the limiter's cut and the rendered time carry over from one Render to the
 * next, so changes take effect from the next frame rendered.
 */
#include "engine/audio/mixdown/MixdownAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// Turns seconds into whole frames, rounded to the nearest; zero, negative and NaN times all fail
// the comparison and give 0, which makes a ramp immediate.
size_t FadeFrames(double seconds) {
  return seconds > 0.0 ? static_cast<size_t>(std::llround(seconds * AudioClip::SampleRate)) : 0;
}
}  // namespace

MixdownAudioBackend::MixdownAudioBackend(int voiceCount) : voices(static_cast<size_t>(std::max(1, voiceCount))) {}

int MixdownAudioBackend::VoiceCount() const { return static_cast<int>(voices.size()); }

int MixdownAudioBackend::AddClip(const AudioClip& clip) {
  // Any result but NewClip is already the answer for the caller. Ids are indices into clips, so
  // entries must never be removed or reordered.
  int checked = CheckNewClip(clip);
  if (checked != NewClip) return checked;
  clips.push_back(clip);
  return static_cast<int>(clips.size()) - 1;
}

int MixdownAudioBackend::AddClipMaker(const std::string& name, ClipMaker make, ClipKind /*kind*/) {
  // The name is checked before make runs, so a clip that will not be added is not synthesised. The
  // made clip then takes the registered name, whatever the maker called it, and goes through
  // AddClip's own check.
  int checked = CheckNewName(name);
  if (checked != NewClip) return checked;
  AudioClip clip = make();
  clip.name = name;
  return AddClip(clip);
}

int MixdownAudioBackend::FindClip(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void MixdownAudioBackend::FadeIn(int voice, int clipId, float volume, bool loop, double seconds) {
  Start(voice, clipId, volume, loop, seconds, 0);
}

void MixdownAudioBackend::PlayAfter(int voice, int clipId, float volume, double delay) {
  Start(voice, clipId, volume, false, 0.0, FadeFrames(std::clamp(delay, 0.0, MaxStartDelay)));
}

void MixdownAudioBackend::Start(int voice, int clipId, float volume, bool loop, double fadeSeconds, size_t delay) {
  if (!CheckVoice(voice, "play") || !CheckClip(clipId, static_cast<int>(clips.size()))) return;
  Voice& v = voices[static_cast<size_t>(voice)];
  // Only a voice that can be heard leaves a tail: one held down to silence, or still waiting out
  // its delay, has nothing to fade. In that case a tail already running is left to finish.
  if (v.clip >= 0 && !(v.held && v.fader.Silent()) && v.delay == 0) {
    v.tail.clip = v.clip;
    v.tail.frame = v.frame;
    v.tail.loop = v.loop;
    // The tail starts at the loudness the voice had reached, so the handover has no jump: volume
    // 0.8 halfway through a fade in, with level 1, gives 0.4. This must be read before fader and
    // level are reset below. The master volume is left out because Render applies it to tails too.
    v.tail.gain.Set(v.volume * v.fader.Gain() * v.level.Gain());
    v.tail.gain.RampTo(0.0f, FadeFrames(StealSeconds));
  }
  v.clip = clipId;
  v.loop = loop;
  v.stopping = false;
  v.held = false;
  v.frame = 0;
  v.delay = delay;
  v.played = 0;
  v.volume = ClampVolume(volume);
  v.fader.Set(0.0f);
  v.fader.RampTo(1.0f, FadeFrames(fadeSeconds));
  // Clears any ramp left by the previous clip, which would otherwise scale the new one.
  v.level.Set(1.0f);
  starts.push_back({recording.Frames() + delay, voice, clipId});
}

void MixdownAudioBackend::Stop(int voice) {
  if (!CheckVoice(voice, "stop")) return;
  // Cuts the clip and its tail with no fade, so nothing of the voice reaches the next Render.
  voices[static_cast<size_t>(voice)].clip = -1;
  voices[static_cast<size_t>(voice)].tail.clip = -1;
  voices[static_cast<size_t>(voice)].held = false;
}

void MixdownAudioBackend::FadeOut(int voice, double seconds) {
  if (!CheckVoice(voice, "fade out")) return;
  if (voices[static_cast<size_t>(voice)].held) {
    Stop(voice);  // silent already
    return;
  }
  Voice& v = voices[static_cast<size_t>(voice)];
  // IsPlaying turns false from here on, though the clip stays on the voice and sounds until Render
  // finds the fader silent.
  v.stopping = true;
  v.fader.RampTo(0.0f, FadeFrames(seconds));
}

void MixdownAudioBackend::RampVolume(int voice, float volume, double seconds) {
  if (!CheckVoice(voice, "ramp volume")) return;
  Voice& v = voices[static_cast<size_t>(voice)];
  // The level is a ratio to the voice's volume: a voice at 0.8 ramped to 0.4 moves its level to
  // 0.5. The test keeps a volume of 0 out of the division.
  if (v.volume > 0.0f) v.level.RampTo(ClampVolume(volume) / v.volume, FadeFrames(seconds));
}

void MixdownAudioBackend::SetVolume(int voice, float volume) {
  if (CheckVoice(voice, "set volume")) voices[static_cast<size_t>(voice)].volume = ClampVolume(volume);
}

double MixdownAudioBackend::Position(int voice) const {
  if (!CheckVoice(voice, "position")) return 0.0;
  const Voice& v = voices[static_cast<size_t>(voice)];
  return v.clip >= 0 ? static_cast<double>(v.played) / AudioClip::SampleRate : 0.0;
}

double MixdownAudioBackend::ClipSeconds(int clipId) const {
  return clipId >= 0 && clipId < static_cast<int>(clips.size()) ? clips[static_cast<size_t>(clipId)].Seconds() : 0.0;
}

bool MixdownAudioBackend::IsPlaying(int voice) const {
  if (!CheckVoice(voice, "is playing")) return false;
  const Voice& v = voices[static_cast<size_t>(voice)];
  // A voice waiting out its delay counts as playing, since its clip is set from the start.
  return v.clip >= 0 && !v.stopping && !v.held;
}

void MixdownAudioBackend::SetPaused(bool isPaused) { paused = isPaused; }

void MixdownAudioBackend::HoldVoice(int voice, bool held, double seconds) {
  if (!CheckVoice(voice, "hold")) return;
  Voice& v = voices[static_cast<size_t>(voice)];
  // A stopping voice is left alone because releasing it would ramp the fader back up and undo the
  // fade out. A repeated call with the same state does not restart the ramp.
  if (v.clip < 0 || v.stopping || v.held == held) return;
  v.held = held;
  v.fader.RampTo(held ? 0.0f : 1.0f, FadeFrames(seconds));
}

void MixdownAudioBackend::SetMasterVolume(float volume) { masterVolume = ClampVolume(volume); }

void MixdownAudioBackend::Render(double seconds) {
  if (!(seconds > 0.0)) return;
  // Frames are counted from the start, so many short renders add up to the same length as one long one.
  const size_t before = recording.Frames();
  renderedSeconds += seconds;
  const size_t after = static_cast<size_t>(std::llround(renderedSeconds * AudioClip::SampleRate));
  // Time too short for a whole frame is kept in renderedSeconds: calls worth 0.4 frames each reach
  // totals of 0.4, 0.8 and 1.2, so only the second adds a frame.
  if (after <= before) return;
  // New frames start at zero because MixFrame adds to them; while paused they simply stay silent.
  // The stem grows even with no voices chosen, to keep its frames aligned with the recording.
  recording.samples.resize(after * 2, 0.0f);
  stem.samples.resize(after * 2, 0.0f);
  for (size_t index = 0; index < voices.size() && !paused; ++index) {
    Voice& v = voices[index];
    const bool inStem = std::find(stemVoices.begin(), stemVoices.end(), static_cast<int>(index)) != stemVoices.end();
    for (size_t f = before; f < after && v.tail.clip >= 0; ++f) {
      const AudioClip& clip = clips[static_cast<size_t>(v.tail.clip)];
      if (v.tail.frame >= clip.Frames()) v.tail.frame = 0;
      MixFrame(clip, v.tail.frame++, f, v.tail.gain.Next() * masterVolume, inStem);
      if (v.tail.gain.Silent() || (!v.tail.loop && v.tail.frame >= clip.Frames())) v.tail.clip = -1;
    }
    // Starts again at `before`, so the new clip lies over the tail, which also fades during a
    // delay. A held voice plays on until its fader is silent, then keeps its frame for the
    // release.
    for (size_t f = before; f < after && v.clip >= 0 && !(v.held && v.fader.Silent()); ++f) {
      if (v.delay > 0) {
        // The faders do not move during the delay, so a fade begins with the clip's first frame.
        --v.delay;
        continue;
      }
      const AudioClip& clip = clips[static_cast<size_t>(v.clip)];
      if (v.frame >= clip.Frames()) {
        if (!v.loop) {
          v.clip = -1;
          break;
        }
        v.frame = 0;
      }
      MixFrame(clip, v.frame, f, v.volume * masterVolume * v.fader.Next() * v.level.Next(), inStem);
      ++v.frame;
      // Unlike frame, played does not wrap: 250 frames into a loop of 100, frame is 50 and played
      // is 250, and Position reports the latter.
      ++v.played;
      if (v.stopping && v.fader.Silent()) v.clip = -1;
    }
  }
  // The device sums in 16 bits at the limiter's headroom, so its sum clips at full scale over that
  // share; the limiter then brings it under its ceiling.
  float* mixed = recording.samples.data() + before * 2;
  const float busLimit = 1.0f / PeakLimiter::Headroom;
  for (size_t i = 0; i < (after - before) * 2; ++i) mixed[i] = std::clamp(mixed[i], -busLimit, busLimit);
  // Only the new frames go through, so none is limited twice. A sum of 2.6 is first clipped to 2,
  // and the limiter, starting with no cut, scales it by 0.425 to 0.85. The stem is neither clipped
  // nor limited.
  limiter.Process(mixed, after - before, 2);
}

void MixdownAudioBackend::MixFrame(const AudioClip& clip, size_t clipFrame, size_t at, float gain, bool inStem) {
  const size_t from = clipFrame * static_cast<size_t>(clip.channels);
  const float left = clip.samples[from] * gain;
  // A mono clip has one sample per frame, which goes to both sides at full gain.
  const float right = clip.channels == 2 ? clip.samples[from + 1] * gain : left;
  recording.samples[at * 2] += left;
  recording.samples[at * 2 + 1] += right;
  if (inStem) {
    stem.samples[at * 2] += left;
    stem.samples[at * 2 + 1] += right;
  }
}

const AudioClip& MixdownAudioBackend::Recording() const { return recording; }

void MixdownAudioBackend::RecordStem(std::vector<int> stemList) { stemVoices = std::move(stemList); }

const AudioClip& MixdownAudioBackend::Stem() const { return stem; }

const std::vector<MixdownAudioBackend::StartRecord>& MixdownAudioBackend::Starts() const { return starts; }

// The pointer leads into the clips vector, so adding another clip may invalidate it.
const AudioClip* MixdownAudioBackend::Clip(int clipId) const {
  return clipId >= 0 && clipId < static_cast<int>(clips.size()) ? &clips[static_cast<size_t>(clipId)] : nullptr;
}

}  // namespace engine
