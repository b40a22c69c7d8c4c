#pragma once
#include "engine/scene/Component.h"

class StagePuzzleRewardPupControl;

// Sits on the chapter reward's animation: its last frame ends the reward.
class StageRewardAnimEnd : public engine::Component {
 public:
  StagePuzzleRewardPupControl* pupControl = nullptr;

  // The animation has ended: the reward popup may close, and does.
  void RewardFinished();
};
