#pragma once
#include <array>
#include <vector>

#include "core/ProgressStates.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class HousingSetControl;

// The Housing view: one page per housing set, paged with its previous and next buttons. A set whose
// ten pieces are all in place starts its completion by itself when the player looks at it here, and
// the lobby's housing sign shows while a set waits for its reward.
class PuzzleSetItemControl : public engine::Component {
 public:
  std::vector<HousingSetControl*> HousingList;  // one page per set
  std::array<engine::Node*, 2> btns{};          // 0 previous, 1 next
  int idx = 0;                                  // the set shown
  HousingState state = HousingState::none;      // of the set shown
  int rewardCount = 0;                          // sets waiting for their reward

  void Start() override;

  // Every page drawn from the store; the page of `idx` shown.
  void initData();
  void BtnSet();
  // Opens the completion of the set shown when it waits for its reward and the Housing view is up.
  void StateCheck();
  // The lobby's housing sign follows whether a set waits for its reward.
  void NewSignCheck();
  void ClickPrev();
  void ClickNext();
  // The last set opened so far (stored value at least 0).
  int LastOpenSet() const;

 private:
  void Page(int step);
};
