#pragma once
#include "engine/video/Image.h"

// The game's icon, painted as the game's art is: a night-blue tile with a row of candy bricks, a
// ball on the floor line and its dotted aim going up between them.
class AppIcon {
 public:
  // The sizes of the desktop's icon theme the installed game ships, in pixels.
  static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

  // The icon, `size` pixels square.
  static engine::Image Paint(int size);
};
