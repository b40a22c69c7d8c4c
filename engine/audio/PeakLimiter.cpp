#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate)
    : recovery(static_cast<float>(std::exp(std::log(0.01) / (ReleaseSeconds * std::max(1, sampleRate))))) {}

void PeakLimiter::Process(float* samples, size_t frames, int channels) {
  const size_t width = static_cast<size_t>(std::max(1, channels));
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * width;
    // The cut, not the gain, decays: near unity a float gain would round to a standstill short of 1.
    cut = cut * recovery < 1e-7f ? 0.0f : cut * recovery;
    float peak = 0.0f;
    for (size_t c = 0; c < width; ++c) peak = std::max(peak, std::abs(frame[c]));
    if (peak * (1.0f - cut) > Ceiling) cut = 1.0f - Ceiling / peak;
    const float gain = 1.0f - cut;
    for (size_t c = 0; c < width; ++c) frame[c] *= gain;
  }
}

float PeakLimiter::Gain() const { return 1.0f - cut; }

}  // namespace engine
