#include "play/field/Brick.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "play/balls/BallManager.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/field/GameContents.h"
#include "play/field/Items.h"
#include "play/hud/UIManager.h"
#include "services/SoundManager.h"

using engine::Color;

namespace {

// Takes a broken brick off the field one physics step after its last hit.
constexpr engine::CallName<Brick> kFalseMySelf{"FalseMySelf"};

constexpr float kGreyBody = 90.0f / 255.0f;
constexpr float kGreyOutline = 35.0f / 255.0f;

GameMode BrickMode() { return DataManager::instance->CurGameMode(); }
bool Endless() { return BrickMode() == GameMode::CLASSIC || BrickMode() == GameMode::SHOOTING; }

const char* BombPicture(BlockTypes t) {
  switch (t) {
    case BlockTypes::BombNormal_Hor:
      return "Sprite_Bomb_Hor";
    case BlockTypes::BombNormal_Ver:
      return "Sprite_Bomb_Ver";
    case BlockTypes::BombNormal_XCro:
      return "Sprite_Bomb_XCross";
    case BlockTypes::BombNormal_Cro:
      return "Sprite_Bomb_Cross";
    case BlockTypes::BombNormal_Box:
      return "Sprite_Bomb_3x3";
    default:
      return nullptr;
  }
}

const BlockColorSet& ColorSet(int type, int size) {
  return DataManager::instance->blockColorLists.at(static_cast<size_t>(type))
      .BlockColorList.at(static_cast<size_t>(size));
}

constexpr float kBrickCell = BrickManager::kRowHeight;
// The dynamite's glow lies on its body, without the margin of other glow frames, and its fuse takes
// the hits of a smaller square than its picture.
constexpr float kDynamiteGlowMargin = 0;
constexpr float kDynamiteHitSize = 104;
// Seconds of the hit flash on the glow frame.
constexpr float kFlashSeconds = 0.15f;

}  // namespace

void Brick::Awake() {
  if (!myBrickManager) myBrickManager = BrickManager::instance;
  // Taken before a slide can move the node: SettingSlideBrick measures its path from here and
  // StopSliding returns to it.
  home_ = node()->localPosition();
}

void Brick::Start() {
  // getCoin is the hit count at the first Start; without the flag a second call would replace it
  // with a count that hits may have lowered.
  if (started_) return;
  started_ = true;
  getCoin = hitCnt;
}

bool Brick::Shown() const { return node()->activeSelf(); }

void Brick::Show(bool isShow) { node()->SetActive(isShow); }

// The first kBodies sprites are the bodies, and the outline of body s is at s + kBodies. One body
// is switched on and the others off.
void Brick::ShowBody(int s) {
  for (int b = 0; b < kBodies; ++b) {
    if (sprites_[b]) sprites_[b]->node()->SetActive(b == s);
  }
  if (sprites_[s + kBodies]) sprites_[s + kBodies]->SetEnabled(true);
}

void Brick::PlaceLabel(engine::Vec2 at) { label_->node()->SetLocalPosition(at); }

void Brick::StageSetting(int hit, BlockTypes bloc, int blockColor, BrickCount* pa, int bIDX,
                         engine::ParticleEmitter* ps) {
  CancelInvoke(kFalseMySelf);
  brickCount_ = pa;
  hitCnt = hit;
  myOriginHit = hit;
  types_ = bloc;
  colorType = blockColor == -1 ? 0 : blockColor;
  b_CntIDX = bIDX;
  label_->SetEnabled(true);
  // A cell that was part of a block is a single cell in its place again.
  SizeBody(1, 1, static_cast<float>(normalAnchor));
  StopSliding();
  myOriginBrick = nullptr;
  myBrickManager = BrickManager::instance;
  if (!brickCount_) brickCount_ = node()->GetComponentInParent<BrickCount>();
  if (types_ == BlockTypes::Blank) {
    Show(false);
    return;
  }
  if (types_ == BlockTypes::Normal || IsBomb(types_)) {
    ShowBody(0);
    brickStateCnt = 0;
  } else if (IsTriangle(types_)) {
    TriSetting(TriangleIndex(types_));
  } else if (types_ == BlockTypes::Speaker) {
    ShowBody(0);
    SpecialBrickSprite();
  } else if (types_ == BlockTypes::Fixed) {
    ShowBody(0);
    brickCount_->lockbrickNum = idx_;
    SpecialBrickSprite();
  } else if (types_ == BlockTypes::TriBounce) {
    ShowBody(2);
    brickCount_->lockbrickNum = idx_;
    hitCnt = 0;
    brickCount_->brickInt[idx_] = 0;
    label_->SetEnabled(false);
  }
  if (auto span = BlockSpan(types_)) {
    const bool here = IsMultiCell(types_) ? SettingBigSizeBrick(span->first, span->second)
                                          : SettingSlideBrick(span->first, span->second);
    if (!here) return;
  }
  Show(true);
  LabelSetting(false);
  ps_ = ps;
}

