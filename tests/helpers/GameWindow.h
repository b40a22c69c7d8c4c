#pragma once
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/LogicalScreen.h"
#include "engine/core/Vec2.h"
#include "tests/helpers/ChildProcess.h"

// The game's window as a player meets it, through the X server of DISPLAY: found by its title,
// measured, pointed at, typed into and photographed with xdotool and ImageMagick's import. Points
// are given as the world points of the game's 720x1280 screen, and placed in the window the way the
// game shows that screen: as large as fits, centred, with bars on the sides left over.
class GameWindow {
 public:
  static bool ToolsInstalled() { return !ProgramOnPath("xdotool").empty() && !ProgramOnPath("import").empty(); }

  // Waits up to `seconds` for a window with exactly this title; false when none came.
  bool Find(const std::string& title, double seconds = 15) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      ChildResult r = Xdo({"search", "--name", "^" + title + "$"});
      std::istringstream ids(r.out);
      if (r.exitCode == 0 && ids >> id_) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // The window's size in points, as the X server has it now.
  struct Size {
    int width = 0, height = 0;
  };
  Size CurrentSize() const {
    Size size;
    std::istringstream lines(Xdo({"getwindowgeometry", "--shell", id_}).out);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("WIDTH=", 0) == 0) size.width = std::stoi(line.substr(6));
      if (line.rfind("HEIGHT=", 0) == 0) size.height = std::stoi(line.substr(7));
    }
    return size;
  }

  // The window point where the world point is drawn.
  struct Point {
    int x, y;
  };
  Point PointOf(engine::Vec2 world) const {
    Size size = CurrentSize();
    float scale = std::min(static_cast<float>(size.width) / engine::LogicalScreen::kWidth,
                           static_cast<float>(size.height) / engine::LogicalScreen::kHeight);
    float left = (size.width - engine::LogicalScreen::kWidth * scale) / 2;
    float top = (size.height - engine::LogicalScreen::kHeight * scale) / 2;
    engine::Vec2 pixels = world + engine::LogicalScreen::kCentre;  // from the screen's lower-left corner
    return {static_cast<int>(std::lround(left + pixels.x * scale)),
            static_cast<int>(std::lround(top + (engine::LogicalScreen::kHeight - pixels.y) * scale))};
  }

  void MoveTo(engine::Vec2 world) const {
    Point p = PointOf(world);
    Xdo({"mousemove", "--sync", "--window", id_, std::to_string(p.x), std::to_string(p.y)});
  }
  void Click(engine::Vec2 world) const {
    MoveTo(world);
    Xdo({"click", "1"});
  }
  // A drag as a hand makes it: press, a few steps on the way, release at the end.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 8) const {
    Hold(from, to, steps);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Release();
  }
  // The same drag with the button still held at the end.
  void Hold(engine::Vec2 from, engine::Vec2 to, int steps = 8) const {
    MoveTo(from);
    Xdo({"mousedown", "1"});
    for (int i = 1; i <= steps; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    }
  }
  void Release() const { Xdo({"mouseup", "1"}); }
  // The held button let go and, at once (one command to the X server), a click at `world`: a tap on
  // what the release brought up, quicker than a hand can.
  void ReleaseAndClick(engine::Vec2 world) const {
    Point p = PointOf(world);
    Xdo({"mouseup", "1", "mousemove", "--sync", "--window", id_, std::to_string(p.x), std::to_string(p.y), "click",
         "1"});
  }
  // Minimised as the player's window manager does it, and brought back (shown and focused).
  void Minimise() const { Xdo({"windowminimize", "--sync", id_}); }
  void Restore() const { Xdo({"windowactivate", id_}); }
  // A key of the keyboard, by its X name ("Escape", "F11"), typed as a person types: to the window
  // with the keyboard focus, which is the game's once the pointer is over it.
  void Key(const std::string& key) const {
    Point p = PointOf({0, 0});
    Xdo({"mousemove", "--sync", "--window", id_, std::to_string(p.x), std::to_string(p.y), "key", key});
  }
  // Keys typed one after another to the window with the keyboard focus, where the pointer stands.
  void Keys(const std::vector<std::string>& keys) const {
    std::vector<std::string> args{"key", "--delay", "40"};
    args.insert(args.end(), keys.begin(), keys.end());
    Xdo(args);
  }
  void Resize(int width, int height) const {
    Xdo({"windowsize", "--sync", id_, std::to_string(width), std::to_string(height)});
  }
  // The RGB pixels of a PNG (three bytes a pixel, rows from the top), with its size; empty when it
  // cannot be read.
  struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  };
  static Picture Read(const std::filesystem::path& png) {
    Picture picture;
    std::istringstream size(RunChild(ProgramOnPath("identify"), {"-format", "%w %h", png.string()}).out);
    size >> picture.width >> picture.height;
    const std::filesystem::path raw = png.string() + ".rgb";
    if (picture.width <= 0 ||
        RunChild(ProgramOnPath("convert"), {png.string(), "-depth", "8", "rgb:" + raw.string()}).exitCode != 0) {
      return {};
    }
    std::ifstream in(raw, std::ios::binary);
    picture.rgb.assign(std::istreambuf_iterator<char>(in), {});
    if (picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3) return {};
    return picture;
  }
  // What the window shows, as a PNG file. import can wait for ever on a window the window manager is
  // still taking over (seen in fullscreen starts on a busy machine), so each try is cut at ten seconds.
  bool Photograph(const std::filesystem::path& png) const {
    for (int tries = 0; tries < 3; ++tries) {
      if (RunChild(ProgramOnPath("timeout"), {"10", ProgramOnPath("import").string(), "-window", id_, png.string()})
              .exitCode == 0) {
        return true;
      }
    }
    return false;
  }

 private:
  static ChildResult Xdo(const std::vector<std::string>& args) { return RunChild(ProgramOnPath("xdotool"), args); }

  std::string id_;
};
