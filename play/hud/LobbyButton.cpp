#include "play/hud/LobbyButton.h"

#include "data/DataManager.h"
#include "engine/scene/World.h"
#include "play/balls/BallManager.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/ShootingEditControl.h"
#include "play/hud/UIManager.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"

void LobbyButton::OnClick() {
  SoundManager* sound = SoundManager::instance;
  if (sound) sound->TapSound(0);
  LobbyController& controller = *LobbyController::instance;
  UIManager& ui = *UIManager::instance;
  if (btnState_ == ButtonState::TweenBtn && !controller.isResult) controller.SetTween(state_, isPlay);
  switch (state_) {
    case UIState::ShootingEdit:
      if (controller.editPup) controller.editPup->CallPupTPTS();
      break;
    case UIState::Back:
      controller.SetBack();
      break;
    case UIState::Exit:
      controller.SetTween(UIState::Pause, false);
      world().clock().timeScale = 1;
      ui.CallLoadingPup(1);
      ui.ResetGame();
      break;
    case UIState::Pause:
      if (!isPlay && AdsManager::instance) AdsManager::instance->NativeEnable(false);
      break;
    case UIState::InGame:
      DataManager::instance->SceneLoad(static_cast<int>(SceneType::Ingame));
      break;
    case UIState::Tutorial:
      if (isPlay) controller.SetTween(UIState::Tutorial, true);
      break;
    case UIState::DownBall:
      if (!ui.BarSettled()) break;  // a tap meant for the booster bar that just left
      if (sound) sound->ChangeEffects(1, 0.5f);
      BallManager::instance->ResetBall(false);
      break;
    case UIState::ReStartGame:
      ReStart();
      break;
    case UIState::SoundMute:
      ui.SetBGMSound();
      break;
    case UIState::EffectSoundMute:
      ui.SetFXSound();
      break;
    default:
      break;
  }
}

// Plays the same game again from the panel the button sits on.
void LobbyButton::ReStart() {
  DataManager& data = *DataManager::instance;
  // This has to name the panel that is really open: SetTween steps back one state whatever it is
  // given, and uses the name to choose what to hide.
  UIState panel = UIState::Pause;
  switch (idx) {
    case 1:
      panel = UIState::ResultFailed;
      break;
    case 2:
      panel = UIState::ResultSuc;
      // The cleared stage's result has moved the stage number on (not past the last stage): the
      // stage the panel is for is played again.
      data.SetCurGameStage(UIManager::instance->clearedStage);
      break;
    case 3:
      panel = UIState::BestScore;
      break;
    default:
      break;
  }
  LobbyController::instance->SetTween(panel, false);
  world().clock().timeScale = 1;
  UIManager::instance->CallLoadingPup(1);
  if (BrickManager::instance && !BrickManager::instance->isStage) data.SetSaveFile(false);
  // A mode in neither group below starts nothing and still counts as started, so it does not lead
  // to ResetGame.
  bool started = true;
  switch (data.CurGameMode()) {
    case GameMode::BALL100:
    case GameMode::CLASSIC:
    case GameMode::SHOOTING:
      started = data.NextStagePlay();
      break;
    case GameMode::STAGE:
    case GameMode::STAGEBOSS:
      // A boss game is started again as a stage game, not in its own mode.
      started = data.GameStartCall(GameMode::STAGE);
      break;
  }
  // A game whose stage file cannot be loaded does not start: the lobby shows why.
  if (!started) UIManager::instance->ResetGame();
  data.LogAnalyticsEvent(AnalyticsType::game_result, 15);
}
