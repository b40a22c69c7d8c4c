#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Made sounds kept between runs, one cache file (see CacheFile) a clip in a folder of the user's
// cache, under a key naming the version of the code that made them: a later start takes a clip from
// there instead of synthesising it again. A damaged file is made again and written over. Holds no
// state that changes, so the bank's worker may use it.
class ClipCache {
 public:
  ClipCache(std::filesystem::path folder, std::string version);

  // The kept clip named `name`, or nothing when there is none for this version or (with a log line)
  // its file is damaged.
  std::optional<AudioClip> Load(const std::string& name) const;
  // Keeps the clip under `name`; a clip that cannot be written is simply made again next time.
  void Store(const std::string& name, const AudioClip& clip) const;
  // The file of the clip named `name` (names are made safe for a file name).
  std::filesystem::path FileOf(const std::string& name) const;

 private:
  std::filesystem::path folder_;
  std::string key_;
};

}  // namespace engine
