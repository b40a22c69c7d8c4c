#pragma once
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Widget;

// A pressable button; it needs a UICollider on the same node. Pressing gives feedback (the target
// shrinks, or its widget is tinted) and a click calls `onClick` in order. A disabled button takes no
// pointer events and shows `disabledColor`.
class Button : public Component {
 public:
  enum class Feedback { Scale, Tint, None };

  Feedback feedback = Feedback::Scale;
  Widget* tweenTarget = nullptr;       // scaled or tinted; nullptr = the widget on this node (or this node)
  float pressedScale = 0.9f;           // times the scale it had when it woke
  float feedbackSeconds = 0.1f;        // real time
  Color normalColor = Color::White();  // taken from the target widget when the button wakes
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor = Color::Gray();
  std::vector<std::function<void()>> onClick;

  bool IsEnabled() const { return isEnabled_; }
  // Turns the button on or off: its collider follows and the disabled look is applied at once.
  void SetIsEnabled(bool enabled);

  void Awake() override;
  void OnPress(bool pressed) override;
  void OnClick() override;

 private:
  Widget* Target() const;
  Node* ScaleNode() const;

  bool isEnabled_ = true;
  Vec2 restScale_{1, 1};
};

}  // namespace engine
