/*
 * Turns a resource name into a file below one root folder and reads it whole. The spelling of a
 * name is checked first; then Resolve tries it under the root with several endings, follows links
 * and tests that the result still lies below the root. LoadText and Exists both go through
 * Resolve, so they refuse the same names.
 */
#include "engine/platform/Resources.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DiskFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The largest shipped resource is a few hundred kilobytes; a file far larger is no resource of the game.
constexpr size_t kLargestResource = size_t{16} << 20;

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == '/';
}

bool IsWellFormedName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!IsNameCharacter(c)) return false;
  }
  size_t start = 0;
  // `<=` gives a name ending in '/' one more pass: for "a/" start becomes 2, equal to the size,
  // and the empty segment found there refuses the name.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// True when `path` is `folder` or lies below it (both canonical).
bool IsInside(const fs::path& path, const fs::path& folder) {
  // Whole path elements are compared, so /a/resources2 does not count as inside /a/resources, as
  // it would by text prefix.
  auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folderEnd == folder.end();
}

}  // namespace

Resources::Resources(fs::path root_) {
  std::error_code error;
  fs::path canonical = fs::canonical(root_, error);
  // Resolve compares canonical files with root; a root still holding a link would match none of
  // them.
  root = error ? std::move(root_) : std::move(canonical);
}

fs::path Resources::FindRoot(const fs::path& exeDir, const fs::path& installedBelowPrefix) {
  fs::path besideExe = exeDir / "resources";
  fs::path installed = exeDir / ".." / installedBelowPrefix;
  std::error_code error;
  if (!fs::is_directory(besideExe, error) && fs::is_directory(installed, error)) return installed.lexically_normal();
  return besideExe;
}

std::optional<fs::path> Resources::Resolve(std::string_view name) const {
  if (!IsWellFormedName(name)) {
    // Only the length is logged: the name may hold anything.
    Log::Debug("Resources: refused a resource name of " + std::to_string(name.size()) + " bytes");
    return std::nullopt;
  }
  // The bare name is tried first, so a file "a" wins over "a.json".
  for (const char* extension : {"", ".json", ".txt", ".tsv"}) {
    fs::path candidate = root / (std::string(name) + extension);
    std::error_code error;
    // A folder with the candidate's name is passed over too, leaving the other endings their turn.
    if (!fs::is_regular_file(candidate, error)) continue;
    fs::path real = fs::canonical(candidate, error);
    if (error) continue;
    if (!IsInside(real, root)) {
      Log::Debug("Resources: refused '" + std::string(name) + "', which leads outside the resources folder");
      return std::nullopt;
    }
    return real;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  std::optional<fs::path> file = Resolve(name);
  if (!file) return std::nullopt;
  std::string problem;
  std::optional<std::string> text = DiskFile::Read(*file, kLargestResource, problem);
  if (!problem.empty()) Log::Debug("Resources: refused '" + std::string(name) + "': " + problem);
  return text;
}

bool Resources::Exists(std::string_view name) const { return Resolve(name).has_value(); }

}  // namespace engine