void Brick::SizeBody(int width, int height, float glowMargin) {
  const engine::Vec2 size{kBrickCell * static_cast<float>(width), kBrickCell * static_cast<float>(height)};
  // The node stays on the top left cell and the body is shifted: a block 3 wide and 2 high has its
  // centre one cell to the right and half a cell down. For 1 by 1 the shift is zero, which is how
  // a block's body is put back.
  const engine::Vec2 centre{(size.x - kBrickCell) / 2, -(size.y - kBrickCell) / 2};
  sprites_[0]->node()->SetLocalPosition(centre);
  sprites_[0]->SetSize(size);
  if (sprites_[kBodies]) sprites_[kBodies]->SetSize(size);
  if (tweenA[0]) {
    if (auto* glow = tweenA[0]->node()->GetComponent<engine::Sprite>()) {
      glow->SetSize(size + engine::Vec2{2 * glowMargin, 2 * glowMargin});
    }
  }
  if (brickCollider) brickCollider->SetSize(size);
  PlaceLabel(centre);
}

void Brick::BlinkGlow(float period) {
  engine::TweenAlpha* glow = tweenA[0];
  if (!glow) return;
  glow->from = 1;
  glow->to = 0.25f;
  glow->style = engine::Tweener::Style::PingPong;
  // The tween goes one way in its duration, so half the period each way makes a whole blink: a
  // period of 1 fades for 0.5 seconds and comes back in 0.5.
  glow->duration = period / 2;
  glow->PlayForward();
}

void Brick::RestoreGlow() {
  engine::TweenAlpha* glow = tweenA[0];
  if (!glow) return;
  glow->from = 1;
  glow->to = 0;
  glow->style = engine::Tweener::Style::Once;
  glow->duration = kFlashSeconds;
  // Puts the glow at its end value, 0, before the tween is switched off; a blink stopped half way
  // would otherwise leave the frame lit.
  glow->Sample(1);
  glow->SetEnabled(false);
  if (auto* frame = glow->node()->GetComponent<engine::Sprite>()) frame->spriteName = "Sprite_Brickbg";
}

bool Brick::SettingBigSizeBrick(int width, int height) {
  BrickManager& field = *myBrickManager;
  if (hitCnt <= 0) {
    JoinBlock(nullptr);
    return true;
  }
  ShowBody(0);
  brickStateCnt = 0;
  const bool dynamite = types_ == BlockTypes::BombAll;
  SizeBody(width, height, dynamite ? kDynamiteGlowMargin : static_cast<float>(normalAnchor));
  RestoreGlow();
  if (dynamite) {
    if (brickCollider) brickCollider->SetSize({kDynamiteHitSize, kDynamiteHitSize});
    if (auto* frame = tweenA[0] ? tweenA[0]->node()->GetComponent<engine::Sprite>() : nullptr) {
      frame->spriteName = "Sprite_Dynamite_Glow";
    }
    BlinkGlow(1);
    if (std::find(field.allBombBrickList.begin(), field.allBombBrickList.end(), this) == field.allBombBrickList.end()) {
      field.allBombBrickList.push_back(this);
    }
  }
  return LayOutBlock(width, height);
}

bool Brick::LayOutBlock(int width, int height) {
  myOriginBrick = this;
  takeDamage = false;
  mySubBricks.assign(1, this);
  BrickManager& field = *myBrickManager;
  // A block entering above a fixed block or bumper that has moved up into its cells goes past it as a
  // whole: the lock block takes its next step up now, and the block stands just below it.
  if (Brick* lock = LockBlockInSpan(); lock && BlockFits(lock->b_CntIDX, lock->b_CntIDX)) {
    const int below = lock->b_CntIDX;
    MoveBlock(below, [this, &field, below, width] {
      StepUpLocksUnder(below, width);
      field.RowAbove(below).firstMov = true;  // that step was this advance's
    });
    return false;
  }
  // The block reaches right along the owner's row and down over the rows below it on screen, which are
  // the next rows of the ring; rows that enter later than the owner's line are never part of it.
  for (int dy = 0; dy < height; ++dy) {
    BrickCount& row = *field.bundleList[static_cast<size_t>((b_CntIDX + dy) % field.Rows())];
    for (int dx = 0; dx < width; ++dx) {
      Brick* cell = row.SlotBrick(idx_ + dx);
      if (!cell || cell == this) continue;
      // A fixed block or bumper that has moved up into a cell the block now takes is pushed down
      // past it, as it pushes a brick down itself.
      const bool standing = row.brickInt[static_cast<size_t>(idx_ + dx)] > 0 || cell->types_ == BlockTypes::TriBounce;
      if (cell->Shown() && standing && cell->myOriginBrick != this) cell->jumpBounceBrick();
      cell->JoinBlock(this, &row);
    }
  }
  return true;
}

Brick* Brick::LockBlockInSpan() const {
  auto span = BlockSpan(types_);
  const BrickManager& field = *myBrickManager;
  for (int dy = 1; span && dy < span->second; ++dy) {
    const BrickCount& row = *field.bundleList[static_cast<size_t>((b_CntIDX + dy) % field.Rows())];
    for (int dx = 0; dx < span->first; ++dx) {
      if (row.HoldsLockBlock(idx_ + dx)) return row.SlotBrick(idx_ + dx);
    }
  }
  return nullptr;
}

