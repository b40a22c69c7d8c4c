#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "app/AutoPlayer.h"
#include "app/StateSummary.h"
#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/input/SdlEventPump.h"
#include "engine/platform/Network.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/scene/World.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "engine/video/sdl/SdlRenderer.h"
#include "scenes/FirstGame.h"
#include "scenes/GameArt.h"
#include "scenes/IngameScene.h"
#include "scenes/LastingObjects.h"
#include "scenes/LobbyScene.h"
#include "scenes/SceneContext.h"
#include "services/AnalyticsLog.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
// A bot game that has not ended after this much simulated time per turn (or per whole game) is cut short.
constexpr double kAutoplaySecondsPerTurn = 150;
constexpr double kAutoplaySecondsPerGame = 4 * 3600;

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

uint64_t SeedFromClock() { return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()); }

std::optional<GameMode> ModeByName(const std::string& name) {
  if (name == "stage") return GameMode::STAGE;
  if (name == "ball100") return GameMode::BALL100;
  if (name == "classic") return GameMode::CLASSIC;
  return std::nullopt;
}

// The scenes by build index. The start-up scene and the lobby are not built yet: both go straight
// on to a game, as the lobby's start button would; the first one is the game the command line asks for.
void RegisterScenes(World& world, FirstGame& firstGame) {
  auto lobby = [&firstGame](Scene& s) { LobbyScene::Build(s, &firstGame); };
  world.RegisterScene(static_cast<int>(SceneType::Preload), "Preload", lobby);
  world.RegisterScene(static_cast<int>(SceneType::Lobby), "Lobby", lobby);
  world.RegisterScene(static_cast<int>(SceneType::Ingame), "Ingame", [](Scene& s) { IngameScene::Build(s); });
}

}  // namespace

std::filesystem::path GameApp::DataDir() const {
  if (!options_.dataDir.empty()) return options_.dataDir;
  if (char* pref = SDL_GetPrefPath("BrickVolley", "BrickVolley")) {
    std::filesystem::path p = pref;
    SDL_free(pref);
    return p;
  }
  return std::filesystem::current_path() / "brickvolley-data";
}

int GameApp::Run() {
  std::filesystem::path dataDir = DataDir();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "brickvolley: cannot create the data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
    return 1;
  }
  std::unique_ptr<PrefsStore> store;
  try {
    store = std::make_unique<PrefsStore>((dataDir / "prefs.db").string(), PrefsStore::KeyFromSettings());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brickvolley: cannot open the saved progress: %s\n", e.what());
    return 1;
  }
  TrustedClock trustedClock(*store);
  AnalyticsLog analytics(dataDir / "analytics.log");
  Resources resources(Resources::FindRoot(ExecutableDir()));
  Network::SetReachable(!options_.offline);
  OpenUrl::SetHeadless(options_.headless);

  World world(options_.seed ? *options_.seed : SeedFromClock());
  world.AddEndOfFrameHook([&store] { store->Commit(); });
  FirstGame firstGame{ModeByName(options_.mode), options_.stage};
  if (options_.stage && !firstGame.mode) firstGame.mode = GameMode::STAGE;
  RegisterScenes(world, firstGame);

  if (options_.headless) {
    Log::SetQuiet(true);
    NullAudioBackend audio(SoundManager::kVoiceCount);
    LastingObjects::Create(world, SceneContext{store.get(), &trustedClock, &resources, &audio, &analytics});
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    return RunHeadless(world);
  }

  SdlRendererOptions videoOptions;
  videoOptions.fullscreen = options_.fullscreen;
  std::unique_ptr<SdlRenderer> renderer;
  try {
    renderer = std::make_unique<SdlRenderer>(videoOptions);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brickvolley: cannot open the window: %s (try --headless)\n", e.what());
    return 1;
  }
  std::unique_ptr<AudioBackend> audio = SdlAudioBackend::Create(SoundManager::kVoiceCount);
  SpriteAtlas sprites;
  GlyphAtlas glyphs;
  GameArt art(renderer->PaintScale(), sprites, glyphs);
  SceneDrawer drawer(sprites, glyphs);
  SdlEventPump pump(*renderer, world.input());

  LastingObjects::Create(world, SceneContext{store.get(), &trustedClock, &resources, audio.get(), &analytics});
  world.LoadSceneNow(static_cast<int>(SceneType::Lobby));

  std::optional<StateSummary> state;
  if (!options_.stateFile.empty()) state.emplace(options_.stateFile);
  DrawList list;
  uint64_t last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (pump.Pump() && !world.QuitRequested()) {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / frequency;
    last = now;
    world.Frame(dt);
    if (world.clock().FrameCount() == 1 && !StartedCleanly()) return 1;
    AddBotOnceInGame(world);
    art.Follow(renderer->PaintScale(), world.clock().RealTime());
    if (state) {
      state->Write(world, bot_, {{"paint_scale", renderer->PaintScale()}, {"art_scale", sprites.PaintScale()}});
    }
    list.Clear();
    list.SetClearColor(Color::Black());
    drawer.Build(world, list);
    renderer->Render(list, sprites, glyphs);
  }
  return 0;
}

