#pragma once
#include <filesystem>
#include <memory>

namespace engine {
class PrefsStore;
}

// The player's saved progress as a run of the game meets it: opening the store at the start (and
// saying so on standard error when it was damaged and recovered, or cannot be used), and, at the end
// of a headless run, whether everything could be kept.
class SavedProgress {
 public:
  // The store in `dataDir`; nullptr, after one line on standard error saying why, when it cannot be
  // opened or was written with another store key (it is then left as it is).
  static std::unique_ptr<engine::PrefsStore> Open(const std::filesystem::path& dataDir);
  // Writes what is still queued; false, after one line on standard error naming the file and the
  // reason, when the progress could not be saved.
  static bool KeptAtEnd(engine::PrefsStore& store);
};
