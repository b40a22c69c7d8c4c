#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/BlockTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class ParticleEmitter;
class TweenAlpha;
class TweenPosition;
class TweenScale;
class TweenWidth;
}  // namespace engine
class Brick;
class Items;

// One row of the brick field: a brick and an item per slot and the per-slot records of what they
// hold. It fills itself with a random row (endless modes), a stage file line or the saved game,
// steps down at every advance, keeps the undo snapshot and plays the row-clear banner.
class BrickCount : public engine::Component {
 public:
  // Skins of the ball, one break burst each.
  static constexpr int kBallSkins = 24;

  std::vector<Brick*> bricks_;    // endless modes: shuffled at every refill; a brick's slot is its idx_
  std::vector<Items*> items_;     // shuffled with bricks_
  int rint = 0;                   // bricks of the last random row
  std::vector<int> brickInt;      // hit count per slot
  std::vector<int> itemInt;       // ItemInfo per slot, -1 none
  std::vector<int> brickSpecial;  // shape code per slot: 0 square, 1 growing, 2..5 triangle
  // What a slot's brick was at the undo snapshot beyond its hit count: its kind, colour, and whether
  // it was a further cell of a block (the owner lays those out again).
  struct UndoBlock {
    BlockTypes kind = BlockTypes::Normal;
    int color = 0;
    bool furtherCell = false;
  };
  std::vector<int> Undo_HitCtn;
  std::vector<int> Undo_item;
  std::vector<UndoBlock> Undo_block;
  int brick_idx_ = 0;
  int countNum = 0;  // advances since the row entered at the top
  engine::TweenPosition* tPos = nullptr;
  std::array<engine::TweenWidth*, 2> comboTW{};
  engine::TweenScale* comboTS = nullptr;
  engine::TweenAlpha* comboTA = nullptr;
  engine::ParticleEmitter* comboPs = nullptr;
  engine::Label* comboText = nullptr;
  int currentMutiple = 2;
  int lockbrickNum = -1;  // a slot holding a fixed block or spinning bumper, -1 none
  bool firstMov = true;
  int ballSpriteCount = 0;
  std::array<engine::ParticleEmitter*, kBallSkins> ps_{};
  int getCoin = 0;
  int idSound = 3;
  int brick = 0;  // slots per row of the board

  void Awake() override;
  void Start() override;
  // A board drawn through a window (the shooting mode's) gives a row its bodies only once the row's
  // lower edge is inside the window: no ball meets a brick or an item the player cannot see yet.
  void LateUpdate() override;

  // A new random row (endless modes); the field's turn counter is already raised.
  void SetBrick();
  void SetItem();
  // The stage file's start line brick_idx_, dropped into place.
  void ShowStageBrick();
  void ShowStageItem();
  // The stage file's extra line addNum.
  void AddLineBrick(int addNum);
  void AddLineItem(int addNum);
  // The saved row.
  void ShowSaveBrick();
  void ShowSaveItem();
  void SetSaveBlock();
  void SetSaveItem();
  // Moves from height startF to endF on board `brickCount`.
  void MovingPos(float startF, float endF, int brickCount);
  void SaveUndo();
  void UndoBrickCount();
  // Records slot idx's hit count; an emptied row plays its banner (isAnim) and tells the field.
  void SetChildeHitCount(int idx, int hitCnt, bool isAnim);
  void playComboEffect();
  // Whether slot s holds a standing fixed block or a spinning bumper; the first slot that does, or -1
  // (what lockbrickNum comes back to when one leaves the row).
  bool HoldsLockBlock(int s) const;
  int LockSlot() const;
  // 1 a brick in slot a, 2 an item, 0 nothing.
  int LockBrickMax(int a) const;
  // A fixed or spinning block (type_ with `hit` hits), or the item item_ (-1 none), arrives in slot
  // brickNum from the row below (bounce: a brick or item there moves on up) or above.
  void lockBrick(BlockTypes type_, int blockColor, int brickNum, int hit, bool bounce, int item_);
  // The brick of slot brickNum that a bomb takes (the field scores it), or nullptr.
  Brick* OnBombLineBrick(int brickNum);
  // A laser crosses slot brickNum: its brick (or the block of several cells over it) takes `damage`.
  void OnLaserLineBrick(int brickNum, int damage);
  // Empties the row for the one-more chance.
  void OnMoreCheck();
  void FalseBrick(bool isBossStage);
  void FalseItemAll();
  // The brick-hit sound, or the break of a brick the hit breaks, thinned out during fast-forward.
  void SoundChanger(bool breaks);
  void SetGray();
  void ResetSprite();
  void SetTweenDuration(float t);

  // The brick / item in slot `slot` (endless: by idx_; stage: the entry), or nullptr.
  Brick* SlotBrick(int slot) const;
  Items* SlotItem(int slot) const;
  int Slots() const { return static_cast<int>(bricks_.size()); }
  float Height() const;

  // The strong Fisher-Yates shuffle of `count` entries, from the last down: with n entries left a
  // byte b from `nextByte` is taken only when b < n * floor(255 / n); then entries b % n and n - 1
  // change places (`swap`).
  static void StrongShuffle(int count, const std::function<uint8_t()>& nextByte,
                            const std::function<void(int, int)>& swap);

  // Whether any slot records a brick standing.
  bool HoldsBricks() const;

 private:
  bool Endless() const;
  engine::ParticleEmitter* Burst(int skin) const;

  bool bodiesOn_ = true;  // the row's colliders are enabled
};
