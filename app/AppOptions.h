#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/HeadlessFrames.h"

// What the command line asked for.
struct AppOptions {
  // The longest headless run that can be asked for: 100 hours of simulated time.
  static constexpr int64_t kMaxFrames = static_cast<int64_t>(100 * 3600 * HeadlessFrames::kFramesPerSecond);
  // The frames a headless run of `seconds` lasts (rounded to the nearest frame).
  static constexpr int64_t FramesOf(double seconds) {
    return static_cast<int64_t>(seconds * HeadlessFrames::kFramesPerSecond + 0.5);
  }

  bool headless = false;
  bool fullscreen = false;  // fullscreen whatever the last run's window was
  bool windowed = false;    // in a window whatever the last run's window was
  std::string language;     // "en", "ko", "ja"; empty: follow the system language
  std::string dataDir;      // empty: the platform's per-user folder
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::optional<uint64_t> seed;
  bool offline = false;
  bool dev = false;       // the development environment (also $BRICKVOLLEY_DEV=1)
  bool verbose = false;   // the developer's log lines go to standard error too
  std::string stateFile;  // in a window: the file that keeps the game's state summary up to date
  std::string mode;  // the mode of the first game ("stage", "ball100", "classic", "shooting"); empty: the last played
  std::optional<int> stage;  // the stage of the first game in the stage mode
  std::string autoplay;      // the mode the bot plays (as --mode); empty: a person plays
  int turns = 10;            // with autoplay: volleys to play
  int games = 0;             // with autoplay: whole games to play instead of --turns volleys
  bool botBoosters = true;   // with autoplay: the bot takes continues and uses boosters
  bool botAds = false;       // with autoplay: the bot watches the videos it is offered
  bool ads = true;           // house videos are shown (--ads off: none is ever ready)
  double adSeconds = 5;      // how long a house video runs
  std::string record;        // the file the run's replay is written to; empty: none
  std::string replay;        // the replay file to play back instead of a game of the player's own

  // With autoplay: how the bot aims ("random", or "skilled": it traces its aims through the field).
  std::string bot = "random";
};
