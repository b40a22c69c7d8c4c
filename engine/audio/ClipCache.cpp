/*
 * Keeps a clip as its name, channel count, sample count and raw floats. Store writes and Load
 * reads these in the same order and with the same integer widths, so the two must change together.
 * Both locate the file with FileOf and hand CacheFile the same key.
 */
#include "engine/audio/ClipCache.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/CacheFile.h"

namespace engine {

ClipCache::ClipCache(std::filesystem::path folder, std::string version)
    : folder_(std::move(folder)), key_("sound " + std::move(version)) {}

std::filesystem::path ClipCache::FileOf(const std::string& name) const {
  std::string file;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    // Different names can share a file: "a b" and "a_b" both give a_b.clip. Load therefore
    // compares the name stored inside.
    file += plain ? c : '_';
  }
  return folder_ / (file + ".clip");
}

std::optional<AudioClip> ClipCache::Load(const std::string& name) const {
  std::string problem;
  const std::filesystem::path file = FileOf(name);
  std::optional<std::vector<uint8_t>> payload = CacheFile::Read(file, key_, problem);
  if (payload) {
    CacheFile::Reader r(*payload);
    std::string kept;
    int32_t channels = 0;
    uint64_t count = 0;
    AudioClip clip;
    // The count is bounded by the payload before the resize, so a damaged count cannot ask for a
    // huge buffer: 100 payload bytes allow at most 25 samples.
    if (r.GetString(kept) && kept == name && r.Get(channels) && (channels == 1 || channels == 2) && r.Get(count) &&
        count <= payload->size() / sizeof(float)) {
      clip.name = name;
      clip.channels = channels;
      clip.samples.resize(count);
      if (r.GetBytes(clip.samples.data(), count * sizeof(float)) && r.AtEnd()) return clip;
    }
    problem = "not a sound";
  }
  if (!problem.empty()) Log::Debug("audio: the kept sound " + file.string() + " is " + problem + ": making it again");
  return std::nullopt;
}

void ClipCache::Store(const std::string& name, const AudioClip& clip) const {
  CacheFile::Writer w;
  w.PutString(name);
  w.Put(static_cast<int32_t>(clip.channels));
  w.Put(static_cast<uint64_t>(clip.samples.size()));
  w.PutBytes(clip.samples.data(), clip.samples.size() * sizeof(float));
  CacheFile::Write(FileOf(name), key_, w.bytes);
}

}  // namespace engine
