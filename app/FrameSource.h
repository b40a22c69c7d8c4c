#pragma once
#include <optional>

// Where the main loop's frames come from: a window's events and the wall clock, or the headless
// driver's fixed frames.
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // Takes in the platform's pending input and returns the real seconds the coming frame lasts;
  // nothing once the run is over (the window was closed, or the frames asked for have run).
  virtual std::optional<double> Next() = 0;
  // Lets up to `seconds` of real time pass, less when the player does something first. Headless
  // frames never wait.
  virtual void Idle(double seconds) = 0;
};
