#include "app/GameWorld.h"

#include "core/GameEnums.h"
#include "engine/platform/PrefsStore.h"
#include "scenes/LastingObjects.h"
#include "scenes/LobbyScene.h"
#include "scenes/SceneContext.h"

using engine::Scene;

// The start-up scene and the lobby are not built yet: both go straight on to a game, as the lobby's
// start button would; the first one is the game the command line asks for.
GameWorld::GameWorld(uint64_t seed, FirstGame firstGame) : world(seed), firstGame_(firstGame) {
  auto lobby = [this](Scene& s) { LobbyScene::Build(s, &firstGame_); };
  world.RegisterScene(static_cast<int>(SceneType::Preload), "Preload", lobby);
  world.RegisterScene(static_cast<int>(SceneType::Lobby), "Lobby", lobby);
  world.RegisterScene(static_cast<int>(SceneType::Ingame), "Ingame",
                      [this](Scene& s) { ingame = IngameScene::Build(s); });
}

void GameWorld::CreateLastingObjects(const SceneContext& context) {
  world.AddEndOfFrameHook([store = context.store] { store->Commit(); });
  LastingObjects::Create(world, context);
}
