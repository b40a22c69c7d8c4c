#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "app/AutoPlayer.h"
#include "app/GameWorld.h"
#include "app/HeadlessFrames.h"
#include "app/MainLoop.h"
#include "app/ProductSettings.h"
#include "app/SavedProgress.h"
#include "app/StateSummary.h"
#include "app/WindowFrames.h"
#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/scene/World.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "engine/video/null/NullRenderer.h"
#include "engine/video/sdl/SdlRenderer.h"
#include "scenes/FirstGame.h"
#include "scenes/GameArt.h"
#include "scenes/LastingObjects.h"
#include "scenes/SceneContext.h"
#include "services/AnalyticsLog.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {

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

}  // namespace

std::filesystem::path GameApp::DataDir() const {
  if (!options_.dataDir.empty()) return options_.dataDir;
  if (char* pref = SDL_GetPrefPath(ProductSettings::DataFolderOrganisation, ProductSettings::DataFolderApplication)) {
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
  std::unique_ptr<PrefsStore> store = SavedProgress::Open(dataDir);
  if (!store) return 1;
  TrustedClock trustedClock(*store);
  AnalyticsLog analytics(dataDir / "analytics.log");
  Resources resources(Resources::FindRoot(ExecutableDir(), ProductSettings::InstalledResources));
  Network::SetReachable(!options_.offline);
  OpenUrl::SetHeadless(options_.headless);

  FirstGame firstGame{ModeByName(options_.mode), options_.stage};
  if (options_.stage && !firstGame.mode) firstGame.mode = GameMode::STAGE;
  GameWorld game(options_.seed ? *options_.seed : SeedFromClock(), firstGame);

  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<AudioBackend> audio;
  std::unique_ptr<FrameSource> frames;
  std::unique_ptr<SpriteAtlas> sprites;
  std::unique_ptr<GlyphAtlas> glyphs;
  std::unique_ptr<GameArt> art;
  std::optional<StateSummary> state;
  std::function<void()> windowFrame;  // the window's own work after each frame
  SdlRenderer* shownWindow = nullptr;
  const std::filesystem::path placementFile = dataDir / ProductSettings::WindowFileName;
  if (options_.headless) {
    Log::SetQuiet(true);
    renderer = std::make_unique<NullRenderer>();
    audio = std::make_unique<NullAudioBackend>(SoundManager::kVoiceCount);
    frames = std::make_unique<HeadlessFrames>(HeadlessFrameCount());
  } else {
    SdlRendererOptions videoOptions;
    videoOptions.title = ProductSettings::WindowTitle;
    videoOptions.fullscreen = options_.fullscreen;
    videoOptions.placement = LastPlacement(placementFile);
    // The fonts need no window: a missing or damaged one is named before a window opens.
    try {
      glyphs = std::make_unique<GlyphAtlas>();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "brickvolley: %s\n", e.what());
      return 1;
    }
    std::unique_ptr<SdlRenderer> window;
    try {
      window = std::make_unique<SdlRenderer>(videoOptions);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "brickvolley: cannot open the window: %s (try --headless)\n", e.what());
      return 1;
    }
    audio = SdlAudioBackend::Create(SoundManager::kVoiceCount);
    sprites = std::make_unique<SpriteAtlas>();
    art = std::make_unique<GameArt>(window->PaintScale(), *sprites, *glyphs);
    if (!options_.stateFile.empty()) state.emplace(options_.stateFile);
    windowFrame = [this, &game, &art, &state, &sprites, shown = window.get()] {
      art->Follow(shown->PaintScale(), game.world.clock().RealTime());
      if (state) {
        const WindowPlacement at = shown->Placement();
        state->Write(game.world, bot_,
                     {{"paint_scale", shown->PaintScale()},
                      {"art_scale", sprites->PaintScale()},
                      {"x", at.x},
                      {"y", at.y},
                      {"width", at.width},
                      {"height", at.height},
                      {"fullscreen", at.fullscreen}});
      }
    };
    frames = std::make_unique<WindowFrames>(*window, game.world.input());
    shownWindow = window.get();
    renderer = std::move(window);
  }
  game.CreateLastingObjects(SceneContext{store.get(), &trustedClock, &resources, audio.get(), &analytics});
  if (!StartedCleanly(game.world)) return 1;
  game.world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
  int result = RunLoop(game.world, *store, *renderer, *frames, sprites.get(), glyphs.get(), windowFrame);
  if (shownWindow && !shownWindow->Placement().Save(placementFile)) {
    std::fprintf(stderr, "brickvolley: cannot keep the window's place in %s\n", placementFile.c_str());
  }
  return result;
}

// The window's place in the last run, unless the command line asks for fullscreen or a window; a
// damaged file is named and left for the run's end to write again.
std::optional<WindowPlacement> GameApp::LastPlacement(const std::filesystem::path& file) const {
  std::string problem;
  std::optional<WindowPlacement> last = WindowPlacement::Load(file, problem);
  if (!problem.empty()) {
    std::fprintf(stderr, "brickvolley: ignoring the window settings in %s (%s): the window opens centred\n",
                 file.c_str(), problem.c_str());
  }
  if (last && options_.windowed) last->fullscreen = false;
  return last;
}

int GameApp::RunLoop(World& world, PrefsStore& store, Renderer& renderer, FrameSource& frames,
                     const SpriteAtlas* sprites, GlyphAtlas* glyphs, const std::function<void()>& afterFrame) {
  MainLoop loop(world, renderer, frames, sprites, glyphs);
  while (loop.Frame()) {
    if (!GameStarted(world)) return 1;
    AddBotOnceInGame(world);
    if (afterFrame) afterFrame();
    // A bot run ends with the bot's game unless a length was asked for.
    if (bot_ && bot_->Done() && !options_.frames && !options_.seconds) break;
  }
  PrintSummary(world);
  // A run whose progress could not be kept did not do its job, whatever it played: it says why last.
  return SavedProgress::KeptAtEnd(store) ? 0 : 1;
}

// The game does not go on with a broken shipped table or store: it says what is broken and stops
// before the first scene is built.
bool GameApp::StartedCleanly(World& world) const {
  std::string error = LastingObjects::Start(world);
  if (error.empty()) return true;
  std::fprintf(stderr, "brickvolley: the game data is broken: %s\n", error.c_str());
  return false;
}

// A game that cannot start (its stage file is missing or broken) ends the run with the problem.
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

int64_t GameApp::HeadlessFrameCount() const {
  if (options_.frames) return *options_.frames;
  if (options_.seconds) return AppOptions::FramesOf(*options_.seconds);
  if (!options_.autoplay.empty() && options_.games > 0) {
    return static_cast<int64_t>(options_.games * kAutoplaySecondsPerGame * HeadlessFrames::kFramesPerSecond);
  }
  if (!options_.autoplay.empty()) {
    return static_cast<int64_t>(options_.turns * kAutoplaySecondsPerTurn * HeadlessFrames::kFramesPerSecond);
  }
  return 600;
}

// What the run came to, as one line of JSON on standard output.
void GameApp::PrintSummary(World& world) const {
  nlohmann::ordered_json summary = StateSummary::Of(world, bot_);
  std::printf("%s\n", summary.dump().c_str());
}
