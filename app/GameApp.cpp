#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "SoundVersion.h"
#include "app/EarlierDataFolder.h"
#include "app/GameWorld.h"
#include "app/HeadlessFrames.h"
#include "app/MainLoop.h"
#include "app/ProductSettings.h"
#include "app/SavedProgress.h"
#include "app/StartUpProblem.h"
#include "app/StateSummary.h"
#include "app/StopSignals.h"
#include "app/WindowFrames.h"
#include "app/bot/AutoPlayer.h"
#include "app/replay/ReplayFrames.h"
#include "app/replay/ReplayRecorder.h"
#include "core/GameMode.h"
#include "data/DataManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/CacheFile.h"
#include "engine/platform/DiskFile.h"
#include "engine/platform/FolderLock.h"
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
#include "scenes/LastingObjects.h"
#include "scenes/SceneContext.h"
#include "scenes/art/GameArt.h"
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
  if (name == "shooting") return GameMode::SHOOTING;
  return std::nullopt;
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

std::filesystem::path GameApp::DataDir() const {
  if (scratchFolder_) return scratchFolder_->Path();
  if (!options_.dataDir.empty()) return options_.dataDir;
  if (char* pref = SDL_GetPrefPath("", ProductSettings::DataFolderApplication)) {
    const std::filesystem::path folder = pref;
    SDL_free(pref);
    EarlierDataFolder::Move move = EarlierDataFolder::Into(folder, folder / ProductSettings::EarlierDataFolderName);
    if (!move.note.empty()) std::fprintf(stderr, "brickvolley: %s\n", move.note.c_str());
    return move.folder;
  }
  return std::filesystem::current_path() / "brickvolley-data";
}

// What a run plays on: headless, the null renderer and sound; in a window, SDL's, with the art
// painted for the window and the window's own work after each frame. The members go in the reverse
// order: the writes of painted sprites end before the atlases go, and the window goes last.
struct GameApp::Backends {
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<AudioBackend> audio;
  std::unique_ptr<FrameSource> frames;
  std::unique_ptr<SpriteAtlas> sprites;
  std::unique_ptr<GlyphAtlas> glyphs;
  std::unique_ptr<GameArt> art;
  // The sprites made beside the window's start for the scale it gives (handed over through the
  // promise), then kept in the cache.
  std::promise<float> windowScale;
  bool windowScaleGiven = false;
  std::promise<void> spritesMade;
  std::future<void> keepingArt;
  std::optional<StateSummary> state;
  std::function<void()> windowFrame;  // the window's own work after each frame
  SdlRenderer* shownWindow = nullptr;
};

int GameApp::Run() {
  Log::SetVerbose(options_.verbose);
  std::filesystem::path dataDir;
  if (!PrepareRun(dataDir)) return 1;
  std::string storeProblem;
  std::unique_ptr<PrefsStore> store = SavedProgress::Open(dataDir, storeProblem);
  if (!store) {
    Refuse(storeProblem);
    return 1;
  }
  const uint64_t seed = options_.seed ? *options_.seed : SeedFromClock();
  aimSeed_ = seed;
  const ReplayFile::Start start = StartOfRun(*store, seed);
  const World* frameClock = nullptr;
  TrustedClock trustedClock = RunClock(*store, start, frameClock);
  AnalyticsLog analytics(dataDir / "analytics.log");
  Resources resources(Resources::FindRoot(ExecutableDir(), ProductSettings::InstalledResources));
  Network::SetReachable(!options_.offline);
  OpenUrl::SetHeadless(options_.headless);

  FirstGame firstGame{ModeByName(options_.mode), options_.stage};
  if (options_.stage && !firstGame.mode) firstGame.mode = GameMode::STAGE;
  GameWorld game(seed, firstGame);
  frameClock = &game.world;

  Backends backends;
  const std::filesystem::path placementFile = dataDir / ProductSettings::WindowFileName;
  if (options_.headless) {
    OpenHeadless(backends);
  } else if (!OpenWindow(backends, game, placementFile)) {
    return 1;
  }
  if (!RecordOrReplay(start, game.world, backends)) return 1;
  FrameSource& played = replayFrames_ ? *replayFrames_ : recorder_ ? *recorder_ : *backends.frames;
  game.CreateLastingObjects(SceneContext{store.get(), &trustedClock, &resources, backends.audio.get(), &analytics,
                                         ProductSettings::Development(options_.dev), AdsShown(), options_.adSeconds});
  if (!StartedCleanly(game.world) || !FirstStagePlayable(firstGame)) return 1;
  FollowLanguage(backends.glyphs.get());
  game.world.LoadSceneNow(static_cast<int>(SceneType::Preload));
  AddBot(game.world);
  int result = RunLoop(game.world, *store, *backends.renderer, played, backends.sprites.get(), backends.glyphs.get(),
                       backends.windowFrame);
  if (backends.glyphs && DataManager::instance) DataManager::instance->localization.Forget(backends.glyphs.get());
  if (backends.shownWindow && !backends.shownWindow->Placement().Save(placementFile)) {
    std::fprintf(stderr, "brickvolley: cannot keep the window's place in %s\n", placementFile.c_str());
  }
  return result;
}