bool Brick::BlockFits(int row, int leavingRow) const {
  auto span = BlockSpan(types_);
  if (!span) return false;
  const BrickManager& field = *myBrickManager;
  const int n = field.Rows();
  const int top = field.bundleList[static_cast<size_t>(row)]->countNum;
  // An item in the way goes down to just below the block: that cell must be on the field and free of items.
  const BrickCount& under = *field.bundleList[static_cast<size_t>((row + span->second) % n)];
  const bool roomUnder = under.countNum == top + span->second;
  for (int dy = 0; dy < span->second; ++dy) {
    const BrickCount& r = *field.bundleList[static_cast<size_t>((row + dy) % n)];
    if (r.countNum != top + dy) return false;  // off the field, round the ring
    for (int dx = 0; dx < span->first; ++dx) {
      const int s = idx_ + dx;
      const auto slot = static_cast<size_t>(s);
      const Brick* cell = r.SlotBrick(s);
      if (!cell) return false;
      if (cell->myOriginBrick == this || (r.brick_idx_ == leavingRow && r.HoldsLockBlock(s))) continue;
      if (r.brickInt[slot] > 0) return false;
      if (r.itemInt[slot] >= 0 && (!roomUnder || under.itemInt[slot] >= 0)) return false;
      if (r.HoldsLockBlock(s)) return false;
      // Kept for a block whose owner enters later.
      if (!cell->Shown() && !cell->myOriginBrick && BlockSpan(cell->types_)) return false;
    }
  }
  return true;
}

void Brick::MoveBlock(int row, const std::function<void()>& meanwhile) {
  BrickManager& field = *myBrickManager;
  const BlockTypes kind = types_;
  const int hits = hitCnt, originHits = myOriginHit, color = colorType;
  engine::ParticleEmitter* burst = ps_;
  const std::vector<Brick*> cells = mySubBricks.empty() ? std::vector<Brick*>{this} : mySubBricks;
  std::vector<BrickCount*> left;
  for (Brick* cell : cells) {
    BrickCount& r = *cell->brickCount_;
    r.brickInt[static_cast<size_t>(cell->idx_)] = 0;
    r.brickSpecial[static_cast<size_t>(cell->idx_)] = 0;
    cell->hitCnt = 0;
    cell->myOriginBrick = nullptr;
    cell->mySubBricks.clear();
    cell->types_ = BlockTypes::Blank;
    cell->Show(false);
    left.push_back(&r);
  }
  SizeBody(1, 1, static_cast<float>(normalAnchor));
  StopSliding();
  RestoreGlow();
  std::erase(field.allBombBrickList, this);
  if (meanwhile) meanwhile();
  // Items in its way go down to just below it.
  const auto [width, height] = *BlockSpan(kind);
  BrickCount& under = *field.bundleList[static_cast<size_t>((row + height) % field.Rows())];
  for (int dy = 0; dy < height; ++dy) {
    BrickCount& r = *field.bundleList[static_cast<size_t>((row + dy) % field.Rows())];
    for (int s = idx_; s < idx_ + width; ++s) {
      const int item = r.itemInt[static_cast<size_t>(s)];
      if (item < 0) continue;
      r.SlotItem(s)->HideItem();
      under.lockBrick(BlockTypes::Blank, -1, s, 0, false, item);
    }
  }
  BrickCount& to = *field.bundleList[static_cast<size_t>(row)];
  Brick& owner = *to.SlotBrick(idx_);
  owner.StageSetting(hits, kind, color, &to, to.brick_idx_, burst);
  owner.myOriginHit = originHits;
  if (kind == BlockTypes::BombAll && originHits > 0) {
    owner.BlinkGlow(static_cast<float>(hits) / static_cast<float>(originHits));
  }
  // The rows it left may hold nothing now.
  for (BrickCount* r : left) field.EndGameCheck(r->brick_idx_, r->HoldsBricks());
}

