#include "play/hud/ResultButton.h"

#include "core/GameMode.h"
#include "core/ServiceTypes.h"
#include "core/UIState.h"
#include "data/DataManager.h"
#include "engine/scene/World.h"
#include "play/field/BoosterEffects.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "services/SoundManager.h"

void ResultButton::OnClick() {
  DataManager& data = *DataManager::instance;
  LobbyController& controller = *LobbyController::instance;
  UIManager& ui = *UIManager::instance;
  // The gacha machine's buttons (10 to 29) come with its panel.
  switch (idx) {
    case 0:
      ui.ResetGame();
      controller.SetTween(UIState::Pause, false);
      break;
    case 1:
      ui.ResetGame();
      data.LogAnalyticsEvent(AnalyticsType::game_result, 16);
      controller.SetTween(controller.uiState, false);
      ui.CallLoadingPup(1);
      break;
    case 2:
      controller.SetTween(UIState::ResultSuc, false);
      ui.CallLoadingPup(2);
      // The cleared stage's result has moved the stage number on already.
      // A stage file that cannot be loaded starts nothing: the lobby shows why.
      if (data.isLastStage() || !data.GameStartCall(GameMode::STAGE)) ui.ResetGame();
      break;
    case 3:
      if (BrickManager::instance && !BrickManager::instance->isStage) data.SetSaveFile(false);
      if (data.CurGameMode() == GameMode::BALL100) {
        if (!data.NextStagePlay()) ui.ResetGame();
      } else {
        data.SceneLoad(static_cast<int>(SceneType::Ingame));
      }
      break;
    case 7:
      TakeContinue();
      break;
    case 9:
      ui.Result();
      ui.SetMoney();
      break;
    case 17:
      ui.Result();
      break;
    default:
      break;
  }
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
}

// Today's first continue is free for a video: the countdown stops while it plays and its reward
// continues the game. Otherwise a continue costs 300 coins, or nothing happens and the countdown runs
// on.
void ResultButton::TakeContinue() {
  DataManager& data = *DataManager::instance;
  UIManager& ui = *UIManager::instance;
  if (!ui.isContinueGame) return;
  if (isAD) {
    // The video button: a video that stopped being ready leaves the coin button in its place.
    if (ui.FreeContinueReady()) {
      ui.isShowAds = true;
      ui.ShowVideo(adsType::continueAD);
    }
    ui.SetContinueBtn();
    return;
  }
  if (data.GetCoin() < UIManager::kContinueCoins) return;
  data.LogAnalyticsEvent(AnalyticsType::use_ruby, 7);
  ui.ChargeAndUsedCoin(-UIManager::kContinueCoins);
  BoosterEffects::instance->deleteBrickToContinue();
}
