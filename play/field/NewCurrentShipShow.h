#pragma once
#include <array>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Sprite;
}  // namespace engine

// The character's cheer at the end of a turn in which rows were cleared: one character for a row,
// two for two or three rows, the whole band for four or more, each with its own jingle. The cheering
// characters are the player's character ball; odd skins cheer as Tibby, even ones as Marlo.
class NewCurrentShipShow : public engine::Component {
 public:
  engine::Animator* charAnim = nullptr;
  std::array<engine::Sprite*, 2> chearCostume{};  // the single cheer: [0] Marlo's place, [1] Tibby's
  std::array<engine::Sprite*, 2> comboCostume_1{};
  std::array<engine::Sprite*, 2> comboCostume_2{};
  int monsterCount = 0;  // the ball skin

  void Start() override;

  // Dresses the cheering characters as the ball in play (the ball on trial in the stage modes).
  void SetMonsterCount();
  // At the end of every turn: cheers for the rows cleared in it, then forgets them.
  void SetComboAnim();
  // The jingle of cheer level idx (0..2).
  void ComboSound(int idx);
};