bool Brick::SwapPast(int row) {
  BrickManager& field = *myBrickManager;
  const auto [width, height] = BlockSpan(types_).value_or(std::pair{1, 1});
  const int n = field.Rows();
  const int top = field.bundleList[static_cast<size_t>(row)]->countNum;
  auto rowAt = [&field, row, n](int i) -> BrickCount& { return *field.bundleList[static_cast<size_t>((row + i) % n)]; };
  auto locksIn = [this, width](const BrickCount& r) {
    for (int s = idx_; s < idx_ + width; ++s) {
      if (r.HoldsLockBlock(s)) return true;
    }
    return false;
  };
  // The fixed blocks and bumpers under it, one row of them after another: it lands below the last,
  // and what stands from just below it down to the lowest cell it takes goes up into the cells it
  // leaves, in its order in each column (the cells the fixed blocks step into left out).
  int stack = 1;
  while (stack < n - height && locksIn(rowAt(stack))) ++stack;
  const int reach = height + stack - 1;
  struct Moved {
    int fromRow, toRow, slot;
    BlockTypes kind;
    int color, hits, item;
    engine::ParticleEmitter* burst;
  };
  std::vector<Moved> moved;
  // Other blocks there, each by its owner and the rows it goes up: whole, each of its cells in this
  // block's columns to a cell it leaves, the cells beside them to empty cells as high.
  std::vector<std::pair<Brick*, int>> blocks;
  std::vector<std::pair<int, int>> besideTaken;  // the empty cells beside it that those take: depth, slot
  auto within = [&](const Brick& owner) {
    return std::all_of(owner.mySubBricks.begin(), owner.mySubBricks.end(), [&](const Brick* c) {
      const int depth = c->brickCount_->countNum;
      return depth >= top && depth < top + reach;
    });
  };
  auto liftable = [&](const Brick& owner, int rise) {
    return std::all_of(owner.mySubBricks.begin(), owner.mySubBricks.end(), [&](const Brick* c) {
      if (c->idx_ >= idx_ && c->idx_ < idx_ + width) return true;
      const int i = c->brickCount_->countNum - top - rise;
      if (i < -height || rowAt(i + n).countNum != top + i) return false;
      const BrickCount& r = rowAt(i + n);
      const Brick* cell = r.SlotBrick(c->idx_);
      const auto slot = static_cast<size_t>(c->idx_);
      if (cell && cell->myOriginBrick == &owner) return true;
      const std::pair taken{i, c->idx_};
      if (std::find(besideTaken.begin(), besideTaken.end(), taken) != besideTaken.end()) return false;
      besideTaken.push_back(taken);
      return cell && !cell->myOriginBrick && r.brickInt[slot] <= 0 && r.itemInt[slot] < 0 && !BlockSpan(cell->types_);
    });
  };
  for (int i = 0; i < reach; ++i) {
    if (rowAt(i).countNum != top + i) return false;  // off the field, round the ring
  }
  for (int s = idx_; s < idx_ + width; ++s) {
    const auto slot = static_cast<size_t>(s);
    // The cells it leaves in this column, those a stepping fixed block takes left out.
    std::vector<int> to;
    for (int j = 0; j < reach; ++j) {
      const int stepsIn = j - height + 1;  // the row whose fixed block would step into it
      if (stepsIn < 0 || stepsIn >= stack || !rowAt(stepsIn).HoldsLockBlock(s)) to.push_back(j - height);
    }
    size_t next = 0;
    for (int i = 0; i < reach; ++i) {
      BrickCount& r = rowAt(i);
      if (r.HoldsLockBlock(s)) {
        if (i < stack) continue;  // it steps up
        return false;
      }
      const int dest = to.at(next++);
      Brick* cell = r.SlotBrick(s);
      if (Brick* owner = cell->myOriginBrick; owner && owner != this && r.brickInt[slot] > 0 && within(*owner)) {
        const int rise = i - dest;
        auto seen = std::find_if(blocks.begin(), blocks.end(), [owner](const auto& b) { return b.first == owner; });
        if (seen == blocks.end()) {
          if (!liftable(*owner, rise)) return false;
          blocks.emplace_back(owner, rise);
        } else if (seen->second != rise) {
          return false;
        }
        continue;
      }
      if ((cell->myOriginBrick && cell->myOriginBrick != this) || BlockSpan(cell->types_)) return false;
      if (r.brickInt[slot] <= 0 && r.itemInt[slot] < 0) continue;
      moved.push_back({r.brick_idx_, (row + dest + n) % n, s, r.brickInt[slot] > 0 ? cell->types_ : BlockTypes::Blank,
                       cell->colorType, r.brickInt[slot], r.itemInt[slot], cell->ps_});
    }
  }
  // Take them off the field, then the block goes down, and they come back above it.
  std::vector<BrickCount*> left;
  for (const Moved& m : moved) {
    BrickCount& r = *field.bundleList[static_cast<size_t>(m.fromRow)];
    Brick& cell = *r.SlotBrick(m.slot);
    r.brickInt[static_cast<size_t>(m.slot)] = 0;
    r.brickSpecial[static_cast<size_t>(m.slot)] = 0;
    cell.hitCnt = 0;
    cell.types_ = BlockTypes::Blank;
    cell.Show(false);
    if (m.item >= 0) r.SlotItem(m.slot)->HideItem();
    left.push_back(&r);
  }
  MoveBlock((row + stack - 1) % n, [this, &field, &moved, &blocks, row, stack, width, height, n] {
    for (int i = 0; i < stack; ++i) StepUpLocksUnder((row + i) % n, width);
    for (const auto& [owner, rise] : blocks) owner->MoveBlock((owner->b_CntIDX - rise + n) % n);
    for (const Moved& m : moved) {
      BrickCount& to = *field.bundleList[static_cast<size_t>(m.toRow)];
      if (m.hits > 0) to.SlotBrick(m.slot)->StageSetting(m.hits, m.kind, m.color, &to, to.brick_idx_, m.burst);
      if (m.item >= 0) to.lockBrick(BlockTypes::Blank, -1, m.slot, 0, false, m.item);
    }
  });
  for (BrickCount* r : left) field.EndGameCheck(r->brick_idx_, r->HoldsBricks());
  return true;
}

void Brick::StepUpLocksUnder(int row, int width) {
  BrickCount& r = *myBrickManager->bundleList[static_cast<size_t>(row)];
  for (int dx = 0; dx < width; ++dx) {
    if (r.HoldsLockBlock(idx_ + dx)) r.SlotBrick(idx_ + dx)->StepUp(false);
  }
}

Brick* Brick::BlockAbove() const {
  const BrickCount& above = myBrickManager->RowAbove(b_CntIDX);
  Brick* cell = above.SlotBrick(idx_);
  if (!cell || above.brickInt[static_cast<size_t>(idx_)] <= 0 || !BlockSpan(cell->types_)) return nullptr;
  return cell->myOriginBrick;
}

