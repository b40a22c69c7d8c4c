#pragma once
#include "engine/scene/Component.h"

class BrickManager;

// What the player does to the field from outside the turn: the bomb booster hits every cell for 10,
// undo puts the field and the score back to the start of the turn, and a continue after a lost game
// blasts the three lowest rows away so that play goes on. Sits on the board beside its BrickManager.
class BoosterEffects : public engine::Component {
 public:
  static BoosterEffects* instance;

  // The bomb booster's damage to every cell (and to every boss once bosses take hits).
  static constexpr int kBombDamage = 10;
  // Rows a continue clears, counted up from the floor.
  static constexpr int kContinueRows = 3;

  void Awake() override;

  // The bomb booster; `eff` shows its blast over the field.
  void BottomBombBtn(bool eff);
  // The undo booster: the bricks, items and score of the last advance (or bomb, or continue) come back.
  void BottomUndoBtn();
  // Continues a lost game: the three lowest rows are bombed away and play resumes.
  void deleteBrickToContinue();
  // The stage-clear grey-out `time` seconds of game time from now.
  void DelayResultSuccess(float time);

 private:
  BrickManager& Field() const;
  // Every row's undo snapshot and the score's, taken after the field changed outside a turn.
  void SaveSnapshot();
  // An endless game keeps what the player paid for: its saved rows follow the field at once, in the
  // same frame (and so the same commit) as the payment.
  void StoreEndlessField();
};
