#pragma once
#include <vector>

#include "popups/PopupBase.h"

namespace engine {
class Node;
}
class PuzzleSetItemControl;

// The housing help: how a set is built and what the set shown gives when it is complete.
class HouInfoControl : public PopupBase {
 public:
  PuzzleSetItemControl* housingView = nullptr;
  std::vector<engine::Node*> rewardList;  // one reward explanation per set
  int idx = 0;

  HouInfoControl() { myTypeEnum = PopupType::housingInfo; }

  void CallPupTPTS() override;
  void ClosePupTPTS() override;
};
