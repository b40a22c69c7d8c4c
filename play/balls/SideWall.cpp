#include "play/balls/SideWall.h"

#include "data/DataManager.h"
#include "engine/physics/Collider2D.h"
#include "play/balls/BallManager.h"
#include "play/field/BrickManager.h"
#include "play/hud/UIManager.h"

void SideWall::OnTriggerEnter2D(engine::Collider2D* other) {
  // Items report through ItemOnFloor once the field carries them.
  if (other->node()->tag == "Brick") BrickOnFloor(other->node());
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
    // A boss stage and a spent free continue without 300 coins refuse the offer too; they come with
    // the stage file's boss marker and the continue offer.
    if (field->continueThisStage) {
      // The shooting mode stops its rows here and collects its balls.
      field->SetBrickGray(mode == GameMode::CLASSIC || mode == GameMode::SHOOTING ? 2 : 1, 1);
    } else {
      // The shooting mode stops its rows and its fire here.
      UIManager::instance->Continue(3);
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
