#pragma once
#include <filesystem>

#include "app/AppOptions.h"

namespace engine {
class PrefsStore;
class World;
}  // namespace engine
class AutoPlayer;

// One run of the game: opens the saved progress and the platform backends (SDL, or the null ones when
// headless), builds the scenes and runs the main loop.
class GameApp {
 public:
  explicit GameApp(AppOptions options) : options_(std::move(options)) {}
  // Runs until the window closes (or, headless, for the asked length); returns the exit code.
  int Run();

 private:
  std::filesystem::path DataDir() const;
  int RunHeadless(engine::World& world, engine::PrefsStore& store);
  bool StartedCleanly() const;
  bool GameStarted(engine::World& world) const;
  AutoPlayer* AddBotOnceInGame(engine::World& world);

  AppOptions options_;
  AutoPlayer* bot_ = nullptr;
};
