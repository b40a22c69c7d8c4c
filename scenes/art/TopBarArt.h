#pragma once

namespace engine {
class SpriteAtlas;
}

// The top bar's looks: the score bar (trough, fill, glow), the score stars lit and unlit, and the
// plaque behind a mode's name, painted into the sprite atlas.
class TopBarArt {
 public:
  // Adds every top-bar sprite (names "ig_…"); the caller builds the atlas.
  static void Paint(engine::SpriteAtlas& atlas);
};
