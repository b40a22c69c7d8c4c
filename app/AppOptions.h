#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct AppOptions {
  bool headless = false;
  bool fullscreen = false;
  std::string language;  // "en", "ko", "ja"; empty: follow the system language
  std::string dataDir;   // empty: the platform's per-user folder
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::optional<uint64_t> seed;
  bool offline = false;
  std::string stateFile;     // in a window: the file that keeps the game's state summary up to date
  std::string mode;          // the mode of the first game ("stage", "ball100", "classic"); empty: the last played
  std::optional<int> stage;  // the stage of the first game in the stage mode
  std::string autoplay;      // the mode the bot plays ("stage", "ball100", "classic"); empty: a person plays
  int turns = 10;            // with autoplay: volleys to play
  int games = 0;             // with autoplay: whole games to play instead of --turns volleys
};
