#pragma once
#include <array>

#include "core/InstanceItem.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class Node;
class UICollider;
}  // namespace engine

// One button of the booster bar. The three boosters (double balls, the bomb, undo) are paid from
// their stock, or with 200 coins once it is empty; the plus-ball button offers 20 balls for a video
// (no video can be shown yet, so it only says so).
// Its looks say which: `showObj` [0] the stock badge, [1] the coin price tag, [2] the disabled look,
// [3] the active look, [4] the stock count, [5] the lock (no stock and too few coins). Needs a
// UICollider on the same object.
class BottomItemBtn : public engine::Component {
 public:
  // What a booster costs once its stock is empty.
  static constexpr int kCoinPrice = 200;

  InstanceItem itemState = InstanceItem::DoubleBall;
  std::array<engine::Node*, 6> showObj{};
  std::array<engine::Label*, 2> cntLabel{};  // both show the stock, "x{0}"; unset ones are skipped
  int itemCnt = 0;
  bool isDouble = false;  // double balls have been used in this turn

  void Start() override;
  void OnEnable() override;
  // While the game is ending no booster can be pressed.
  void Update() override;
  void OnClick() override;

  // The looks and the collider follow the stock and the coins.
  void SetBottomShow();
  // The plus-ball video's reward: 20 balls for this turn, and the button rests until the next.
  void plusBallAd();

 private:
  bool Booster() const { return itemState != InstanceItem::AdBall; }
  void ReadStock();
  void ShowCount(int count);
  void Show(size_t look, bool isShow);
  bool Shown(size_t look) const;
  void Disable();
  // The game begins to end: the looks and the collider are kept aside and the button rests.
  void HoldForEnd();
  // The stock drops by one, or 200 coins are paid.
  void Pay();

  engine::UICollider* col2d_ = nullptr;
  bool started_ = false;
  // The looks and the collider from before the game began to end, given back when it goes on.
  bool ending_ = false;
  bool activeBefore_ = false;
  bool disabledBefore_ = false;
  bool colliderBefore_ = false;
};
