#pragma once

namespace engine {
class SpriteAtlas;
}

// The stage-start tutorial pages' looks: the picture window, the close button, the pointing finger
// and the "new" badge, painted into the sprite atlas.
class TutorialArt {
 public:
  // Adds every tutorial sprite (names "ig_tuto_…"); the caller builds the atlas.
  static void Paint(engine::SpriteAtlas& atlas);
};
