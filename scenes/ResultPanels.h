#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class TweenbundleManager;
class UIManager;

// The three result panels of the in-game scene over the shared backdrop: stage cleared (stars,
// score, total stars, the reward bar, the gift, next stage / retry / lobby), stage failed (the same
// with retry / lobby) and the end of an endless or hundred-ball game (the mode's picture, score,
// best score, the reward bar, the gift, one more / retry / lobby).
class ResultPanels {
 public:
  // Builds the panels under `overlay` (inactive until their state opens) and wires them to the HUD.
  static void Build(engine::Scene& scene, engine::Node* overlay, UIManager* ui, TweenbundleManager* bundle);
};
