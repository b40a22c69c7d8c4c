#pragma once
#include <array>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Node;
class Sprite;
class TweenAlpha;
class UICollider;
}  // namespace engine

// One stage button of the stage map: its number, its face (normal or boss; locked, open or the
// current stage), its lock, its stars and the pulse of the current stage. A tap on an open stage
// plays it.
class StageBtnControl : public engine::Component {
 public:
  // Faces: normal locked, open, current; boss locked, open, current. Locks: normal, boss.
  static constexpr std::array<const char*, 6> bgSprTxts{"lb_stage_locked", "lb_stage_open", "lb_stage_current",
                                                        "lb_boss_locked",  "lb_boss_open",  "lb_boss_current"};
  static constexpr std::array<const char*, 2> lockSprTxts{"lb_lock_small", "lb_lock_boss"};

  engine::Label* myLabel = nullptr;
  engine::Sprite* mySprite = nullptr;
  engine::Sprite* lockImg = nullptr;
  engine::Node* glowImg = nullptr;
  engine::TweenAlpha* bgTA = nullptr;  // the current stage's pulse
  engine::Node* bossStage_Icon = nullptr;
  std::array<engine::Node*, 3> StarBgArr{};
  std::array<engine::Node*, 3> StarImgArr{};
  engine::UICollider* myBoxColl = nullptr;
  bool isOpened = false;
  int myIdx = 0;  // the stage number

  // Draws stage `idx` as open or locked with `starNum` stars.
  void SetState(bool isOpen, int idx, int starNum);
  void OnClick() override;
};
