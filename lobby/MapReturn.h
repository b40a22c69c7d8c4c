#pragma once
#include "engine/scene/Component.h"

namespace engine {
class World;
}

// Remembers, across the in-game scene, the page of the stage map on which a stage game was picked, so
// that the lobby opens the map on that page again when the player comes back from the game.
class MapReturn : public engine::Component {
 public:
  int page = -1;  // none

  // The one of `world`, made in its lasting scene on first use.
  static MapReturn& Of(engine::World& world);
};
