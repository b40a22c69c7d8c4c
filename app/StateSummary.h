#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class World;
}
class AutoPlayer;

// What the game holds and shows right now, as JSON: the scene, the mode, coins, score, stage and
// boosters, the open panel, the pointer the game saw last, the aim, the aim guide and the volley, and
// the bot's games. The headless run prints it at its end; a windowed run writes it to a file while it runs
// (--state-file), so that whatever drives the real window can read back what the game made of its input.
class StateSummary {
 public:
  static nlohmann::ordered_json Of(engine::World& world, const AutoPlayer* bot);

  explicit StateSummary(std::filesystem::path path) : path_(std::move(path)) {}
  // Writes the summary, with `window` (what the window shows it at) under "window", when it changed
  // since the last write. The file is replaced whole (written beside it, then renamed), so a reader
  // never sees half of it.
  void Write(engine::World& world, const AutoPlayer* bot, const nlohmann::ordered_json& window);

 private:
  std::filesystem::path path_;
  std::string written_;
};
