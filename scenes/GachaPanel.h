#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class GaChaManager;

// The gacha machine's panel (the globe, its balls, the lever and the kick and draw buttons) and its
// three popups: the prize, "no ball caught" and "not enough coins".
class GachaPanel {
 public:
  // Paths under the panel's root (LobbyScene::kGachaPanel).
  static constexpr const char* kKick = "Card/Kick";
  static constexpr const char* kDraw = "Card/Draw";
  static constexpr const char* kClose = "Card/Close";
  static constexpr const char* kPrizeOk = "Card/Popups/Prize/Card/OK";
  // Where the globe's centre is drawn, in the panel's units.
  static constexpr float kGlassY = 150;

  static GaChaManager* Build(engine::Scene& scene, engine::Node* layer);
};
