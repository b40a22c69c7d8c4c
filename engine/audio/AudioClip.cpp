/*
 * Derives a clip's length from its sample count: 88200 stereo samples last one second.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

size_t AudioClip::Frames() const {
  if (channels != 1 && channels != 2) return 0;
  return samples.size() / static_cast<size_t>(channels);
}

double AudioClip::Seconds() const { return static_cast<double>(Frames()) / SampleRate; }

}  // namespace engine
