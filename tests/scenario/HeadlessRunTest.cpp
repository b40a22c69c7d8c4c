#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/platform/PrefsStore.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

namespace {

nlohmann::json Summary(const ChildResult& r) {
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

}  // namespace

TEST(HeadlessRun, SecondRunStartsFromWhatTheFirstStored) {
  TempDir dir;
  auto game = BuiltProgram("brickvolley");
  std::vector<std::string> args{"--headless", "--frames", "60", "--data-dir", dir.Path().string(), "--seed", "4"};
  nlohmann::json first = Summary(RunChild(game, args));
  EXPECT_EQ(first["frames"], 60);
  EXPECT_EQ(first["coins"], 300);
  EXPECT_EQ(first["stage"], 1);
  EXPECT_EQ(first["boosters"], nlohmann::json::array({3, 3, 3}));
  {
    // Progress made between the runs (as a game would store it) is what the next run starts from.
    engine::PrefsStore store(dir.File("prefs.db"), engine::PrefsStore::KeyFromSettings());
    store.SetInt("Money", 450);
    store.SetInt("CurGameStage", 7);
  }
  nlohmann::json second = Summary(RunChild(game, args));
  EXPECT_EQ(second["coins"], 450);
  EXPECT_EQ(second["stage"], 7);
  EXPECT_EQ(second["boosters"], nlohmann::json::array({3, 3, 3}));  // the first-start gift comes once
}

TEST(HeadlessRun, WrongValuesGetOneLineNamingTheOption) {
  auto game = BuiltProgram("brickvolley");
  struct Case {
    std::vector<std::string> args;
    std::string option;
  };
  for (const Case& c : std::vector<Case>{{{"--headless", "--frames", "ten"}, "--frames"},
                                         {{"--headless", "--seconds", "-1"}, "--seconds"},
                                         {{"--lang", "fr"}, "--lang"},
                                         {{"--seed", "x"}, "--seed"},
                                         {{"--frames", "5"}, "--frames"}}) {
    ChildResult r = RunChild(game, c.args);
    EXPECT_EQ(r.exitCode, 2) << c.option;
    EXPECT_NE(r.err.find(c.option), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(HeadlessRun, VersionAndHelpExitZero) {
  auto game = BuiltProgram("brickvolley");
  EXPECT_EQ(RunChild(game, {"--version"}).exitCode, 0);
  ChildResult help = RunChild(game, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
}

TEST(HeadlessRun, ADamagedStoreStopsTheGameAndIsLeftAlone) {
  TempDir dir;
  {
    std::FILE* f = std::fopen(dir.File("prefs.db").c_str(), "wb");
    std::fputs("this is not a database, but the player's file all the same", f);
    std::fclose(f);
  }
  ChildResult r = RunChild(BuiltProgram("brickvolley"), {"--headless", "--frames", "5", "--data-dir", dir.Path().string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("prefs.db"), std::string::npos) << r.err;
  std::FILE* f = std::fopen(dir.File("prefs.db").c_str(), "rb");
  char buf[32] = {};
  ASSERT_EQ(std::fread(buf, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, 8), "this is ");
}

// The bot plays whole CLASSIC games through the end panel's back key and the lobby to the next one;
// the same seed replays the same games.
TEST(HeadlessRun, AutoplayedGamesEachEndWithALossAndReplayFromTheSeed) {
  auto game = BuiltProgram("brickvolley");
  auto play = [&game] {
    TempDir dir;
    return RunChild(game, {"--headless", "--autoplay", "classic", "--games", "3", "--seed", "11", "--data-dir",
                           dir.Path().string()});
  };
  ChildResult first = play();
  nlohmann::json summary = Summary(first);
  ASSERT_EQ(summary["games"].size(), 3u);
  int turns = 0, best = 0;
  for (const auto& g : summary["games"]) {
    EXPECT_EQ(g["result"], "lost");
    EXPECT_EQ(g["escaped"], 0);
    EXPECT_GT(g["turns"].get<int>(), 0);
    EXPECT_GT(g["score"].get<int>(), 0);
    best = std::max(best, g["score"].get<int>());
    EXPECT_EQ(g["best"], best);  // the best so far, carried from game to game
    turns += g["turns"].get<int>();
  }
  EXPECT_EQ(summary["turns"], turns);
  EXPECT_EQ(summary["escaped"], 0);
  EXPECT_FALSE(summary["stuck"].get<bool>());
  EXPECT_EQ(play().out, first.out);
}

// The bot leaves each result panel with the back key (a reward popup in front of it takes the first
// one): a cleared stage is followed by the next stage, a failed one by the same stage again, and the
// early stages' results are in the data folder's analytics log.
TEST(HeadlessRun, AutoplayedStagesFollowOneAnotherThroughTheResultPanels) {
  TempDir dir;
  ChildResult run =
      RunChild(BuiltProgram("brickvolley"), {"--headless", "--autoplay", "stage", "--stage", "1", "--games", "4",
                                             "--seed", "3", "--data-dir", dir.Path().string()});
  nlohmann::json summary = Summary(run);
  ASSERT_EQ(summary["games"].size(), 4u);
  int expected = 1;
  for (const auto& g : summary["games"]) {
    EXPECT_EQ(g["stage"], expected);
    if (g["result"] == "cleared") ++expected;
  }
  std::ifstream log(dir.File("analytics.log"));
  int lines = 0;
  for (std::string line; std::getline(log, line); ++lines) {
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "new_user") << line;
  }
  EXPECT_EQ(lines, 4) << "one result text per stage game";
}

TEST(HeadlessRun, AutoplayedHundredBallGamesEachEndOnTheEndPanel) {
  TempDir dir;
  nlohmann::json summary =
      Summary(RunChild(BuiltProgram("brickvolley"), {"--headless", "--autoplay", "ball100", "--games", "3", "--seed",
                                                     "3", "--data-dir", dir.Path().string()}));
  ASSERT_EQ(summary["games"].size(), 3u);
  for (const auto& g : summary["games"]) EXPECT_EQ(g["result"], "ended");
  EXPECT_FALSE(summary["stuck"].get<bool>());
}
