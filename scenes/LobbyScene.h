#pragma once
#include "engine/scene/Component.h"

// The lobby scene. Until the lobby itself exists it only starts the next game, as its start button
// would: an endless (`CLASSIC`) game in the in-game scene, on the lobby's first frame.
class LobbyScene : public engine::Component {
 public:
  static void Build(engine::Scene& scene);
  void Start() override;
};
