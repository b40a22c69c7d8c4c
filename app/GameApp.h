#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/ReplayFile.h"
#include "app/ScratchFolder.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowPlacement.h"

namespace engine {
class GlyphAtlas;
class Renderer;
class SpriteAtlas;
class PrefsStore;
class World;
}  // namespace engine
class AutoPlayer;
struct FirstGame;
class FrameSource;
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
  std::filesystem::path DataDir() const;
  std::optional<engine::WindowPlacement> LastPlacement(const std::filesystem::path& file) const;
  int64_t HeadlessFrameCount() const;
  // The main loop with its checks, in a window and headless alike (headless without atlases); the exit
  // code.
  int RunLoop(engine::World& world, engine::PrefsStore& store, engine::Renderer& renderer, FrameSource& frames,
              const engine::SpriteAtlas* sprites, engine::GlyphAtlas* glyphs, const std::function<void()>& afterFrame);
  bool StartedCleanly(engine::World& world) const;
  bool FirstStagePlayable(const FirstGame& firstGame) const;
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
  uint64_t aimSeed_ = 1;  // the run's seed, which the bot's aims follow too
  std::optional<ReplayFile> replay_;
  // The saved progress of a played-back run or of a bot's run without --data-dir, in a folder of its own.
  std::optional<ScratchFolder> scratchFolder_;
  std::unique_ptr<ReplayFrames> replayFrames_;
  std::unique_ptr<ReplayRecorder> recorder_;
  engine::Input watcherInput_;  // where a window playing a replay sends the player's own input
};
