#include "scenes/LobbyScene.h"

#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "scenes/FirstGame.h"

void LobbyScene::Build(engine::Scene& scene, FirstGame* request) {
  scene.BeginBuild();
  engine::Node* root = scene.CreateNode("Lobby");
  auto* lobby = root->AddComponent<LobbyScene>();
  lobby->request_ = request;
  auto* problem = scene.CreateNode("Problem", root)->AddComponent<engine::Label>();
  problem->fontSize = 28;
  problem->maxWidth = 640;
  problem->overflow = engine::Label::Overflow::Wrap;
  problem->SetSize({640, 400});
  problem->color = engine::Color::White();
  problem->SetEnabled(false);
  lobby->problem_ = problem;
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
  // A boss stage is a stage of the stage mode; its file marks it.
  GameMode mode = data->CurGameMode() == GameMode::STAGEBOSS ? GameMode::STAGE : data->CurGameMode();
  if (data->GameStartCall(mode)) return;
  problem_->SetText("This stage cannot be played: the game's files are damaged.\n" + data->MapLoadError());
  problem_->SetEnabled(true);
}
