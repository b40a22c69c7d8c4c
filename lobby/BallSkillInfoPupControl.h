#pragma once
#include <array>
#include <functional>

#include "core/ProgressStates.h"
#include "engine/core/Vec2.h"
#include "popups/PopupBase.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class BallViewControl;

// A ball's detail popup: its character, animated, in its costume, with the button of its state: buy
// (with the price), use, or the in-use mark; and the free trial while the ball is for sale (or the
// look of a trial already taken).
class BallSkillInfoPupControl : public PopupBase {
 public:
  // 0 the buy button with the price, 1 the use button, 2 the in-use mark.
  std::array<engine::Node*, 3> myStateBtnObj{};
  engine::Label* myPriceTxt = nullptr;
  // Makes the showcase of a ball (its character, dressed) under the given node; the scene's template.
  std::function<engine::Node*(engine::Node* parent, int ball)> showcase;
  engine::Node* showcaseParent = nullptr;  // where the showcase stands
  // 0 the trial button, 1 the look of a trial already taken.
  std::array<engine::Node*, 2> AdsBtns{};
  // Where the trial buttons stand: 0 beside the buy button, 1 alone when the price reads "0".
  std::array<engine::Vec2, 2> AdsBtnPos{};
  int bIdx = 0;
  ShopState myState = ShopState::Buy;
  engine::Node* myContents = nullptr;  // the showcase on display, owned by the popup
  BallViewControl* ballView = nullptr;

  BallSkillInfoPupControl() { myTypeEnum = PopupType::ballSkillInfo; }

  // Opens for ball `bIdx` in `myState`: the showcase, its animation, the price and the buttons.
  void CallPupTPTS() override;
  void ClosePupTPTS() override;
  // The buttons of `myState`.
  void SetBallState();
  // Buy: asks to confirm with enough coins; without, the popup closes and says the coins lack.
  void ClickBuyBtn();
  // Use: the ball becomes the one in use (during a trial the popup only closes).
  void ClickUseBtn();
  // The trial button: asks whether to watch a video for the trial.
  void ClickPreCharBall();

 private:
  void DropShowcase();
};
