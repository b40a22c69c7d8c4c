#pragma once
#include <array>

#include "core/ProgressStates.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class BallViewControl;

// One ball of the collection view: its price while it is for sale, its look for sale, owned or in use
// (a ball on trial shows the in-use look), and the free-trial button while the ball is for sale and
// its trial was never taken.
class BallSelectBtn : public engine::Component {
 public:
  int myIdx = 0;                     // the ball
  engine::Label* myPrice = nullptr;  // "1,500"; a housing ball shows none
  // 0 for sale, 1 owned, 2 in use.
  std::array<engine::Node*, 3> BtnObjSets{};
  engine::Node* AdsBtn = nullptr;  // the free trial
  BallViewControl* ballView = nullptr;
  ShopState myState = ShopState::Buy;

  // Shows the state it holds and writes the price.
  void SetData();
  // Shows `state`'s look, and the trial button when the stored ball is for sale and never tried.
  void SetSelectBtn(ShopState state);
  // Hides every look.
  void ResetBtnState();
  // The detail popup of this ball (tap sound 0).
  void OnClick();
  // The trial button: asks whether to watch a video for the trial.
  void ClickPreCharBall();
  // Shows the in-use look.
  void SelectBallBtn();
};
