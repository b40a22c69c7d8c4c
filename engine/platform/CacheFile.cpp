/*
 * Packs a key and a payload into one framed file and unpacks it again. Write lays down the magic,
 * key length, key, payload length, payload and checksum in that order, and Read walks the same
 * order, checking a length before it uses the offset that follows from it. Both sum the bytes from
 * the key up to the checksum, so a change of layout must be made in both. Writer and Reader code
 * the payload's own contents, and values must be got in the order and with the types they were
 * put.
 */
#include "engine/platform/CacheFile.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/platform/DiskFile.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'B', 'V', 'C', 'A', 'C', 'H', 'E', '1'};
// Magic, key length, payload length and checksum around the key and the payload.
constexpr size_t kFrame = sizeof(kMagic) + sizeof(uint32_t) + sizeof(uint64_t) + sizeof(uint64_t);

// The checksum of a run of bytes fed in pieces (so that a file's parts need not be copied together
// first): eight bytes a step, each word mixed in with a multiply and a shift, then the tail and the
// length, which is given at the start.
class Checksummer {
 public:
  // `size` is the total over all Add calls to come, not the size of the first piece.
  explicit Checksummer(size_t size) : h_(0x9e3779b97f4a7c15ULL ^ size) {}
  // Where the pieces are split does not change the result, because an unfinished word waits in
  // word_ for the next call. With 3 bytes held, 20 new ones give 5 to finish that word, 8 mixed
  // straight from the input and 7 held.
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0 && (held_ > 0 || size < 8)) {
      word_[held_++] = *p++;
      --size;
      if (held_ == 8) Mix(word_), held_ = 0;
    }
    for (; size >= 8; p += 8, size -= 8) Mix(p);
    for (; size > 0; --size) word_[held_++] = *p++;
  }
  uint64_t End() {
    // Up to 7 bytes are left here, mixed in one by one. End changes h_, so it is called once,
    // after the last Add.
    for (size_t i = 0; i < held_; ++i) h_ = (h_ ^ word_[i]) * 0x100000001b3ULL;
    h_ ^= h_ >> 33;
    h_ *= 0xc4ceb9fe1a85ec53ULL;
    return h_ ^ (h_ >> 33);
  }

 private:
  void Mix(const uint8_t* bytes) {
    uint64_t word;
    // Copied rather than read through a cast pointer, since the bytes may lie at any alignment.
    std::memcpy(&word, bytes, 8);
    h_ = (h_ ^ word) * 0xff51afd7ed558ccdULL;
    h_ ^= h_ >> 29;
  }
  uint64_t h_;
  uint8_t word_[8] = {};
  size_t held_ = 0;
};

// No cache of the game comes near this; a larger file is not read.
constexpr size_t kLargestFile = size_t{256} << 20;

}  // namespace

std::filesystem::path CacheFile::Folder(std::string_view application) {
  // A variable that is set but empty counts as unset.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && *cache) return std::filesystem::path(cache) / application;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".cache" / application;
  return {};
}

uint64_t CacheFile::Checksum(const uint8_t* data, size_t size) {
  Checksummer sum(size);
  sum.Add(data, size);
  return sum.End();
}

std::optional<std::vector<uint8_t>> CacheFile::Read(const std::filesystem::path& file, std::string_view key,
                                                    std::string& problem) {
  std::optional<std::string> bytes = DiskFile::Read(file, kLargestFile, problem);
  if (!bytes) return std::nullopt;
  const size_t total = bytes->size();
  const auto* in = reinterpret_cast<const uint8_t*>(bytes->data());
  uint32_t keyLength = 0;
  if (total < kFrame || std::memcmp(in, kMagic, sizeof(kMagic)) != 0) {
    problem = "not a cache file";
    return std::nullopt;
  }
  std::memcpy(&keyLength, in + sizeof(kMagic), sizeof keyLength);
  // The size test above keeps this subtraction from wrapping. The bound also keeps the read of the
  // payload length inside the file.
  if (keyLength > total - kFrame) {
    problem = "cut short";
    return std::nullopt;
  }
  const uint8_t* keyAt = in + sizeof(kMagic) + sizeof keyLength;
  uint64_t payloadLength = 0;
  std::memcpy(&payloadLength, keyAt + keyLength, sizeof payloadLength);
  // The payload must fill the rest exactly, so trailing bytes are refused too. With a key of 5
  // bytes and a payload of 100 the file has 133 bytes, and 133 - 28 - 5 = 100.
  if (payloadLength != total - kFrame - keyLength) {
    problem = "of the wrong size";
    return std::nullopt;
  }
  const uint8_t* payloadAt = keyAt + keyLength + sizeof payloadLength;
  uint64_t sum = 0;
  std::memcpy(&sum, payloadAt + payloadLength, sizeof sum);
  Checksummer check(keyLength + sizeof(payloadLength) + payloadLength);
  check.Add(keyAt, keyLength + sizeof payloadLength + payloadLength);
  if (sum != check.End()) {
    problem = "damaged (checksum)";
    return std::nullopt;
  }
  // Compared only after the checksum, so a damaged key is reported as damage and not taken for a
  // stale one. `problem` is still empty here, as DiskFile::Read cleared it.
  if (std::string_view(reinterpret_cast<const char*>(keyAt), keyLength) != key) return std::nullopt;
  return std::vector<uint8_t>(payloadAt, payloadAt + payloadLength);
}

bool CacheFile::Write(const std::filesystem::path& file, std::string_view key, const std::vector<uint8_t>& payload) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return false;
  Writer head;
  head.PutBytes(kMagic, sizeof(kMagic));
  head.Put(static_cast<uint32_t>(key.size()));
  // The sum starts at the key, after the 12 bytes of magic and key length. A key of 5 bytes makes
  // a head of 25, of which 13 are summed.
  const size_t keyAt = head.bytes.size();
  head.PutBytes(key.data(), key.size());
  head.Put(static_cast<uint64_t>(payload.size()));
  Checksummer sum(head.bytes.size() - keyAt + payload.size());
  sum.Add(head.bytes.data() + keyAt, head.bytes.size() - keyAt);
  sum.Add(payload.data(), payload.size());
  const uint64_t checksum = sum.End();
  const std::filesystem::path temporary = DiskFile::TemporaryBeside(file);
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    auto write = [&out](const void* data, size_t n) {
      return static_cast<bool>(out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n)));
    };
    if (!write(head.bytes.data(), head.bytes.size()) || !write(payload.data(), payload.size()) ||
        !write(&checksum, sizeof checksum) || !out.flush()) {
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
  // at_ never passes the size, so the subtraction cannot wrap. On failure `s` keeps its old value,
  // and ok_ makes later reads fail as well.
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
