#pragma once
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class Input;
class UIFocus;

// The keys and game pads on a screen of buttons: the arrows, Tab (Shift+Tab back), the d-pad and the
// left stick move the focus ring of `focus`, and Space, Enter or the pad's A press the focused button.
// It runs every frame on its own, or, with `everyFrame` false, when its owner calls Navigate (the
// in-game controls, which aim with the same keys while no panel is open).
class FocusKeys : public Component {
 public:
  // A stick pushed this far moves the focus one button, again after kStickDelay while it is held,
  // then every kStickRepeat (real seconds).
  static constexpr float kStickNavigate = 0.6f;
  static constexpr double kStickDelay = 0.35;
  static constexpr double kStickRepeat = 0.2;

  UIFocus* focus = nullptr;
  bool everyFrame = true;

  // Space, Enter (either) or the pad's A went down this frame.
  static bool ConfirmPressed(const Input& in);
  // This frame's keys, pad buttons and stick applied to the focus.
  void Navigate(const Input& in);

  void Update() override;

 private:
  Vec2 stickWas_;  // where the stick's last focus move left it
  double stickRepeatIn_ = 0;
};

}  // namespace engine
