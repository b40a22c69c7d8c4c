#pragma once
#include <filesystem>

namespace engine {

// A lock on a folder, held while the object lives: an advisory lock (flock) on a file in it, which the
// system lets go of when the process ends however it ends. Two runs of the game on one data folder
// would each overwrite what the other saves; the second one finds the lock taken.
class FolderLock {
 public:
  // Tries to take the lock on `file` (created when missing). In a folder where the file can neither
  // be created nor opened (a read-only folder without one) nothing is held and nothing is refused:
  // no run can save there anyway.
  explicit FolderLock(const std::filesystem::path& file);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Another process holds the lock.
  bool TakenByAnother() const { return takenByAnother; }

 private:
  int fd = -1;
  bool takenByAnother = false;
};

}  // namespace engine
