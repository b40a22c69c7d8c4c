#pragma once

namespace engine {
class SpriteAtlas;
}

// The in-game HUD's look: the bars, the pause card, the result panels, the popups and their buttons,
// the character at the launch point, the aim arrow, the touch marker and the icons, painted into the
// sprite atlas, with the top bar's and the tutorial pages' sprites.
class IngameArt {
 public:
  // Adds every HUD sprite (names "ig_…"); the caller builds the atlas.
  static void Paint(engine::SpriteAtlas& atlas);
};
