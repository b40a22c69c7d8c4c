#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class LobbyController;
class TweenbundleManager;
class UIManager;

// The stage-start tutorial pages: one card per page with a title, a short friendly text and a small
// picture of what the stage brings (how to play, the floor line, extra balls, triangles, tough bricks,
// stars, faster volleys, boosters, the boss, bumpers, lasers, bombs, holes, steel and speaker blocks,
// big and sliding blocks), and a close button. The pages share one panel of the Tutorial2 state; the
// HUD turns on the page of the stage before the panel opens.
class TutorialPages {
 public:
  static constexpr int kPages = 15;

  // Builds the panel under `overlay` (hidden, its pages too) and hands the pages to the HUD
  // (`startTutorialNum`, in page order).
  static void Build(engine::Scene& scene, engine::Node* overlay, LobbyController* controller, UIManager* ui,
                    TweenbundleManager* bundle);
};
