#include "play/balls/SideWall.h"

#include "data/DataManager.h"
#include "engine/physics/Collider2D.h"
#include "play/balls/BallManager.h"
#include "play/field/BrickManager.h"
#include "play/field/Items.h"

void SideWall::OnTriggerEnter2D(engine::Collider2D* other) {
  const std::string& tag = other->node()->tag;
  if (tag == "Brick") {
    BrickOnFloor(other->node());
  } else if (tag == "Item") {
    if (Items* item = other->GetComponent<Items>()) {
      ItemOnFloor(static_cast<ItemInfo>(item->itemType));
      item->BottomTrue();
    }
  }
}

void SideWall::BrickOnFloor(engine::Node* brick) {
  BrickManager* field = BrickManager::instance;
  DataManager* data = DataManager::instance;
  if (field->moreCnt_ > 0 || isFirst) {
    // The game is over either way: the saved endless game goes (with the HUD's Result) and so does
    // the one-more count.
    data->SetSaveOnemoreCnt(0);
  } else {
    isFirst = true;
    GameMode mode = data->CurGameMode();
    // The continue offer (Continue(3)) opens here once it is built: while a continue is unused, on
    // an ordinary stage, and with today's free continue or 300 coins. Until then every first
    // touch loses the game. The shooting mode stops its rows and its fire and collects its balls.
    if (mode == GameMode::SHOOTING) {
      field->SetShootingRowsMoving(false);
      BallManager::instance->ShootingResetBall(false);
    }
    field->SetBrickGray(mode == GameMode::CLASSIC || mode == GameMode::SHOOTING ? 2 : 1, 1);
  }
  field->lastMoreCheck = field->RowOf(brick);
}

void SideWall::ItemOnFloor(ItemInfo itemType) {
  if (itemType == ItemInfo::Hole_In || itemType == ItemInfo::Hole_Out) {
    BrickManager::instance->DeleteHoleItem();
  } else if (itemType == ItemInfo::Ball) {
    BallManager::instance->PlusBall(1);
  }
}
