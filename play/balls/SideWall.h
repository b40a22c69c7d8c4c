#pragma once
#include "core/BlockTypes.h"
#include "engine/scene/Component.h"

// The floor line: a brick that reaches it loses the game or opens the continue offer; an item that
// reaches it is retired (a ball item still gives its ball).
class SideWall : public engine::Component {
 public:
  // A brick has touched the floor line in this game and the first-touch decision is taken; a
  // continue clears it.
  bool isFirst = false;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  // A brick (its collider's node) has reached the floor.
  void BrickOnFloor(engine::Node* brick);
  // An item of `itemType` has reached the floor; the item itself retires (BottomTrue).
  void ItemOnFloor(ItemInfo itemType);
};
