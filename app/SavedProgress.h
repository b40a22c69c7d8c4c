#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class PrefsStore;
}

// The player's saved progress as a run of the game meets it: opening the store at the start (and
// saying so on standard error when it was restored, or cannot be saved to), and, at the end of a
// run, keeping it and its backup and whether everything could be kept.
class SavedProgress {
 public:
  // The store in `dataDir`; nullptr, with `problem` saying why, when it cannot be opened or was
  // written with another store key (it is then left as it is).
  static std::unique_ptr<engine::PrefsStore> Open(const std::filesystem::path& dataDir, std::string& problem);
  // Writes what is still queued and backs the store up; false, after one line on standard error
  // naming the file and the reason, when the progress could not be saved.
  static bool KeptAtEnd(engine::PrefsStore& store);
};
