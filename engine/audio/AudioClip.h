#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A named piece of sound in memory: float samples in -1..1 at 44100 Hz, interleaved when stereo.
// Backends copy a clip when it is added, so the caller may drop it afterwards.
struct AudioClip {
  static constexpr int SampleRate = 44100;

  std::string name;
  int channels = 1;  // 1 (mono) or 2 (stereo, left then right)
  std::vector<float> samples;

  // Sample frames (one value per channel each); 0 when the channel count is not 1 or 2.
  size_t Frames() const;
  // Length in seconds of playback.
  double Seconds() const;
};

}  // namespace engine
