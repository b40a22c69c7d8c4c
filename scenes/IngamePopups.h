#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class LobbyController;
class UIManager;

// The popups of the in-game scene, above every panel: the reward popup of the result screens' reward
// bar, the common popup (the gift), "no video right now", and the loading overlay.
class IngamePopups {
 public:
  static void Build(engine::Scene& scene, engine::Node* root, LobbyController* controller, UIManager* ui);
};
