#pragma once
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "app/ProductSettings.h"
#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/scene/World.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "scenes/IngameField.h"
#include "scenes/IngameScene.h"
#include "scenes/LastingObjects.h"
#include "scenes/SceneContext.h"
#include "services/SoundManager.h"

// The in-game field of a game with 100 balls (a STAGE game, or a CLASSIC one that has its single
// first ball), in a world of its own, for the benchmarks.
class VolleyGame {
 public:
  static constexpr int kBalls = 100;
  static constexpr float kSpeed = 1700;

  // A launch from the launch point at a random angle within the aim's limits.
  static engine::Vec2 LaunchVelocity() {
    return engine::Vec2{0, 1}.Rotated(engine::Random::Range(-80.0f, 80.0f)) * kSpeed;
  }

  explicit VolleyGame(GameMode mode = GameMode::STAGE) {
    engine::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "bv_bench_XXXXXX").string();
    dir = mkdtemp(pattern.data());
    store = std::make_unique<engine::PrefsStore>((dir / "prefs.db").string(), "bench-key");
    trusted = std::make_unique<engine::TrustedClock>(*store);
    resources = std::make_unique<engine::Resources>(engine::Resources::FindRoot(
        std::filesystem::read_symlink("/proc/self/exe").parent_path(), ProductSettings::InstalledResources));
    world = std::make_unique<engine::World>(7);
    // Sounds play on the null backend, as in every headless run.
    LastingObjects::Create(*world, SceneContext{store.get(), trusted.get(), resources.get(), &audio});
    world->Frame(1.0 / 60);
    DataManager::instance->SetStartTutorial(DataManager::maxStageNum);  // straight to play, no start tutorial
    DataManager::instance->SetCurGameMode(mode);
    DataManager::instance->maxStageBall = kBalls;
    world->RegisterScene(2, "Ingame", [this](engine::Scene& scene) { field = IngameScene::Build(scene).field; });
    world->LoadSceneNow(2);
    // The controller places the first volley 0.1 s after its first frame; the stage's balls join the
    // list a frame later.
    world->RunFor(0.15);
  }
  ~VolleyGame() {
    world.reset();
    std::filesystem::remove_all(dir);
  }

  // Every ball in flight from the launch point, and a turn that never ends, so that the volley stays
  // at 100 balls: a ball that lands is relaunched between the timed steps.
  void KeepAllInFlight() {
    BallManager& volley = *field.ballManager;
    volley.ballCnt = 1 << 30;
    for (BallMove* b : volley.ballList) Relaunch(*b);
  }
  void RelaunchLanded() {
    for (BallMove* b : field.ballManager->ballList) {
      if (!b->isMove) Relaunch(*b);
    }
  }
  static void Relaunch(BallMove& b) {
    b.node()->SetPosition({0, IngameField::kBallY});
    b.SetMove(0, kSpeed);
    b.rd->SetVelocity(LaunchVelocity());
  }
  // One game physics step: every component's FixedUpdate, the physics step with its contact
  // dispatch, and the routines that wait for it.
  void Step() {
    engine::Clock& clock = world->clock();
    clock.BeginFixedStep();
    world->ActiveScene()->RunFixedUpdate(engine::Clock::kFixedStep);
    world->scheduler().RunFixedStep();
    clock.EndFixedSteps();
  }
  // Runs frames of 1/60 s of simulated real time until the bot is done; returns the wall seconds and
  // the simulated real seconds it took (for "how many times faster than real time").
  struct Played {
    double wall = 0, simulated = 0;
  };
  Played PlayUntilDone(const AutoPlayer& bot) {
    auto t0 = std::chrono::steady_clock::now();
    double start = world->clock().RealTime();
    while (!bot.Done()) world->Frame(1.0 / 60);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
            world->clock().RealTime() - start};
  }
  int Escaped() const {
    int n = 0;
    for (const BallMove* b : field.ballManager->ballList) n += IngameField::Contains(b->node()->position()) ? 0 : 1;
    return n;
  }

  engine::NullAudioBackend audio{SoundManager::kVoiceCount};
  std::filesystem::path dir;
  std::unique_ptr<engine::PrefsStore> store;
  std::unique_ptr<engine::TrustedClock> trusted;
  std::unique_ptr<engine::Resources> resources;
  std::unique_ptr<engine::World> world;
  IngameField::Nodes field;
};
