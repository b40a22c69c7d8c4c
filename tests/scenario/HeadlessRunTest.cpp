#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ProductSettings.h"
#include "engine/platform/PrefsStore.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/ImmutableFile.h"
#include "tests/helpers/ScopedEnv.h"
#include "tests/helpers/TempDir.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
    engine::PrefsStore store(dir.File("prefs.db"), ProductSettings::StoreKey());
    store.SetInt("Money", 450);
    store.SetInt("CurGameStage", 7);
  }
  nlohmann::json second = Summary(RunChild(game, args));
  EXPECT_EQ(second["coins"], 450);
  EXPECT_EQ(second["stage"], 7);
  EXPECT_EQ(second["boosters"], nlohmann::json::array({3, 3, 3}));  // the first-start gift comes once
}

// The demo (a bot's game) without --data-dir plays on saved progress of its own: the player's folder
// is left as it was, and the next demo starts from a fresh game again.
TEST(HeadlessRun, TheBotWithoutADataFolderLeavesThePlayersProgressAlone) {
  TempDir home;
  ScopedEnv data("XDG_DATA_HOME", home.Path().c_str());
  const std::filesystem::path players = home.Path() / ProductSettings::DataFolderApplication;
  std::filesystem::create_directories(players);
  {
    engine::PrefsStore store(players / "prefs.db", ProductSettings::StoreKey());
    store.SetInt("Money", 1234);
  }
  const std::string before = ReadFile((players / "prefs.db").string());
  auto game = BuiltProgram("brickvolley");
  std::vector<nlohmann::json> runs;
  for (int run = 0; run < 2; ++run) {
    runs.push_back(Summary(RunChild(game, {"--headless", "--autoplay", "classic", "--games", "1", "--seed", "3"})));
    EXPECT_EQ(runs.back()["games"].size(), 1u) << runs.back().dump();
  }
  // The same seed from the same fresh start plays the same game.
  for (const char* key : {"coins", "score", "boosters", "turns"}) EXPECT_EQ(runs[0][key], runs[1][key]) << key;
  EXPECT_EQ(ReadFile((players / "prefs.db").string()), before) << "the bot played on the player's progress";
  engine::PrefsStore store(players / "prefs.db", ProductSettings::StoreKey());
  EXPECT_EQ(store.GetInt("Money", 0), 1234);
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
                                         {{"--frames", "5"}, "--frames"},
                                         {{"--autoplay", "boss"}, "--autoplay"},
                                         {{"--stage", "1001"}, "--stage"},
                                         {{"--mode", "classic", "--stage", "3"}, "--stage"},
                                         {{"--mode", "stage", "--autoplay", "classic"}, "--autoplay"},
                                         // Values that once ran for ever, ran nothing or played another run.
                                         {{"--headless", "--frames", "99999999999999999999"}, "--frames"},
                                         {{"--headless", "--frames", "21600001"}, "--frames"},
                                         {{"--headless", "--frames", "0"}, "--frames"},
                                         {{"--headless", "--seconds", "inf"}, "--seconds"},
                                         {{"--headless", "--seconds", "1e308"}, "--seconds"},
                                         {{"--headless", "--seconds", "0.001"}, "--seconds"},
                                         {{"--headless", "--seconds", "1e-300"}, "--seconds"},
                                         {{"--headless", "--seconds", "nan"}, "--seconds"},
                                         {{"--headless", "--frames", "5", "--seconds", "1"}, "--seconds"},
                                         {{"--seed", "-1"}, "--seed"},
                                         {{"--seed", "18446744073709551616"}, "--seed"},
                                         {{"--seed", ""}, "--seed"},
                                         {{"--seed", " 5"}, "--seed"},
                                         {{"--data-dir", ""}, "--data-dir"},
                                         {{"--turns", "3"}, "--turns"},
                                         {{"--autoplay", "classic", "--bot-boosters", "yes"}, "--bot-boosters"},
                                         {{"--bot-boosters", "off"}, "--bot-boosters"},
                                         {{"--headless", "--games", "2"}, "--games"},
                                         {{"--autoplay", "classic", "--turns", "1.5"}, "--turns"},
                                         {{"--autoplay", "classic", "--games", "2147483648"}, "--games"},
                                         {{"--autoplay", "stage", "--bot", "clever"}, "--bot"},
                                         {{"--headless", "--bot", "skilled"}, "--bot"},
                                         {{"--frames=", "--headless"}, "--frames"},
                                         {{"--data-dir=", "--fullscreen"}, "--data-dir"},
                                         // A replay brings its own start and length, and is watched, not played.
                                         {{"--record", ""}, "--record"},
                                         {{"--replay", "r", "--record", "s"}, "--replay"},
                                         {{"--replay", "r", "--autoplay", "classic"}, "--replay"},
                                         {{"--replay", "r", "--seed", "3"}, "--replay"},
                                         {{"--replay", "r", "--headless", "--frames", "9"}, "--replay"}}) {
    ChildResult r = RunChild(game, c.args);
    EXPECT_EQ(r.exitCode, 2) << c.option;
    EXPECT_NE(r.err.find(c.option), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

// The edges of the ranges are taken as written: a part of a frame rounds to one frame, and the seeds
// run from 0 to 2^64-1.
TEST(HeadlessRun, EdgeValuesAreTakenAsWritten) {
  auto game = BuiltProgram("brickvolley");
  for (std::string seed : {"0", "18446744073709551615"}) {
    TempDir dir;
    nlohmann::json summary =
        Summary(RunChild(game, {"--headless", "--seconds", "0.01", "--seed", seed, "--data-dir", dir.Path().string()}));
    EXPECT_EQ(summary["frames"], 1) << seed;
  }
}

// A headless run keeps standard error for what went wrong; --verbose adds the developer's lines (the
// bot's scores as reported to the game services among them).
TEST(HeadlessRun, TheDevelopersLinesShowOnlyWithVerbose) {
  // Each run from a fresh store, so that both report the game's score as a new best.
  for (bool verbose : {false, true}) {
    TempDir dir;
    std::vector<std::string> args{
        "--headless", "--data-dir", dir.Path().string(), "--autoplay", "classic", "--games", "1", "--seed", "4"};
    if (verbose) args.push_back("--verbose");
    ChildResult r = RunChild(BuiltProgram("brickvolley"), args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("GPGS leaderboard") != std::string::npos, verbose) << r.err;
    if (!verbose) {
      EXPECT_EQ(r.err, "");
    }
  }
}

TEST(HeadlessRun, VersionAndHelpExitZero) {
  auto game = BuiltProgram("brickvolley");
  EXPECT_EQ(RunChild(game, {"--version"}).exitCode, 0);
  ChildResult help = RunChild(game, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
}

// A damaged store is kept beside the new one under a dated name, and the run says so.
TEST(HeadlessRun, ADamagedStoreIsKeptAsideAndTheGameStartsAgain) {
  TempDir dir;
  {
    std::FILE* f = std::fopen(dir.File("prefs.db").c_str(), "wb");
    std::fputs("this is not a database, but the player's file all the same", f);
    std::fclose(f);
  }
  ChildResult r =
      RunChild(BuiltProgram("brickvolley"), {"--headless", "--frames", "5", "--data-dir", dir.Path().string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("prefs.db"), std::string::npos) << r.err;
  std::filesystem::path kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    if (entry.path().filename().string().starts_with("prefs.db.damaged-")) kept = entry.path();
  }
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(r.err.find(kept.filename().string()), std::string::npos) << r.err;
  std::FILE* f = std::fopen(kept.c_str(), "rb");
  char buf[32] = {};
  ASSERT_EQ(std::fread(buf, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, 8), "this is ");
  EXPECT_EQ(nlohmann::json::parse(r.out)["coins"], 300);
}

// A stage number past the last stage (its record's MAC is good) reads as absent: the game starts on
// the first stage instead of failing every start.
TEST(HeadlessRun, AStoredStageOutsideTheGameStartsTheFirstStage) {
  TempDir dir;
  auto game = BuiltProgram("brickvolley");
  // The bot taps the lobby's start button after the splash and plays one volley of the game it starts.
  std::vector<std::string> args{"--headless", "--autoplay", "stage", "--turns", "1", "--data-dir", dir.Path().string()};
  ASSERT_EQ(RunChild(game, args).exitCode, 0);
  { engine::PrefsStore(dir.File("prefs.db"), ProductSettings::StoreKey()).SetInt("CurGameStage", 1001); }
  ChildResult r = RunChild(game, args);
  nlohmann::json summary = Summary(r);
  EXPECT_EQ(summary["stage"], 1);
  EXPECT_EQ(summary["scene"], "Ingame");
}

// A store the game cannot write still plays from its progress, and the run ends with the reason and
// a failure, after its summary.
TEST(HeadlessRun, AStoreThatCannotBeWrittenEndsTheRunWithTheReason) {
  TempDir dir;
  {
    engine::PrefsStore store(dir.File("prefs.db"), ProductSettings::StoreKey());
    store.SetBool("firstLogin", true);
    store.SetInt("Money", 450);
  }
  ImmutableFile locked(dir.File("prefs.db"));
  if (!locked.Held()) GTEST_SKIP() << "files cannot be made immutable here";
  ChildResult r =
      RunChild(BuiltProgram("brickvolley"), {"--headless", "--frames", "30", "--data-dir", dir.Path().string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(nlohmann::json::parse(r.out)["coins"], 450);
  const std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
  EXPECT_EQ(last, "brickvolley: progress cannot be saved to " + dir.File("prefs.db") + ": the file is read-only\n");
}

// Progress written with another store key is not the game's to change: it stops, names the file and
// the setting, and leaves the file as it was.
TEST(HeadlessRun, AStoreWrittenWithAnotherKeyStopsTheGameUntouched) {
  TempDir dir;
  { engine::PrefsStore(dir.File("prefs.db"), "the key of another install").SetInt("Money", 450); }
  const std::string before = ReadFile(dir.File("prefs.db"));
  ChildResult r =
      RunChild(BuiltProgram("brickvolley"), {"--headless", "--frames", "5", "--data-dir", dir.Path().string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find(dir.File("prefs.db")), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("another store key (BRICKVOLLEY_STORE_KEY differs)"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(ReadFile(dir.File("prefs.db")), before);
  EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.db-wal")));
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

// The bot's boosters and continues are on unless switched off; a new player's 300 coins pay for one
// continue.
TEST(HeadlessRun, TheBotsBoostersCanBeSwitchedOff) {
  auto game = BuiltProgram("brickvolley");
  for (const char* boosters : {"on", "off"}) {
    SCOPED_TRACE(boosters);
    TempDir dir;
    nlohmann::json summary =
        Summary(RunChild(game, {"--headless", "--autoplay", "classic", "--games", "2", "--seed", "5", "--bot-boosters",
                                boosters, "--data-dir", dir.Path().string()}));
    ASSERT_EQ(summary["games"].size(), 2u);
    const bool on = std::string(boosters) == "on";
    EXPECT_EQ(summary["continues"], on ? 1 : 0);
    EXPECT_EQ(summary["games"][0]["continues"], on ? 1 : 0);
    EXPECT_EQ(summary["boosters_used"].get<int>() > 0, on);
  }
}

// The bot plays stage games one after another, leaving each result panel with the back key (a reward
// popup in front of it takes the first one): a cleared stage leads to the next, a failed one is played
// again; each game reports its stage, result, stars and score, the progress is stored, and the early
// stages' clears are in the data folder's analytics log.
TEST(HeadlessRun, AutoplayedStagesGoOnFromStageToStage) {
  TempDir dir;
  ChildResult r = RunChild(BuiltProgram("brickvolley"), {"--headless", "--autoplay", "stage", "--stage", "1", "--games",
                                                         "3", "--seed", "3", "--data-dir", dir.Path().string()});
  nlohmann::json summary = Summary(r);
  ASSERT_EQ(summary["games"].size(), 3u);
  int stage = 1;
  for (const auto& g : summary["games"]) {
    EXPECT_EQ(g["stage"], stage);
    EXPECT_GE(g["score"].get<int>(), 0);
    EXPECT_EQ(g["escaped"], 0);
    const bool cleared = g["result"] == "cleared";
    EXPECT_TRUE(cleared || g["result"] == "failed") << g;
    if (cleared) {
      EXPECT_GE(g["stars"].get<int>(), 1);
    }
    EXPECT_EQ(g["panel"], cleared ? "ResultSuc" : "ResultFailed");
    EXPECT_LE(g["stars"].get<int>(), 3);
    if (cleared) ++stage;
  }
  EXPECT_EQ(summary["mode"], "stage");
  EXPECT_EQ(summary["stage"], stage);
  engine::PrefsStore store(dir.File("prefs.db"), ProductSettings::StoreKey());
  EXPECT_EQ(store.GetIntArray("StageClear")[static_cast<size_t>(stage - 1)], 1);  // the frontier is open
  if (stage > 1) {
    EXPECT_EQ(store.GetIntArray("StageClear")[0], 2);
  }
  // The bot went back to the lobby from the first two panels (it stops on the last one's).
  EXPECT_EQ(summary["lobby_visits"], 3);
  // The first entry into the lobby, then one text per cleared stage, and one Lobby button per game
  // the bot left for the next, unless a reward popup stood in front of that panel (a reward bar
  // filled): the bot closes it with the back key, which leaves the panel too.
  std::ifstream log(dir.File("analytics.log"));
  std::vector<nlohmann::json> events;
  for (std::string line; std::getline(log, line);) events.push_back(nlohmann::json::parse(line));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front()["value"], "first_lobby");
  int lines = 0, lobbyButtons = 0;
  for (size_t i = 1; i < events.size(); ++i) {
    if (events[i]["event"] == "game_result") {
      ++lobbyButtons;
      continue;
    }
    if (events[i]["event"] == "use_ruby") continue;  // a continue the bot bought with coins on the way
    EXPECT_EQ(events[i]["event"], "new_user") << events[i];
    ++lines;
    EXPECT_EQ(events[i]["value"], "스테이지 " + std::to_string(lines) + " 클리어") << "the stage cleared";
  }
  EXPECT_EQ(lines, stage - 1) << "one text per cleared stage";
  EXPECT_LE(lobbyButtons, 2) << "at most the Lobby button on the result panels of the first two games";
}

// The bot plays boss stage 10 until it is beaten, and on: every game ends, a boss stage's game counts
// its bosses and the hit points they kept (none once cleared), and a cleared one moves on.
TEST(HeadlessRun, AutoplayedBossStagesEndAndAClearedOneMovesOn) {
  TempDir dir;
  ChildResult r =
      RunChild(BuiltProgram("brickvolley"), {"--headless", "--autoplay", "stage", "--stage", "10", "--games", "12",
                                             "--seed", "5", "--data-dir", dir.Path().string()});
  nlohmann::json summary = Summary(r);
  ASSERT_EQ(summary["games"].size(), 12u);
  EXPECT_FALSE(summary["stuck"].get<bool>());
  int stage = 10;
  for (const auto& g : summary["games"]) {
    EXPECT_EQ(g["stage"], stage);
    const bool cleared = g["result"] == "cleared";
    EXPECT_TRUE(cleared || g["result"] == "failed") << g;
    EXPECT_EQ(g.contains("bosses"), stage % 10 == 0) << g;
    if (stage % 10 == 0) {
      EXPECT_EQ(g["bosses"], 1) << g;
      EXPECT_EQ(g["boss_hp_left"].get<int>() == 0, cleared) << g;
    }
    if (cleared) ++stage;
  }
  EXPECT_GT(stage, 10) << "stage 10 was never beaten in 12 games";
}

// A hundred-ball game ends after its first volley; each new game draws a layout.
TEST(HeadlessRun, AutoplayedHundredBallGamesEndAfterOneVolley) {
  TempDir dir;
  ChildResult r = RunChild(BuiltProgram("brickvolley"), {"--headless", "--autoplay", "ball100", "--games", "2",
                                                         "--seed", "9", "--data-dir", dir.Path().string()});
  nlohmann::json summary = Summary(r);
  ASSERT_EQ(summary["games"].size(), 2u);
  EXPECT_EQ(summary["balls"], 200);
  for (const auto& g : summary["games"]) {
    EXPECT_EQ(g["turns"], 1);
    EXPECT_EQ(g["result"], "ended");
    EXPECT_EQ(g["panel"], "BestScore");
    EXPECT_EQ(g["escaped"], 0);
  }
  EXPECT_EQ(summary["mode"], "ball100");
}

// A developer's run, asked for with --dev or BRICKVOLLEY_DEV=1 and never otherwise, logs no analytics:
// the first entry into the lobby after the splash is logged only in a player's run.
TEST(HeadlessRun, OnlyAPlayersRunLogsTheFirstEntryIntoTheLobby) {
  struct Case {
    std::vector<std::string> extra;
    const char* dev;  // BRICKVOLLEY_DEV, or none
    bool logged;
  };
  const Case cases[] = {{{}, nullptr, true}, {{"--dev"}, nullptr, false}, {{}, "1", false}, {{}, "0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.extra.empty() ? "" : "--dev")
                                    << " BRICKVOLLEY_DEV=" << (c.dev ? c.dev : "-"));
    TempDir dir;
    if (c.dev) setenv("BRICKVOLLEY_DEV", c.dev, 1);
    std::vector<std::string> args{"--headless", "--frames", "200", "--data-dir", dir.Path().string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    nlohmann::json summary = Summary(RunChild(BuiltProgram("brickvolley"), args));
    unsetenv("BRICKVOLLEY_DEV");
    EXPECT_EQ(summary["scene"], "Lobby");
    EXPECT_EQ(std::filesystem::exists(dir.File("analytics.log")), c.logged);
  }
}
