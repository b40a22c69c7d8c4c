#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ProductSettings.h"
#include "engine/platform/PrefsStore.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/GameCopy.h"
#include "tests/helpers/TempDir.h"
#include "tests/helpers/XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

}  // namespace

// A damaged shipped table or first stage file stops the game before its first scene, naming the file
// and the line, with exit code 1 and no summary; the saved progress is left as it was.
TEST(StartUpResources, ADamagedShippedFileStopsTheStartNamingIt) {
  struct Case {
    const char* what;
    std::function<void(const GameCopy&)> damage;
    std::vector<std::string> args;
    const char* mentions;
  };
  const std::vector<std::string> stage{"--mode", "stage", "--stage", "1"};
  const Case cases[] = {
      {"a reward level with a field missing",
       [](const GameCopy& g) {
         g.Write("IngameRewardData", ReplaceFirst(g.Read("IngameRewardData"), "3,4000,1,", "3,"));
       },
       stage, "IngameRewardData line 3"},
      {"the reward table missing", [](const GameCopy& g) { fs::remove(g.resources / "IngameRewardData"); }, stage,
       "IngameRewardData: table missing"},
      {"an upgrade price that is no number",
       [](const GameCopy& g) {
         g.Write("UpgradeFireBallCoins", ReplaceFirst(g.Read("UpgradeFireBallCoins"), "\n", "\nfree\n"));
       },
       stage, "UpgradeFireBallCoins"},
      {"the colour table cut short",
       [](const GameCopy& g) { g.Write("BlockColorData.json", g.Read("BlockColorData.json").substr(0, 200)); }, stage,
       "BlockColorData"},
      {"the analytics messages missing", [](const GameCopy& g) { fs::remove(g.resources / "AnalyticsMsg"); }, stage,
       "AnalyticsMsg"},
      {"the first stage with nothing to break",
       [](const GameCopy& g) {
         g.Write("NewMapData/Stage/3.json", R"({"curRow":9,"MyGM":0,"BallCount":3,"StartArr":[1,2,3],)"
                                            R"("myBlockDatas":[],"AddBlockDatas":[]})");
       },
       {"--mode", "stage", "--stage", "3"},
       "NewMapData/Stage/3: myBlockDatas, AddBlockDatas: nothing to break"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameCopy game;
    {
      engine::PrefsStore store((game.data / "prefs.db").string(), ProductSettings::StoreKey());
      store.SetBool("firstLogin", true);
      store.SetInt("Money", 450);
    }
    c.damage(game);
    std::vector<std::string> args{"--headless", "--frames", "30", "--data-dir", game.data.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ChildResult r = RunChild(game.program, args);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    engine::PrefsStore store((game.data / "prefs.db").string(), ProductSettings::StoreKey());
    EXPECT_EQ(store.GetInt("Money"), 450);
  }
}

// The window's fonts are opened before the window: a missing or damaged font ends the start with exit
// code 1 and its file named. The fonts are the system's, so the test hides or replaces them in a mount
// namespace of its own, on a display of its own.
TEST(StartUpResources, AMissingOrDamagedFontStopsTheWindowNamingIt) {
  const char* fonts = "/usr/share/fonts/opentype/noto";
  if (RunChild("/usr/bin/unshare", {"-rm", "true"}).exitCode != 0) {
    GTEST_SKIP() << "no user mount namespaces here (unshare -rm) to hide the system fonts in";
  }
  if (!std::getenv("DISPLAY") && !XvfbDisplay::Installed()) {
    GTEST_SKIP() << "no X display and no Xvfb to start one (scripts/install-deps.sh test installs xvfb)";
  }
  XvfbDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not answer";
  TempDir dir;
  std::ofstream(dir.File("damaged.ttc"), std::ios::binary) << std::string(4096, 'x');
  struct Case {
    const char* what;
    std::string mount;
  };
  const Case cases[] = {
      {"no fonts", std::string("mount -t tmpfs none ") + fonts},
      {"a damaged regular font", "mount --bind " + dir.File("damaged.ttc") + " " + fonts + "/NotoSansCJK-Regular.ttc"},
      {"a damaged bold font", "mount --bind " + dir.File("damaged.ttc") + " " + fonts + "/NotoSansCJK-Bold.ttc"},
  };
  // The child draws through X, not through the dummy driver the tests run with.
  std::optional<std::string> driver;
  if (const char* d = std::getenv("SDL_VIDEODRIVER")) driver = d;
  setenv("SDL_VIDEODRIVER", "x11", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string run = c.mount + " && exec " + BuiltProgram("brickvolley").string() + " --data-dir " + dir.File("data");
    ChildResult r = RunChild("/usr/bin/unshare", {"-rm", "sh", "-c", run});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("brickvolley: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("NotoSansCJK-"), std::string::npos) << r.err;
  }
  if (driver) {
    setenv("SDL_VIDEODRIVER", driver->c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
}
