#pragma once
#include <cstdint>

#include "app/FramePacer.h"
#include "app/FrameSource.h"
#include "engine/input/SdlEventPump.h"

namespace engine {
class Input;
class SdlRenderer;
}  // namespace engine

// A window's frames: each takes in SDL's pending events as the game's input and lasts the wall time
// since the one before. Frames come no faster than the display refreshes, vsync or not.
class WindowFrames final : public FrameSource {
 public:
  WindowFrames(engine::SdlRenderer& renderer, engine::Input& input);
  std::optional<double> Next() override;
  // Waits for the next event, at most `seconds`; the event stays queued for the next frame.
  void Idle(double seconds) override;

 private:
  engine::SdlEventPump pump_;
  uint64_t last_;
  double frequency_;
  FramePacer pacer_;
};
