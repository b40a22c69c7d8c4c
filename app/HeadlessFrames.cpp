/*
 * Counts frames up to the limit, then answers nullopt.
 */
#include "app/HeadlessFrames.h"

std::optional<double> HeadlessFrames::Next() {
  if (run_ >= count_) return std::nullopt;
  ++run_;
  return kFrameSeconds;
}