// Makes this cell a covered part of the owner's block; `row` must be given whenever there is an
// owner. With a null owner it just hides the body and the label and drops the link.
void Brick::JoinBlock(Brick* owner, BrickCount* row) {
  for (int b = 0; b < kBodies; ++b) {
    if (sprites_[b]) sprites_[b]->node()->SetActive(false);
  }
  label_->SetEnabled(false);
  takeDamage = false;
  myOriginBrick = owner;
  if (!owner) return;
  CancelInvoke(kFalseMySelf);
  brickCount_ = row;
  b_CntIDX = row->brick_idx_;
  hitCnt = 0;
  myOriginHit = 0;
  types_ = owner->types_;
  colorType = owner->colorType;
  ps_ = owner->ps_;
  SizeBody(1, 1, static_cast<float>(normalAnchor));
  StopSliding();
  if (speaker_Sprite) speaker_Sprite->SetEnabled(false);
  mySubBricks.clear();
  owner->mySubBricks.push_back(this);
  Show(true);
  // The cell's own count is 0, but the row gets the owner's, so that the cell counts as taken for
  // as long as the block stands.
  row->SetChildeHitCount(idx_, owner->hitCnt, false);
  myBrickManager->EndGameCheck(b_CntIDX, true);
}

bool Brick::SettingSlideBrick(int width, int height) {
  if (hitCnt <= 0) {
    JoinBlock(nullptr);
    return true;
  }
  ShowBody(0);
  brickStateCnt = 0;
  if (!myTP) myTP = node()->AddComponent<engine::TweenPosition>();
  myTP->from = home_;
  myTP->to =
      home_ + engine::Vec2{kBrickCell * static_cast<float>(width - 1), -kBrickCell * static_cast<float>(height - 1)};
  myTP->duration = static_cast<float>(std::max(width, height));
  // Back and forth for as long as it stands.
  myTP->style = engine::Tweener::Style::PingPong;
  myTP->ResetToBeginning();
  myTP->PlayForward();
  SpecialBrickSprite();
  return LayOutBlock(width, height);
}

void Brick::StopSliding() {
  if (!myTP) return;
  // The tween is kept for the next slide and only switched off; the node goes home, since it may
  // have been stopped anywhere on the path.
  myTP->SetEnabled(false);
  node()->SetLocalPosition(home_);
}

void Brick::DelayObjectFalse(double time) {
  myBrickManager->blastsToCome += 1;
  myBrickManager->StartCoroutine(EndDynamite(time));
}

engine::Routine Brick::EndDynamite(double time) {
  co_await engine::WaitForSecondsRealtime{time};  // real time: also under the fast-forward
  const engine::Vec2 at = sprites_[0]->node()->position();
  SizeBody(1, 1, static_cast<float>(normalAnchor));
  myOriginBrick = nullptr;
  RestoreGlow();
  types_ = BlockTypes::Blank;
  BrickManager& field = *myBrickManager;
  std::erase(field.allBombBrickList, this);
  UIManager::instance->ShowShockWave(at);
  Show(false);
  field.blastsToCome -= 1;
  // A blast between volleys (a booster broke the dynamite) that left nothing: no volley's end is to
  // come for it, so the field goes on by itself.
  if (!BallManager::instance->isPlayGame && field.blastsToCome == 0 && field.isClear) field.SettleEmptiedField();
  field.RecallBall();
}

void Brick::LockBlockSetting() {
  BrickManager& field = *BrickManager::instance;
  const int r = b_CntIDX;
  const bool bumper = types_ == BlockTypes::TriBounce;
  // A block of several cells moves as a whole, never a cell at a time.
  if (Brick* block = BlockAbove()) {
    if (block->BlockFits(r, r)) {
      // Past it (and any other under it), down to just below it: it takes the cells they leave and
      // the cells under them.
      const int width = BlockSpan(block->types_)->first;
      block->MoveBlock(r, [block, r, width] { block->StepUpLocksUnder(r, width); });
      return;
    }
    const int up = field.RowAbove(block->b_CntIDX).brick_idx_;
    if (!block->BlockFits(up, -1)) {
      // With no room above either, single bricks and items where it would go change places with it,
      // as a single brick above a fixed block does.
      block->SwapPast(r);
      return;
    }
    // It waits above it: up a row with it.
    block->MoveBlock(up);
    if (BlockAbove()) return;  // a block still in the way
  }
  const bool isLock = !bumper && field.isJumpBricksOnLockBrick(idx_, r, brickCount_->countNum);
  StepUp(isLock && !BlockInTheChain());
}

void Brick::StepUp(bool isLock) {
  BrickManager& field = *BrickManager::instance;
  BrickCount& row = *brickCount_;
  const int r = b_CntIDX, s = idx_;
  if (types_ == BlockTypes::TriBounce) {
    field.LockBlock(BlockTypes::TriBounce, colorType, r, s, 0, false, -1);
    // A brick that jumped down in its place took over this object; otherwise the cell is left empty.
    if (types_ == BlockTypes::TriBounce) Show(false);
    row.lockbrickNum = row.LockSlot();
    return;
  }
  const int above = field.NextBrickCheck(s, r);
  field.LockBlock(types_, colorType, r, s, hitCnt, isLock, -1);
  if (speaker_Sprite) speaker_Sprite->SetEnabled(false);
  if (above != 1 || isLock) {
    // The block moved on: no combo for this cell, and a row it leaves empty no longer holds bricks.
    row.SetChildeHitCount(s, 0, false);
    row.brickSpecial[static_cast<size_t>(s)] = 0;
    Show(false);
  }
  row.lockbrickNum = row.LockSlot();
  StageBrickColor();
}

