/*
 * Keeps the bookkeeping of playback without producing sound. Starting a clip sets up the voice and
 * appends a record to plays; Advance then moves positions on and ends one-shots whose time has run
 * out. Clips are reduced to a name and a length, and fades and volume ramps take effect at once.
 */
#include "engine/audio/null/NullAudioBackend.h"

#include <algorithm>

namespace engine {

NullAudioBackend::NullAudioBackend(int voiceCount) : voices(static_cast<size_t>(std::max(1, voiceCount))) {}

int NullAudioBackend::VoiceCount() const { return static_cast<int>(voices.size()); }

int NullAudioBackend::AddClip(const AudioClip& clip) {
  int checked = CheckNewClip(clip);
  if (checked != NewClip) return checked;
  // Only the name and length are kept, as no samples are ever read; the id is the index in clips.
  clips.push_back({clip.name, clip.Seconds()});
  return static_cast<int>(clips.size()) - 1;
}

int NullAudioBackend::AddClipMaker(const std::string& name, ClipMaker /*make*/, ClipKind /*kind*/) {
  int checked = CheckNewName(name);
  if (checked != NewClip) return checked;
  clips.push_back({name, 0.0});
  return static_cast<int>(clips.size()) - 1;
}

int NullAudioBackend::FindClip(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void NullAudioBackend::FadeIn(int voice, int clipId, float volume, bool loop, double seconds) {
  Start(voice, clipId, volume, loop, seconds, 0.0);
}

void NullAudioBackend::PlayAfter(int voice, int clipId, float volume, double delay) {
  // The delay is clamped and goes only into the play record; the voice's position and remaining
  // time do not include it.
  Start(voice, clipId, volume, false, 0.0, std::clamp(delay, 0.0, MaxStartDelay));
}

void NullAudioBackend::Start(int voice, int clipId, float volume, bool loop, double fadeIn, double delay) {
  if (!CheckVoice(voice, "play") || !CheckClip(clipId, static_cast<int>(clips.size()))) return;
  Voice& v = voices[static_cast<size_t>(voice)];
  v.clip = clipId;
  v.loop = loop;
  // Remaining time counts down only for one-shots; Advance skips it for loops.
  v.remaining = clips[static_cast<size_t>(clipId)].seconds;
  v.position = 0.0;
  v.held = false;
  v.volume = ClampVolume(volume);
  // The record holds its own copy of the clip's name and the clamped volume, so later changes to
  // the voice do not alter it.
  plays.push_back({clips[static_cast<size_t>(clipId)].name, voice, v.volume, loop, std::max(0.0, fadeIn), delay});
  // One play is added at a time, so dropping one is enough to hold the limit: the 4097th pushes
  // out the oldest, while playCount goes on to 4097.
  if (plays.size() > kKeptPlays) plays.pop_front();
  ++playCount;
}

void NullAudioBackend::Stop(int voice) {
  if (!CheckVoice(voice, "stop")) return;
  voices[static_cast<size_t>(voice)].clip = -1;
  voices[static_cast<size_t>(voice)].held = false;
}

void NullAudioBackend::HoldVoice(int voice, bool held, double /*seconds*/) {
  if (CheckVoice(voice, "hold")) voices[static_cast<size_t>(voice)].held = held;
}

// There is no fade to wait for, so the voice is silent and its position reads 0 right after the
// call.
void NullAudioBackend::FadeOut(int voice, double /*seconds*/) { Stop(voice); }

// The target volume is in place at once, so Volume reports it without any Advance.
void NullAudioBackend::RampVolume(int voice, float volume, double /*seconds*/) { SetVolume(voice, volume); }

void NullAudioBackend::SetVolume(int voice, float volume) {
  if (CheckVoice(voice, "set volume")) voices[static_cast<size_t>(voice)].volume = ClampVolume(volume);
}

bool NullAudioBackend::IsPlaying(int voice) const {
  return CheckVoice(voice, "is playing") && voices[static_cast<size_t>(voice)].clip >= 0 &&
         !voices[static_cast<size_t>(voice)].held;
}

void NullAudioBackend::SetPaused(bool isPaused) { paused = isPaused; }

void NullAudioBackend::SetMasterVolume(float volume) { masterVolume = ClampVolume(volume); }

void NullAudioBackend::Advance(double seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times.
  if (paused || !(seconds > 0.0)) return;
  for (Voice& v : voices) {
    if (v.clip < 0 || v.held) continue;
    // Position moves before the loop test, so a loop's position grows past the clip's length
    // instead of wrapping.
    v.position += seconds;
    if (v.loop) continue;
    v.remaining -= seconds;
    // A one-shot of 1.25 seconds advanced by 0.5 at a time has 0.75, then 0.25, then -0.25 left,
    // and ends on the third call.
    if (v.remaining <= 0.0) v.clip = -1;
  }
}

const std::deque<NullAudioBackend::PlayRecord>& NullAudioBackend::Plays() const { return plays; }

size_t NullAudioBackend::PlayCount() const { return playCount; }

void NullAudioBackend::ClearPlays() {
  // The records and the count are cleared together, so both describe the same span of plays.
  plays.clear();
  playCount = 0;
}

float NullAudioBackend::Volume(int voice) const {
  // The volume outlives the clip: a stopped voice still reports the last one set.
  return voice >= 0 && voice < VoiceCount() ? voices[static_cast<size_t>(voice)].volume : 0.0f;
}

double NullAudioBackend::Position(int voice) const {
  // Tests the clip as well as the range, because the position of an ended clip stays stored until
  // the next start.
  if (voice < 0 || voice >= VoiceCount() || voices[static_cast<size_t>(voice)].clip < 0) return 0.0;
  return voices[static_cast<size_t>(voice)].position;
}

double NullAudioBackend::ClipSeconds(int clipId) const {
  return clipId >= 0 && clipId < static_cast<int>(clips.size()) ? clips[static_cast<size_t>(clipId)].seconds : 0.0;
}

bool NullAudioBackend::Held(int voice) const {
  return voice >= 0 && voice < VoiceCount() && voices[static_cast<size_t>(voice)].held;
}

bool NullAudioBackend::Paused() const { return paused; }

float NullAudioBackend::MasterVolume() const { return masterVolume; }

}  // namespace engine
