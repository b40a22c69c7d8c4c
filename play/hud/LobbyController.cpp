/*
 * Runs the in-game scene's flow: a delayed start fills the labels and builds one board, then a
 * stack of UI states tracks what is open. SetTween moves uiState and addState together, stops and
 * restores the clock for the pause, and hands the panel to tweens_. BackKey and OnApplicationPause
 * feed into it. Start needs DataManager to exist, and the pause stays shut until PauseNotWorking
 * has set isStartIngame.
 */
#include "play/hud/LobbyController.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "play/balls/BallManager.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyLabel.h"
#include "play/hud/LobbySprite.h"
#include "play/hud/ShootingEditControl.h"
#include "play/hud/TweenbundleManager.h"
#include "play/hud/UIManager.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"

LobbyController* LobbyController::instance = nullptr;

namespace {

// Starts the game a moment after the scene's first frame.
constexpr engine::CallName<LobbyController> kLateStart{"LateStart"};

bool IsResultPanel(UIState state) {
  return state == UIState::ResultSuc || state == UIState::ResultFailed || state == UIState::BestScore;
}
// Lets the pause key work again once the start has settled.
constexpr engine::CallName<LobbyController> kPauseNotWorking{"PauseNotWorking"};

// The plus-ball popup's purpose: the offer of an extra ball for a video.
constexpr int kPlusBallOffer = 5;

bool BannerLoaded() { return AdsManager::instance && AdsManager::instance->isBannerLoad; }
bool AdPlaying() { return AdsManager::instance && AdsManager::instance->isAdsPlay; }
void HidePauseAd() {
  if (AdsManager::instance) AdsManager::instance->NativeEnable(false);
}

}  // namespace

void LobbyController::Awake() {
  // Opened without the start-up scene (no game state): go through the start-up first.
  if (!DataManager::instance) world().LoadScene(static_cast<int>(SceneType::Preload));
  BindInstance(instance);
}

bool LobbyController::KeepsBossMarker(GameMode mode, int stage) { return mode == GameMode::STAGE && stage % 10 == 0; }

void LobbyController::Start() {
  if (!DataManager::instance) return;  // the start-up scene is on its way
  DataManager& data = *DataManager::instance;
  Invoke(kLateStart, kLateStartDelay, [this] { LateStart(); });
  Invoke(kPauseNotWorking, kPauseLockSeconds, [this] { PauseNotWorking(); });
  isSave = false;
  isResult = false;
  timer = 0;
  tweenTime = 5;
  // Stage 20 of the stage mode keeps MyGM as it is; stage 21, or any other mode, has it
  // overwritten with STAGE.
  if (!KeepsBossMarker(data.CurGameMode(), data.CurGameStage())) {
    data.curMapDataList.MyGM = static_cast<int>(GameMode::STAGE);
  }
  // The boss music for a boss stage (played as a stage) and for the boss mode.
  if (SoundManager::instance) {
    SoundManager::instance->SetResultMusic(false);  // the last game's result panel has gone with its scene
    SoundManager::instance->ChangeBGM(data.CurGameMode() == GameMode::STAGEBOSS || data.IsBossStage() ? 2 : 1);
  }
}

void LobbyController::LateStart() {
  DataManager& data = *DataManager::instance;
  if (data.GetBall(BallManager::instance->ballSpriteCnt).empty()) data.SetBallSprite(0);
  SetLabel(UIState::BestScore, engine::TextFormat::N0(data.GetBestScore(-1)), true);
  SetLabel(UIState::Coin, UIManager::CoinText(data.GetCoin()), true);
  // With one of these tutorials open, even beneath another panel, play is not started here and
  // uiState is left alone.
  if (!Opened(UIState::Tutorial2) && !Opened(UIState::ShootingTuto)) StartGame();
  HidePauseAd();
  if (fakeBannerObj) fakeBannerObj->SetActive(!BannerLoaded());
  SetBoard();
  BallManager::instance->SetFirstBall();
}

bool LobbyController::Opened(UIState state) const {
  return uiState == state || std::find(addState.begin(), addState.end(), state) != addState.end();
}

void LobbyController::SetBoard() {
  DataManager& data = *DataManager::instance;
  switch (data.CurGameMode()) {
    case GameMode::STAGEBOSS:
    case GameMode::BALL100:
    case GameMode::CLASSIC:
      ActivateBoard(0);
      data.stagePosCorrection = 0;
      return;
    case GameMode::SHOOTING:
      data.stageSetIndex = 1;
      break;
    case GameMode::STAGE:
      // The row count picks the slot: 15 gives 1, 21 gives 2, anything else 0. The same index then
      // selects both the board and its position correction.
      if (data.curMapDataList.curRow == 15) {
        data.stageSetIndex = 1;
      } else if (data.curMapDataList.curRow == 21) {
        data.stageSetIndex = 2;
        bottomWallTransform->SetLocalPosition({0, kTallBoardCatcherY});
      } else {
        data.stageSetIndex = 0;
      }
      break;
    default:
      return;
  }
  ActivateBoard(data.stageSetIndex);
  data.stagePosCorrection = data.correctionValue[data.stageSetIndex];
}

void LobbyController::ActivateBoard(int index) {
  engine::Node*& board = brickManagers[static_cast<size_t>(index)];
  // Reuses a board already built, so a second call makes no duplicate; index must be 0 to 2
  // because both arrays hold three.
  if (!board) board = node()->scene().Instantiate(brickBoards[static_cast<size_t>(index)], boardParent);
}