bool Brick::BlockInTheChain() const {
  const BrickManager& field = *myBrickManager;
  int r = b_CntIDX;
  // Moving up the column takes every brick up to the first empty cell.
  for (int i = 0; i < brickCount_->countNum; ++i) {
    r = (r - 1 + field.Rows()) % field.Rows();
    const BrickCount& row = *field.bundleList[static_cast<size_t>(r)];
    if (row.LockBrickMax(idx_) == 0) return false;
    const Brick* b = row.SlotBrick(idx_);
    if (row.brickInt[static_cast<size_t>(idx_)] > 0 && b && BlockSpan(b->types_)) return true;
  }
  return false;
}

void Brick::jumpBounceBrick() {
  // The kind, colour and hits are handed on first; the cell is emptied only afterwards, because
  // that clears what the row knows of it.
  BrickManager::instance->JumpBlcok(types_, colorType, b_CntIDX, idx_, hitCnt, -1);
  BrickCount& row = *brickCount_;
  row.SetChildeHitCount(idx_, 0, false);
  row.brickSpecial[static_cast<size_t>(idx_)] = 0;
  Show(false);
  row.lockbrickNum = row.LockSlot();
}

void Brick::TriSetting(int num) {
  ShowBody(1);
  brickStateCnt = 1;
  sprites_[1]->node()->SetLocalRotation(triPos[num]);
  // The label is put on whole units, with the fraction cut off towards zero: 12.7 becomes 12 and
  // -12.7 becomes -12.
  PlaceLabel(
      {static_cast<float>(static_cast<int>(labelPos[num].x)), static_cast<float>(static_cast<int>(labelPos[num].y))});
}

void Brick::SpecialBrickSprite() {
  brickStateCnt = 0;
  if (!speaker_Sprite) return;
  speaker_Sprite->SetEnabled(true);
  if (types_ == BlockTypes::Fixed) {
    speaker_Sprite->spriteName = "Sprite_FixBrick";
    speaker_Sprite->SetSize({68, 68});
  } else if (types_ == BlockTypes::Speaker) {
    speaker_Sprite->spriteName = "Sprite_Speaker";
    speaker_Sprite->SetSize({66, 66});
  } else if (auto span = BlockSpan(types_); span && !IsMultiCell(types_)) {
    // A sliding block's arrows show which way it goes.
    speaker_Sprite->spriteName = span->second > 1 ? "Sprite_Slide_Ver" : "Sprite_Slide_Hor";
    speaker_Sprite->SetSize({68, 68});
  } else {
    speaker_Sprite->SetEnabled(false);
    speaker_Sprite->spriteName.clear();
  }
}

std::string Brick::HitText(int hits) {
  return BrickMode() == GameMode::SHOOTING ? UIManager::TextChange(hits) : std::to_string(hits);
}

void Brick::LabelSetting(bool isBossStage) {
  bool shooting = BrickMode() == GameMode::SHOOTING;
  label_->SetText(HitText(hitCnt));
  if (hitCnt > 0) {
    brickCount_->SetChildeHitCount(idx_, hitCnt, !shooting);
    if (!IsOneCell(types_)) {
      for (size_t i = 1; i < mySubBricks.size(); ++i) mySubBricks[i]->LabelSetting(false);
    }
  } else if (!IsOneCell(types_) && myOriginBrick && myOriginBrick != this) {
    brickCount_->SetChildeHitCount(idx_, myOriginBrick->hitCnt, !shooting && !isBossStage);
  }
  if (Endless()) {
    BrickColor();
  } else {
    StageBrickColor();
  }
}

void Brick::BrickColor() {
  if (isIncre || hitCnt == 0) return;
  engine::Sprite* body = sprites_[brickStateCnt];
  if (const char* bomb = BombPicture(types_)) {
    body->spriteName = bomb;
  } else if (IsHole(types_) || types_ == BlockTypes::TriBounce) {
    body->spriteName.clear();
  } else {
    body->spriteName = brickStateCnt != 0 ? "Sprite_Tri_Bg" : "Sprite_Brick_Bg";
  }
  double r = static_cast<double>(hitCnt) / static_cast<double>(myBrickManager->brickCount);
  int type = r > 1 ? 0 : r > 0.9 ? 1 : r > 0.75 ? 2 : r > 0.5 ? 3 : r > 0.25 ? 4 : 5;
  const BlockColorSet& set = ColorSet(type, 0);
  body->color = set.BlockInColor;
  sprites_[brickStateCnt + kBodies]->color = set.BlockOutColor;
}

void Brick::StageBrickColor() {
  engine::Sprite* body = sprites_[brickStateCnt];
  engine::Sprite* outline = sprites_[brickStateCnt + kBodies];
  if (IsHole(types_) || types_ == BlockTypes::TriBounce || types_ == BlockTypes::BombAll) {
    outline->SetEnabled(false);
    body->spriteName = types_ == BlockTypes::BombAll ? "Sprite_Dynamite" : "";
    return;
  }
  if (const char* bomb = BombPicture(types_)) {
    outline->SetEnabled(false);
    body->spriteName = bomb;
    return;
  }
  int size = hitCnt >= 100 ? 2 : hitCnt >= 50 ? 1 : 0;
  const BlockColorSet& set = ColorSet(colorType, size);
  body->color = set.BlockInColor;
  outline->color = set.BlockOutColor;
  outline->SetEnabled(true);
  body->spriteName = brickStateCnt != 0 ? "Sprite_Tri_Bg" : "Sprite_Brick_Bg";
}

