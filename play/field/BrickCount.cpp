/*
 * Runs one row of the brick field: fills its slots with bricks and items, slides it down by a
 * tween, and keeps per-slot records of hits and items for saving, undo and the end-of-game check.
 * Rows are filled at random by SetBrick, from stage data by ShowStageBrick and AddLineBrick, or
 * from the save by ShowSaveBrick, and MovingPos then carries out each advance. Bricks report their
 * counts through SetChildeHitCount, and the row tells BrickManager when it holds bricks and when
 * the last one goes. The records are kept by slot, while SetBrick shuffles the object arrays, so
 * SlotBrick and SlotItem translate between the two.
 */
#include "play/field/BrickCount.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/TweenWidth.h"
#include "play/field/Brick.h"
#include "play/field/BrickManager.h"
#include "play/field/Items.h"
#include "services/GameSounds.h"
#include "services/SoundManager.h"

namespace {

GameMode CountMode() { return DataManager::instance->CurGameMode(); }
BrickManager& Field() { return *BrickManager::instance; }
DataManager& CountData() { return *DataManager::instance; }

bool IsItemKind(int kind) { return IsItem(static_cast<BlockTypes>(kind)); }

// A cell of a multi-cell or sliding block other than its owner.
bool IsFurtherCell(const BlockShow& d) { return BlockSpan(static_cast<BlockTypes>(d.type_)) && d.health == 0; }

// The extra item a draw of 0..9 selects.
ItemInfo ExtraItem(int draw) {
  // Draws 5 to 9 all fall to the default, so half of the extra items are coins and each other kind
  // has one chance in ten.
  switch (draw) {
    case 0:
      return ItemInfo::Width;
    case 1:
      return ItemInfo::Height;
    case 2:
      return ItemInfo::Cross;
    case 3:
      return ItemInfo::Xcross;
    case 4:
      return ItemInfo::PingPong;
    default:
      return ItemInfo::Coin;
  }
}

}  // namespace

// Sizes every record to the number of bricks, so bricks_ must be filled before this runs. Zero
// hits means an empty slot, but items use -1 for none because 0 is a valid item number.
void BrickCount::Awake() {
  size_t n = bricks_.size();
  brickInt.assign(n, 0);
  itemInt.assign(n, -1);
  brickSpecial.assign(n, 0);
  Undo_HitCtn.assign(n, 0);
  Undo_item.assign(n, -1);
  Undo_block.assign(n, {});
}

// The stage modes prefer PreBallSprite when it is above 0; otherwise the normal ball sprite is
// used. The number later selects the break burst.
void BrickCount::Start() {
  DataManager& data = CountData();
  bool stage = CountMode() == GameMode::STAGE || CountMode() == GameMode::STAGEBOSS;
  ballSpriteCount = stage && data.PreBallSprite() > 0 ? data.PreBallSprite() : data.BallSprite();
}

// Keeps the row's colliders off while the whole row is above the clipping window, so that nothing
// hits bricks that cannot be seen yet. The test uses the row's lower edge, half a scaled row
// height under its centre, so the bodies come on as soon as a strip of the row shows. Without a
// clipping panel they stay on.
void BrickCount::LateUpdate() {
  const engine::Panel* window = engine::Panel::ClippingPanelOf(*node());
  bool inside = true;
  if (window) {
    const engine::Rect clip = window->WorldClipRect();
    const float lowerEdge = node()->position().y - BrickManager::kRowHeight / 2 * node()->lossyScale().y;
    inside = lowerEdge < clip.y + clip.h;
  }
  // Colliders are touched only when the row crosses the edge. One switched by other code in
  // between keeps that state until the next crossing.
  if (inside == bodiesOn_) return;
  bodiesOn_ = inside;
  for (engine::Collider2D* body : node()->GetComponentsInChildren<engine::Collider2D>(true)) body->SetEnabled(inside);
}

// Besides the rule set, this decides how a slot is looked up (by idx_ or by array position) and
// whether MovingPos writes the save.
bool BrickCount::Endless() const { return CountMode() == GameMode::CLASSIC || CountMode() == GameMode::SHOOTING; }

// A skin number outside the range takes the nearest burst instead of making at() throw.
engine::ParticleEmitter* BrickCount::Burst(int skin) const {
  return ps_.at(static_cast<size_t>(std::clamp(skin, 0, kBallSkins - 1)));
}

float BrickCount::Height() const { return node()->localPosition().y; }

