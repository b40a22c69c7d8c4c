#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class GroupContents;

// The lobby's upgrade panel: a card with a row for the start balls and one for the fire power, each
// with its level, the price of its next step and the button that buys it, and a close button.
class GroupContentsPopup {
 public:
  static GroupContents* Build(engine::Scene& scene, engine::Node* layer);
};
