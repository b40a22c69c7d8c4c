/*
 * Keeps a window's position, size, display index and fullscreen flag in a small JSON file, and
 * finds a display that can still show the window. Load fills a placement completely or returns
 * nullopt: one value missing or out of range discards the rest. Save has to write each key that
 * Load demands, under the same version number, or the next Load refuses the file.
 */
#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/DiskFile.h"

namespace engine {

namespace {

// Bounds that no desktop reaches, so a value outside them can only be damage.
constexpr int kMaxCoordinate = 1 << 16;
constexpr int kMaxSize = 1 << 15;
// The file holds a few short lines; anything much larger is not one.
constexpr size_t kLargestFile = 64 * 1024;

bool InRange(const nlohmann::json& j, const char* key, int min, int max, int& out) {
  auto found = j.find(key);
  if (found == j.end() || !found->is_number_integer()) return false;
  // The range is tested in 64 bits, before narrowing: 5000000000 is refused here instead of being
  // cut to fit an int.
  int64_t value = found->get<int64_t>();
  if (value < min || value > max) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& file, std::string& problem) {
  std::optional<std::string> text = DiskFile::Read(file, kLargestFile, problem);
  if (!text) return std::nullopt;
  // With `false` the parser throws nothing on bad text and returns a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    problem = "it is damaged: not a JSON object";
    return std::nullopt;
  }
  if (j.value("version", 0) != kVersion) {
    problem = "it is not of version " + std::to_string(kVersion);
    return std::nullopt;
  }
  WindowPlacement p;
  auto fullscreen = j.find("fullscreen");
  if (!InRange(j, "x", -kMaxCoordinate, kMaxCoordinate, p.x) ||
      !InRange(j, "y", -kMaxCoordinate, kMaxCoordinate, p.y) || !InRange(j, "width", kMinWidth, kMaxSize, p.width) ||
      !InRange(j, "height", kMinHeight, kMaxSize, p.height) || !InRange(j, "display", 0, 255, p.display) ||
      fullscreen == j.end() || !fullscreen->is_boolean()) {
    problem = "a value is missing or out of range";
    return std::nullopt;
  }
  p.fullscreen = fullscreen->get<bool>();
  return p;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
  nlohmann::ordered_json j{{"version", kVersion},     {"x", x},           {"y", y},
                           {"width", width},          {"height", height}, {"display", display},
                           {"fullscreen", fullscreen}};
  return DiskFile::Replace(file, j.dump(2) + '\n');
}

std::optional<int> WindowPlacement::DisplayShowing(const std::vector<SDL_Rect>& displays) const {
  const SDL_Rect window{x, y, width, height};
  // A window smaller than kMinVisible along an axis can never show that much, so there its full
  // extent is required instead.
  const int needW = std::min(width, kMinVisible), needH = std::min(height, kMinVisible);
  std::optional<int> best;
  int64_t bestArea = 0;
  for (size_t i = 0; i < displays.size(); ++i) {
    SDL_Rect seen;
    if (!SDL_IntersectRect(&window, &displays[i], &seen) || seen.w < needW || seen.h < needH) continue;
    const int64_t area = int64_t{seen.w} * seen.h;
    // The recorded display wins once it shows enough, even if an earlier one shows more. Otherwise
    // the largest visible area wins, and a tie keeps the lower index.
    if (static_cast<int>(i) == display) return display;
    if (area > bestArea) {
      best = static_cast<int>(i);
      bestArea = area;
    }
  }
  return best;
}

}  // namespace engine