void GameApp::FollowLanguage(GlyphAtlas* glyphs) const {
  // The command line's language is the player's choice: it stays for the next runs too.
  if (options_.language == "en") DataManager::instance->ChooseLanguage(Language::English);
  if (options_.language == "ko") DataManager::instance->ChooseLanguage(Language::Korean);
  if (options_.language == "ja") DataManager::instance->ChooseLanguage(Language::Japanese);
  if (!glyphs) return;
  // The fonts follow the language: Korean texts in the Korean shapes, Japanese in the Japanese ones.
  engine::Localization& texts = DataManager::instance->localization;
  glyphs->SetLanguage(texts.CurrentLanguage());
  texts.Listen(glyphs, [&texts, glyphs] { glyphs->SetLanguage(texts.CurrentLanguage()); });
}

bool GameApp::PrepareRun(std::filesystem::path& dataDir) {
  if (!options_.replay.empty() && !TakeReplay()) return false;
  // A replay that cannot be written stops the run before anything of the game is opened.
  if (!options_.record.empty() && !std::ofstream(options_.record, std::ios::binary | std::ios::trunc)) {
    Refuse("cannot write the replay " + options_.record);
    return false;
  }
  // The bot plays (the headless demo too) on saved progress of its own unless it is given a folder:
  // it never spends the player's coins and boosters or moves the player's stage on.
  if (!options_.autoplay.empty() && options_.dataDir.empty() && !scratchFolder_) {
    try {
      scratchFolder_.emplace();
    } catch (const std::exception& e) {
      Refuse(e.what());
      return false;
    }
  }
  dataDir = DataDir();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    Refuse("cannot create the data folder " + dataDir.string() + ": " + ec.message());
    return false;
  }
  // One game at a time on a folder of saved progress: two would each overwrite what the other saves.
  dataLock_.emplace(dataDir / ProductSettings::LockFileName);
  if (dataLock_->TakenByAnother()) {
    Refuse("Brick Volley is already running on the saved progress in " + dataDir.string() +
           ": only one copy can play it at a time");
    return false;
  }
  DiskFile::RemoveLeftovers(dataDir);
  return true;
}

ReplayFile::Start GameApp::StartOfRun(PrefsStore& store, uint64_t seed) const {
  ReplayFile::Start start{seed, options_.mode, options_.stage, options_.offline, TrustedClock::SystemSecondsUtc(), 0,
                          {}};
  start.utcOffsetSeconds = TrustedClock::LocalUtcOffset(start.clockUtcSeconds);
  if (replay_) {
    start = replay_->start;
    for (const auto& [key, value] : start.progress) store.Set(key, value);
    store.Flush();
  } else if (Replayable()) {
    start.progress = store.Values();
  }
  return start;
}

TrustedClock GameApp::RunClock(PrefsStore& store, const ReplayFile::Start& start, const World*& frameClock) const {
  // A recorded run's trusted clock starts where the recording's did and follows the frames' real
  // time, so that its rewards and timers come out the same when it is played back.
  return Replayable() ? TrustedClock(
                            store, [utc = start.clockUtcSeconds] { return utc; },
                            [&frameClock] {
                              return frameClock ? std::llround(frameClock->clock().RealTime() * 1000) : int64_t{0};
                            },
                            [offset = start.utcOffsetSeconds](int64_t) { return offset; })
                      : TrustedClock(store);
}

void GameApp::OpenHeadless(Backends& backends) const {
  StopSignals::Catch();
  Log::SetQuiet(true);
  backends.renderer = std::make_unique<NullRenderer>();
  backends.audio = std::make_unique<NullAudioBackend>(SoundManager::kVoiceCount);
  backends.frames = std::make_unique<HeadlessFrames>(HeadlessFrameCount());
}

