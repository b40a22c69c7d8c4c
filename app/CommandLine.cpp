#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>

std::variant<AppOptions, CommandLine::Exit> CommandLine::Parse(int argc, const char* const* argv) {
  AppOptions o;
  CLI::App app{"Brick Volley: aim, release and break the numbered bricks.", "brickvolley"};
  app.set_version_flag("--version", std::string("brickvolley ") + BV_VERSION);
  bool windowed = false;
  auto* full = app.add_flag("--fullscreen", o.fullscreen, "Start in desktop fullscreen (F11 or Alt+Enter toggles)");
  app.add_flag("--windowed", windowed, "Start in a window (the default)")->excludes(full);
  app.add_option("--lang", o.language, "Language of the game's texts")->check(CLI::IsMember({"en", "ko", "ja"}));
  app.add_option("--data-dir", o.dataDir, "Folder for saved progress (default: the per-user data folder)");
  app.add_flag("--headless", o.headless, "Run without window or sound");
  const CLI::Validator positive(
      [](std::string& value) -> std::string {
        try {
          return std::stod(value) > 0 ? std::string() : "must be greater than 0";
        } catch (const std::exception&) {
          return "not a number: " + value;
        }
      },
      "POSITIVE");
  app.add_option("--frames", o.frames, "Headless: run this many frames at 60 frames per second, then exit")
      ->check(positive);
  app.add_option("--seconds", o.seconds, "Headless: run this many seconds of simulated time, then exit")
      ->check(positive);
  app.add_option("--seed", o.seed, "Seed every random source (replays a run exactly)");
  app.add_option("--state-file", o.stateFile,
                 "In a window: keep what the game shows and holds (JSON) in this file while it runs");
  app.add_flag("--offline", o.offline, "Act as if the network were unreachable");
  const auto modes = CLI::IsMember({"stage", "ball100", "classic"});
  app.add_option("--mode", o.mode, "Mode of the first game (default: the mode last played)")->check(modes);
  app.add_option("--stage", o.stage, "Stage of the first game, in the stage mode")->check(CLI::Range(1, 1000));
  app.add_option("--autoplay", o.autoplay, "Let the bot play games of this mode, through the same input as a person")
      ->check(modes);
  app.add_option("--turns", o.turns, "With --autoplay: volleys to play")->check(positive);
  app.add_option("--games", o.games, "With --autoplay: whole games to play, each to its end")->check(positive);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return Exit{app.exit(e)};
  } catch (const CLI::CallForVersion& e) {
    return Exit{app.exit(e)};
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "brickvolley: %s\n", e.what());
    return Exit{2};
  }
  if ((o.frames || o.seconds) && !o.headless) {
    std::fprintf(stderr, "brickvolley: --frames and --seconds need --headless\n");
    return Exit{2};
  }
  if (!o.stateFile.empty() && o.headless) {
    std::fprintf(stderr, "brickvolley: --state-file is for a window; a headless run prints its state at its end\n");
    return Exit{2};
  }
  if (!o.mode.empty() && !o.autoplay.empty() && o.mode != o.autoplay) {
    std::fprintf(stderr, "brickvolley: --mode %s and --autoplay %s ask for different games\n", o.mode.c_str(),
                 o.autoplay.c_str());
    return Exit{2};
  }
  if (o.mode.empty()) o.mode = o.autoplay;
  if (o.stage && !o.mode.empty() && o.mode != "stage") {
    std::fprintf(stderr, "brickvolley: --stage is a stage of the stage mode, not of %s\n", o.mode.c_str());
    return Exit{2};
  }
  return o;
}
