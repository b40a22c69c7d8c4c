/*
 * Applies the bomb, undo and continue actions to the field between turns, working through the
 * BrickManager on the same node. Bomb and continue first damage the rows, then take fresh undo
 * snapshots and, in an endless game, store the rows. Both then look at isClear, since the blast
 * itself may have emptied the field: either more lines come in or the field greys for the result.
 * Undo goes the other way, rolling rows and score back to the last snapshot before storing them.
 */
#include "play/field/BoosterEffects.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/TweenPosition.h"
#include "play/balls/BallManager.h"
#include "play/balls/SideWall.h"
#include "play/field/BossControl.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/field/GameContents.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "services/SoundManager.h"

BoosterEffects* BoosterEffects::instance = nullptr;

namespace {

// The stage-clear grey-out a moment after a booster emptied the field.
constexpr engine::CallName<BoosterEffects> kDelayResultSuccess{"DelayResultSuccess"};

DataManager& BoosterData() { return *DataManager::instance; }
GameMode BoosterMode() { return BoosterData().CurGameMode(); }

}  // namespace

void BoosterEffects::Awake() { BindInstance(instance); }

// Needs a BrickManager on this component's own node; every action here reaches the field through
// it.
BrickManager& BoosterEffects::Field() const { return *GetComponent<BrickManager>(); }

// Row snapshots and undoScore belong together: undo restores both, so they have to describe the
// same moment.
void BoosterEffects::SaveSnapshot() {
  BrickManager& field = Field();
  for (BrickCount* row : field.bundleList) row->SaveUndo();
  field.undoScore = BoosterData().CurrentScore();
}

void BoosterEffects::StoreEndlessField() {
  BrickManager& field = Field();
  // Stage games keep no saved rows here.
  if (field.isStage) return;
  for (BrickCount* row : field.bundleList) {
    row->SetSaveBlock();
    row->SetSaveItem();
  }
}

void BoosterEffects::BottomBombBtn(bool eff) {
  BrickManager& field = Field();
  for (BrickCount* row : field.bundleList) {
    for (int s = 0; s < field.bCount; ++s) row->OnLaserLineBrick(s, kBombDamage);
  }
  // Called once after the last row, so the whole field counts as one sweep for blocks whose cells
  // lie in several rows.
  field.EndLaserSweep();
  if (eff) GameContents::instance->gameitem(node()->position(), GameContents::kBombBooster);
  // Taken after the rows are hit, so a later undo returns to the bombed field and does not bring
  // back what the booster broke.
  SaveSnapshot();
  // Bombs and laser lines pass over the bosses; the booster's blast reaches every one of them.
  for (BossControl* boss : std::vector<BossControl*>(field.m_Boss)) boss->HitBossCount(kBombDamage);
  StoreEndlessField();
  const GameMode mode = BoosterMode();
  if (!field.isClear) {
    if (mode == GameMode::CLASSIC && BoosterData().CurrentScore() > BoosterData().GetBestScore(-1))
      BoosterData().SetBestScore();
  } else if (mode == GameMode::CLASSIC || mode == GameMode::SHOOTING || field.isAddLineMore()) {
    // A field the blast itself emptied has asked for its recall; the next volley's end advances it.
    if (!field.isAutoResetBall) field.SetUpCount(false);
  } else {
    // The game is won: the field greys and the result follows.
    if (mode == GameMode::BALL100) {
      field.SetBrickGray(2, 1);
    } else {
      DelayResultSuccess(1);
    }
    // Leaves isAutoResetBall as it is, because no further advance follows a won game.
    return;
  }
  // Cleared only now, since the branch above still had to read it.
  field.isAutoResetBall = false;
}

void BoosterEffects::BottomUndoBtn() {
  BrickManager& field = Field();
  UIManager& hud = *UIManager::instance;
  hud.startShow -= 1;
  field.saveComboNum = 0;
  // The restored rows hold bricks again, so a clear reached in the undone turn must not carry
  // over.
  field.isClear = false;
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(1, 0.5f);
  BallManager::instance->ResetBall(true);
  for (BrickCount* row : field.bundleList) row->UndoBrickCount();
  field.UpScore(true);
  // Has to follow the row restore, or the saved game would keep the undone field.
  StoreEndlessField();
  hud.SetMoney();
}

void BoosterEffects::deleteBrickToContinue() {
  BrickManager& field = Field();
  BallManager& volley = *BallManager::instance;
  LobbyController& controller = *LobbyController::instance;
  UIManager& hud = *UIManager::instance;
  volley.isDelay = false;
  controller.isResult = false;
  if (BoosterMode() == GameMode::SHOOTING) {
    field.SetShootingRowsMoving(true);
    volley.isFire = true;
  }
  hud.ClickContinueBtn();
  // The three lowest rows: the depths counted from the top, the deepest of which stands on the floor.
  const int deepest = field.bIndex + field.bCount;
  for (int r = 0; r < field.Rows(); ++r) {
    BrickCount& row = *field.bundleList[static_cast<size_t>(r)];
    // The rows form a ring, so the index says nothing about height and countNum decides. With
    // bIndex + bCount at 9, depths 7, 8 and 9 are bombed and 6 stays.
    if (row.countNum <= deepest && row.countNum > deepest - kContinueRows) {
      field.SpecialBlock(BlockTypes::BombNormal_Hor, r, 0, row.node()->position());
    }
  }
  if (field.continueFx) field.continueFx->Play();
  for (BrickCount* row : field.bundleList) row->SaveUndo();
  StoreEndlessField();
  controller.SetTween(UIState::ReStartGame, false);
  field.continueThisStage = true;
  if (field.wallCheck) field.wallCheck->isFirst = false;
  hud.BottmSetting();
  field.undoScore = BoosterData().CurrentScore();
  // With bricks left, play simply resumes; the rest handles a continue whose blast emptied the
  // field.
  if (!field.isClear) return;
  if (field.isAddLineMore()) {
    field.SetUpCount(false);
  } else {
    field.SetBrickGray(BoosterMode() == GameMode::BALL100 ? 2 : 0, 1);
  }
}

void BoosterEffects::DelayResultSuccess(float time) {
  // A repeated request restarts the wait, so the field greys once.
  CancelInvoke(kDelayResultSuccess);
  Invoke(kDelayResultSuccess, time, [this] { Field().SetBrickGray(0, 1); });
}
