#include "app/GameWorld.h"

#include "core/GameMode.h"
#include "engine/platform/PrefsStore.h"
#include "scenes/LastingObjects.h"
#include "scenes/LobbyScene.h"
#include "scenes/PreloadScene.h"
#include "scenes/SceneContext.h"

using engine::Scene;

// The lobby's start button plays the game the command line asks for first.
GameWorld::GameWorld(uint64_t seed, FirstGame firstGame) : world(seed), firstGame_(firstGame) {
  world.RegisterScene(static_cast<int>(SceneType::Preload), "Preload", [](Scene& s) { PreloadScene::Build(s); });
  world.RegisterScene(static_cast<int>(SceneType::Lobby), "Lobby",
                      [this](Scene& s) { LobbyScene::Build(s, &firstGame_); });
  // The builder holds `this`, so the object must stay at one address; the deleted copy operations
  // keep it there.
  world.RegisterScene(static_cast<int>(SceneType::Ingame), "Ingame",
                      [this](Scene& s) { ingame = IngameScene::Build(s); });
}

void GameWorld::CreateLastingObjects(const SceneContext& context) {
  // A game that ends (the in-game scene loads the next one: a retry, the next stage, the lobby) is
  // backed up with the progress it made.
  world.AddEndOfFrameHook([store = context.store, &world = world] {
    store->Commit();
    if (world.IsLoadingScene() && world.ActiveSceneIndex() == static_cast<int>(SceneType::Ingame)) store->Backup();
  });
  LastingObjects::Create(world, context);
}
