#pragma once
#include <array>

#include "core/InstanceItem.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class Node;
class Tweener;
class UICollider;
}  // namespace engine
class ShootingItemControl;

// One upgrade of the shooting shop: its level and price on two labels, lit while the game's money
// pays for it, bought with a tap.
class ShootingItemBtn : public engine::Component {
 public:
  ShootingItemControl* itemControl = nullptr;
  std::array<engine::Node*, 2> button_obj{};  // [0] the look it has when affordable, [1] when not
  std::array<engine::Label*, 4> labelList{};  // [0] level, [1] price, [2] and [3] their copies
  int level = 1;
  int money = 0;  // the price; the first one is set by the scene
  InstanceItem item = InstanceItem::PlusBall;
  engine::UICollider* bc = nullptr;    // the button's touch collider
  engine::Tweener* label_A = nullptr;  // the labels' fade and move after a purchase
  engine::Tweener* label_P = nullptr;

  void Start() override;
  void Update() override;
  void OnClick() override;

  // Whether the game's money pays the price.
  bool Affordable() const;
  static bool Selling();

 private:
  void LabelSetting();
  void PlayLabelTweens();
};