bool GameApp::OpenWindow(Backends& backends, GameWorld& game, const std::filesystem::path& placementFile) {
  SdlRendererOptions videoOptions;
  videoOptions.title = ProductSettings::WindowTitle;
  videoOptions.fullscreen = options_.fullscreen;
  videoOptions.placement = LastPlacement(placementFile);
  // The fonts need no window, and the sprites only the window's scale: both are made while the
  // window's renderer starts, the sprites taken from the user's cache when it holds them.
  const std::filesystem::path cache = CacheFile::Folder(ProductSettings::CacheFolderApplication);
  const std::filesystem::path keptArt = cache.empty() ? cache : cache / GameArt::kCacheFileName;
  // What a run killed while it wrote to the cache left there goes.
  if (!cache.empty()) {
    DiskFile::RemoveLeftovers(cache);
    DiskFile::RemoveLeftovers(cache / "sounds");
  }
  // A missing or damaged font stops the start before the window opens (an SDL window closed at once
  // leaves a little of SDL's behind).
  if (const std::string font = GlyphAtlas::UnreadableFont(); !font.empty()) {
    Refuse("cannot read the font " + font + " (is fonts-noto-cjk installed?)");
    return false;
  }
  std::future<std::unique_ptr<GlyphAtlas>> fonts =
      std::async(std::launch::async, [] { return std::make_unique<GlyphAtlas>(); });
  backends.sprites = std::make_unique<SpriteAtlas>();
  std::future<void> spritesReady = backends.spritesMade.get_future();
  // The kept sprites are read at once, at the scale of the window they were painted for (most likely
  // the same window); once the window gives its scale they serve, or the sprites are painted for it.
  backends.keepingArt = std::async(std::launch::async, GameArt::PaintBesideWindow, backends.windowScale.get_future(),
                                   std::ref(*backends.sprites), keptArt, std::ref(backends.spritesMade));
  videoOptions.windowOpened = [&backends](float scale) {
    backends.windowScaleGiven = true;
    backends.windowScale.set_value(scale);
  };
  std::unique_ptr<SdlRenderer> window;
  try {
    window = std::make_unique<SdlRenderer>(videoOptions);
  } catch (const std::exception& e) {
    // The sprites need none.
    if (!backends.windowScaleGiven) backends.windowScale.set_exception(std::current_exception());
    Refuse(std::string("cannot open the window: ") + e.what() + " (try --headless)");
    return false;
  }
  try {
    backends.glyphs = fonts.get();
  } catch (const std::exception& e) {
    Refuse(e.what());
    return false;
  }
  // The sounds are kept in the cache too; a silent run (no device) makes none.
  backends.audio = SdlAudioBackend::Create(
      SoundManager::kVoiceCount, game.world.completions(),
      cache.empty() ? std::nullopt : std::optional<ClipCache>(std::in_place, cache / "sounds", BV_SOUND_VERSION));
  spritesReady.get();
  backends.art = std::make_unique<GameArt>(window->PaintScale(), *backends.sprites, *backends.glyphs,
                                           game.world.completions(), keptArt, std::move(backends.keepingArt));
  FollowWindow(backends, game, *window);
  // A window playing a replay takes in the player's input only to keep itself going.
  backends.frames = std::make_unique<WindowFrames>(*window, replay_ ? watcherInput_ : game.world.input());
  backends.shownWindow = window.get();
  backends.renderer = std::move(window);
  return true;
}

void GameApp::FollowWindow(Backends& backends, GameWorld& game, SdlRenderer& window) {
  if (!options_.stateFile.empty()) backends.state.emplace(options_.stateFile);
  backends.windowFrame = [this, &game, &backends, shown = &window] {
    backends.art->Follow(shown->PaintScale(), game.world.clock().RealTime());
    if (backends.state) {
      const WindowPlacement at = shown->Placement();
      backends.state->Write(game.world, bot_,
                            {{"paint_scale", shown->PaintScale()},
                             {"art_scale", backends.sprites->PaintScale()},
                             {"x", at.x},
                             {"y", at.y},
                             {"width", at.width},
                             {"height", at.height},
                             {"fullscreen", at.fullscreen}});
    }
  };
}

bool GameApp::RecordOrReplay(const ReplayFile::Start& start, World& world, Backends& backends) {
  if (replay_) {
    replayFrames_ =
        std::make_unique<ReplayFrames>(*replay_, world.input(), options_.headless ? nullptr : backends.frames.get());
  }
  if (!options_.record.empty()) {
    try {
      recorder_ =
          std::make_unique<ReplayRecorder>(options_.record, start, *backends.frames, world.input(), !options_.headless);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "brickvolley: %s\n", e.what());
      return false;
    }
  }
  return true;
}

