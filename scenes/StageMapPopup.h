#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class StagePupControl;

// The stage map popup of the lobby: a card with the page's ten chapter rows in a vertical scroll
// view, each row with its 20 stage buttons, and the page buttons with the page label below them.
class StageMapPopup {
 public:
  static StagePupControl* Build(engine::Scene& scene, engine::Node* layer);
};
