#pragma once
#include "core/UIState.h"
#include "engine/scene/Component.h"

// A button of the in-game scene tagged with a UI state: the pause and resume buttons, the lobby and
// retry buttons, the recall button and the sound switches. A TweenBtn also opens (isPlay) or closes
// the panel of its state. Needs a Button or a Toggle (and its UI collider) on the same object; a
// toggle there flips before this button acts.
class LobbyButton : public engine::Component {
 public:
  enum class ButtonState { None = 0, TweenBtn = 1 };

  UIState state_ = UIState::None;
  ButtonState btnState_ = ButtonState::None;
  bool isPlay = true;  // open, rather than close, the panel of the state
  int idx = 0;         // a retry's panel: 1 failed, 2 cleared, 3 end of game, other the pause
  bool isAd = false;

  void OnClick() override;

 private:
  void ReStart();
};
