#pragma once
#include <string>

#include "core/BlockTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class Sprite;
}
class BallMove;
class BrickCount;

// The item of one slot of a row: shown with its kind's picture and recorded in the row's itemInt.
// Balls pass through it (its node is a trigger tagged "Item") and take it: extra balls (paid at the
// end of the turn), line lasers across the field, a throw in a new direction, a coin, shooting
// money, or a hole that sends the ball on to its paired hole.
class Items : public engine::Component {
 public:
  int itemType = -1;  // ItemInfo; -1 no item
  engine::Sprite* sprite_ = nullptr;
  int idx_ = 0;
  int b_CntIDX = 0;
  std::string spriteName_;
  bool isFalse = false;         // a ball has taken it: it vanishes at the row's next move
  Items* holeTarget = nullptr;  // the paired hole a ball entering this one comes out of
  BrickCount* counts_ = nullptr;

  void Awake() override;

  // Shows the item as `type` (ItemInfo) and records it in the row.
  void SetItemType(int type);
  // Shows the item as the stage kind `kind` (BlockTypes 7..15) in row `r`.
  void StageSetting(BlockTypes kind, int r);
  // Hides the item and clears the row's record.
  void HideItem();
  // Vanishes when a ball has taken it.
  void FalseMy();
  // Retired at the floor line.
  void BottomTrue();
  // Moves on with a fixed or spinning block: up into the row above / down into the row below.
  void LockBlockSetting();
  void jumpBounceBrick();
  // The stage cell kind of an item kind (Ball -> AddBall, Width -> Laser_Hor, ...), or Blank for a
  // kind the stage files do not hold.
  static BlockTypes StageKind(ItemInfo type);
  // Back to the undo snapshot's kind.
  void undoItem(int type);
  void OnHoleTarget(Items* t) { holeTarget = t; }
  bool IsHole() const {
    return itemType == static_cast<int>(ItemInfo::Hole_In) || itemType == static_cast<int>(ItemInfo::Hole_Out);
  }
  // A ball passing through takes the item.
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  // Shows the item as kind `type` with the picture it has, untaken, and records it in the row.
  void Show(int type);
  // Sends `ball` out of the paired hole, when there is one on the field.
  void Teleport(BallMove& ball);
};
