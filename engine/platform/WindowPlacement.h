#pragma once
#include <SDL_rect.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the window stood and how it was shown, kept from one run to the next in a small file of its
// own: a setting of the machine, not progress, so it is not in the preference store. Sizes and
// positions are in screen points of the desktop.
struct WindowPlacement {
  // The file's layout; a file of another one is ignored.
  static constexpr int kVersion = 1;
  // A window must show at least this much of itself (points each way, or all of it when smaller) on
  // one display to be seen and grabbed there.
  static constexpr int kMinVisible = 100;
  // The smallest window the game's screens can be used in (a quarter of the 720×1280 screen); a
  // file asking for a smaller one is not taken.
  static constexpr int kMinWidth = 180;
  static constexpr int kMinHeight = 320;

  int x = 0, y = 0;           // the top-left corner while windowed
  int width = 0, height = 0;  // the size while windowed
  int display = 0;            // the display it was on (it goes back there when that one shows it)
  bool fullscreen = false;

  bool operator==(const WindowPlacement&) const = default;

  // Reads `file`. Nothing with `problem` empty when there is no file; nothing with `problem` saying
  // what is wrong when the file cannot be trusted (damaged, another layout, values out of range).
  static std::optional<WindowPlacement> Load(const std::filesystem::path& file, std::string& problem);
  // Writes the file whole or not at all (a new file renamed over the old); false when it cannot.
  bool Save(const std::filesystem::path& file) const;
  // The display (index into `displays`, their usable bounds) that shows enough of the window: the
  // one it was on when that one does, else the one showing the most of it; nothing when none does
  // (a display unplugged, or a smaller one now).
  std::optional<int> DisplayShowing(const std::vector<SDL_Rect>& displays) const;
};

}  // namespace engine