// Fisher-Yates shuffle from the back: each pass swaps a random one of the first n entries into
// place n - 1. `count` must not exceed 255, since above that 255 / n is 0, the limit becomes 0 and
// no byte would ever be accepted.
void BrickCount::StrongShuffle(int count, const std::function<uint8_t()>& nextByte,
                               const std::function<void(int, int)>& swap) {
  for (int n = count; n > 1; --n) {
    // The largest multiple of n within 255; bytes at or above it are drawn again, so the remainder
    // favours no entry. For n = 7 the limit is 252: bytes 252 to 255 are rejected and each
    // remainder has exactly 36 bytes.
    const int limit = n * (255 / n);
    int b = nextByte();
    while (b >= limit) b = nextByte();
    swap(b % n, n - 1);
  }
}

// True when at least one slot has a non-zero record. It reads brickInt, not the brick objects, so
// a brick counts only once its hits are recorded.
bool BrickCount::HoldsBricks() const {
  return std::count(brickInt.begin(), brickInt.end(), 0) < static_cast<long>(brickInt.size());
}

// Fills the row for an endless turn. Shuffling the objects and then using the first `rint` of them
// gives random slots without repeats, because each brick keeps its own idx_ wherever it lands in
// the array.
void BrickCount::SetBrick() {
  StrongShuffle(
      Slots(),
      [] {
        uint8_t byte = 0;
        engine::Random::StrongBytes(&byte, 1);
        return byte;
      },
      [this](int a, int b) {
        // Brick and item are swapped together, so the same array position keeps naming the same
        // slot in both arrays; SetItem depends on that.
        std::swap(bricks_[a], bricks_[b]);
        std::swap(items_[a], items_[b]);
      });
  const int turn = Field().brickCount;
  // The upper bound is exclusive, so at least one position stays without a brick. From turn 100 on
  // a row has at least four bricks.
  rint = engine::Random::Range(turn >= 100 ? 4 : 1, Slots());
  FalseBrick(false);
  // A recycled row starts from nothing, whatever its last pass left.
  std::fill(brickInt.begin(), brickInt.end(), 0);
  for (int i = 0; i < rint; ++i) {
    Brick* b = bricks_[i];
    b->Show(true);
    b->b_CntIDX = brick_idx_;
    if (turn % 100 == 0) currentMutiple += 1;
    if (turn < 10) {
      b->hitCnt = turn;
    } else {
      // From turn 10 on, each brick has an even chance of the multiplied count: on turn 20 with a
      // multiplier of 2 it gets either 40 or 20 hits.
      b->hitCnt = engine::Random::Range(0, 10) < 5 ? turn * currentMutiple : turn;
    }
    b->brickCount_ = this;
    b->ps_ = Burst(ballSpriteCount);
    b->LabelSetting(false);
    b->SetNext();
  }
  // Items go in after the bricks, because SetItem looks at which bricks are shown to find free
  // places.
  SetItem();
  SetSaveBlock();
  if (std::count(brickInt.begin(), brickInt.end(), 0) <= 8) Field().EndGameCheck(brick_idx_, true);
  getCoin = turn;
}

void BrickCount::SetItem() {
  for (Items* it : items_) {
    it->HideItem();
    it->b_CntIDX = brick_idx_;
  }
  // Bricks fill the shuffled array from the front and never reach its last position, so the ball
  // (money in shooting mode) put there cannot share a slot with a brick.
  const int last = Slots() - 1;
  items_[last]->SetItemType(static_cast<int>(CountMode() == GameMode::SHOOTING ? ItemInfo::Money : ItemInfo::Ball));
  if (engine::Random::Range(0, 100) >= 40) {
    for (int i = 0; i < last; ++i) {
      if (bricks_[i]->Shown()) continue;
      int draw = engine::Random::Range(0, 10);
      if (!bricks_[last - 1]->Shown()) items_[last - 1]->SetItemType(static_cast<int>(ExtraItem(draw)));
    }
  }
  SetSaveItem();
}

