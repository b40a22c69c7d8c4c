#pragma once
#include <cstdint>

#include "app/FrameSource.h"

// A headless run's frames: `count` of them, each 1/60 s of real time, run as fast as they go.
class HeadlessFrames final : public FrameSource {
 public:
  static constexpr double kFramesPerSecond = 60;
  static constexpr double kFrameSeconds = 1 / kFramesPerSecond;

  explicit HeadlessFrames(int64_t count) : count_(count) {}
  std::optional<double> Next() override;
  void Idle(double) override {}

 private:
  int64_t count_;
  int64_t run_ = 0;
};
