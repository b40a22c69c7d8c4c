#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/BlockTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider2D;
class Label;
class ParticleEmitter;
class Sprite;
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace engine
class BrickCount;
class BrickManager;

// One block in one slot of a row: a hit count on a label, a body (square, triangle or spinning
// bumper) tinted by its hit count, and a kind. Ball contacts lower the count by the volley's damage;
// at zero the brick scores, bursts and hides. The object is reused for the whole game.
class Brick : public engine::Component {
 public:
  // Body states: square, triangle, spinning bumper; the outline of body s is sprites_[s + 3].
  static constexpr int kBodies = 3;

  int idx_ = 0;    // slot in the row
  int hitCnt = 0;  // hits left; 0: empty or destroyed
  engine::Label* label_ = nullptr;
  std::array<engine::Sprite*, 2 * kBodies> sprites_{};
  std::array<engine::TweenAlpha*, kBodies> tweenA{};  // the hit flash of each body, also its glow frame
  bool isIncre = false;                               // growing brick
  bool isReset = false;   // destroyed since its last set-up: the next endless set-up re-rolls the shape
  int brickStateCnt = 0;  // 0 square, 1 triangle
  int triRandomPiece = 0;
  int increaseCnt = 0;
  std::array<float, 4> triPos{};           // triangle body rotation per orientation
  std::array<engine::Vec2, 4> labelPos{};  // label offset per orientation
  BrickCount* brickCount_ = nullptr;
  engine::ParticleEmitter* ps_ = nullptr;  // the break burst
  BlockTypes types_ = BlockTypes::Normal;
  int colorType = 0;
  engine::TweenScale* speaker_Scale = nullptr;  // the overlay icon's pulse (speaker and fixed blocks)
  engine::Sprite* speaker_Sprite = nullptr;
  int b_CntIDX = 0;
  int normalAnchor = 0;  // margin of the glow frame around the body
  int myOriginHit = 0;
  Brick* myOriginBrick = nullptr;
  std::vector<Brick*> mySubBricks;
  BrickManager* myBrickManager = nullptr;
  bool takeDamage = false;
  engine::BoxCollider2D* brickCollider = nullptr;
  int getCoin = 0;                        // shooting money for destroying it: its hit count when it first appeared
  engine::TweenPosition* myTP = nullptr;  // a sliding block's move back and forth across its cells

  void Awake() override;
  void Start() override;

  // Sets the brick up as kind `bloc` with `hit` hits and colour type `blockColor` in row `pa` (index
  // `bIDX`), with the break burst `ps`.
  void StageSetting(int hit, BlockTypes bloc, int blockColor, BrickCount* pa, int bIDX, engine::ParticleEmitter* ps);
  // The label text of `hits` hits in the current mode.
  static std::string HitText(int hits);
  // Refreshes the label, the row's record of this slot and the colour.
  void LabelSetting(bool isBossStage);
  // The endless set-up after the row has set hitCnt.
  void SetNext();
  // A ball (or another object) touched a body.
  void SetCollider(engine::Node* go);
  // Destroys the brick.
  void FalseMySelf();
  // A laser line crosses the brick: it loses `multiDamage` hits; broken, it scores as a ball's break
  // does. A cell of a block of several cells passes the damage to the block once per sweep.
  void OnLaser(int multiDamage);
  // A block of width x height cells (a multi-cell block or the dynamite), laid out by the owner, the
  // top-left cell holding the hit count: the owner's body covers every cell and takes the hits of all
  // of them; every other cell, to the right in its row and in the rows below, hides and joins it. A
  // cell of the kind with no hits on its own belongs to no block and stays hidden. False when the
  // block went to stand elsewhere (see LayOutBlock).
  bool SettingBigSizeBrick(int width, int height);
  // A sliding block of width x height cells: the owner, a single cell with the hit count, moves back
  // and forth from its own cell to the far end of the block's cells; the other cells hide and join it.
  // False when the block went to stand elsewhere (see LayOutBlock).
  bool SettingSlideBrick(int width, int height);
  // The dynamite's end, `time` seconds of real time after it went off: the block becomes one empty
  // cell again, the view shakes with a shock wave over it and the balls are called back.
  void DelayObjectFalse(double time);
  // A bomb's blast reaches the brick (its row has already scored it): it breaks. A cell of a block of
  // several cells breaks the whole block, once; bosses, sliding blocks and the dynamite stand.
  void OnBomb();
  // Back to the undo snapshot's `hit` hits.
  void UndoBrick(int hit);
  // The growing brick's step at each advance.
  void IncreseBrick();
  // A saved shape code: 1 growing, 2..5 triangle orientation 0..3.
  void SetSpecialBrick(int i);
  // The square body back to its own picture.
  void ResetSprite();
  // Greys every sprite for the end of the game.
  void SetGray();
  // The endless colour rule (hit count over the turn counter).
  void BrickColor();
  // The stage colour rule (colour type and size by hit count).
  void StageBrickColor();
  // Shows the triangle body in orientation `num`.
  void TriSetting(int num);
  // The overlay icon of speaker and fixed blocks.
  void SpecialBrickSprite();
  // The hit flash.
  void alphaOn();
  // A fixed or spinning block keeps its height while its row steps down: it moves into the row above
  // (run by the row's move for its lockbrickNum slot). A plain brick in its way moves up with it
  // along an unbroken column, or else swaps down into the cell it leaves. A block of several cells in
  // its way moves past it as a whole, down to just below it, or when the cells there are taken
  // waits above it (it moves up a row with it); with neither free it goes past it (and past the
  // fixed blocks and bumpers right under it) all the same, and what stands where it lands goes up to
  // the cells it leaves, a block there as a whole; only what none of these can move keeps it in its
  // row this once.
  void LockBlockSetting();
  // Pushed down by a fixed or spinning block: moves into the row below and leaves its cell empty.
  void jumpBounceBrick();