void LobbyController::StartGame() {
  uiState = UIState::InGame;
  BallManager::instance->isDelay = false;
}

void LobbyController::SetTween(UIState state, bool isBool) {
  engine::Clock& clock = world().clock();
  if (state == UIState::Pause) {
    // Until isStartIngame is set, opening and closing the pause both do nothing, clock included.
    if (!isStartIngame) return;
    if (isBool) {
      // The running scale is kept so that closing brings back the pace play had, rather than a
      // plain 1.
      saveTimeScale = clock.timeScale;
      clock.timeScale = 0;
    } else {
      clock.timeScale = saveTimeScale;
    }
    if (world().ActiveSceneIndex() == static_cast<int>(SceneType::Ingame)) UIManager::instance->NativeAdPop(isBool);
  }
  if (state == UIState::ResultSuc && isBool) {
    // The count is taken once up front because each close shrinks addState: with Pause over InGame
    // it is 1, and one pass closes Pause, leaving InGame beneath the result.
    for (size_t n = addState.size(); n > 0; --n) SetTween(uiState, false);
  }
  if (isBool) {
    addState.push_back(uiState);
    uiState = state;
  } else {
    // The state returned to comes from the stack, whatever `state` names; `state` picks the panel
    // to hide. With an empty stack no state or panel changes.
    if (addState.empty()) return;
    uiState = addState.back();
    addState.erase(std::find(addState.begin(), addState.end(), uiState));
  }
  tweens_->ShowBundleObject(state, isBool);
  if (IsResultPanel(state) && SoundManager::instance) SoundManager::instance->SetResultMusic(isBool);
}

void LobbyController::SetBack() {
  if (uiState == UIState::Pause) HidePauseAd();
  SetTween(uiState, false);
}

void LobbyController::SetLabel(UIState state, const std::string& text, bool isShow) {
  for (LobbyLabel* label : lobbyLabel) {
    if (label->state_ == state) label->SetLabel(text, isShow);
  }
}

void LobbyController::SetSprite(UIState state, const std::string& str, bool isShow) {
  for (LobbySprite* sprite : lobbySprite) {
    if (sprite->state_ == state) sprite->SetSprite(str, isShow);
  }
}

void LobbyController::SetExit() { world().Quit(); }

void LobbyController::Update() {
  if (world().input().BackKeyDown() && !AdsManager::SpotOnScreen()) BackKey();
  if (uiState == UIState::InGame) timer += static_cast<float>(world().clock().DeltaTime());
}

// Answers one thing per press, in order: the ads popup, then the notice popup at noticeNum, then
// uiState. Each popup branch returns, so the same press does not also act on the panel under it.
void LobbyController::BackKey() {
  if (adsPupOn) {
    adsPupOn = false;
    if (adsPup) adsPup->ClosePupTPTS();
    return;
  }
  CommonPupControl* popup = noticePup[static_cast<size_t>(noticeNum)];
  // -1 stands for no question open, whether the slot is unset or the popup itself reports it.
  const int purpose = popup ? popup->curState : -1;
  // The offers of coins and of a ball for a video are declined; any other question is answered yes.
  if (purpose == static_cast<int>(CommonState::GetCoinAds) || purpose == kPlusBallOffer) {
    popup->NoBtnClick();
    return;
  }
  if (purpose != -1) {
    popup->YesBtnClick();
    return;
  }
  switch (uiState) {
    case UIState::ResultSuc:
    case UIState::BestScore:
    case UIState::ResultFailed:
      // A stage result not yet saved (isSave still false) is saved before ResetGame is called;
      // other modes skip this save.
      if (BrickManager::instance && BrickManager::instance->isStage && !isSave) {
        DataManager::instance->SaveGameData(false);
      }
      UIManager::instance->ResetGame();
      break;
    case UIState::InGame:
      if (!isResult) SetTween(UIState::Pause, true);
      break;
    case UIState::ReStartGame:
      UIManager::instance->FalseContinue();
      break;
    case UIState::Tutorial2:
      SetTween(UIState::Tutorial2, false);
      break;
    case UIState::ShootingTuto:
      break;
    case UIState::ShootingEdit:
      if (editPup) editPup->ClosePupTPTS();
      break;
    case UIState::Pause:
      if (controlsPage && controlsPage->activeSelf()) {
        controlsPage->SetActive(false);
      } else {
        SetBack();
      }
      break;
    default:
      SetBack();
      break;
  }
}

void LobbyController::FixedUpdate() {
  // During the pause the ad must stay up, so the step stops before HidePauseAd; in other states
  // each step hides it again.
  if (uiState == UIState::Pause) return;
  if (fakeBannerObj) fakeBannerObj->SetActive(!BannerLoaded());
  HidePauseAd();
}

void LobbyController::OnApplicationPause(bool paused) {
  // Only the return counts (paused is false), and not one while an ad plays or once the result is
  // in.
  if (paused || AdPlaying() || UIManager::instance->isResult) return;
  if (uiState == UIState::Pause || uiState == UIState::Tutorial || uiState == UIState::Tutorial2 ||
      uiState == UIState::ShootingTuto) {
    return;
  }
  // Other open panels get the pause stacked above them. While isStartIngame is still false
  // SetTween refuses, but CancleFire runs all the same.
  SetTween(UIState::Pause, true);
  BallManager::instance->CancleFire();
}
