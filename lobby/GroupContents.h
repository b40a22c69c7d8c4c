#pragma once
#include <array>

#include "popups/PopupBase.h"

namespace engine {
class Label;
}  // namespace engine

// The upgrade panel of the lobby: coins buy the next level of the balls a game starts with and of
// the damage of every ball contact, each from 1 to 100 at the price the store's table gives for the
// level; every tenth step also advances a look (the ball's at the start balls' levels 11, 21, ...,
// when the player owns the next ball; the plane's at the fire power's).
class GroupContents : public PopupBase {
 public:
  // Both levels stop here.
  static constexpr int kMaxLevel = 100;

  // [0] the start balls', [1] the fire power's.
  std::array<engine::Label*, 2> showUpgradeLabels{};
  std::array<engine::Label*, 2> upgradeCostLabels{};

  // Opens redrawn, as the lobby's current popup (the back key closes it).
  void CallPupTPTS() override;
  void ClosePupTPTS() override;

  // Every label follows the levels, their prices and the coins.
  void SetAnim();
  // One step of each level, when it is below 100 and the coins cover its price; otherwise nothing.
  void UpStartBall();
  void UpFirePower();

 private:
  void ShowLevel(size_t which, int level, int price);
  // One step of level `which`, as UpStartBall and UpFirePower.
  void Step(size_t which);
  void SetCoinLabel();
};
