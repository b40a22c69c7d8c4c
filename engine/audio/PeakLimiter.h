#pragma once
#include <cstddef>

namespace engine {

// The last stage of the mix, on the sum of every voice: keeps it under Ceiling, so a pile of hits in
// one frame turns down as one sound instead of clipping. The gain drops at once on a frame that would
// go over and comes back up smoothly over ReleaseSeconds, the same on every channel so the image does
// not move; a mix that stays under Ceiling passes untouched.
class PeakLimiter {
 public:
  // About -1.4 dBFS: a hair under the loudest the game's own clips are levelled to.
  static constexpr float Ceiling = 0.85f;
  // The time the gain takes to come back from any cut to within 1% of unity.
  static constexpr double ReleaseSeconds = 0.3;
  // A device that sums the voices in 16 bits before the limiter sees them sums them at this share of
  // their level and the limiter makes it up, so the sum has room to go over full scale (twice over)
  // before the device's own sum would clip it.
  static constexpr float Headroom = 0.5f;

  explicit PeakLimiter(int sampleRate);

  // Limits `frames` interleaved frames of `channels` samples in place.
  void Process(float* samples, size_t frames, int channels);
  // The gain the next frame starts from: 1 when nothing has been cut lately.
  float Gain() const;

 private:
  float cut = 0.0f;  // 1 less the gain
  float recovery;    // the share of the cut kept each frame
};

}  // namespace engine
