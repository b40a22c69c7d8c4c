/*
 * Gives backends shared argument checks that log a refused request and report it through the
 * return value. CheckNewClip rejects a clip without frames first, then leaves the name to
 * CheckNewName, which asks the backend's own FindClip.
 */
#include "engine/audio/AudioBackend.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void AudioBackend::Update() {}

float AudioBackend::ClampVolume(float volume) {
  // The negated test also catches NaN, since NaN > 0 is false; testing volume <= 0 instead would
  // let NaN through to come out as 1.
  if (!(volume > 0.0f)) return 0.0f;
  return volume < 1.0f ? volume : 1.0f;
}

bool AudioBackend::CheckVoice(int voice, std::string_view action) const {
  if (voice >= 0 && voice < VoiceCount()) return true;
  Log::Debug("audio: " + std::string(action) + " on voice " + std::to_string(voice) + " ignored (" +
             std::to_string(VoiceCount()) + " voices)");
  return false;
}

bool AudioBackend::CheckClip(int clipId, int clipCount) {
  if (clipId >= 0 && clipId < clipCount) return true;
  Log::Debug("audio: clip id " + std::to_string(clipId) + " ignored (" + std::to_string(clipCount) + " clips)");
  return false;
}

int AudioBackend::CheckNewClip(const AudioClip& clip) const {
  if (clip.Frames() == 0) {
    Log::Debug("audio: clip '" + clip.name + "' not added (no samples or " + std::to_string(clip.channels) +
               " channels)");
    return -1;
  }
  return CheckNewName(clip.name);
}

int AudioBackend::CheckNewName(const std::string& name) const {
  int existing = FindClip(name);
  if (existing >= 0) {
    Log::Debug("audio: clip '" + name + "' already added; keeping the first");
    return existing;
  }
  // This is -2, distinct from -1 for unplayable and from ids, which start at 0.
  return NewClip;
}

}  // namespace engine
