#include "play/balls/SideWall.h"

#include "data/DataManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/TweenPosition.h"
#include "play/balls/BallManager.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/field/Items.h"
#include "play/hud/UIManager.h"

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
    if (mode == GameMode::SHOOTING) {
      // The rows and the fire stand still while the game ends or the offer is open.
      field->SetShootingRowsMoving(false);
      BallManager::instance->isFire = false;
    }
    if (UIManager::instance->ContinueOffered()) {
      UIManager::instance->Continue(3);
    } else {
      // The shooting mode collects its balls.
      if (mode == GameMode::SHOOTING) BallManager::instance->ShootingResetBall(false);
      field->SetBrickGray(mode == GameMode::CLASSIC || mode == GameMode::SHOOTING ? 2 : 1, 1);
    }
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
