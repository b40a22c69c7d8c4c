#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "data/DataManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/scene/World.h"
#include "play/balls/BallManager.h"
#include "play/balls/BottomWall.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "scenes/IngameHud.h"
#include "scenes/IngameScene.h"
#include "scenes/LastingObjects.h"
#include "scenes/SceneContext.h"
#include "services/AnalyticsLog.h"
#include "services/SoundManager.h"
#include "tests/helpers/StandInSounds.h"
#include "tests/helpers/TempDir.h"

// A headless run with the lasting objects and the sound front end, that opens the in-game scene
// (the HUD, a volley controller, three boards and a ball catcher) in a chosen mode.
class IngameSceneFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    AddStandInSoundManager(world, audio, store);
    LastingObjects::Create(world, context);
    world.Frame(kFrame);
    // These games go straight to play; the stage-start tutorials have their own tests.
    data().SetStartTutorial(DataManager::maxStageNum);
    world.RegisterScene(static_cast<int>(SceneType::Lobby), "Lobby", [](engine::Scene&) {});
  }

  DataManager& data() { return *DataManager::instance; }
  LobbyController& controller() { return *hud.controller; }
  UIManager& ui() { return *hud.ui; }

  void Open(GameMode mode, int stage = 1, int curRow = 9) {
    data().SetCurGameMode(mode);
    data().SetCurGameStage(stage);
    data().curMapDataList.curRow = curRow;
    RegisterIngame();
    world.LoadSceneNow(static_cast<int>(SceneType::Ingame));
  }
  // The in-game scene, kept track of each time it opens.
  void RegisterIngame() {
    world.RegisterScene(static_cast<int>(SceneType::Ingame), "Ingame", [this](engine::Scene& scene) {
      IngameScene::Parts parts = IngameScene::Build(scene);
      hud = parts.hud;
      for (size_t i = 0; i < boards.size(); ++i) boards[i] = parts.field.boards[i]->node();
      catcher = parts.field.catcher->node();
    });
  }

  void Run(double seconds) { world.RunFor(seconds, kFrame); }
  void PressBack() {
    world.input().PushBackKey();
    world.Frame(kFrame);
  }
  // A tap at a world point (press on one frame, release on the next).
  void Tap(engine::Vec2 at) {
    world.input().PushPointer(engine::PointerEvent::Type::Down, at);
    world.Frame(kFrame);
    world.input().PushPointer(engine::PointerEvent::Type::Up, at);
    world.Frame(kFrame);
  }
  void ReturnFromBackground() {
    world.input().PushApplicationPause(true);
    world.Frame(kFrame);
    world.input().PushApplicationPause(false);
    world.Frame(kFrame);
  }

  TempDir dir;
  engine::PrefsStore store{dir.File("prefs.db"), "test key"};
  // The trusted clock starts at 2027-01-15 08:00:00 and runs on by `clockMillis`, moved by hand.
  int64_t clockMillis = 0;
  engine::TrustedClock trustedClock{store, [] { return int64_t{1800000000}; }, [this] { return clockMillis; },
                                    [](int64_t) { return int64_t{0}; }};
  engine::Resources resources{std::string(BV_SOURCE_DIR) + "/resources"};
  engine::NullAudioBackend audio{SoundManager::kVoiceCount};
  AnalyticsLog analytics;
  SceneContext context{&store, &trustedClock, &resources, &audio, &analytics};
  engine::World world;
  IngameHud::Parts hud;
  std::array<engine::Node*, 3> boards{};
  engine::Node* catcher = nullptr;
};