// Lays out stage line `brick_idx_` at the start of a stage. Further cells are skipped before the
// Show(false) below, since hiding them here would undo what their owner has just laid out.
void BrickCount::ShowStageBrick() {
  const int r = brick_idx_;
  DataManager& data = CountData();
  for (int i = 0; i < Slots(); ++i) {
    Brick* b = bricks_[i];
    BlockShow d = data.GetBlockShowData(r, i, false);
    int kind = d.type_;
    // A block's further cell has been laid out by its owner, to its left or in a line above.
    if (IsFurtherCell(d)) continue;
    b->Show(false);
    if (IsItemKind(kind)) continue;
    const BlockTypes t = static_cast<BlockTypes>(kind);
    // The bumper and the dynamite stand without hits; a boss stands on a figure of its own.
    if (t == BlockTypes::BombAll || t == BlockTypes::TriBounce || (!IsBoss(t) && d.health > 0)) {
      b->Show(true);
      b->StageSetting(d.health, t, d.colorType, this, r, Burst(ballSpriteCount));
    }
    if (IsBoss(t) && d.health > 0) Field().CreateBossPrefab(BossIndex(t), b->node(), d.health, r);
  }
  ShowStageItem();
  const float c = static_cast<float>(data.stagePosCorrection);
  // Each row ends 74 units below the one before it: row 0 stops at c + 273 and row 2 at c + 125.
  // All start from the same height, c + 379.
  MovingPos(c + 379, c + 273 - 74.0f * static_cast<float>(r), data.stageSetIndex);
  // The snapshot follows MovingPos, so it includes what that move did to the items and growing
  // bricks.
  SaveUndo();
  if (HoldsBricks()) Field().EndGameCheck(r, true);
}

void BrickCount::ShowStageItem() {
  for (int i = 0; i < Slots(); ++i) {
    items_[i]->HideItem();
    int kind = CountData().GetBlockShowData(brick_idx_, i, false).type_;
    if (IsItemKind(kind)) items_[i]->StageSetting(static_cast<BlockTypes>(kind), brick_idx_);
  }
}

// Refills a recycled row with stage line `addNum`. The data is read by `addNum`, but bricks and
// items are registered under brick_idx_, the row's fixed place in the ring.
void BrickCount::AddLineBrick(int addNum) {
  DataManager& data = CountData();
  lockbrickNum = -1;
  for (int i = 0; i < Slots(); ++i) {
    Brick& b = *bricks_[i];
    b.Show(false);
    b.hitCnt = 0;
    brickInt[i] = 0;
    // Empty, or kept (hidden, of its kind) for a block whose owner enters later.
    const auto kind = static_cast<BlockTypes>(data.GetBlockShowData(addNum, i, true).type_);
    b.types_ = BlockSpan(kind) ? kind : BlockTypes::Blank;
    b.myOriginBrick = nullptr;
  }
  // A block's owner lays out its cells along this row (which is why the row is emptied first) and
  // in the lines that entered before, below it; those lines left the cells empty until now.
  for (int i = 0; i < Slots(); ++i) {
    Brick* b = bricks_[i];
    BlockShow d = data.GetBlockShowData(addNum, i, true);
    if (!IsItemKind(d.type_) && (d.type_ == static_cast<int>(BlockTypes::TriBounce) || d.health >= 1)) {
      b->Show(true);
      b->StageSetting(d.health, static_cast<BlockTypes>(d.type_), d.colorType, this, brick_idx_,
                      Burst(data.BallSprite()));
    }
  }
  AddLineItem(addNum);
  // The row has just entered at the top: its fixed or spinning block stays for this advance's move.
  firstMov = true;
  if (HoldsBricks()) Field().EndGameCheck(brick_idx_, true);
}

void BrickCount::AddLineItem(int addNum) {
  for (int i = 0; i < Slots(); ++i) {
    items_[i]->HideItem();
    int kind = CountData().GetBlockShowData(addNum, i, true).type_;
    if (IsItemKind(kind)) items_[i]->StageSetting(static_cast<BlockTypes>(kind), brick_idx_);
  }
}

// Rebuilds the row from the save. Everything is hidden first, so only slots with saved hits
// appear; a special code of 0 leaves the brick plain.
void BrickCount::ShowSaveBrick() {
  DataManager& data = CountData();
  FalseBrick(false);
  std::vector<int> blocks = data.GetSaveBlock(brick_idx_);
  std::vector<int> specials = data.GetSaveSpecial(brick_idx_);
  // The shorter length guards against a save with fewer or more slots than the row. Saved values
  // are in slot order but are applied by array position, which agrees only while SetBrick has not
  // yet shuffled this row.
  const size_t n = std::min(blocks.size(), bricks_.size());
  for (size_t i = 0; i < n; ++i) {
    Brick* b = bricks_[i];
    if (blocks[i] > 0) {
      b->Show(true);
      b->hitCnt = blocks[i];
      b->LabelSetting(false);
    }
    if (i < specials.size() && specials[i] > 0) b->SetSpecialBrick(specials[i]);
  }
  engine::Vec2 at = node()->localPosition();
  // Only the height comes from the save; the row keeps its own x.
  node()->SetLocalPosition({at.x, data.GetBrickPos(brick_idx_).y});
  ShowSaveItem();
  if (HoldsBricks()) Field().EndGameCheck(brick_idx_, true);
}

