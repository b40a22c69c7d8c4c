#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/WindowPlacement.h"
#include "tests/helpers/TempDir.h"

using engine::WindowPlacement;

namespace {

void Write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

}  // namespace

TEST(WindowPlacement, ComesBackAsSavedAndADamagedFileIsNamedNotTrusted) {
  TempDir dir;
  const std::string file = dir.File("window.json");
  std::string problem = "stale";
  EXPECT_FALSE(WindowPlacement::Load(file, problem));
  EXPECT_EQ(problem, "") << "no file is no problem";

  const WindowPlacement saved{-1500, 40, 533, 811, 1, true};
  ASSERT_TRUE(saved.Save(file));
  EXPECT_EQ(WindowPlacement::Load(file, problem), saved);
  EXPECT_EQ(problem, "");

  const std::string good = R"("x":10,"y":20,"width":450,"height":800,"display":0,"fullscreen":false)";
  for (const std::string& text : {
           std::string("{\"version\":1,\"x\":10,"),  // cut short
           std::string(""),                          // empty
           std::string("[1,2,3]"),                   // not an object
           "{\"version\":2," + good + "}",           // another layout
           "{" + good + "}",                         // no version
           std::string(R"({"version":1,"x":10,"y":20,"width":0,"height":800,"display":0,"fullscreen":false})"),
           std::string(R"({"version":1,"x":10,"y":20,"width":450,"height":800,"display":0,"fullscreen":1})"),
           std::string(R"({"version":1,"x":1e12,"y":20,"width":450,"height":800,"display":0,"fullscreen":false})"),
           std::string(R"({"version":1,"x":"10","y":20,"width":450,"height":800,"display":0,"fullscreen":false})"),
           std::string(R"({"version":1,"y":20,"width":450,"height":800,"display":0,"fullscreen":false})"),
           // a window too small to play in
           std::string(R"({"version":1,"x":10,"y":20,"width":1,"height":1,"display":0,"fullscreen":false})"),
       }) {
    Write(file, text);
    EXPECT_FALSE(WindowPlacement::Load(file, problem)) << text;
    EXPECT_NE(problem, "") << text;
  }
}

// What is no small file in that place (a folder, a FIFO nobody writes, a huge file) is named at once,
// never read, and a window's place saved over it goes nowhere.
TEST(WindowPlacement, WhatIsNoSmallFileIsRefusedAtOnce) {
  TempDir dir;
  const std::string file = dir.File("window.json");
  std::filesystem::create_directory(file);
  std::string problem;
  EXPECT_FALSE(WindowPlacement::Load(file, problem));
  EXPECT_EQ(problem, "it is a folder, not a file");
  EXPECT_FALSE((WindowPlacement{10, 20, 450, 800}.Save(file)));
  std::filesystem::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
  EXPECT_FALSE(WindowPlacement::Load(file, problem));
  EXPECT_EQ(problem, "it is not a regular file");
  std::filesystem::remove(file);
  Write(file, std::string(1 << 20, ' ') + R"({"version":1,"x":10,"y":20,"width":450,"height":800})");
  EXPECT_FALSE(WindowPlacement::Load(file, problem));
  EXPECT_NE(problem.find("larger than"), std::string::npos) << problem;
}

TEST(WindowPlacement, IsOnTheDisplayThatShowsEnoughOfIt) {
  // Two displays side by side, the second one smaller and a little lower.
  const std::vector<SDL_Rect> displays{{0, 0, 1920, 1080}, {1920, 200, 1280, 800}};
  struct Case {
    WindowPlacement at;
    std::optional<int> display;
  };
  for (const Case& c : {
           Case{{100, 100, 450, 800}, 0}, Case{{2000, 250, 450, 700}, 1},
           Case{{1800, 300, 450, 700, 1}, 1},  // across the seam: back on the display it was on
           Case{{1800, 300, 450, 700, 0}, 0},
           Case{{1800, 300, 450, 700, 2}, 1},           // that one gone: the one showing the most
           Case{{-400, 100, 450, 800}, std::nullopt},   // 50 points left on the first: too little
           Case{{-350, 100, 450, 800}, 0},              // 100 points: enough
           Case{{2000, 50, 450, 100}, std::nullopt},    // above the second display, right of the first
           Case{{5000, 4000, 450, 800}, std::nullopt},  // a display unplugged
           Case{{1850, 1000, 60, 60}, 0},               // a small window shows whole
           Case{{1900, 1000, 60, 60}, std::nullopt},    // or not at all
       }) {
    EXPECT_EQ(c.at.DisplayShowing(displays), c.display) << c.at.x << "," << c.at.y;
  }
  EXPECT_EQ((WindowPlacement{100, 100, 450, 800}.DisplayShowing({})), std::nullopt) << "no display at all";
}
