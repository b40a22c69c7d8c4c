/*
 * Hands out a replay's frames one by one, giving the unlisted ones the last listed length and no
 * input.
 */
#include "app/replay/ReplayFrames.h"

#include "app/replay/ReplayFile.h"

std::optional<double> ReplayFrames::Next() {
  // Tested first, so the window is asked for no frame beyond the replay's last.
  if (run_ >= replay_.frameCount) return std::nullopt;
  if (window_ && !window_->Next()) return std::nullopt;  // the window was closed
  if (listed_ < replay_.frames.size() && replay_.frames[listed_].number == run_) {
    const ReplayFile::Frame& frame = replay_.frames[listed_++];
    frame.Push(input_);
    seconds_ = frame.seconds;
  }
  ++run_;
  return seconds_;
}

void ReplayFrames::Idle(double seconds) {
  if (window_) window_->Idle(seconds);
}
