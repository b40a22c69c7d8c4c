#include "scenes/LobbyScene.h"

#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

void LobbyScene::Build(engine::Scene& scene) { scene.CreateNode("Lobby")->AddComponent<LobbyScene>(); }

void LobbyScene::Start() {
  if (DataManager::instance) DataManager::instance->SetCurGameMode(GameMode::CLASSIC);
  world().LoadScene(static_cast<int>(SceneType::Ingame));
}
