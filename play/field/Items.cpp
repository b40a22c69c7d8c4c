#include "play/field/Items.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/field/GameContents.h"
#include "play/hud/UIManager.h"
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
  if (const char* picture = PictureOf(static_cast<ItemInfo>(type))) spriteName_ = picture;
  sprite_->spriteName = spriteName_;
  Show(type);
}

void Items::Show(int type) {
  itemType = type;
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
  SetItemType(static_cast<int>(type));
  if (picture) {
    spriteName_ = picture;
    sprite_->spriteName = spriteName_;
  }
  if (type == ItemInfo::Hole_In || type == ItemInfo::Hole_Out) {
    // The field pairs the holes of the stage's start; one placed later has no pair. A slot's item
    // object joins its list once.
    holeTarget = nullptr;
    std::vector<Items*>& holes = BrickManager::instance->holeList;
    if (std::find(holes.begin(), holes.end(), this) == holes.end()) holes.push_back(this);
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

// The picture stays: a stage's coin comes back as the coin it was, not as an endless game's gem.
void Items::undoItem(int type) { Show(type); }

void Items::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || other->node()->tag != "Ball" || itemType < 0) return;
  BallMove* ball = other->GetComponent<BallMove>();
  auto sound = [](int index) {
    if (SoundManager::instance) SoundManager::instance->ChangeEffects(index, 0.5f);
  };
  const auto kind = static_cast<ItemInfo>(itemType);
  isFalse = true;
  switch (kind) {
    case ItemInfo::Ball:
      sound(13);
      BallManager::instance->PlusBall(1);
      FalseMy();  // an extra-ball item vanishes at once
      break;
    case ItemInfo::Width:
    case ItemInfo::Height:
    case ItemInfo::Cross:
      // A laser stays until the row's next move and fires for every ball that passes it.
      sound(2);
      GameContents::instance->gameitem(node()->position(), itemType - 1);
      BrickManager::instance->Laser(kind, b_CntIDX, idx_);
      break;
    case ItemInfo::Xcross:
      // The diagonals go by depth: the row's depth counter stands for its index.
      sound(2);
      GameContents::instance->gameitem(node()->position(), GameContents::kLaserXCross);
      BrickManager::instance->Laser(kind, counts_->countNum, idx_);
      break;
    case ItemInfo::PingPong:
      sound(3);
      if (ball) {
        ball->ball_Pos_ = ball->node()->position();
        GameContents::instance->pingpongItem(ball);
      }
      break;
    case ItemInfo::Coin:
      // Paid once: the coin hides at once and leaves its slot at the row's next move.
      sound(4);
      DataManager::instance->SetCoin(1);
      UIManager::instance->SetMoney();
      node()->SetActive(false);
      break;
    case ItemInfo::Balls:
      BallManager::instance->PlusBall(10);
      FalseMy();
      break;
    case ItemInfo::Hole_In:
      if (ball) Teleport(*ball);
      isFalse = false;  // holes are never used up
      break;
    case ItemInfo::Hole_Out:
      isFalse = false;
      break;
    case ItemInfo::Money:
      sound(15);
      BallManager::instance->GetMoney(counts_->getCoin);
      FalseMy();
      break;
    default:
      break;
  }
}

void Items::Teleport(BallMove& ball) {
  // A hole placed after the stage's start has no pair, and a pair that has left the field (or whose
  // slot holds another item now) sends nowhere.
  if (!holeTarget || holeTarget == this || !holeTarget->IsHole() || !holeTarget->node()->activeInHierarchy()) return;
  // Straight out of a hole into this one without turning: sending it on would pass it back and forth
  // between the pair for ever. It flies on through.
  if (ball.holeArrived) return;
  ball.node()->SetPosition(holeTarget->node()->position());
  ball.holeArrived = true;
  ball.RotateBall();
}