void BrickCount::ShowSaveItem() {
  for (Items* it : items_) it->HideItem();
  std::vector<int> items = CountData().GetSaveItems(brick_idx_);
  const size_t n = std::min(items.size(), items_.size());
  for (size_t i = 0; i < n; ++i) {
    if (items[i] >= 0) items_[i]->SetItemType(items[i]);
  }
}

void BrickCount::SetSaveBlock() {
  CountData().SetSaveBlock(brickInt, brick_idx_);
  CountData().SetSaveSpecial(brickSpecial, brick_idx_);
}

void BrickCount::SetSaveItem() { CountData().SetSaveItems(itemInt, brick_idx_); }

// One advance of the row: starts the slide from `startF` to `endF`, steps items and growing
// bricks, moves fixed blocks and bumpers up, then saves or raises the warning. The save comes last
// so that it records the result of the earlier steps.
void BrickCount::MovingPos(float startF, float endF, int brickCount) {
  brick = brickCount * 6 + 9;
  const float x = node()->localPosition().x;
  tPos->from = {x, startF};
  tPos->to = {x, endF};
  // One tween serves every move, so it is rewound before it plays again.
  tPos->ResetToBeginning();
  tPos->PlayForward();
  GameMode mode = CountMode();
  // FalseItemAll also steps the growing bricks, so in shooting mode neither items nor growing
  // bricks change on a move.
  if (mode != GameMode::SHOOTING) FalseItemAll();
  // The first move after a fixed or spinning block entered the row leaves it; later ones move it on
  // into the row above, so that it keeps its height.
  if (firstMov) {
    firstMov = false;
  } else if (lockbrickNum >= 0) {
    // Every fixed block and bumper of the row moves on: one held down under a block of several cells
    // can come to share its row with another.
    std::vector<Brick*> locks;
    // The blocks are collected before any of them moves, because LockBlockSetting changes the very
    // slots this loop reads.
    for (int s = 0; s < Slots(); ++s) {
      if (HoldsLockBlock(s)) locks.push_back(bricks_[static_cast<size_t>(s)]);
    }
    for (Brick* b : locks) {
      // One that moved on with another (a block passing over both) is gone from here.
      if (HoldsLockBlock(b->idx_) && SlotBrick(b->idx_) == b) b->LockBlockSetting();
    }
  }
  if (Endless()) {
    if (countNum == brick - 1) {
      // `brick` is 9 for a brickCount of 0 and rises by 6 with each one more, so it can exceed the
      // slots; the smaller value keeps the scan inside brickInt.
      const int slots = std::min(brick, static_cast<int>(brickInt.size()));
      bool warn = std::any_of(brickInt.begin(), brickInt.begin() + slots, [](int h) { return h > 0; });
      Field().warningSprite->SetActive(warn);
    }
    // Stores the end of the slide, not the present height, so a game restored in mid-move finds
    // the row at its destination.
    CountData().SetBrickPos(brick_idx_, {0, endF});
    SetSaveBlock();
    SetSaveItem();
  } else if (countNum == brickCount + brick - 1) {
    Field().TurnWarningSprite(brick_idx_);
  }
}

void BrickCount::FalseItemAll() {
  for (size_t i = 0; i < bricks_.size(); ++i) {
    items_[i]->FalseMy();
    bricks_[i]->IncreseBrick();
  }
}

// Records a slot's hits and reacts when the row runs empty. With records {0, 3, 0}, setting slot 1
// to 0 clears the row: the combo goes up if `isAnim` is set, and the row is reported as empty. A
// zero written to a row that is already empty gets this far too, so a silent clear must pass
// isAnim false.
void BrickCount::SetChildeHitCount(int idx, int hitCnt, bool isAnim) {
  brickInt[static_cast<size_t>(idx)] = hitCnt;
  if (hitCnt > 0) return;
  if (HoldsBricks()) return;
  BrickManager& field = Field();
  if (isAnim) {
    playComboEffect();
    field.ComboAnim(field.brickCombo);
  }
  // False takes back the true that the fill methods report when the row holds bricks.
  field.EndGameCheck(brick_idx_, false);
  if (brick == countNum + 1) field.TurnWarningSprite(brick_idx_);
}