void GameApp::Refuse(const std::string& problem) const { StartUpProblem::Tell(problem, !options_.headless); }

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
    if (StopSignals::Caught()) break;
    if (afterFrame) afterFrame();
    // A bot run ends with the bot's game unless a length was asked for.
    if (bot_ && bot_->Done() && !options_.frames && !options_.seconds) break;
  }
  PrintSummary(world);
  // A run whose progress could not be kept did not do its job, whatever it played: it says why last.
  const bool kept = SavedProgress::KeptAtEnd(store);
  if (recorder_ && !recorder_->Finish(StateSummary::Of(world, nullptr))) return 1;
  if (replay_ && !PlayedAsRecorded(world)) return 1;
  if (StopSignals::Caught()) return 128 + StopSignals::Caught();
  return kept ? 0 : 1;
}

bool GameApp::TakeReplay() {
  auto read = ReplayFile::Read(options_.replay);
  if (auto* problem = std::get_if<std::string>(&read)) {
    Refuse(*problem);
    return false;
  }
  replay_ = std::move(std::get<ReplayFile>(read));
  if (replay_->CutShort()) {
    std::fprintf(stderr,
                 "brickvolley: %s has no end line (the game stopped while recording it): it plays the %lld frames it "
                 "holds\n",
                 options_.replay.c_str(), static_cast<long long>(replay_->frameCount));
  }
  // Played back from the progress it was recorded with, in a folder of its own: watching a replay
  // never changes the player's saved progress.
  try {
    scratchFolder_.emplace();
  } catch (const std::exception& e) {
    Refuse(e.what());
    return false;
  }
  options_.seed = replay_->start.seed;
  options_.mode = replay_->start.mode;
  options_.stage = replay_->start.stage;
  options_.offline = replay_->start.offline;
  return true;
}

bool GameApp::PlayedAsRecorded(World& world) const {
  if (replay_->CutShort()) return true;
  const int64_t played = world.clock().FrameCount();
  if (played < replay_->frameCount) {
    std::fprintf(stderr, "brickvolley: the replay was stopped at frame %lld of %lld\n", static_cast<long long>(played),
                 static_cast<long long>(replay_->frameCount));
    return true;
  }
  nlohmann::ordered_json now = StateSummary::Of(world, nullptr);
  for (const auto& [key, recorded] : replay_->summary.items()) {
    if (now.contains(key) && now[key] == recorded) continue;
    std::fprintf(stderr, "brickvolley: the replay did not play back as recorded: %s is %s, recorded %s\n", key.c_str(),
                 now.value(key, nlohmann::ordered_json()).dump().c_str(), recorded.dump().c_str());
    return false;
  }
  return true;
}

// The game does not go on with a broken shipped table or store: it says what is broken and stops
// before the first scene is built.
bool GameApp::AdsShown() const {
  return options_.ads && options_.record.empty() && options_.replay.empty() &&
         (options_.autoplay.empty() || options_.botAds);
}

bool GameApp::StartedCleanly(World& world) const {
  std::string error = LastingObjects::Start(world);
  if (error.empty()) return true;
  Refuse("the game data is broken: " + error);
  return false;
}

// A stage asked for on the command line whose file cannot be played is refused before the splash,
// and the stored mode and stage stay as they were.
bool GameApp::FirstStagePlayable(const FirstGame& firstGame) const {
  if (firstGame.mode != GameMode::STAGE || !firstGame.stage) return true;
  DataManager& data = *DataManager::instance;
  const GameMode mode = data.CurGameMode();
  const int stage = data.CurGameStage();
  data.SetCurGameMode(GameMode::STAGE);
  data.SetCurGameStage(*firstGame.stage);
  if (data.SetCurSelectMap()) return true;
  Refuse("the game cannot start: " + data.MapLoadError());
  data.SetCurGameMode(mode);
  data.SetCurGameStage(stage);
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

// With --autoplay, the bot is there from the splash on: it waits for the lobby, presses its start
// button, and stays for the games after the first.
void GameApp::AddBot(World& world) {
  if (options_.autoplay.empty()) return;
  Node* node = world.ActiveScene()->CreateNode("AutoPlayer");
  world.DontDestroyOnLoad(node);
  bot_ = node->AddComponent<AutoPlayer>(options_.turns, options_.games, aimSeed_, options_.botBoosters);
  bot_->skilled = options_.bot == "skilled";
  bot_->watchAds = options_.botAds;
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
  // The bot that watches videos tells what they paid (the others' summaries stay as they were).
  if (bot_ && options_.botAds) {
    const nlohmann::ordered_json ads = AutoPlayer::AdsSummary();
    for (const auto& [key, value] : ads.items()) summary[key] = value;
  }
  std::printf("%s\n", summary.dump().c_str());
}
