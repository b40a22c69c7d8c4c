/*
 * Steps a gain along a straight ramp, one frame for each Next.
 */
#include "engine/audio/VoiceFader.h"

namespace engine {

void VoiceFader::Set(float value) {
  gain = target = value;
  step = 0.0f;
  framesLeft = 0;
}

void VoiceFader::RampTo(float value, size_t frames) {
  if (frames == 0) {
    Set(value);
    return;
  }
  target = value;
  framesLeft = frames;
  step = (target - gain) / static_cast<float>(frames);
}

float VoiceFader::Next() {
  // The last frame takes the target itself: summed float steps could miss 0 by a hair, and Silent
  // tests for exactly 0.
  if (framesLeft > 0 && --framesLeft == 0) {
    gain = target;
  } else if (framesLeft > 0) {
    gain += step;
  }
  return gain;
}

float VoiceFader::Gain() const { return gain; }

bool VoiceFader::Silent() const { return gain == 0.0f && framesLeft == 0; }

}  // namespace engine