// Raises the combo before showing it, so the ComboAnim call after it sees the new number. Each
// text, tween and particle reference may be null and is then skipped.
void BrickCount::playComboEffect() {
  BrickManager& field = Field();
  field.brickCombo += 1;
  if (comboText) comboText->SetText(std::to_string(field.brickCombo) + "x");
  auto replay = [](engine::Tweener* t) {
    if (!t) return;
    t->ResetToBeginning();
    t->PlayForward();
  };
  replay(comboTA);
  replay(comboTW[0]);
  replay(comboTW[1]);
  replay(comboTS);
  if (comboPs) comboPs->Play();
}

// Snapshots hits, items and block kinds by slot. An owner has itself as myOriginBrick, so only an
// origin that is another brick marks a further cell.
void BrickCount::SaveUndo() {
  Undo_HitCtn = brickInt;
  Undo_item = itemInt;
  Undo_block.resize(bricks_.size());
  for (int j = 0; j < Slots(); ++j) {
    const Brick* b = SlotBrick(j);
    Undo_block[static_cast<size_t>(j)] = {b->types_, b->colorType, b->myOriginBrick && b->myOriginBrick != b};
  }
}

// After a shuffle in the endless modes the array position says nothing about the slot, so the
// brick is found by its idx_. In the other modes position and slot are the same. Returns null for
// a slot outside the row.
Brick* BrickCount::SlotBrick(int slot) const {
  if (slot < 0 || slot >= Slots()) return nullptr;
  if (!Endless()) return bricks_[static_cast<size_t>(slot)];
  auto it = std::find_if(bricks_.begin(), bricks_.end(), [slot](const Brick* b) { return b->idx_ == slot; });
  return it == bricks_.end() ? nullptr : *it;
}

Items* BrickCount::SlotItem(int slot) const {
  if (slot < 0 || slot >= Slots()) return nullptr;
  if (!Endless()) return items_[static_cast<size_t>(slot)];
  auto it = std::find_if(items_.begin(), items_.end(), [slot](const Items* i) { return i->idx_ == slot; });
  return it == items_.end() ? nullptr : *it;
}

// Returns the slots to the SaveUndo snapshot. A slot that had hits gets its brick back and its
// item record is not looked at; an item is restored only where there were no hits.
void BrickCount::UndoBrickCount() {
  BrickManager& field = Field();
  for (int j = 0; j < Slots(); ++j) {
    if (Undo_HitCtn[j] != 0) {
      const UndoBlock& was = Undo_block[static_cast<size_t>(j)];
      Brick& b = *SlotBrick(j);
      // A block that had 20 hits and now has 5 still stands and only needs its count back; at 0
      // hits, or with its cell taken by another kind, it must be laid out again.
      const bool stands = b.types_ == was.kind && b.myOriginBrick == &b && b.hitCnt > 0;
      if (was.furtherCell) {
        // Its owner lays it out again, whichever row comes back first.
      } else if (BlockSpan(was.kind) && !stands) {
        // A block broken in the turn is laid out again whole, its cells in this row and the rows below.
        b.StageSetting(Undo_HitCtn[j], was.kind, was.color, this, brick_idx_, Burst(ballSpriteCount));
      } else {
        b.UndoBrick(Undo_HitCtn[j]);
      }
      // The row may have been reported empty during the undone turn, so it is registered again and
      // the cleared state is withdrawn.
      field.EndGameCheck(brick_idx_, true);
      field.isClear = false;
    } else if (Undo_item[j] != -1) {
      SlotItem(j)->undoItem(Undo_item[j]);
    }
  }
}

// A bumper only has to be shown, as it needs no hits, while a fixed block must also have recorded
// hits; one already broken no longer counts.
bool BrickCount::HoldsLockBlock(int s) const {
  const Brick* b = SlotBrick(s);
  if (!b || !b->Shown()) return false;
  return b->types_ == BlockTypes::TriBounce || (b->types_ == BlockTypes::Fixed && brickInt[static_cast<size_t>(s)] > 0);
}

// The lowest slot with a fixed block or bumper, or -1 when the row has none.
int BrickCount::LockSlot() const {
  for (int s = 0; s < Slots(); ++s) {
    if (HoldsLockBlock(s)) return s;
  }
  return -1;
}

