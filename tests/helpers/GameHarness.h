#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameWorld.h"
#include "app/ProductSettings.h"
#include "core/GameMode.h"
#include "core/InstanceItem.h"
#include "data/DataManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventPump.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/scene/World.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/balls/BottomWall.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "scenes/IngameField.h"
#include "scenes/IngameGuide.h"
#include "scenes/IngameHud.h"
#include "scenes/SceneContext.h"
#include "services/AnalyticsLog.h"
#include "services/SoundManager.h"
#include "tests/helpers/StandInSounds.h"
#include "tests/helpers/TempDir.h"

// The game as the app puts it together (its scenes, its lasting objects, the store committing each
// frame), headless on the null backends with stand-in sounds, a fresh store in a temp folder and a
// trusted clock moved by hand. Games open straight into the in-game scene, without the stage-start
// and shooting tutorials (those have their own tests), and are played with a person's input: aim, fire, wait for
// the volley, press a button by its name, the back key.
class GameHarness {
 public:
  static constexpr double kFrame = 1.0 / 60;
  // Where a person's finger goes down to aim, in the middle of the field.
  static constexpr engine::Vec2 kAimPress{0, 100};

  // With `ads` house videos can be shown (the network is reachable in tests).
  explicit GameHarness(uint64_t seed = 1, bool ads = false) : game_(seed) {
    AddStandInSoundManager(world, audio, store);
    game_.CreateLastingObjects(SceneContext{&store, &trustedClock, &resources, &audio, &analytics, false, ads});
    world.Frame(kFrame);  // the game state's first start
    // The texts are English whatever the machine's language.
    data().systemLocale.clear();
    data().SetLocalization();
    data().SetStartTutorial(DataManager::maxStageNum);
    data().SetShootingTuto(true);
  }
  // A harness with a game in `mode` started (see Start).
  explicit GameHarness(GameMode mode, int balls = 1) : GameHarness() { Start(mode, balls); }
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  DataManager& data() { return *DataManager::instance; }
  LobbyController& controller() { return *hud.controller; }
  UIManager& ui() { return *hud.ui; }
  BallManager& volley() const { return *field.ballManager; }
  BrickManager& board() const { return *BrickManager::instance; }
  engine::Clock& clock() { return world.clock(); }
  // Whether the game plays on board `index`: built from its template and active.
  bool BoardActive(int index) {
    const engine::Node* b = controller().brickManagers[static_cast<size_t>(index)];
    return b && b->activeInHierarchy();
  }

  // The lobby stays empty instead of starting the next game, so a test sees the game leave for it.
  void KeepLobbyEmpty() {
    world.RegisterScene(static_cast<int>(SceneType::Lobby), "Lobby", [](engine::Scene&) {});
  }
  // Opens the in-game scene of a game in `mode` at once, on `stage` with boards `curRow` slots wide.
  void Open(GameMode mode, int stage = 1, int curRow = 9) {
    data().SetCurGameStage(stage);
    data().curMapDataList.curRow = curRow;
    OpenIngame(mode);
  }
  // Opens a stage game on the stage file `map` (as if loaded for stage `stage`, a tenth one for a boss
  // stage) and runs it until its field stands in place.
  void OpenStageFile(const MapDataList& map, int stage = 1) {
    data().SetCurGameStage(stage);
    data().SetCurGameMode(GameMode::STAGE);
    data().curMapDataList = map;
    data().SetStageBallCount();
    world.LoadSceneNow(static_cast<int>(SceneType::Ingame));
    RunFor(1.5);
  }
  // Opens a game in `mode` with `balls` starting balls and runs it to where the first volley is
  // placed (the controller places it 0.1 s after the scene's first frame; its balls join the list a
  // frame later).
  void Start(GameMode mode, int balls = 1) {
    data().maxStageBall = balls;
    OpenIngame(mode);
    RunFor(0.15);
  }

  void RunFor(double seconds, double frame = kFrame) { world.RunFor(seconds, frame); }
  // Runs frames until `done` holds or `realSeconds` pass; whether it held.
  bool RunUntil(const std::function<bool()>& done, double realSeconds, double frame = kFrame) {
    for (double t = 0; t < realSeconds; t += frame) {
      if (done()) return true;
      world.Frame(frame);
    }
    return done();
  }

