/*
 * Builds one node in the world's lasting scene, hangs the data, ads, game-services and sound
 * managers on it, and later starts them and reports what failed to load. Create adds the
 * components between BeginBuild and EndBuild, taking their services from the SceneContext. Start
 * then runs their starts and returns LoadError, which reaches the data managers through their
 * static instances, so Create has to come first.
 */
#include "scenes/LastingObjects.h"

#include <initializer_list>

#include "data/BallDataManager.h"
#include "data/CharBallDataManager.h"
#include "data/DataManager.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "lobby/SaveProblemBanner.h"
#include "play/hud/LobbyController.h"
#include "scenes/HudKit.h"
#include "scenes/SceneContext.h"
#include "services/AdsManager.h"
#include "services/GPGSManager.h"
#include "services/GameSounds.h"
#include "services/SoundManager.h"

namespace {

// Over the top of every scene (where the ad banner runs), above every panel of the scenes.
void BuildSaveProblemBanner(engine::Scene& lasting, engine::Node* parent, const engine::PrefsStore& store) {
  // Centred at 582 and 116 high, the strip runs from 524 up to 640, the top edge of the 1280-high
  // screen.
  engine::Node* banner = HudKit::Child(lasting, "SaveProblemBanner", parent, {0, 582});
  banner->AddComponent<engine::Panel>()->depth = 1000;
  HudKit::AddSprite(banner, "ig_white", {720, 116}, 1)->color = engine::Color::FromHex(0xa3201a);
  engine::Label* text = HudKit::AddLabel(banner, "", 22, engine::Color::White(), 2, 680);
  text->overflow = engine::Label::Overflow::Wrap;
  text->SetSize({680, 108});
  // The component sits on the parent, not on the banner: the banner is switched off on the next
  // line, and its controller must not be switched off with it.
  parent->AddComponent<SaveProblemBanner>(store, banner, text);
  banner->SetActive(false);
}

}  // namespace

void LastingObjects::Create(engine::World& world, const SceneContext& context) {
  engine::Scene& lasting = world.LastingScene();
  engine::Node* node = lasting.CreateNode("GameData");
  lasting.BeginBuild();
  node->AddComponent<GPGSManager>();
  auto* data = node->AddComponent<DataManager>(*context.store, *context.trustedClock, *context.resources);
  data->analytics = context.analytics;
  // The controller is looked up at each save, not captured here, because a save can come while no
  // LobbyController exists.
  data->onGameSaved = [] {
    if (LobbyController::instance) LobbyController::instance->isSave = true;
  };
  data->isDevelopment = context.development;
  node->AddComponent<CharBallDataManager>(*context.resources);
  node->AddComponent<BallDataManager>(*context.resources);
  // The sound front end, with every clip synthesised once for the whole run (none when headless
  // tests bring their own).
  if (context.audio && !SoundManager::instance) {
    // The clips are registered before the manager that works with the same audio object is added.
    // A SoundManager that already exists is kept, and then neither step runs.
    GameSounds::Register(*context.audio);
    node->AddComponent<SoundManager>(*context.audio, *context.store);
  }
  // A source takes a moment to load its next video after each show.
  constexpr double kAdLoadSeconds = 1.5;
  node->AddComponent<AdsManager>(context.ads, context.adSeconds, kAdLoadSeconds);
  if (context.store) BuildSaveProblemBanner(lasting, node, *context.store);
  lasting.EndBuild();
}

std::string LastingObjects::Start(engine::World& world) {
  world.LastingScene().RunStarts();
  return LoadError();
}

// Returns the first non-empty error in the order game state, character balls, balls; later ones
// stay unreported until it is gone. A manager that does not exist gives a null pointer and is
// skipped, so an empty result does not prove that the managers were created.
std::string LastingObjects::LoadError() {
  for (const std::string* error : std::initializer_list<const std::string*>{
           DataManager::instance ? &DataManager::instance->LoadError() : nullptr,
           CharBallDataManager::instance ? &CharBallDataManager::instance->loadError : nullptr,
           BallDataManager::instance ? &BallDataManager::instance->loadError : nullptr}) {
    if (error && !error->empty()) return *error;
  }
  return {};
}
