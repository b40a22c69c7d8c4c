#pragma once
#include "engine/core/Vec2.h"

namespace engine {

// The game's portrait screen in logical pixels. Every window shows all of it, scaled and letterboxed;
// the world's origin sits at its centre.
struct LogicalScreen {
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;
  static constexpr Vec2 kCentre{kWidth / 2.0f, kHeight / 2.0f};
};

}  // namespace engine
