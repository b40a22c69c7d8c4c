#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Label;
}
struct FirstGame;

// The lobby scene. Until the lobby itself exists it only starts the next game, as its start button
// would: a game of the mode last played (the stage mode at the first start), on the lobby's first
// frame. A game that cannot start (a stage file missing from a damaged build) is named on the screen.
class LobbyScene : public engine::Component {
 public:
  // `request`, when given, is applied to the first game and then cleared.
  static void Build(engine::Scene& scene, FirstGame* request = nullptr);
  void Start() override;

 private:
  FirstGame* request_ = nullptr;
  engine::Label* problem_ = nullptr;
};
