#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Things the game could make again but keeps between runs to start faster (painted art, made
// sounds), each in a file of the user's cache folder. A file holds a key (what made it: the version
// of the code and its settings), the payload and a checksum over both. A file whose key differs is
// stale and one that is cut short or fails its checksum is damaged: either way it is made again and
// written over, never trusted. Writes go to a temporary file renamed into place, so two runs at once
// never read half a file.
class CacheFile {
 public:
  // `$XDG_CACHE_HOME/<application>`, else `$HOME/.cache/<application>`; empty when neither is set.
  static std::filesystem::path Folder(std::string_view application);

  // The payload of `file` when its key is `key`. Nothing when there is no file or its key differs
  // (`problem` left empty), or when it is damaged (`problem` says how).
  static std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& file, std::string_view key,
                                                  std::string& problem);
  // Writes `payload` under `key`, creating the folder; false when it cannot (the run goes on without).
  static bool Write(const std::filesystem::path& file, std::string_view key, const std::vector<uint8_t>& payload);

  // Builds a payload from plain values and strings.
  class Writer {
   public:
    template <typename T>
    void Put(const T& value) {
      static_assert(std::is_trivially_copyable_v<T>);
      const auto* p = reinterpret_cast<const uint8_t*>(&value);
      bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void PutString(std::string_view s);
    void PutBytes(const void* data, size_t size);
    std::vector<uint8_t> bytes;
  };
  // Reads a payload back; every read past its end fails and leaves the reader failed.
  class Reader {
   public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    template <typename T>
    bool Get(T& value) {
      static_assert(std::is_trivially_copyable_v<T>);
      return GetBytes(&value, sizeof(T));
    }
    bool GetString(std::string& s);
    bool GetBytes(void* out, size_t size);
    // True when every byte was read and no read failed.
    bool AtEnd() const { return ok_ && at_ == bytes_.size(); }

   private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
    bool ok_ = true;
  };

  // A 64-bit checksum of the bytes (not cryptographic: it finds damage, not tampering).
  static uint64_t Checksum(const uint8_t* data, size_t size);
};

}  // namespace engine
