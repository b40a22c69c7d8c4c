#pragma once
#include "engine/scene/Component.h"

// A button of the pause and result panels, by the action `idx`: 0 back to the lobby from the pause,
// 1 back to the lobby from a result, 2 the next stage, 3 play again, 7 take the continue offered,
// 9 and 17 discard the saved endless game. Needs a Button (and its UI collider) on the same object.
class ResultButton : public engine::Component {
 public:
  int idx = 0;
  bool isAD = false;

  void OnClick() override;

 private:
  void TakeContinue();
};
