#pragma once
#include <cstdint>
#include <optional>

#include "app/FrameSource.h"

namespace engine {
class Input;
}
class ReplayFile;

// Plays a replay's frames back: each frame lasts as long as it did and takes in the input it did,
// queued in the game's input before the frame. In a window the window's own frames keep it alive
// and paced (their input goes elsewhere: the player watches); headless they run as fast as they go.
class ReplayFrames final : public FrameSource {
 public:
  // `replay`, `input` and `window` (null headless) outlive the frames.
  ReplayFrames(const ReplayFile& replay, engine::Input& input, FrameSource* window)
      : replay_(replay), input_(input), window_(window) {}
  std::optional<double> Next() override;
  void Idle(double seconds) override;

 private:
  const ReplayFile& replay_;
  engine::Input& input_;
  FrameSource* window_;
  int64_t run_ = 0;     // frames played
  size_t listed_ = 0;   // the replay's next listed frame
  double seconds_ = 0;  // the length of the frames not listed
};
