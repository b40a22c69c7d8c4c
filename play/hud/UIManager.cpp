#include "play/hud/UIManager.h"

#include <string>

#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenPosition.h"
#include "play/hud/LobbyController.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"

UIManager* UIManager::instance = nullptr;

namespace {

bool Shooting() { return DataManager::instance && DataManager::instance->CurGameMode() == GameMode::SHOOTING; }

void Show(engine::Node* node, bool isShow) {
  if (node) node->SetActive(isShow);
}

void PlayEffect(int clip) {
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(clip, 0.5f);
}

}  // namespace

void UIManager::Awake() { BindInstance(instance); }

void UIManager::SetBallCount(int count) {
  if (count == 0 && !Shooting()) {
    ballCount->SetEnabled(false);
    return;
  }
  ballCount->SetText("x " + std::to_string(count));
}

void UIManager::SetStartBall() { ballCount->SetEnabled(true); }

void UIManager::SetCharPosSetting(float x) {
  engine::Vec2 at = charNode->localPosition();
  charTween->from = at;
  charTween->to = {x, at.y};
  charTween->duration = kCharMoveSeconds;
  charTween->ResetToBeginning();
  charTween->PlayForward();
}

void UIManager::ArrowSpriteSetting(bool isShow, float rotation) {
  touchSprite->SetEnabled(isShow);
  arrowSprite->SetLocalRotation(rotation);
}

void UIManager::SetSprite(float x) { arrowSprite->SetLocalPosition({x, arrowSprite->localPosition().y}); }

void UIManager::SetTouchSprite(engine::Vec2 worldPosition) { touchSprite->node()->SetPosition(worldPosition); }

void UIManager::SetTouchSprite_2(bool isShow) { touchSprite->SetEnabled(isShow); }

void UIManager::BottomWallTrue(bool isShow) { BottomWall->SetActive(isShow); }

void UIManager::ShowDownBtn(bool isShow) {
  if (Shooting()) {
    Show(showPlayObj[0], false);
    Show(showPlayObj[1], false);
    Show(showPlayObj[5], true);
    return;
  }
  Show(showPlayObj[0], isShow);
  Show(showPlayObj[1], !isShow);
  Show(showPlayObj[5], false);
  setStartShow();
}

void UIManager::setStartShow() {
  if (startShow < 0) return;
  Show(startPlayObj[0], startShow > 0);
  Show(startPlayObj[1], startShow == 0);
}

void UIManager::SetSpeedPanel(float seconds) {
  speedUpLabel->SetText("\xC3\x97" + std::to_string(static_cast<int>(world().clock().timeScale)));  // "×2"
  speedUpPanel->SetActive(true);
  CancelInvoke("ShowSpeedPanel");
  Invoke("ShowSpeedPanel", seconds, [this] { speedUpPanel->SetActive(false); });
}

// The booster buttons come with the booster bar; until then there is nothing on them to refresh.
void UIManager::BottmSetting() {}

void UIManager::Continue(int kind) {
  if (isResult) return;
  isResult = true;
  LobbyController& controller = *LobbyController::instance;
  switch (kind) {
    case 0:
      controller.SetTween(UIState::ResultSuc, true);
      PlayEffect(7);
      break;
    case 1:
      world().clock().timeScale = 0;
      controller.SetTween(UIState::ResultFailed, true);
      PlayEffect(5);
      break;
    case 2:
      world().clock().timeScale = 0;
      controller.SetTween(UIState::BestScore, true);
      PlayEffect(7);
      break;
    default:
      controller.SetTween(UIState::ReStartGame, true);
      break;
  }
}

void UIManager::FalseContinue() {
  LobbyController::instance->SetTween(UIState::ReStartGame, false);
  isResult = false;
  GameMode mode = DataManager::instance->CurGameMode();
  // The field's grey-out leads here when it ends; the end panel follows at once.
  Continue(mode == GameMode::CLASSIC || mode == GameMode::SHOOTING ? 2 : 1);
}

void UIManager::ResetGame() {
  world().clock().timeScale = 1;
  world().LoadScene(static_cast<int>(SceneType::Lobby));
}

void UIManager::NativeAdPop(bool set) {
  if (AdsManager::instance) AdsManager::instance->NativeEnable(set);
}
