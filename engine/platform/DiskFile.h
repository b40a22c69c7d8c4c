#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Files the game keeps or reads beside its data: reads that refuse what is no plain file (a folder,
// a FIFO, a device) or is larger than the caller can use, before a byte is read; and whole-file
// writes that go to a temporary name beside the target, reach the disk and are renamed into place.
// A temporary name carries the writer's process id, so that a later start can tell the leftovers of
// a killed run from a write under way and remove them.
class DiskFile {
 public:
  // The bytes of `file` when it is a regular file of at most `maxBytes`. Nothing with `problem` empty
  // when there is no such file; nothing with `problem` saying why when it cannot be used. Never
  // blocks on a FIFO.
  static std::optional<std::string> Read(const std::filesystem::path& file, size_t maxBytes, std::string& problem);
  // Writes `bytes` to a temporary file beside `file`, flushes it to the disk and renames it over
  // `file`; false (and nothing changed) when any step fails.
  static bool Replace(const std::filesystem::path& file, std::string_view bytes);
  // A name beside `file` for writing it whole: `file` + ".bvtmp-<pid>-<n>".
  static std::filesystem::path TemporaryBeside(const std::filesystem::path& file);
  // Removes the temporary files in `folder` left by runs that no longer run; the number removed.
  static int RemoveLeftovers(const std::filesystem::path& folder);
  // Flushes a file, or a folder's entries (after a rename in it), to the disk; false when it cannot.
  static bool Sync(const std::filesystem::path& path);

  static constexpr std::string_view kTemporaryMark = ".bvtmp-";
};

}  // namespace engine
