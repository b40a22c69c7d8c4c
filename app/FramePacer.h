#pragma once

// Keeps a window's frames to the display's refresh rate when presenting does not wait for it (vsync
// off, refused or ignored by the driver): each frame has a deadline one period after the last one's,
// and the loop sleeps until it. With working vsync the present has already waited and there is
// nothing left to sleep. Deadlines follow on from one another, so the sleeps' rounding evens out over
// the frames; a frame that runs late (a slow frame, a hidden window's wait) starts the count afresh
// rather than being followed by a burst of unpaced frames.
class FramePacer {
 public:
  // Displays that report no refresh rate are paced at this one.
  static constexpr double kDefaultHertz = 60;

  // `hertz` <= 0 means the display did not say.
  explicit FramePacer(double hertz);
  double Period() const { return period_; }
  // The seconds to sleep before the frame that is due at or after `now` (seconds on any steady
  // clock); the first call never sleeps.
  double Wait(double now);

 private:
  double period_;
  double deadline_ = -1;
};
