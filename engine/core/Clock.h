#pragma once
#include <cstdint>

namespace engine {

// The game's two clocks. Real time follows the wall clock (or the headless driver's given frame
// times); game time is real time scaled by `timeScale` (0 pauses, 2 and 3 fast-forward). Physics runs
// in fixed steps of 0.02 s of game time, so fast-forward runs more steps, never bigger ones.
class Clock {
 public:
  static constexpr double kFixedStep = 0.02;
  // A longer real frame (a hitch, a debugger stop) counts as this long, so steps cannot spiral.
  static constexpr double kMaxFrame = 0.25;

  // Game-time speed: 0 pause, 1 normal, 2 and 3 fast-forward; any non-negative value works.
  float timeScale = 1;

  // Starts a frame that lasted `realSeconds` of real time; returns how many fixed steps have accrued.
  int BeginFrame(double realSeconds);
  // Advances the fixed-step clock by one step (FixedUpdate reads game time as the step's time).
  void BeginFixedStep();
  void EndFixedSteps();

  // Game seconds since start: the fixed-step time inside FixedUpdate, the frame time elsewhere.
  double Time() const { return inFixedStep_ ? fixedTime_ : time_; }
  // Game seconds this frame (0.02 inside FixedUpdate).
  double DeltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
  // Real seconds since start.
  double RealTime() const { return realTime_; }
  // Real seconds this frame.
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  int64_t FrameCount() const { return frameCount_; }
  int64_t FixedStepCount() const { return fixedStepCount_; }

 private:
  double time_ = 0;
  double deltaTime_ = 0;
  double realTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  bool inFixedStep_ = false;
  int64_t frameCount_ = 0;
  int64_t fixedStepCount_ = 0;
};

}  // namespace engine
