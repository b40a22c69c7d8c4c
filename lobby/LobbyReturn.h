#pragma once
#include "engine/scene/Component.h"

namespace engine {
class World;
}

// Remembers, across the in-game scene, where in the lobby a game was started: the main view (the
// Modes view's buttons, the home view's Play) and the page of the stage map on which a stage was
// picked, so that the lobby comes back there when the player returns from the game.
class LobbyReturn : public engine::Component {
 public:
  int page = -1;  // none
  int view = -1;  // a LobbyState; none

  // The one of `world`, made in its lasting scene on first use.
  static LobbyReturn& Of(engine::World& world);
};
