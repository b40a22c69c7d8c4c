#pragma once
#include <array>

#include "core/InstanceItem.h"
#include "engine/scene/Component.h"

class ShootingItemBtn;

// The shooting mode's shop: the four upgrade buttons and the price of each next level.
class ShootingItemControl : public engine::Component {
 public:
  // The buttons in the order PlusBall, AttackUp, FireUp, ProjUp.
  std::array<ShootingItemBtn*, 4> btns{};
  InstanceItem item = InstanceItem::PlusBall;  // the upgrade of the last price update

  // Button `idx` goes one level up and asks the price of the next: the whole part of the new level
  // to the upgrade's power, times its factor.
  void LevelUp(int idx);
  // The price of the upgrade at button `idx` once it is at `level` (from level 2 on); prices past
  // what money can hold stay at the most it can.
  static int PriceAt(int idx, int level);
};
