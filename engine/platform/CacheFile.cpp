#include "engine/platform/CacheFile.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr char kMagic[8] = {'B', 'V', 'C', 'A', 'C', 'H', 'E', '1'};
// Magic, key length, payload length and checksum around the key and the payload.
constexpr size_t kFrame = sizeof(kMagic) + sizeof(uint32_t) + sizeof(uint64_t) + sizeof(uint64_t);

}  // namespace

std::filesystem::path CacheFile::Folder(std::string_view application) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && *cache) return std::filesystem::path(cache) / application;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".cache" / application;
  return {};
}

uint64_t CacheFile::Checksum(const uint8_t* data, size_t size) {
  // Eight bytes a step, each word mixed in with a multiply and a shift, then the tail and the length.
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    h = (h ^ word) * 0xff51afd7ed558ccdULL;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ data[i]) * 0x100000001b3ULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  return h ^ (h >> 33);
}

std::optional<std::vector<uint8_t>> CacheFile::Read(const std::filesystem::path& file, std::string_view key,
                                                    std::string& problem) {
  problem.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> all;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  if (size < 0) return std::nullopt;
  all.resize(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(all.data()), size)) {
    problem = "cannot be read";
    return std::nullopt;
  }
  if (all.size() < kFrame || std::memcmp(all.data(), kMagic, sizeof(kMagic)) != 0) {
    problem = "not a cache file";
    return std::nullopt;
  }
  uint32_t keyLength;
  uint64_t payloadLength, sum;
  std::memcpy(&keyLength, all.data() + sizeof(kMagic), sizeof(keyLength));
  const size_t keyAt = sizeof(kMagic) + sizeof(keyLength);
  if (keyLength > all.size() - kFrame) {
    problem = "cut short";
    return std::nullopt;
  }
  std::memcpy(&payloadLength, all.data() + keyAt + keyLength, sizeof(payloadLength));
  const size_t payloadAt = keyAt + keyLength + sizeof(payloadLength);
  if (payloadLength != all.size() - kFrame - keyLength) {
    problem = "of the wrong size";
    return std::nullopt;
  }
  std::memcpy(&sum, all.data() + all.size() - sizeof(sum), sizeof(sum));
  if (sum != Checksum(all.data() + keyAt, all.size() - keyAt - sizeof(sum))) {
    problem = "damaged (checksum)";
    return std::nullopt;
  }
  if (std::string_view(reinterpret_cast<const char*>(all.data() + keyAt), keyLength) != key) return std::nullopt;
  return std::vector<uint8_t>(all.begin() + static_cast<std::ptrdiff_t>(payloadAt),
                              all.begin() + static_cast<std::ptrdiff_t>(payloadAt + payloadLength));
}

bool CacheFile::Write(const std::filesystem::path& file, std::string_view key, const std::vector<uint8_t>& payload) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return false;
  Writer w;
  w.PutBytes(kMagic, sizeof(kMagic));
  w.Put(static_cast<uint32_t>(key.size()));
  w.PutBytes(key.data(), key.size());
  w.Put(static_cast<uint64_t>(payload.size()));
  w.PutBytes(payload.data(), payload.size());
  const size_t keyAt = sizeof(kMagic) + sizeof(uint32_t);
  w.Put(Checksum(w.bytes.data() + keyAt, w.bytes.size() - keyAt));
  // A name of this process's own, so that two runs writing at once each rename a whole file.
  std::filesystem::path temporary = file;
  temporary += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size())) ||
        !out.flush()) {
      out.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (!ec) return true;
  std::filesystem::remove(temporary, ec);
  return false;
}

void CacheFile::Writer::PutString(std::string_view s) {
  Put(static_cast<uint32_t>(s.size()));
  PutBytes(s.data(), s.size());
}

void CacheFile::Writer::PutBytes(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), p, p + size);
}

bool CacheFile::Reader::GetString(std::string& s) {
  uint32_t length = 0;
  if (!Get(length) || length > bytes_.size() - at_) return ok_ = false;
  s.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
  at_ += length;
  return true;
}

bool CacheFile::Reader::GetBytes(void* out, size_t size) {
  if (!ok_ || size > bytes_.size() - at_) return ok_ = false;
  std::memcpy(out, bytes_.data() + at_, size);
  at_ += size;
  return true;
}

}  // namespace engine