void Brick::SetCollider(engine::Node* go) {
  if (go->tag != "Ball") return;
  if (types_ == BlockTypes::TriBounce) {
    brickCount_->SoundChanger(false);
    return;
  }
  if (hitCnt <= 0) return;
  if (types_ == BlockTypes::Speaker) {
    if (SoundManager::instance) SoundManager::instance->ChangeEffects(11, 0.5f);
    Pulse();
    // The neighbours shake before the speaker takes its own hit.
    myBrickManager->SpecialBlock(types_, b_CntIDX, idx_, node()->position());
  } else {
    brickCount_->SoundChanger(hitCnt <= BallManager::instance->ballHit);
  }
  hitCnt -= BallManager::instance->ballHit;
  if (hitCnt > 0) {
    alphaOn();
    LabelSetting(false);
    // The dynamite blinks faster as it weakens.
    if (types_ == BlockTypes::BombAll) BlinkGlow(static_cast<float>(hitCnt) / static_cast<float>(myOriginHit));
    return;
  }
  hitCnt = 0;
  if (BrickMode() == GameMode::SHOOTING) BallManager::instance->GetMoney(getCoin);
  // A boss stage's score comes from its bosses.
  if (!DataManager::instance->IsBossStage()) myBrickManager->UpScore(false);
  Invoke(kFalseMySelf, 0.02, [this] { FalseMySelf(); });
}

void Brick::OnLaser(int multiDamage) {
  if (hitCnt <= 0 && IsOneCell(types_)) return;
  if (!IsOneCell(types_) && myOriginBrick && myOriginBrick->hitCnt <= 0) return;
  if (types_ == BlockTypes::Speaker) {
    Pulse();
    myBrickManager->SpecialBlock(types_, b_CntIDX, idx_, std::nullopt);
  }
  const bool multiCell = IsMultiCell(types_);
  if (multiCell && myOriginBrick) {
    for (const Brick* cell : myOriginBrick->mySubBricks) {
      if (cell->takeDamage) takeDamage = true;
    }
  }
  if (!IsOneCell(types_) && myOriginBrick != this) {
    // A cell of the block hands the damage to its owner, once per sweep.
    if (multiCell && myOriginBrick && !takeDamage) {
      if (myOriginBrick->hitCnt > 0) myOriginBrick->OnLaser(multiDamage);
      takeDamage = true;
    }
    return;
  }
  hitCnt -= multiDamage;
  if (hitCnt > 0) {
    alphaOn();
    LabelSetting(false);
    brickCount_->SoundChanger(false);
    return;
  }
  hitCnt = 0;
  myBrickManager->UpScore(false);
  if (BrickMode() == GameMode::SHOOTING) BallManager::instance->GetMoney(getCoin);
  FalseMySelf();
  brickCount_->SoundChanger(true);
}

void Brick::Pulse() {
  if (speaker_Scale) {
    speaker_Scale->ResetToBeginning();
    speaker_Scale->PlayForward();
  }
  GameContents::instance->gameitem(node()->position(), GameContents::kSpeaker);
}

void Brick::OnBomb() {
  const bool block = IsMultiCell(types_) || IsSliding(types_);
  if (block && myOriginBrick) {
    for (const Brick* cell : myOriginBrick->mySubBricks) {
      if (cell->takeDamage) takeDamage = true;
    }
  }
  if (IsBoss(types_)) return;
  if (block && myOriginBrick != this) {
    // A cell breaks the block it belongs to, once.
    if (myOriginBrick && !takeDamage) {
      myOriginBrick->FalseMySelf();
      takeDamage = true;
    }
    return;
  }
  if (IsSliding(types_) || types_ == BlockTypes::BombAll) return;
  FalseMySelf();
}

void Brick::alphaOn() {
  engine::TweenAlpha* flash = tweenA[brickStateCnt];
  if (!flash) return;
  // Started from the beginning each time, so that quick hits flash anew. On a square body this is
  // the tween BlinkGlow sets as well, which is why a dynamite's blink is set after the flash.
  flash->ResetToBeginning();
  flash->PlayForward();
}

