#include "play/field/Items.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "play/balls/BallManager.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "services/SoundManager.h"

namespace {

const char* PictureOf(ItemInfo type) {
  switch (type) {
    case ItemInfo::Ball:
    case ItemInfo::Balls:
      return "Sprite_Ball+1";
    case ItemInfo::Width:
      return "Sprite_Hor";
    case ItemInfo::Height:
      return "Sprite_Ver";
    case ItemInfo::Cross:
      return "Sprite_Cross";
    case ItemInfo::Xcross:
      return "Sprite_XCross";
    case ItemInfo::PingPong:
      return "Sprite_Bounce";
    case ItemInfo::Coin:
      return "Sprite_Gem";
    case ItemInfo::Money:
      return "Sprite_Coin";
    default:
      return nullptr;  // holes keep the picture they have
  }
}

}  // namespace

void Items::Awake() {
  if (!sprite_) sprite_ = GetComponent<engine::Sprite>();
  if (!counts_) counts_ = node()->GetComponentInParent<BrickCount>();
}

void Items::SetItemType(int type) {
  itemType = type;
  if (const char* picture = PictureOf(static_cast<ItemInfo>(type))) spriteName_ = picture;
  sprite_->spriteName = spriteName_;
  isFalse = false;
  node()->SetActive(true);
  counts_->itemInt[idx_] = type;
}

void Items::StageSetting(BlockTypes kind, int r) {
  b_CntIDX = r;
  ItemInfo type = ItemInfo::Ball;
  const char* picture = nullptr;
  switch (kind) {
    case BlockTypes::Laser_Ver:
      type = ItemInfo::Height, picture = "Sprite_Ver";
      break;
    case BlockTypes::Laser_Hor:
      type = ItemInfo::Width, picture = "Sprite_Hor";
      break;
    case BlockTypes::Laser_XCro:
      type = ItemInfo::Xcross, picture = "Sprite_XCross";
      break;
    case BlockTypes::Laser_Cro:
      type = ItemInfo::Cross, picture = "Sprite_Cross";
      break;
    case BlockTypes::Bounce:
      type = ItemInfo::PingPong, picture = "Sprite_Bounce";
      break;
    case BlockTypes::AddBall:
      type = ItemInfo::Ball, picture = "Sprite_Ball+1";
      break;
    case BlockTypes::Coin:
      type = ItemInfo::Coin, picture = "Sprite_Coin";
      break;
    case BlockTypes::Hole_In:
      type = ItemInfo::Hole_In, picture = "Sprite_BlackHole";
      break;
    case BlockTypes::Hole_Out:
      type = ItemInfo::Hole_Out, picture = "Sprite_WhiteHole";
      break;
    default:
      break;
  }
  // The hole pairing of the field comes with the holes' effects.
  SetItemType(static_cast<int>(type));
  if (picture) {
    spriteName_ = picture;
    sprite_->spriteName = spriteName_;
  }
}

void Items::HideItem() {
  itemType = -1;
  isFalse = false;
  node()->SetActive(false);
  counts_->itemInt[idx_] = -1;
}

void Items::FalseMy() {
  if (isFalse) HideItem();
}

void Items::BottomTrue() { HideItem(); }

void Items::LockBlockSetting() {
  BrickManager::instance->LockBlock(BlockTypes::Blank, -1, b_CntIDX, idx_, 0, true, itemType);
  isFalse = true;
  FalseMy();
}

void Items::jumpBounceBrick() {
  BrickManager::instance->JumpBlcok(BlockTypes::Blank, -1, b_CntIDX, idx_, 0, itemType);
  isFalse = true;
  FalseMy();
}

BlockTypes Items::StageKind(ItemInfo type) {
  switch (type) {
    case ItemInfo::Ball:
      return BlockTypes::AddBall;
    case ItemInfo::Width:
      return BlockTypes::Laser_Hor;
    case ItemInfo::Height:
      return BlockTypes::Laser_Ver;
    case ItemInfo::Cross:
      return BlockTypes::Laser_Cro;
    case ItemInfo::Xcross:
      return BlockTypes::Laser_XCro;
    case ItemInfo::PingPong:
      return BlockTypes::Bounce;
    case ItemInfo::Coin:
      return BlockTypes::Coin;
    case ItemInfo::Hole_In:
      return BlockTypes::Hole_In;
    case ItemInfo::Hole_Out:
      return BlockTypes::Hole_Out;
    default:
      return BlockTypes::Blank;
  }
}

void Items::undoItem(int type) { SetItemType(type); }

void Items::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || other->node()->tag != "Ball" || itemType < 0) return;
  const auto kind = static_cast<ItemInfo>(itemType);
  if (kind != ItemInfo::Ball && kind != ItemInfo::Balls) return;  // the other kinds' effects come later
  isFalse = true;
  if (kind == ItemInfo::Ball) {
    if (SoundManager::instance) SoundManager::instance->ChangeEffects(13, 0.5f);
    BallManager::instance->PlusBall(1);
  } else {
    BallManager::instance->PlusBall(10);
  }
  FalseMy();  // an extra-ball item vanishes at once
}
