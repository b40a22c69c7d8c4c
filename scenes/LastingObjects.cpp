#include "scenes/LastingObjects.h"

#include <initializer_list>

#include "data/BallDataManager.h"
#include "data/CharBallDataManager.h"
#include "data/DataManager.h"
#include "engine/scene/World.h"
#include "scenes/SceneContext.h"
#include "services/GPGSManager.h"
#include "services/GameSounds.h"
#include "services/SoundManager.h"

void LastingObjects::Create(engine::World& world, const SceneContext& context) {
  engine::Scene& lasting = world.LastingScene();
  engine::Node* node = lasting.CreateNode("GameData");
  lasting.BeginBuild();
  node->AddComponent<GPGSManager>();
  node->AddComponent<DataManager>(*context.store, *context.trustedClock, *context.resources)->analytics =
      context.analytics;
  node->AddComponent<CharBallDataManager>(*context.resources);
  node->AddComponent<BallDataManager>(*context.resources);
  // The sound front end, with every clip synthesised once for the whole run (none when headless
  // tests bring their own).
  if (context.audio && !SoundManager::instance) {
    GameSounds::Register(*context.audio);
    node->AddComponent<SoundManager>(*context.audio, *context.store);
  }
  lasting.EndBuild();
}

std::string LastingObjects::Start(engine::World& world) {
  world.LastingScene().RunStarts();
  return LoadError();
}

std::string LastingObjects::LoadError() {
  for (const std::string* error : std::initializer_list<const std::string*>{
           DataManager::instance ? &DataManager::instance->LoadError() : nullptr,
           CharBallDataManager::instance ? &CharBallDataManager::instance->loadError : nullptr,
           BallDataManager::instance ? &BallDataManager::instance->loadError : nullptr}) {
    if (error && !error->empty()) return *error;
  }
  return {};
}
