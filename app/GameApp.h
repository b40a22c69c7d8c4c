#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/AppOptions.h"
#include "engine/platform/WindowPlacement.h"

namespace engine {
class GlyphAtlas;
class Renderer;
class SpriteAtlas;
class PrefsStore;
class World;
}  // namespace engine
class AutoPlayer;
class FrameSource;

// One run of the game: opens the saved progress and the platform backends (SDL, or the null ones when
// headless), builds the scenes and runs the main loop.
class GameApp {
 public:
  explicit GameApp(AppOptions options) : options_(std::move(options)) {}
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
  bool GameStarted(engine::World& world) const;
  AutoPlayer* AddBotOnceInGame(engine::World& world);
  void PrintSummary(engine::World& world) const;

  AppOptions options_;
  AutoPlayer* bot_ = nullptr;
};
