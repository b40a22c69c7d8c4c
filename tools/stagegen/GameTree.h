#pragma once
#include <filesystem>
#include <string>

#include "data/MapDataList.h"

// A game installed in a scratch folder to play layouts that are not shipped yet: the game's program
// (hard-linked, or copied where a link cannot be made) beside a resources folder holding every
// shipped resource but the stage files, which the tree's owner writes. The game finds its resources
// beside its own program, so a game started from here plays these stage files and the shipped ones
// stay as they are.
class GameTree {
 public:
  // Sets the tree up in `root` (made if missing) from `game`, whose resources lie beside it.
  // Throws std::runtime_error naming what could not be read or made.
  GameTree(const std::filesystem::path& root, const std::filesystem::path& game);

  const std::filesystem::path& Program() const { return program_; }
  // Writes `map` as the stage file `file` of the tree ("Stage/17" → resources/NewMapData/Stage/17.json).
  void Write(const std::string& file, const MapDataList& map) const;

 private:
  std::filesystem::path program_;
  std::filesystem::path stages_;
};
