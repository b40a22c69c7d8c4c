#pragma once
#include "scenes/IngameField.h"
#include "scenes/IngameGuide.h"
#include "scenes/IngameHud.h"

// The in-game scene: the field (walls, catcher, floor line, touch area, aim slider, boards, volley),
// the HUD with its controllers and the aim guide, wired together.
class IngameScene {
 public:
  struct Parts {
    IngameField::Nodes field;
    IngameHud::Parts hud;
    IngameGuide::Parts guide;
  };
  static Parts Build(engine::Scene& scene);
};
