#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "tools/stagegen/ChildGames.h"

// Games already played, kept in a file between calibration runs: a game's outcome is fixed by the
// game's program, the stage file it played and its seed, so a stage whose file did not change since
// the last run need not be played again, and a run that stopped goes on where it was. One line per
// game: the program's digest, the stage file's digest, the seed, cleared (0 or 1), score and stars.
// A line that does not read is skipped (the game is played again).
class GameCache {
 public:
  // Reads `file` when it exists; games played later are added to it.
  GameCache(std::filesystem::path file, const std::filesystem::path& program);

  // The digest of a stage file's text.
  static uint64_t Digest(const std::string& text);

  std::optional<GameOutcome> Find(uint64_t layout, uint64_t seed) const;
  // Records a game and appends it to the file; false when the file cannot be written.
  bool Add(uint64_t layout, uint64_t seed, const GameOutcome& outcome);

 private:
  std::filesystem::path file_;
  uint64_t program_ = 0;
  std::map<std::pair<uint64_t, uint64_t>, GameOutcome> games_;
};
