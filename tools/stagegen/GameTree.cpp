/*
 * Builds a playable copy of a game's folder by linking its program and resources, leaving the
 * stage folder empty for Write to fill. The constructor must finish first, because it sets the
 * paths and makes the folders that Write relies on.
 */
#include "tools/stagegen/GameTree.h"

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr const char* stageFolder = "NewMapData";

// A hard link of `from` at `to`, or a copy when the two lie on different file systems. The game
// refuses resources that lead outside its folder, so a symbolic link would not do.
void Place(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_hard_link(from, to, error);
  if (error) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

GameTree::GameTree(const fs::path& root, const fs::path& game) {
  const fs::path shipped = game.parent_path() / "resources";
  if (!fs::is_regular_file(game)) throw std::runtime_error(game.string() + ": no such program");
  if (!fs::is_directory(shipped)) throw std::runtime_error(shipped.string() + ": no resources beside the game");
  fs::create_directories(root);
  program_ = root / game.filename();
  Place(game, program_);
  const fs::path resources = root / "resources";
  for (auto it = fs::recursive_directory_iterator(shipped, fs::directory_options::follow_directory_symlink);
       it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), shipped);
    // Only the first path component is compared, so just the top-level stage folder is skipped,
    // and its contents are not walked.
    if (*relative.begin() == stageFolder) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory()) {
      fs::create_directories(resources / relative);
    } else {
      fs::create_directories((resources / relative).parent_path());
      // Resolving symbolic links first makes the hard link point at the real file, not at a link.
      Place(fs::canonical(it->path()), resources / relative);
    }
  }
  stages_ = resources / stageFolder;
  // Opening a file for writing makes no folders, so names such as "Stage/17" need these
  // beforehand.
  for (const char* folder : {"Stage", "Ball"}) fs::create_directories(stages_ / folder);
}

void GameTree::Write(const std::string& file, const MapDataList& map) const {
  const fs::path path = stages_ / (file + ".json");
  // Truncating in place leaves the shipped stage alone, because stage files are never hard-linked
  // into the tree.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << map.ToJson();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}