void Brick::FalseMySelf() {
  CancelInvoke(kFalseMySelf);
  hitCnt = 0;
  isReset = true;
  brickCount_->SetChildeHitCount(idx_, 0, BrickMode() != GameMode::SHOOTING);
  brickCount_->brickSpecial[idx_] = 0;
  if (!IsOneCell(types_) && myOriginBrick && myOriginBrick != this) {
    types_ = BlockTypes::Blank;
    myOriginBrick = nullptr;
    mySubBricks.clear();
    Show(false);
    return;
  }
  if (IsBomb(types_) || types_ == BlockTypes::BombAll)
    myBrickManager->SpecialBlock(types_, b_CntIDX, idx_, node()->position());
  if (types_ == BlockTypes::Fixed) brickCount_->lockbrickNum = brickCount_->LockSlot();
  if (speaker_Sprite) speaker_Sprite->SetEnabled(false);
  if (ps_) {
    // The burst over the body's centre.
    ps_->node()->SetPosition(sprites_[brickStateCnt]->node()->position());
    ps_->Play();
  }
  if (IsOneCell(types_)) {
    Show(false);
    return;
  }
  // The owner of a block takes its cells with it.
  const std::vector<Brick*> cells = mySubBricks;
  mySubBricks.clear();
  for (Brick* cell : cells) {
    if (cell != this) cell->FalseMySelf();
  }
  if (tweenA[0]) tweenA[0]->ResetToBeginning();
  if (types_ != BlockTypes::BombAll) {
    SizeBody(1, 1, static_cast<float>(normalAnchor));
    StopSliding();
    RestoreGlow();
    myOriginBrick = nullptr;
    types_ = BlockTypes::Blank;
    Show(false);
    return;
  }
  // Every dynamite block on the field goes off with the first one.
  label_->SetText("0");
  BrickManager& field = *myBrickManager;
  if (field.isAllBomb) {
    BlinkGlow(0.001f);
  } else {
    field.isAllBomb = true;
    const std::vector<Brick*> others = field.allBombBrickList;
    for (Brick* other : others) {
      if (other != this && other->types_ == BlockTypes::BombAll && other->myOriginBrick == other && other->hitCnt > 0) {
        other->FalseMySelf();
      }
    }
  }
  DelayObjectFalse(1);
}

void Brick::SetNext() {
  CancelInvoke(kFalseMySelf);
  if (isReset) {
    ResetBrick();
    isReset = false;
  }
  if (BrickMode() == GameMode::SHOOTING) isIncre = false;
  engine::Sprite* body = sprites_[0];
  if (!isIncre) {
    body->spriteName = "Sprite_Brick_Bg";
  } else {
    body->color = Color::White();
    body->spriteName = "Sprite_Brick_Rrecovery";
    // The growing brick's picture is shown without an outline.
    sprites_[kBodies]->SetEnabled(false);
  }
}

// Draws a new kind for the cell. In the first draw 0 to 20 gives a triangle and 21 and up a
// square; a square then grows if the second draw is 10 or less.
void Brick::ResetBrick() {
  brickCount_->brickSpecial[idx_] = 0;
  isIncre = false;
  int a = engine::Random::Range(0, 101);
  if (a > 20) {
    int b = engine::Random::Range(0, 101);
    increaseCnt = b;
    if (b <= 10) {
      isIncre = true;
      brickCount_->brickSpecial[idx_] = 1;
    }
    ShowBody(0);
    brickStateCnt = 0;
    label_->SetEnabled(true);
    PlaceLabel({});
  } else {
    triRandomPiece = engine::Random::Range(0, 4);
    TriSetting(triRandomPiece);
    // The row keeps the result as one number: 0 for a plain square, 1 for a growing one and 2 to 5
    // for the triangles, so piece 3 is stored as 5. SetSpecialBrick reads it back the same way.
    brickCount_->brickSpecial[idx_] = triRandomPiece + 2;
  }
  BrickColor();
}

void Brick::IncreseBrick() {
  // The test of the hits matters: a broken brick would otherwise come back to life with increseCnt
  // hits.
  if (!isIncre || hitCnt <= 0) return;
  hitCnt += myBrickManager->increseCnt;
  LabelSetting(false);
}

// Rebuilds the cell from the number ResetBrick stores in the row, without drawing anew.
void Brick::SetSpecialBrick(int i) {
  brickCount_->brickSpecial[idx_] = i;
  isIncre = false;
  if (i >= 2) {
    TriSetting(i - 2);
  } else if (i == 1) {
    isIncre = true;
    ShowBody(0);
    brickStateCnt = 0;
    sprites_[0]->color = Color::White();
    sprites_[0]->spriteName = "Sprite_Brick07";
    sprites_[kBodies]->SetEnabled(false);
  }
  // Returns at once for a growing brick, so the white colour and the picture set above stay.
  BrickColor();
}

void Brick::UndoBrick(int hit) {
  // The brick may have been broken a moment ago, and its waiting removal would take the restored
  // one away.
  CancelInvoke(kFalseMySelf);
  hitCnt = hit;
  // LabelSetting passes on a brick's own hits only when they are above 0, so a restored count of 0
  // has to reach the row from here.
  brickCount_->SetChildeHitCount(idx_, hit, BrickMode() != GameMode::SHOOTING);
  LabelSetting(false);
  // Breaking or moving the brick may have changed the row's note of its slot, so it is set again.
  if (types_ == BlockTypes::Fixed || types_ == BlockTypes::TriBounce) brickCount_->lockbrickNum = idx_;
  if (types_ == BlockTypes::Fixed || types_ == BlockTypes::Speaker) SpecialBrickSprite();
  Show(true);
}

void Brick::ResetSprite() {
  if (sprites_[0]->spriteName != "Sprite_Brick_Bg") sprites_[0]->spriteName = "Sprite_Brick_Bg";
}

void Brick::SetGray() {
  for (int s = 0; s < 2 * kBodies; ++s) {
    if (!sprites_[s]) continue;
    float g = s < kBodies ? kGreyBody : kGreyOutline;
    // Only the colour changes; keeping the alpha leaves a faded sprite as faded as it was.
    sprites_[s]->color = Color{g, g, g, sprites_[s]->color.a};
  }
}
