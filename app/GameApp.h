#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/ScratchFolder.h"
#include "app/replay/ReplayFile.h"
#include "engine/input/Input.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/WindowPlacement.h"

namespace engine {
class GlyphAtlas;
class Renderer;
class SpriteAtlas;
class PrefsStore;
class SdlRenderer;
class TrustedClock;
class World;
}  // namespace engine
class AutoPlayer;
struct FirstGame;
class FrameSource;
class GameWorld;
class ReplayFrames;
class ReplayRecorder;

// One run of the game: opens the saved progress and the platform backends (SDL, or the null ones when
// headless), builds the scenes and runs the main loop.
class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();
  // Runs until the window closes (or, headless, for the asked length); returns the exit code.
  int Run();

 private:
  struct Backends;

  // The steps of a run, in order. Each that can fail says why on standard error and returns false.
  // Reads the replay asked for, checks that the one to record can be written, and makes the data
  // folder.
  bool PrepareRun(std::filesystem::path& dataDir);
  // The seed, the modes and the clock the run starts from (a replay's own), and for a recording the
  // saved progress it starts from; a replay's progress is put into the store.
  ReplayFile::Start StartOfRun(engine::PrefsStore& store, uint64_t seed) const;
  // The trusted clock, which in a recorded or replayed run follows the frames of `frameClock`.
  engine::TrustedClock RunClock(engine::PrefsStore& store, const ReplayFile::Start& start,
                                const engine::World*& frameClock) const;
  void OpenHeadless(Backends& backends) const;
  // The window with its fonts, sprites and sound.
  bool OpenWindow(Backends& backends, GameWorld& game, const std::filesystem::path& placementFile);
  // The window's own work after each frame: its art follows its size, and the state file what it
  // shows.
  void FollowWindow(Backends& backends, GameWorld& game, engine::SdlRenderer& window);
  // The frames of the replay played, or the recorder of this run's.
  bool RecordOrReplay(const ReplayFile::Start& start, engine::World& world, Backends& backends);
  // Whether this run is recorded or played back from a recording.
  bool Replayable() const { return replay_.has_value() || !options_.record.empty(); }

  // The folder the run keeps its progress in; the default one takes over an earlier version's first.
  std::filesystem::path DataDir() const;
  // Tells the player why the game does not start (in a message box too when it runs in a window).
  void Refuse(const std::string& problem) const;
  std::optional<engine::WindowPlacement> LastPlacement(const std::filesystem::path& file) const;
  int64_t HeadlessFrameCount() const;
  // The main loop with its checks, in a window and headless alike (headless without atlases); the exit
  // code.
  int RunLoop(engine::World& world, engine::PrefsStore& store, engine::Renderer& renderer, FrameSource& frames,
              const engine::SpriteAtlas* sprites, engine::GlyphAtlas* glyphs, const std::function<void()>& afterFrame);
  // House videos are shown: unless switched off, never in a run that is recorded or played back (the
  // replay file keeps no videos' timing), and for the bot only when it is to watch them (so its games
  // stay as they were without).
  bool AdsShown() const;
  bool StartedCleanly(engine::World& world) const;
  bool FirstStagePlayable(const FirstGame& firstGame) const;
  // The language of --lang becomes the player's choice; the fonts (of a window) follow the language.
  void FollowLanguage(engine::GlyphAtlas* glyphs) const;
  bool GameStarted(engine::World& world) const;
  void AddBot(engine::World& world);
  void PrintSummary(engine::World& world) const;
  // With --replay: reads the replay and takes its start for this run's; false after a line on standard
  // error when it cannot be played.
  bool TakeReplay();
  // With --replay: whether the game ended as it did when it was recorded; false after a line on
  // standard error naming what differs.
  bool PlayedAsRecorded(engine::World& world) const;

  AppOptions options_;
  AutoPlayer* bot_ = nullptr;
  uint64_t aimSeed_ = 1;                        // the run's seed, which the bot's aims follow too
  std::optional<engine::FolderLock> dataLock_;  // held on the data folder while the game runs
  std::optional<ReplayFile> replay_;
  // The saved progress of a played-back run or of a bot's run without --data-dir, in a folder of its own.
  std::optional<ScratchFolder> scratchFolder_;
  std::unique_ptr<ReplayFrames> replayFrames_;
  std::unique_ptr<ReplayRecorder> recorder_;
  engine::Input watcherInput_;  // where a window playing a replay sends the player's own input
};
