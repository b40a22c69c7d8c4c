// The game in a real window on an X display, started as a player starts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/GameCopy.h"
#include "tests/helpers/ScopedEnv.h"
#include "tests/helpers/TempDir.h"
#include "tests/helpers/XvfbDisplay.h"

namespace {

// The game's own message: what it wrote from its first "brickvolley:" on (log lines come before it).
std::string GameMessage(const std::string& err) {
  const size_t start = err.find("brickvolley:");
  return start == std::string::npos ? "" : err.substr(start);
}

}  // namespace

// A game whose stage file is missing ends the run with the problem, in a window as headless: the
// same exit code and the same message.
TEST(WindowRun, AGameThatCannotStartEndsTheRunAsAHeadlessOneDoes) {
  if (!std::getenv("DISPLAY") && !XvfbDisplay::Installed()) {
    GTEST_SKIP() << "no X display and no Xvfb to start one (scripts/install-deps.sh test installs xvfb)";
  }
  XvfbDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not answer";
  GameCopy game;
  std::filesystem::remove(game.resources / "NewMapData/Stage/12.json");  // a stage the build has no file for
  const std::vector<std::string> stage12{"--data-dir", game.data.string(), "--stage", "12"};
  std::vector<std::string> headlessArgs{"--headless"};
  headlessArgs.insert(headlessArgs.end(), stage12.begin(), stage12.end());
  ChildResult headless = RunChild(game.program, headlessArgs);
  EXPECT_EQ(headless.exitCode, 1);
  EXPECT_NE(GameMessage(headless.err).find("the game cannot start"), std::string::npos) << headless.err;

  // The tests' environment names SDL's dummy video driver; this run wants the X display. SDL's x11
  // driver keeps D-Bus buffers to the end of the process, which a sanitizer build would count as
  // leaks.
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  ScopedEnv leaks("ASAN_OPTIONS", "detect_leaks=0");
  ChildResult windowed = RunChild(game.program, stage12);
  EXPECT_EQ(windowed.exitCode, 1);
  EXPECT_EQ(GameMessage(windowed.err), GameMessage(headless.err)) << windowed.err;
}

// A windowed run tells the player nothing they need not know: the renderer it chose, the sprite atlas
// and the sound device's format are the developer's, on standard error with --verbose.
TEST(WindowRun, StandardErrorCarriesTheDevelopersLinesOnlyWithVerbose) {
  if (!std::getenv("DISPLAY") && !XvfbDisplay::Installed()) {
    GTEST_SKIP() << "no X display and no Xvfb to start one (scripts/install-deps.sh test installs xvfb)";
  }
  XvfbDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not answer";
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  ScopedEnv leaks("ASAN_OPTIONS", "detect_leaks=0");
  TempDir data;
  const std::filesystem::path game = BuiltProgram("brickvolley");
  const std::vector<std::string> bot{
      "--data-dir", data.Path().string(), "--autoplay", "classic", "--turns", "1", "--seed", "4"};
  ChildResult plain = RunChild(game, bot);
  EXPECT_EQ(plain.exitCode, 0) << plain.err;
  // On a machine without a sound device the one line that says the game plays silently is all.
  const std::string silent = "audio: no sound device, playing silently";
  std::string said = plain.err;
  if (said.starts_with(silent)) said.erase(0, said.find('\n') + 1);
  EXPECT_EQ(said, "") << plain.err;

  std::vector<std::string> verboseArgs{"--verbose"};
  verboseArgs.insert(verboseArgs.end(), bot.begin(), bot.end());
  ChildResult verbose = RunChild(game, verboseArgs);
  EXPECT_EQ(verbose.exitCode, 0) << verbose.err;
  EXPECT_NE(verbose.err.find("SdlRenderer: "), std::string::npos) << verbose.err;
}
