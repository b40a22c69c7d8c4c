#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {
class SpriteAtlas;

// A built sprite atlas kept in a cache file (see CacheFile): its page, paint scale and frames, so
// that a later start with the same art and scale takes it instead of painting it again.
class SpriteAtlasFile {
 public:
  // Writes the atlas as built; false when the file cannot be written.
  static bool Save(const SpriteAtlas& atlas, const std::filesystem::path& file, std::string_view key);
  // What Save writes under the key (CacheFile::Write), taken from the atlas now, so that it can be
  // written while the atlas is in use.
  static std::vector<uint8_t> Payload(const SpriteAtlas& atlas);
  // Gives the atlas the page kept under `key`; false when there is none, or (with a log line) when
  // the file is damaged or holds frames outside its page.
  static bool Load(SpriteAtlas& atlas, const std::filesystem::path& file, std::string_view key);
};

}  // namespace engine
