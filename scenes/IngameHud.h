#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class LobbyController;
class UIManager;

// Builds the UI half of the in-game scene in the 720x1280 portrait screen: the house banner, the top
// bar of each mode (pause, stage or mode, score with the stage's score bar and stars, best, coins),
// the launch row (character, ball count, aim arrow), the touch marker, the floor line, the bottom bar
// (booster slots, recall button), the speed-up notice, the pause and result panels, the stage-start
// tutorial pages and the popups over the shared backdrop, the camera that shakes, with the
// controllers that run them.
class IngameHud {
 public:
  // What the scene's composer wires: the controller's `brickBoards` (the three board templates) and
  // `bottomWallTransform` (the ball catcher), and the launch row's height (the balls' launch y).
  struct Parts {
    engine::Node* root = nullptr;
    LobbyController* controller = nullptr;
    UIManager* ui = nullptr;
    engine::Node* launchRow = nullptr;  // y = the launch point's world y; its children follow the volley's x
  };

  static constexpr float kLaunchY = -415;  // default launch height, world units

  static Parts Build(engine::Scene& scene);
};
