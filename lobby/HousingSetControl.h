#pragma once
#include <vector>

#include "core/ProgressStates.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class Node;
class ProgressBar;
}  // namespace engine
class HousingObjectControl;

// One housing set's page: its picture with the pieces earned so far, the count and the bar of pieces,
// the completed mark, the lock while the player has not reached the set's stages, and the hint while
// the set has no piece yet.
class HousingSetControl : public engine::Component {
 public:
  static constexpr int kStagesPerSet = 200;
  static int housingCount;  // the number of set pages

  std::vector<HousingObjectControl*> HousingObjects;  // the ten pieces
  engine::Node* fin_obj = nullptr;                    // the completed mark
  engine::Label* RewardCount = nullptr;               // "3 / 10"
  engine::ProgressBar* prograss = nullptr;
  engine::Node* lockObj = nullptr;
  engine::Node* noticeObj = nullptr;
  int myHousingIdx = 0;  // the set
  HousingState state = HousingState::none;
  int hIdx = 0;  // the set's stored value

  // Draws the page from the store; a set with all its pieces waits for its reward and opens the next.
  void SetData();
  void ResetData();
  void SetLock();
  void SetNotice();
};
