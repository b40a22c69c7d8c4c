#pragma once
#include <filesystem>

// A new, empty folder of its own under the system's temporary folder, removed with everything in it
// when the object goes: where a run that must not touch the player's saved progress keeps its own.
class ScratchFolder {
 public:
  // Throws std::filesystem::filesystem_error when no folder can be made.
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
