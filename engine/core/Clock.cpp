/*
 * Turns real frame lengths into scaled game time and a number of fixed steps, each opened by
 * BeginFixedStep until EndFixedSteps switches back to frame time.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Clock::BeginFrame(double realSeconds) {
  realSeconds = std::clamp(realSeconds, 0.0, kMaxFrame);
  double scale = std::max(0.0f, timeScale);
  unscaledDeltaTime_ = realSeconds;
  realTime_ += realSeconds;
  deltaTime_ = realSeconds * scale;
  time_ += deltaTime_;
  ++frameCount_;
  accumulator_ += deltaTime_;
  // A tiny tolerance keeps 0.02-sized frames from losing a step to rounding.
  int steps = static_cast<int>(std::floor((accumulator_ + 1e-9) / kFixedStep));
  // From empty, 0.05 s gives 2 steps and keeps 0.01; the tolerance can overdraw slightly, hence
  // the floor at 0.
  accumulator_ = std::max(0.0, accumulator_ - steps * kFixedStep);
  return steps;
}

void Clock::BeginFixedStep() {
  inFixedStep_ = true;
  fixedTime_ += kFixedStep;
  ++fixedStepCount_;
}

void Clock::EndFixedSteps() { inFixedStep_ = false; }

}  // namespace engine
