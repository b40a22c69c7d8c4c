#pragma once
#include <vector>

#include "popups/PopupBase.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine
class HouCompleteControl;
class PuzzleRewardPupControl;

// A housing set completed: the finished picture celebrates and its character comes out; the
// button at the end of the animation leads to the reward. It cannot be closed while the animation
// plays.
class PuzzlePupControl : public PopupBase {
 public:
  static constexpr const char* kStartTrigger = "Start";
  static constexpr const char* kEndTrigger = "End";

  engine::Animator* myAnim = nullptr;
  PuzzleRewardPupControl* RewardPup = nullptr;
  int rewardIdx = 0;  // the set
  bool isAniPlay = false;
  HouCompleteControl* aniEvent = nullptr;
  std::vector<engine::Node*> cha;  // the characters, hidden at opening

  PuzzlePupControl() { myTypeEnum = PopupType::housing; }

  void CallPupTPTS() override;
  // Refused while the animation plays.
  void ClosePupTPTS() override;
  // The button at the end of the animation: this closes and the reward opens.
  void ClickRewardGet();
};
