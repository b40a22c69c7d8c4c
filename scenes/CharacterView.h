#pragma once
#include <string>

namespace engine {
class Node;
class Scene;
class ScrollView;
}  // namespace engine
class BallViewControl;
class PopupBGClick;

// The collection's scene content: the Character view's 24 ball buttons, the ball's detail popup, and
// the showcase of a character in its costume that the popup makes for the ball it shows.
class CharacterView {
 public:
  // Fills `view` with the balls and puts the detail popup under `layer`; the buttons also drag the
  // lobby's views (`scroll`).
  static BallViewControl* Build(engine::Scene& scene, engine::Node* view, engine::Node* layer, PopupBGClick* background,
                                engine::ScrollView* scroll);
  // The node name of ball `ball`'s button in the view: "Ball07".
  static std::string ButtonName(int ball);
  // A character dressed in the costume of ball `ball`, standing and bouncing once its trigger fires.
  static engine::Node* Showcase(engine::Scene& scene, engine::Node* parent, int ball);
};
