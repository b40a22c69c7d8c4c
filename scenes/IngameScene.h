#pragma once

namespace engine {
class Scene;
}

// The in-game scene: the field (walls, catcher, floor line, touch area, aim slider, boards, volley)
// and the HUD with its controllers, wired together.
class IngameScene {
 public:
  static void Build(engine::Scene& scene);
};
