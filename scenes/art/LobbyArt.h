#pragma once

namespace engine {
class SpriteAtlas;
}

// The lobby's own looks, in the manner of the in-game scene: the framed card behind each main view,
// the stage mode's picture, the padlock of a mode still to come.
class LobbyArt {
 public:
  // Adds every lobby sprite (names "lb_…"); the caller builds the atlas.
  static void Paint(engine::SpriteAtlas& atlas);
};