  // One frame with a pointer event queued before it.
  void Pointer(engine::PointerEvent::Type type, engine::Vec2 at, double frame = kFrame) {
    world.input().PushPointer(type, at);
    world.Frame(frame);
  }
  // A person's aim: the finger down in the field and dragged to `at`, still held.
  void Aim(engine::Vec2 at) {
    Pointer(engine::PointerEvent::Type::Down, kAimPress);
    Pointer(engine::PointerEvent::Type::Move, at);
  }
  // An aim at `at` released there: the volley flies when the aim is a valid one.
  void Fire(engine::Vec2 at) {
    Aim(at);
    Pointer(engine::PointerEvent::Type::Up, at);
  }
  // Waits up to `realSeconds` for the volley in flight to end; whether it did.
  bool VolleyEnded(double realSeconds = 30) {
    return RunUntil([this] { return !volley().isPlayGame; }, realSeconds);
  }
  // A tap at a world point (press on one frame, release on the next).
  void Tap(engine::Vec2 at) {
    Pointer(engine::PointerEvent::Type::Down, at);
    Pointer(engine::PointerEvent::Type::Up, at);
  }
  // Taps the HUD's button at `path` (under the HUD's root) where it is drawn; false when there is no
  // such button on the screen.
  bool PressButton(const std::string& path) {
    engine::Node* button = hud.root->Find(path);
    if (!button || !button->activeInHierarchy()) return false;
    Tap(button->position());
    return true;
  }
  // The player holds exactly `coins` coins, and `stock` of booster `item`.
  void SetCoins(int coins) { data().SetCoin(coins - data().GetCoin()); }
  void SetStock(InstanceItem item, int stock) {
    const int i = static_cast<int>(item);
    data().SetInstanceItemList(i, stock - data().GetInstanceItemList(i));
  }
  void PressBack() {
    world.input().PushBackKey();
    world.Frame(kFrame);
  }
  // The platform's event pump over this world's input (without a window), for input that goes the
  // whole way through SDL's queue: keys and game pads. Made on first use.
  engine::SdlEventPump& Pump() {
    if (!pump_) {
      pump_ = std::make_unique<engine::SdlEventPump>(nullptr, world.input());
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    return *pump_;
  }
  // One frame with whatever SDL has queued (and `e` queued last) taken in first.
  void SdlFrame(const SDL_Event* e = nullptr) {
    Pump();
    if (e) {
      SDL_Event copy = *e;
      SDL_PushEvent(&copy);
    }
    pump_->Pump();
    world.Frame(kFrame);
  }
  // A key going down (or up) on a frame of its own, with Shift held or not.
  void Key(SDL_Keycode key, bool down, bool shift = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    SdlFrame(&e);
  }
  // A key typed: down on one frame, up on the next.
  void Type(SDL_Keycode key, bool shift = false) {
    Key(key, true, shift);
    Key(key, false, shift);
  }
  void ReturnFromBackground() {
    world.input().PushApplicationPause(true);
    world.Frame(kFrame);
    world.input().PushApplicationPause(false);
    world.Frame(kFrame);
  }

 private:
  void OpenIngame(GameMode mode) {
    data().SetCurGameMode(mode);
    world.LoadSceneNow(static_cast<int>(SceneType::Ingame));
  }

 public:
  TempDir dir;
  engine::PrefsStore store{dir.File("prefs.db"), "test key"};
  // The trusted clock starts at 2027-01-15 08:00:00 and runs on by `clockMillis`, moved by hand.
  int64_t clockMillis = 0;
  engine::TrustedClock trustedClock{store, [] { return int64_t{1800000000}; }, [this] { return clockMillis; },
                                    [](int64_t) { return int64_t{0}; }};
  engine::Resources resources{engine::Resources::FindRoot(std::filesystem::read_symlink("/proc/self/exe").parent_path(),
                                                          ProductSettings::InstalledResources)};
  engine::NullAudioBackend audio{SoundManager::kVoiceCount};
  AnalyticsLog analytics;

 private:
  GameWorld game_;
  std::unique_ptr<engine::SdlEventPump> pump_;  // goes before the world it feeds

 public:
  engine::World& world = game_.world;
  // The in-game scene's parts, as it was last built.
  IngameHud::Parts& hud = game_.ingame.hud;
  IngameField::Nodes& field = game_.ingame.field;
  IngameGuide::Parts& guide = game_.ingame.guide;
};