// The game does not go on with a broken shipped table or store: it says what is broken and stops.
bool GameApp::StartedCleanly() const {
  std::string error = LastingObjects::LoadError();
  if (error.empty()) return true;
  std::fprintf(stderr, "brickvolley: the game data is broken: %s\n", error.c_str());
  return false;
}

// Headless, a game that cannot start (its stage file is missing or broken) ends the run with the problem.
bool GameApp::GameStarted(World& world) const {
  DataManager* data = DataManager::instance;
  bool waiting = world.ActiveSceneIndex() != static_cast<int>(SceneType::Ingame) && !world.IsLoadingScene();
  if (!data || !waiting || data->MapLoadError().empty()) return true;
  std::fprintf(stderr, "brickvolley: the game cannot start: %s\n", data->MapLoadError().c_str());
  return false;
}

// With --autoplay, the bot joins the first game once its scene is up and stays for the games after it.
AutoPlayer* GameApp::AddBotOnceInGame(World& world) {
  if (options_.autoplay.empty() || bot_ || world.ActiveSceneIndex() != static_cast<int>(SceneType::Ingame)) {
    return bot_;
  }
  Node* node = world.ActiveScene()->CreateNode("AutoPlayer");
  world.DontDestroyOnLoad(node);
  bot_ = node->AddComponent<AutoPlayer>(options_.turns, options_.games);
  return bot_;
}

int GameApp::RunHeadless(World& world) {
  int64_t frames;
  if (options_.frames) {
    frames = *options_.frames;
  } else if (options_.seconds) {
    frames = static_cast<int64_t>(*options_.seconds * 60.0 + 0.5);
  } else if (!options_.autoplay.empty() && options_.games > 0) {
    frames = static_cast<int64_t>(options_.games * kAutoplaySecondsPerGame * 60.0);
  } else if (!options_.autoplay.empty()) {
    frames = static_cast<int64_t>(options_.turns * kAutoplaySecondsPerTurn * 60.0);
  } else {
    frames = 600;
  }
  for (int64_t i = 0; i < frames && !world.QuitRequested(); ++i) {
    world.Frame(kHeadlessFrame);
    if (i == 0 && !StartedCleanly()) return 1;
    if (!GameStarted(world)) return 1;
    AddBotOnceInGame(world);
    // A bot run ends with the bot's game unless a length was asked for.
    if (bot_ && bot_->Done() && !options_.frames && !options_.seconds) break;
  }
  nlohmann::ordered_json summary = StateSummary::Of(world, bot_);
  std::printf("%s\n", summary.dump().c_str());
  return 0;
}