  // Shown and hidden with the node.
  bool Shown() const;
  void Show(bool isShow);

 private:
  // The speaker's pulse and the wave over it.
  void Pulse();
  // The square body, its outline, glow frame and collider cover width x height cells, extending right
  // and down from this cell; the label sits at the body's centre.
  void SizeBody(int width, int height, float glowMargin);
  // The glow frame blinks, one blink every `period` seconds (the dynamite), or is back to the hit
  // flash it is on every other brick.
  void BlinkGlow(float period);
  void RestoreGlow();
  // This owner takes the block's other cells, width x height from its own (the rows below on screen
  // are the next rows of the ring). False when it did not stand here: a fixed block or bumper in its
  // cells (the block entering above it) keeps its place, and the block went to just below it.
  bool LayOutBlock(int width, int height);
  // A standing fixed block or bumper in the cells this owner's block is to take, the highest first.
  Brick* LockBlockInSpan() const;
  // Whether this owner's block fits with its owner in ring row `row` (same slot): rows that follow on
  // screen, each cell empty (and not kept for a block still to enter), of this block, or a fixed
  // block or bumper of ring row `leavingRow` (which steps up at the same time).
  bool BlockFits(int row, int leavingRow) const;
  // This owner's block goes down past the fixed blocks and bumpers of ring row `row` under it to just
  // below them, and the single bricks, items and blocks lying where it lands change places with it
  // (they go up to the cells it leaves; a block reaching beside it goes up whole, into empty cells
  // there); false, with nothing moved, when anything else stands there.
  bool SwapPast(int row);
  // Every fixed block and bumper of ring row `row` in the `width` slots from this one steps up.
  void StepUpLocksUnder(int row, int width);
  // This owner's block, taken off the field and laid out again with its owner in ring row `row`;
  // `meanwhile` runs while it is off the field.
  void MoveBlock(int row, const std::function<void()>& meanwhile = {});
  // The owner of a block of several cells whose cell is in the row above, in this slot; or nullptr.
  Brick* BlockAbove() const;
  // A further cell of `owner`'s block, in `row`: hidden, its row recording the owner's count; with no
  // owner, a hidden cell of nothing.
  void JoinBlock(Brick* owner, BrickCount* row = nullptr);
  // Whether a block of several cells stands in the unbroken column above the cell above (which
  // moving up with isLock would shift a cell at a time).
  bool BlockInTheChain() const;
  // Moves this fixed block or bumper into the row above (the cell above holds no block).
  void StepUp(bool isLock);
  // A sliding owner stops and is back in its own cell.
  void StopSliding();
  engine::Routine EndDynamite(double time);
  void ResetBrick();
  // Shows body `s` alone, with its outline.
  void ShowBody(int s);
  void PlaceLabel(engine::Vec2 at);
  bool started_ = false;
  engine::Vec2 home_{};  // the cell's place in its row
};
