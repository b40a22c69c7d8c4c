#pragma once
#include <cstddef>

namespace engine {

// The gain of one voice, moved in a straight line to a target over a number of frames and applied
// sample by sample, so a voice starts, changes level or stops without a click.
class VoiceFader {
 public:
  // Jumps to the gain at once.
  void Set(float gain);
  // Moves from the current gain to target over `frames` sample frames (at once for 0).
  void RampTo(float target, size_t frames);
  // The gain for the next sample frame: each call moves one frame along the ramp.
  float Next();
  float Gain() const;
  // True once the gain is at zero and no longer moving.
  bool Silent() const;

 private:
  float gain = 1.0f;
  float target = 1.0f;
  float step = 0.0f;
  size_t framesLeft = 0;
};

}  // namespace engine
