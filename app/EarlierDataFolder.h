#pragma once
#include <filesystem>
#include <string>

// The data folder of the game's first versions, one level deeper than today's
// (~/.local/share/BrickVolley/BrickVolley/): at the first start its files move up into the data
// folder, so the progress kept there plays on.
class EarlierDataFolder {
 public:
  struct Move {
    std::filesystem::path folder;  // where the run keeps its progress
    std::string note;              // what the player is told (one line), or empty
  };

  // Moves every file of `earlier` into `folder`, the store last so that a move cut short goes on at
  // the next start, and removes `earlier` once it is empty. Nothing moves when `earlier` is absent or
  // `folder` holds a store of its own (the earlier one stays where it is, and the note says so), and
  // no file of `folder` is ever replaced. When the store cannot be moved the run plays from `earlier`.
  static Move Into(const std::filesystem::path& folder, const std::filesystem::path& earlier);
};