// What occupies slot `a`: 1 a brick, 2 an item, 0 nothing. A brick takes precedence when both are
// recorded.
int BrickCount::LockBrickMax(int a) const {
  if (brickInt[static_cast<size_t>(a)] > 0) return 1;
  return itemInt[static_cast<size_t>(a)] >= 0 ? 2 : 0;
}

// Receives a brick, an item or both into slot `brickNum` from a neighbouring row. Whatever is
// there must move out first, because StageSetting overwrites the cell. A Blank type brings no
// brick, and an item number of Balls, or one without a stage kind, brings no item.
void BrickCount::lockBrick(BlockTypes type_, int blockColor, int brickNum, int hit, bool bounce, int item_) {
  const auto slot = static_cast<size_t>(brickNum);
  Brick& cell = *bricks_[slot];
  const bool lockKind = type_ == BlockTypes::Fixed || type_ == BlockTypes::TriBounce;
  // A brick in the way moves on up with the column, or is pushed down by the arriving block.
  if (brickInt[slot] > 0 && bounce) {
    cell.LockBlockSetting();
  } else if (brickInt[slot] > 0 && lockKind) {
    cell.jumpBounceBrick();
  }
  if (type_ != BlockTypes::Blank) {
    cell.StageSetting(hit, type_, blockColor, this, brick_idx_, Burst(ballSpriteCount));
  }
  Items& item = *items_[slot];
  if (itemInt[slot] >= 0) {
    if (bounce) {
      item.LockBlockSetting();
    } else if (lockKind) {
      item.jumpBounceBrick();
    }
  }
  const BlockTypes itemKind = Items::StageKind(static_cast<ItemInfo>(item_));
  if (item_ != static_cast<int>(ItemInfo::Balls) && itemKind != BlockTypes::Blank) {
    item.StageSetting(itemKind, brick_idx_);
  }
}

// Scores the brick in a bomb's path and returns it for the caller to break, or null for an empty
// slot. A block's further cell may have no hits of its own, so its myOriginBrick lets it score.
Brick* BrickCount::OnBombLineBrick(int brickNum) {
  if (brickInt[static_cast<size_t>(brickNum)] == 0) return nullptr;
  Brick* b = SlotBrick(brickNum);
  // A brick a ball has just broken has scored already: it only waits to be taken off the field.
  if (b && (b->hitCnt > 0 || b->myOriginBrick)) Field().UpScore(false);
  return b;
}

void BrickCount::OnLaserLineBrick(int brickNum, int damage) {
  // A cell of a multi-cell block is let through even with a zero record, since OnLaser passes the
  // damage on to the block; an ordinary empty slot is skipped.
  const bool multiCell = IsMultiCell(bricks_[static_cast<size_t>(brickNum)]->types_);
  if (brickInt[static_cast<size_t>(brickNum)] == 0 && !multiCell) return;
  if (Brick* b = SlotBrick(brickNum)) b->OnLaser(damage);
}

// Unlike FalseBrick, this also zeroes the records and saves them, so the removed bricks do not
// return with ShowSaveBrick. Items are left as they are.
void BrickCount::OnMoreCheck() {
  for (Brick* b : bricks_) {
    b->hitCnt = 0;
    b->LabelSetting(false);
    b->Show(false);
  }
  std::fill(brickInt.begin(), brickInt.end(), 0);
  SetSaveBlock();
}

void BrickCount::FalseBrick(bool isBossStage) {
  for (Brick* b : bricks_) {
    // The count is cleared before LabelSetting, which refreshes the label and the row's record
    // from it.
    b->hitCnt = 0;
    b->LabelSetting(isBossStage);
    b->Show(false);
  }
}

// At normal speed every hit or break sounds. When time runs faster only one call in three does:
// the counter goes 1, 2, 3, plays at 3, and is back at 1 after the reset and the increment.
void BrickCount::SoundChanger(bool breaks) {
  SoundManager* sound = SoundManager::instance;
  const int clip = breaks ? GameSounds::kBrickBreak : GameSounds::kBrickHit;
  if (world().clock().timeScale <= 1) {
    if (sound) sound->ChangeEffects(clip, 0.7f);
    return;
  }
  if (idSound > 2) {
    if (sound) sound->ChangeEffects(clip, 0.7f);
    idSound = 0;
  }
  idSound += 1;
}

void BrickCount::SetGray() {
  for (Brick* b : bricks_) b->SetGray();
}

void BrickCount::ResetSprite() {
  for (Brick* b : bricks_) b->ResetSprite();
}

void BrickCount::SetTweenDuration(float t) { tPos->duration = t; }
