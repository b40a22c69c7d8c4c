#pragma once
#include <vector>

#include "popups/PopupBase.h"

namespace engine {
class Node;
}
class PuzzleSetItemControl;

// A completed set's reward: its two character balls. Closing it gives them (the second one in use
// unless a trial runs), marks the set complete and opens the next set.
class PuzzleRewardPupControl : public PopupBase {
 public:
  std::vector<engine::Node*> RewardObjSetArr;  // one reward display per set
  PuzzleSetItemControl* myHousingView = nullptr;
  int rewardIdx = 0;  // the set

  PuzzleRewardPupControl() { myTypeEnum = PopupType::housingReward; }

  void CallPupTPTS() override;
  void ClosePupTPTS() override;
  // Hides every reward display.
  void ResetReward();
};
