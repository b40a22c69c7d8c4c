#include "scenes/LobbyScene.h"

#include <string>

#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "lobby/ExitPupControl.h"
#include "lobby/LobbyManager.h"
#include "scenes/FirstGame.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"
#include "services/SoundManager.h"

namespace {

std::string ModeCaption(GameMode mode, int stage) {
  switch (mode) {
    case GameMode::BALL100:
      return "100 Balls";
    case GameMode::CLASSIC:
      return "Classic";
    case GameMode::SHOOTING:
      return "Shooting";
    case GameMode::STAGE:
    case GameMode::STAGEBOSS:
      break;
  }
  return "Stage " + std::to_string(stage);
}

}  // namespace

void LobbyScene::Build(engine::Scene& scene, FirstGame* request) {
  using K = HudKit;
  scene.BeginBuild();
  engine::Node* root = scene.CreateNode("Lobby");
  root->AddComponent<engine::Panel>()->depth = 0;
  auto* lobby = root->AddComponent<LobbyScene>();
  lobby->request_ = request;
  K::AddSprite(K::Child(scene, "Background", root, {0, 0}), "ig_white", {720, 1280}, 0)->color =
      engine::Color::FromHex(0x1b2452);
  K::TextNode(scene, "Title", root, {0, 330}, "Brick Volley", 84, engine::Color::FromHex(K::kGold), 2, 660);
  lobby->mode_ = K::TextNode(scene, "Mode", root, {0, 120}, "", 44, engine::Color::White(), 2, 600);
  engine::Node* start = K::GlossyButton(scene, "Start", root, {0, -40}, "ig_btn_green", {360, 120}, nullptr, "Play");
  start->GetComponent<engine::Button>()->onClick.push_back([lobby] { lobby->ClickStart(); });
  auto* problem = K::TextNode(scene, "Problem", root, {0, -330}, "", 28, engine::Color::White(), 2, 640);
  problem->overflow = engine::Label::Overflow::Wrap;
  problem->SetSize({640, 400});
  problem->SetEnabled(false);
  lobby->problem_ = problem;

  auto* manager = root->AddComponent<LobbyManager>();
  engine::Node* popups = K::Child(scene, "Popups", root, {0, 0});
  popups->AddComponent<engine::Panel>()->depth = 30;
  PopupBGClick* background = PopupKit::SharedBackground(scene, popups);
  manager->exitPup = PopupKit::ExitPopup(scene, popups, background);
  manager->commonPup = PopupKit::CommonPopup(scene, popups, true);
  engine::Node* overlay = K::Child(scene, "LoadingLayer", root, {0, 0});
  overlay->AddComponent<engine::Panel>()->depth = 40;
  manager->loadingPup = PopupKit::Loading(scene, overlay);
  scene.EndBuild();
}

void LobbyScene::Start() {
  DataManager* data = DataManager::instance;
  if (!data) return;
  if (request_) {
    if (request_->mode) data->SetCurGameMode(*request_->mode);
    if (request_->stage) data->SetCurGameStage(*request_->stage);
    *request_ = {};
  }
  if (SoundManager::instance) SoundManager::instance->ChangeBGM(0);
  mode_->SetText(ModeCaption(ModeToPlay(), data->CurGameStage()));
}

GameMode LobbyScene::ModeToPlay() const {
  const GameMode mode = DataManager::instance->CurGameMode();
  return mode == GameMode::STAGEBOSS ? GameMode::STAGE : mode;
}

void LobbyScene::ClickStart() {
  DataManager& data = *DataManager::instance;
  if (data.GetSceneType() != static_cast<int>(SceneType::Lobby) || world().IsLoadingScene()) return;
  if (LobbyManager::instance && (LobbyManager::instance->curPopup || LobbyManager::instance->isLoad)) return;
  if (SoundManager::instance) SoundManager::instance->TapSound(1);
  const GameMode mode = ModeToPlay();
  if (!data.GameStartCall(mode)) {
    problem_->SetText("This stage cannot be played: the game's files are damaged.\n" + data.MapLoadError());
    problem_->SetEnabled(true);
    return;
  }
  if (mode == GameMode::BALL100) data.LogAnalyticsEvent(AnalyticsType::menu, 5);
  if (mode == GameMode::CLASSIC) data.LogAnalyticsEvent(AnalyticsType::menu, 6);
}
