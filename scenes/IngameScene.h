#pragma once
#include "scenes/IngameField.h"
#include "scenes/IngameHud.h"

// The in-game scene: the field (walls, catcher, floor line, touch area, aim slider, boards, volley)
// and the HUD with its controllers, wired together.
class IngameScene {
 public:
  struct Parts {
    IngameField::Nodes field;
    IngameHud::Parts hud;
  };
  static Parts Build(engine::Scene& scene);
};
