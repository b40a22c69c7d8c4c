#pragma once
#include <functional>

#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/input/Input.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/scene/World.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "scenes/IngameField.h"
#include "scenes/IngameScene.h"
#include "scenes/LastingObjects.h"
#include "scenes/SceneContext.h"
#include "services/SoundManager.h"
#include "tests/helpers/StandInSounds.h"
#include "tests/helpers/TempDir.h"

// The in-game field of one game in `mode` with `stageBalls` starting balls, run headless to the point
// where the first volley is placed (what the in-game controller does 0.1 s after the scene opens).
class IngameFieldFixture {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit IngameFieldFixture(GameMode mode, int stageBalls = 1) {
    AddStandInSoundManager(world, audio, store);
    LastingObjects::Create(world, SceneContext{&store, &trusted, &resources, &audio});
    world.Frame(kFrame);                                                // the game state's first start
    DataManager::instance->SetStartTutorial(DataManager::maxStageNum);  // straight to play, no start tutorial
    DataManager::instance->SetCurGameMode(mode);
    DataManager::instance->maxStageBall = stageBalls;
    world.RegisterScene(2, "Ingame", [this](engine::Scene& scene) { field = IngameScene::Build(scene).field; });
    world.LoadSceneNow(2);
    // The controller places the first volley 0.1 s after its first frame; the stage's balls join
    // the list a frame later.
    world.RunFor(0.15, kFrame);
  }

  BallManager& volley() const { return *field.ballManager; }
  BrickManager& board() const { return *BrickManager::instance; }
  engine::Clock& clock() { return world.clock(); }

  // One frame with a pointer event queued before it.
  void Pointer(engine::PointerEvent::Type type, engine::Vec2 at, double frame = kFrame) {
    world.input().PushPointer(type, at);
    world.Frame(frame);
  }
  // A person's aim: down in the field, drag to `at`, release there.
  void AimAndRelease(engine::Vec2 at) {
    Pointer(engine::PointerEvent::Type::Down, {0, 100});
    Pointer(engine::PointerEvent::Type::Move, at);
    Pointer(engine::PointerEvent::Type::Up, at);
  }
  // Runs frames until `done` holds or `realSeconds` pass; whether it held.
  bool RunUntil(const std::function<bool()>& done, double realSeconds, double frame = kFrame) {
    for (double t = 0; t < realSeconds; t += frame) {
      if (done()) return true;
      world.Frame(frame);
    }
    return done();
  }
  bool VolleyEnded(double realSeconds = 30) {
    return RunUntil([this] { return !volley().isPlayGame; }, realSeconds);
  }

  TempDir dir;
  engine::PrefsStore store{dir.File("prefs.db"), "test key"};
  engine::TrustedClock trusted{store, [] { return int64_t{1800000000}; }, [] { return int64_t{0}; },
                               [](int64_t) { return int64_t{0}; }};
  engine::Resources resources{std::string(BV_SOURCE_DIR) + "/resources"};
  engine::NullAudioBackend audio{SoundManager::kVoiceCount};
  engine::World world;
  IngameField::Nodes field;
};
