/*
 * Tests the saved player state and the data tables through whole app starts. Each start builds a
 * new world and clock over one encrypted-or-checked preference store in a temporary directory, and
 * the first frame runs the state object's start-up, which grants, repairs or resets saved values.
 * Tests prepare the store, the wall clock or a copy of the resource tables, launch, and then
 * compare what the state object returns with what the store holds. A launch destroys the previous
 * world, so references from an earlier launch must not be used after it.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "data/BallDataManager.h"
#include "data/CharBallDataManager.h"
#include "data/DataManager.h"
#include "data/TextTable.h"
#include "engine/scene/World.h"
#include "services/GPGSManager.h"
#include "tests/helpers/LogCapture.h"

using engine::DateTime;

namespace {

namespace fs = std::filesystem;

// One install of the game on a device whose wall clock the test sets. Launch() is one start of the
// app: a fresh world and trusted clock over the same store, run to the state object's first frame.
class DataManagerTest : public testing::Test {
 protected:
  DataManagerTest() {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/bv_data_XXXXXX";
    dir = mkdtemp(pattern);
    store = std::make_unique<engine::PrefsStore>((dir / "prefs.db").string(), "test-key");
  }
  ~DataManagerTest() override {
    // The world's components were given the store and the clock, and the clock was given the
    // store, so users are destroyed before what they use. The store is closed before its directory
    // is removed.
    world.reset();
    clock.reset();
    store.reset();
    fs::remove_all(dir);
  }

  // Creates the lasting objects; `run` also runs the first frame (the start-up of the state object).
  DataManager& Launch(bool run = true) {
    // The old world goes before the clock it was given is replaced. The store stays open, so a
    // second launch sees all that the first one wrote.
    world.reset();
    // The first function reads systemSeconds at the time of the call, so a test moves the wall
    // clock by assigning that field.
    clock = std::make_unique<engine::TrustedClock>(
        *store, [this] { return systemSeconds; }, [] { return int64_t{0}; }, [](int64_t) { return int64_t{0}; });
    world = std::make_unique<engine::World>();
    engine::Node* root = world->LastingScene().CreateNode("Lasting");
    root->AddComponent<GPGSManager>();
    root->AddComponent<CharBallDataManager>(resources);
    DataManager* dm = root->AddComponent<DataManager>(*store, *clock, resources);
    // Without the first frame the caller can still set fields or add components that must be in
    // place before start-up runs.
    if (run) world->Frame(1.0 / 60);
    return *dm;
  }

  // Closes the store (committing it) and opens its file again, as the next start of the app does;
  // `sql`, when given, runs on the file in between, as a player editing it by hand would.
  void Reopen(const char* sql = nullptr) {
    world.reset();
    clock.reset();
    store.reset();
    // The edit runs while no store has the file open, so the next store reads the edited records
    // from disk. The ASSERT macros return from the function on failure, which is why this helper
    // returns void.
    if (sql) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      sqlite3_close(db);
    }
    store = std::make_unique<engine::PrefsStore>((dir / "prefs.db").string(), "test-key");
  }

  static int64_t Utc(int year, int month, int day, int hour = 12) {
    // The default hour of noon is what puts T12:00:00 into the login times expected below.
    return DateTime::FromCivil(year, month, day, hour)->TotalSeconds();
  }

  fs::path dir;
  std::unique_ptr<engine::PrefsStore> store;
  std::unique_ptr<engine::TrustedClock> clock;
  std::unique_ptr<engine::World> world;
  engine::Resources resources{fs::path(BV_SOURCE_DIR) / "resources"};
  int64_t systemSeconds = Utc(2026, 3, 5);
};

TEST_F(DataManagerTest, FirstLaunchGrantsTheStartingState) {
  DataManager& dm = Launch();
  ASSERT_EQ(DataManager::instance, &dm);
  EXPECT_EQ(dm.LoadError(), "");
  EXPECT_TRUE(store->GetBool("firstLogin"));
  EXPECT_EQ(dm.GetCoin(), 300);
  EXPECT_EQ(dm.StartBall(), 1);
  EXPECT_EQ(dm.FirePower(), 1);
  // Each of the three item kinds starts with 3. Later tests work out their expected counts from
  // this number and from the 300 coins.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dm.GetInstanceItemList(i), 3);
  EXPECT_EQ(dm.GetCharBallList(0), 1);
  EXPECT_EQ(dm.GetCharBallList(1), 0);
  EXPECT_EQ(dm.GetCharBallPreViewList(0), 1);
  EXPECT_EQ(dm.GetChapterStateList(0), 0);
  EXPECT_EQ(dm.GetChapterStateList(1), -1);
  EXPECT_EQ(dm.GetHousingStateList(0), 0);
  EXPECT_EQ(dm.GetHousingStateList(4), -1);
  EXPECT_EQ(store->GetIntArray("StageStar").size(), 1000u);
  EXPECT_EQ(dm.FirstLoginTime(), "2026-03-05T12:00:00");
  EXPECT_EQ(dm.IngameRewardList.size(), 20u);
  EXPECT_EQ(dm.AnalyticsMsgList.size(), 19u);

  // Reads that store 1 on a fresh install.
  EXPECT_FALSE(store->HasKey("CurGameStage"));
  // These getters write when the key is missing, so the HasKey check has to come before the first
  // read.
  EXPECT_EQ(dm.CurGameStage(), 1);
  EXPECT_EQ(dm.IngameRewardLevel(), 1);
  EXPECT_EQ(dm.LobbyRewardLevel(), 1);
  for (const char* key : {"CurGameStage", "IngameRewardLevel", "LobbyRewardLevel"}) {
    EXPECT_EQ(store->GetInt(key), 1) << key;
  }
}

TEST_F(DataManagerTest, SecondLaunchKeepsProgressAndGrantsNothing) {
  DataManager* dm = &Launch();
  // SetCoin and SetInstanceItemList take a change, not a new total: 300 - 100 leaves 200 coins,
  // and 3 - 3 leaves no items of kind 2.
  dm->SetCoin(-100);
  dm->SetInstanceItemList(2, -3);
  dm = &Launch();
  EXPECT_EQ(dm->GetCoin(), 200);
  EXPECT_EQ(dm->GetInstanceItemList(2), 0);
  EXPECT_EQ(dm->GetInstanceItemList(0), 3);
}

// One record that no longer passes its check (edited or deleted by hand) costs nothing else: the
// progress stays, the mark comes back, and the first-start gift is not given again.
TEST_F(DataManagerTest, ADamagedFirstLoginMarkIsRepairedNotWiped) {
  // Covers both ways to lose the mark: a record that is present but fails its check, and a record
  // that is gone.
  for (const char* sql :
       {"UPDATE prefs SET value = X'00' WHERE key = 'firstLogin'", "DELETE FROM prefs WHERE key = 'firstLogin'"}) {
    SCOPED_TRACE(sql);
    // Empties the file so that the launch below is a true first start in both passes; otherwise
    // the second would carry on from the first one's 450 coins.
    Reopen("DELETE FROM prefs");
    DataManager* dm = &Launch();
    dm->SetCoin(150);
    dm->SetStageStarList(4, 3);
    dm->SetInstanceItemList(0, -2);
    Reopen(sql);
    // A record that fails its check looks the same as a missing one, so start-up has to tell this
    // from a new install by other means.
    EXPECT_FALSE(store->HasKey("firstLogin"));
    dm = &Launch();
    // 300 granted plus 150 is 450, and 3 items less 2 is 1. A second gift or a wipe would change
    // these numbers.
    EXPECT_EQ(dm->GetCoin(), 450);
    EXPECT_EQ(dm->GetStageStarList(4), 3);
    EXPECT_EQ(dm->GetInstanceItemList(0), 1);
    EXPECT_EQ(dm->GetInstanceItemList(1), 3);
    EXPECT_TRUE(store->GetBool("firstLogin"));
    // Reopening once more shows that the repaired mark reached the file and not just the open
    // store.
    Reopen();
    EXPECT_TRUE(store->GetBool("firstLogin"));
  }
}

// A record passes its MAC whatever it holds: a value outside its key's range reads as absent, and an
// element of a list outside the list's range reads as 0; each is logged.
TEST_F(DataManagerTest, StoredValuesOutsideTheirRangeReadAsAbsent) {
  // A normal first start comes first, so the bad values below replace real records and the next
  // launch is not treated as a new install.
  Launch();
  std::vector<int> stars(1000, 2);
  stars[5] = 7;
  store->SetInt("CurGameStage", 1001);
  store->SetInt("StartBalls", 500);
  store->SetInt("GameMode", 9);
  store->SetInt("BallSprite", 99);
  store->SetInt("IngameRewardLevel", 21);
  store->SetInt("DailyRewardCount", -1);
  store->SetInt("PosCnt", 5000);
  store->SetIntArray("StageStar", stars);
  store->SetIntArray("Items3", {0, 99, -1});
  store->SetVector2("BlockPos2", {0, std::numeric_limits<float>::quiet_NaN()});
  Reopen();
  std::vector<std::string> logged;
  // The sink holds a reference to the local vector, so it is reset further down, before the vector
  // goes out of scope.
  engine::Log::SetSink([&](std::string_view line) { logged.emplace_back(line); });
  DataManager& dm = Launch();
  EXPECT_EQ(dm.CurGameStage(), 1);
  EXPECT_EQ(store->GetInt("CurGameStage"), 1);  // the absent read's 1 replaces the bad record
  EXPECT_EQ(dm.StartBall(), 1);
  // A level that reads as 1 also selects the first price, so the bad 500 never serves as an index
  // into the price list.
  EXPECT_EQ(dm.ReturenStartBallCoin(), dm.upgradeStartBallCoins[0]);
  EXPECT_EQ(dm.CurGameMode(), GameMode::STAGE);
  EXPECT_EQ(dm.BallSprite(), 0);
  EXPECT_EQ(dm.IngameRewardLevel(), 1);
  EXPECT_EQ(dm.DailyRewardCount(), 0);
  EXPECT_EQ(dm.GetSaveBrickPosCnt(), 0);
  EXPECT_EQ(dm.GetStageStarList(5), 0);
  // Stage 6 keeps its 2 stars: one bad element does not discard its neighbours.
  EXPECT_EQ(dm.GetStageStarList(6), 2);
  // Only 99 is replaced. The -1 is a legal value in item rows and is kept.
  EXPECT_EQ(dm.GetSaveItems(3), (std::vector<int>{0, 0, -1}));
  EXPECT_EQ(dm.GetBrickPos(2), (engine::Vec2{0, 0}));
  engine::Log::SetSink({});
  for (const char* key : {"CurGameStage", "StartBalls", "GameMode", "BallSprite", "IngameRewardLevel",
                          "DailyRewardCount", "PosCnt", "StageStar", "Items3", "BlockPos2"}) {
    // Exactly one line may name each key, even for StartBalls, whose value is behind two of the
    // reads above. The quotes in the search stop a key from matching inside a longer one.
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [&](const std::string& line) {
                              return line.find("'" + std::string(key) + "'") != std::string::npos;
                            }),
              1)
        << key;
  }
}

TEST_F(DataManagerTest, ASecondStateObjectRemovesItself) {
  DataManager& first = Launch();
  engine::Node* again = world->LastingScene().CreateNode("Again");
  again->AddComponent<DataManager>(*store, *clock, resources);
  // The duplicate takes itself off its node during this frame, so the checks come after it and no
  // pointer to the new component is kept.
  world->Frame(1.0 / 60);
  EXPECT_EQ(DataManager::instance, &first);
  EXPECT_EQ(again->GetComponent<DataManager>(), nullptr);
}

TEST_F(DataManagerTest, CoinsAddWithoutAFloorAndSaturate) {
  DataManager& dm = Launch();
  // Brings the balance to exactly 30 whatever the grant was, so taking 50 must give -20.
  dm.SetCoin(-dm.GetCoin() + 30);
  dm.SetCoin(-50);
  EXPECT_EQ(dm.GetCoin(), -20);
  dm.SetCoin(2'000'000'000);
  // The first addition gives 1,999,999,980, which still fits an int. The second would pass
  // 2,147,483,647, so the balance stops there.
  dm.SetCoin(2'000'000'000);
  EXPECT_EQ(dm.GetCoin(), std::numeric_limits<int>::max());
}

TEST_F(DataManagerTest, StageStarsAndScoresOnlyRise) {
  DataManager& dm = Launch();
  dm.SetStageStarList(4, 3);
  dm.SetStageStarList(4, 2);
  dm.SetStageScoreList(4, 900);
  dm.SetStageScoreList(4, 100);
  dm.SetStageClearList(4, 2);
  dm.SetStageClearList(4, 1);
  EXPECT_EQ(dm.GetStageStarList(4), 3);
  EXPECT_EQ(store->GetIntArray("StageStar")[4], 3);
  EXPECT_EQ(store->GetIntArray("StageScore")[4], 900);
  // Unlike stars and scores, the clear value is simply overwritten: 2 followed by 1 leaves 1,
  // which still counts as cleared.
  EXPECT_EQ(store->GetIntArray("StageClear")[4], 1);
  EXPECT_TRUE(dm.GetStageClearList(4));
  EXPECT_FALSE(dm.GetStageClearList(5));
}

TEST_F(DataManagerTest, StoredListsArePaddedWithZerosOrRebuilt) {
  struct Case {
    const char* name;
    std::vector<int> charBalls;
    std::vector<int> previews;
    std::vector<int> chapters;
    int wantCharBall1;  // slot 1 after the start-up
    int wantChapter49;  // chapter 49 after the start-up
    size_t wantChapterSize;
  };
  const Case cases[] = {
      // Short lists are padded with 0 (not the list's usual filler) and stored.
      {"short", std::vector<int>(10, 1), std::vector<int>(10, 1), std::vector<int>(20, 2), 1, 0, 50},
      // A character-ball list longer than 24 rebuilds both lists; other long lists stay as they are.
      {"long", std::vector<int>(30, 2), std::vector<int>(24, 1), std::vector<int>(60, 2), 0, 2, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->DeleteAll();
    // With the mark set, the launch is a repeat start and works on the lists stored here instead
    // of creating first-start ones.
    store->SetBool("firstLogin", true);
    store->SetIntArray("charBallList", c.charBalls);
    store->SetIntArray("charBallPreViewList", c.previews);
    store->SetIntArray("stageChapterState", c.chapters);
    DataManager& dm = Launch();
    std::vector<int> balls = store->GetIntArray("charBallList");
    ASSERT_EQ(balls.size(), 24u);
    // A rebuilt list starts with ball 0 owned, as on a first start; a padded list keeps its own
    // first value.
    EXPECT_EQ(balls[0], c.charBalls.size() > 24 ? 1 : c.charBalls[0]);
    EXPECT_EQ(balls[1], c.wantCharBall1);
    EXPECT_EQ(balls[23], 0);
    // The list in memory and the stored one must agree after a repair, since later reads use the
    // first and the next launch uses the second.
    EXPECT_EQ(store->GetIntArray("charBallPreViewList"), dm.charBallPreViewList);
    EXPECT_EQ(dm.charBallPreViewList.size(), 24u);
    EXPECT_EQ(dm.GetCharBallPreViewList(23), 0);
    EXPECT_EQ(store->GetIntArray("stageChapterState").size(), c.wantChapterSize);
    // The short list ends at chapter 19, so chapter 49 is padding and reads 0, where a first start
    // would give -1. The long list holds 60 entries and keeps its own 2.
    EXPECT_EQ(dm.GetChapterStateList(49), c.wantChapter49);
  }
}

TEST_F(DataManagerTest, InitUserLocalDataBuildsByType) {
  DataManager& dm = Launch();
  struct Case {
    int type;
    std::vector<int> want;
  };
  // With length 4, value 7 and filler 9, the type decides how many leading slots get the value:
  // one, two or all. Type 3 gives an empty list, which is stored all the same.
  const Case cases[] = {{0, {7, 9, 9, 9}}, {1, {7, 7, 9, 9}}, {2, {7, 7, 7, 7}}, {3, {}}};
  for (const Case& c : cases) {
    std::string key = "list" + std::to_string(c.type);
    EXPECT_EQ(dm.initUserLocalData(key, 4, 7, 9, c.type), c.want) << c.type;
    EXPECT_TRUE(store->HasKey(key));
  }
}

TEST_F(DataManagerTest, BestScoresByModeWithTheirReports) {
  DataManager& dm = Launch();
  struct Case {
    GameMode mode;
    int score;
    const char* key;
    std::vector<std::pair<int, int>> leaderboards;
    std::vector<int> achievements;
  };
  // The expected reports are running totals, because all cases use one launch and one GPGSManager.
  // Scores under the same key rise from case to case, so each one is a new best. Achievement 1
  // needs 10000 in BALL100 and achievement 0 needs 5000 in CLASSIC.
  const Case cases[] = {
      {GameMode::STAGEBOSS, 800, "Score", {}, {}},
      {GameMode::BALL100, 9999, "Ball100Score", {}, {}},
      {GameMode::BALL100, 10000, "Ball100Score", {}, {1}},
      {GameMode::CLASSIC, 4999, "ClassicScore", {{0, 4999}}, {1}},
      {GameMode::CLASSIC, 5000, "ClassicScore", {{0, 4999}, {0, 5000}}, {1, 0}},
      // An achievement is reported once: its flag is set when the report completes.
      {GameMode::CLASSIC, 6000, "ClassicScore", {{0, 4999}, {0, 5000}, {0, 6000}}, {1, 0}},
      {GameMode::SHOOTING, 300, "ShootingScore", {{0, 4999}, {0, 5000}, {0, 6000}, {3, 300}}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    dm.SetCurGameMode(c.mode);
    dm.SetCurrentScore(c.score);
    dm.SetBestScore();
    EXPECT_EQ(store->GetInt(c.key), c.score);
    // An argument of -1 asks for the best score of the current mode.
    EXPECT_EQ(dm.GetBestScore(-1), c.score);
    EXPECT_EQ(GPGSManager::instance->LeaderboardReports(), c.leaderboards);
    EXPECT_EQ(GPGSManager::instance->AchievementReports(), c.achievements);
  }
  EXPECT_TRUE(dm.GetAchievement(0));
  EXPECT_FALSE(dm.GetAchievement(2));
  // The two stage modes share one key; a value that is no mode has no best score.
  EXPECT_EQ(dm.GetBestScore(0), 800);
  EXPECT_EQ(dm.GetBestScore(1), 800);
  EXPECT_EQ(dm.GetBestScore(7), -1);
}

TEST_F(DataManagerTest, HousingRepairKeepsRewardOnlyForCompleteSets) {
  store->SetBool("firstLogin", true);
  std::vector<int> chapters(50, 1);
  for (int c = 0; c < 7; ++c) chapters[c] = 2;    // set 0: 7 of 10 complete
  for (int c = 10; c < 20; ++c) chapters[c] = 2;  // set 1: all 10
  store->SetIntArray("stageChapterState", chapters);
  // Set 0 claims 11 with 7 finished chapters, so it falls back to 7. Set 1 has all ten and keeps
  // 11. The values 10, 3 and -1 stay as stored even though their chapters are not finished: only a
  // claim of 11 is checked against them.
  store->SetIntArray("HousingStateList", {11, 11, 10, 3, -1});
  DataManager& dm = Launch();
  EXPECT_EQ(store->GetIntArray("HousingStateList"), (std::vector<int>{7, 11, 10, 3, -1}));
  EXPECT_EQ(dm.GetHousingState(0), HousingState::collect);
  EXPECT_EQ(dm.GetHousingState(1), HousingState::complete);
  EXPECT_EQ(dm.GetHousingState(2), HousingState::getreward);
  EXPECT_EQ(dm.GetHousingState(4), HousingState::none);
}

TEST_F(DataManagerTest, DailyPreviewResetEndsTrialsOnANewDayOnly) {
  struct Case {
    const char* name;
    int64_t secondLaunch;
    bool reset;
  };
  const Case cases[] = {
      {"same day, later", Utc(2026, 3, 5, 23), false},
      {"next day", Utc(2026, 3, 6, 1), true},
      // Only the day of the month counts.
      {"same day next month", Utc(2026, 4, 5, 13), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own first launch on the starting day, so both the store and the clock
    // moved by the previous case are put back.
    store->DeleteAll();
    systemSeconds = Utc(2026, 3, 5);
    DataManager* dm = &Launch();
    dm->SetCharBallList(3, static_cast<int>(ShopState::PreUse));
    dm->SetCharBallList(7, static_cast<int>(ShopState::PreUse));
    dm->SetPreBallSprite(3);
    store->SetIntArray("ballPreViewList", {1});
    // Changed before the second launch, whose start-up compares the current day with the stored
    // login time.
    systemSeconds = c.secondLaunch;
    dm = &Launch();
    // A reset ends both trials, puts the selected trial ball back to 0, drops the ballPreViewList
    // key and renews the login time. Without one, even the original login time stays, however much
    // later the launch is.
    EXPECT_EQ(dm->GetCharBallList(3), c.reset ? 0 : 3);
    EXPECT_EQ(store->GetIntArray("charBallList")[7], c.reset ? 0 : 3);
    EXPECT_EQ(dm->PreBallSprite(), c.reset ? 0 : 3);
    EXPECT_EQ(store->HasKey("ballPreViewList"), !c.reset);
    EXPECT_EQ(dm->FirstLoginTime(),
              c.reset ? DateTime::FromSeconds(c.secondLaunch).ToRoundTripText() : "2026-03-05T12:00:00");
  }
}

TEST_F(DataManagerTest, UnreadableFirstLoginTimeCountsAsANewDay) {
  Launch();
  // Text that cannot be parsed gives no day to compare with, so the launch stores the current time
  // in its place.
  store->SetString("FirstLoginTime", "garbage");
  DataManager& dm = Launch();
  EXPECT_EQ(dm.FirstLoginTime(), "2026-03-05T12:00:00");
}

TEST_F(DataManagerTest, CharacterBallTrialsAndHousingRewards) {
  DataManager& dm = Launch();
  EXPECT_EQ(dm.GetBall(0), "charball_00");
  EXPECT_EQ(dm.GetBall(23), "charball_23");

  dm.ClearPreviewBallList();  // no trial: nothing changes
  EXPECT_EQ(store->GetIntArray("charBallList"), dm.charBallList);
  dm.SetCharBallList(2, 3);
  dm.SetCharBallList(6, 3);
  // One call ends one trial, the one in the lowest slot: ball 2 goes back to 0 while ball 6 stays
  // at 3.
  dm.ClearPreviewBallList();
  EXPECT_EQ(store->GetIntArray("charBallList")[2], 0);
  EXPECT_EQ(dm.GetCharBallList(6), 3);

  // Each housing set unlocks two character balls. The pairs do not rise with the set number: set 2
  // gives 20 and 21, while set 3 gives 18 and 19.
  const std::pair<int, int> rewards[] = {{4, 5}, {8, 9}, {20, 21}, {18, 19}, {22, 23}};
  for (int set = 0; set < 5; ++set) {
    dm.HousingRewardCheck(set);
    EXPECT_EQ(store->GetIntArray("charBallList")[rewards[set].first], 1) << set;
    EXPECT_EQ(store->GetIntArray("charBallList")[rewards[set].second], 1) << set;
  }
  std::vector<int> before = dm.charBallList;
  // Set numbers on either side of 0 to 4 must change nothing.
  dm.HousingRewardCheck(5);
  dm.HousingRewardCheck(-1);
  EXPECT_EQ(dm.charBallList, before);
}

TEST_F(DataManagerTest, EndlessGameRowsRoundTrip) {
  DataManager& dm = Launch();
  // A row that was never saved reads as an empty list.
  EXPECT_TRUE(dm.GetSaveBlock(3).empty());
  dm.SetBrickPos(3, {0, -148});
  dm.SetSaveBlock({5, 0, 12}, 3);
  dm.SetSaveSpecial({0, 1, 0}, 3);
  dm.SetSaveItems({-1, 6, -1}, 3);
  dm.SetSaveFile(true);
  dm.SetSaveBrickPosCnt(4);
  dm.SetSaveBrickBool(true);
  dm.SetOnemore(true);
  dm.SetSaveOnemoreCnt(2);
  dm.SetSaveBrickCount(17);
  // The new store opens the file while the old one still exists, so the writes must be committed
  // first for the new one to see them.
  store->Commit();
  store = std::make_unique<engine::PrefsStore>((dir / "prefs.db").string(), "test-key");
  DataManager& again = Launch();
  EXPECT_EQ(store->GetIntArray("blocks3"), (std::vector<int>{5, 0, 12}));
  EXPECT_EQ(again.GetSaveSpecial(3), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(again.GetSaveItems(3), (std::vector<int>{-1, 6, -1}));
  EXPECT_EQ(again.GetBrickPos(3).y, -148);
  EXPECT_TRUE(store->HasKey("BlockPos3"));
  EXPECT_TRUE(again.GetSaveFile());
  EXPECT_EQ(again.GetSaveBrickPosCnt(), 4);
  EXPECT_TRUE(again.GetSaveBrickBool());
  EXPECT_TRUE(again.GetOneMoreBool());
  EXPECT_EQ(again.GetSaveOnemoreCnt(), 2);
  EXPECT_EQ(again.GetSaveBrickCount(), 17);
}

TEST_F(DataManagerTest, RewardScoreAndStateKeys) {
  DataManager& dm = Launch();
  // The flag chooses between replacing and adding: true sets 1200, false adds 500 to make 1700,
  // and the later true starts again at 500.
  dm.SetIngameRewardScore(1200, true);
  dm.SetIngameRewardScore(500, false);
  EXPECT_EQ(dm.GetIngameRewardScore(), 1700);
  dm.SetIngameRewardScore(500, true);
  EXPECT_EQ(dm.GetIngameRewardScore(), 500);
  dm.SetIngameRewardState(2, static_cast<int>(IngameRewardState::Achieve));
  // Each reward level has its own key, made by appending the level number. A level that was never
  // set reads as 0.
  EXPECT_EQ(store->GetInt("IngameRewardState2"), 1);
  EXPECT_EQ(dm.GetIngameRewardState(1), 0);
}

TEST_F(DataManagerTest, UpgradePricesFollowTheLevels) {
  DataManager& dm = Launch();
  EXPECT_EQ(dm.ReturenStartBallCoin(), dm.upgradeStartBallCoins[0]);
  dm.SetFirePower(99);
  // Prices are indexed by level minus 1, so level 99 uses the last of the 99 entries.
  EXPECT_EQ(dm.ReturenFireBallCoin(), dm.upgradeFireBallCoins[98]);
}

TEST_F(DataManagerTest, TestModeOpensEveryStage) {
  store->SetBool("firstLogin", true);
  store->SetInt("CurGameStage", 0);
  DataManager& dm = Launch(false);
  // The flag has to be set before the first frame, because start-up is what opens the stages.
  dm.isTestMode = true;
  world->Frame(1.0 / 60);
  EXPECT_EQ(dm.CurGameStage(), 1000);
  EXPECT_EQ(dm.GetStageStarList(999), 3);
  EXPECT_EQ(dm.GetStageScoreList(0), 1);
  EXPECT_EQ(store->GetIntArray("StageClear")[500], 2);
  EXPECT_EQ(dm.GetChapterStateList(49), 1);
}

// A broken shipped table is reported with its name and line, and the state object says so.
TEST_F(DataManagerTest, BrokenTablesAreReported) {
  struct Case {
    const char* table;
    std::string text;
    const char* error;
  };
  std::string rewards;
  for (int i = 1; i <= 20; ++i) rewards += std::to_string(i) + ",100,1,200,1\n";
  const Case cases[] = {
      {DataManager::IngameRewardName, rewards + "\n", "IngameRewardData line 21: missing field 'rewardItemScore_1'"},
      {DataManager::IngameRewardName, "1,100,1,200,1", "IngameRewardData: 1 lines, expected 20 to "},
      {DataManager::AnalyticsMsgName, "a\nb", "AnalyticsMsg: 2 lines, expected at least 19"},
      {DataManager::UpgradeFireBallName, "100\n200", "UpgradeFireBallCoins: 2 lines, expected 99"},
      {DataManager::UpgradeStartBallName, "10\n" + std::string("20\n") + "x", "UpgradeStartBallCoins: 3 lines"},
      {"BlockColorData", R"({"BlockColorDatas":[{"myBColorType":0}]})", "BlockColorData: BlockColorDatas: not a list"},
  };
  // Kept before the loop because resources is pointed at the edited copy in each pass, and that
  // copy is deleted at the start of the next.
  fs::path shipped = resources.Root();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    fs::path root = dir / "res";
    fs::remove_all(root);
    fs::copy(shipped, root, fs::copy_options::recursive);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the launch reads it.
    std::ofstream(root / c.table, std::ios::trunc) << c.text;
    resources = engine::Resources(root);
    // A new capture for each case, so the first captured line belongs to this table.
    LogCapture log;
    DataManager& dm = Launch();
    EXPECT_NE(dm.LoadError().find(c.error), std::string::npos) << dm.LoadError();
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.front().find(c.table), std::string::npos);
  }
}

TEST_F(DataManagerTest, UpgradePriceLineWithAWordNamesTheLine) {
  fs::path root = dir / "res";
  fs::copy(resources.Root(), root, fs::copy_options::recursive);
  std::string prices;
  for (int i = 1; i <= 99; ++i)
    prices += (i == 42 ? std::string("free") : std::to_string(i * 10)) + (i < 99 ? "\n" : "");
  std::ofstream(root / DataManager::UpgradeStartBallName, std::ios::trunc) << prices;
  resources = engine::Resources(root);
  LogCapture quiet;
  DataManager& dm = Launch();
  EXPECT_EQ(dm.LoadError(), "UpgradeStartBallCoins line 42: price is not a positive number: \"free\"");
}

// What ordinary editors do to a text file (a final line feed, CRLF line ends, a byte-order mark) leaves
// every table reading as it ships.
TEST_F(DataManagerTest, TablesSavedByEditorsLoadAsShipped) {
  const char* tables[] = {"CharBallData",        "CostumeData",  "BallData",
                          "IngameRewardData",    "AnalyticsMsg", "UpgradeStartBallCoins",
                          "UpgradeFireBallCoins"};
  struct Edit {
    const char* name;
    // A plain function pointer is enough because none of the lambdas captures anything.
    std::string (*apply)(std::string);
  };
  auto crlf = [](std::string text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  const Edit edits[] = {{"final line feed", [](std::string text) { return text + "\n"; }},
                        {"CRLF", crlf},
                        {"byte-order mark", [](std::string text) { return "\xEF\xBB\xBF" + text; }},
                        {"all three", [](std::string text) { return "\xEF\xBB\xBF" + text + "\r\n"; }}};
  struct Loaded {
    std::vector<int> startPrices, firePrices;
    std::vector<std::string> messages, sprites, costumes, balls;
    std::vector<int> rewards;
  };
  auto load = [&] {
    // The ball table's component is added before the first frame, so all the managers go through
    // start-up together.
    DataManager& dm = Launch(false);
    BallDataManager* balls = world->LastingScene().CreateNode("Balls")->AddComponent<BallDataManager>(resources);
    world->Frame(1.0 / 60);
    // The joined text is empty only if none of the three managers reported an error.
    EXPECT_EQ(dm.LoadError() + CharBallDataManager::instance->loadError + balls->loadError, "");
    // Copies the values out, because the next launch destroys the world that owns them.
    Loaded l{dm.upgradeStartBallCoins, dm.upgradeFireBallCoins, dm.AnalyticsMsgList, {}, {}, {}, {}};
    for (const auto& row : CharBallDataManager::instance->CBList) l.sprites.push_back(row.spriteName);
    for (const auto& row : CharBallDataManager::instance->costumeDataList) {
      l.costumes.push_back(fmt::format("{} {} {} {} {}", row.accNum, row.bodyNum, row.headNum, row.earNum, row.armNum));
    }
    for (const auto& row : balls->BallDataList) l.balls.push_back(row.bName + "/" + row.bTag);
    for (const auto& row : dm.IngameRewardList) l.rewards.push_back(row.rewardItemScore_2);
    return l;
  };
  const Loaded shipped = load();
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    fs::path root = dir / "res";
    fs::remove_all(root);
    // Copies from the source tree and not from resources, which points at the previous edit after
    // the first pass.
    fs::copy(fs::path(BV_SOURCE_DIR) / "resources", root, fs::copy_options::recursive);
    for (const char* table : tables) {
      // Binary mode on both sides keeps the line ends exactly as the edit made them. The input is
      // closed before the same file is truncated for writing.
      std::ifstream in(root / table, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      in.close();
      std::ofstream(root / table, std::ios::binary | std::ios::trunc) << edit.apply(text);
    }
    resources = engine::Resources(root);
    const Loaded edited = load();
    EXPECT_EQ(edited.startPrices, shipped.startPrices);
    EXPECT_EQ(edited.firePrices, shipped.firePrices);
    EXPECT_EQ(edited.messages, shipped.messages);
    EXPECT_EQ(edited.sprites, shipped.sprites);
    EXPECT_EQ(edited.costumes, shipped.costumes);
    EXPECT_EQ(edited.balls, shipped.balls);
    EXPECT_EQ(edited.rewards, shipped.rewards);
  }
}

// Every table shipped with the game loads, and its values fit the game.
TEST_F(DataManagerTest, ShippedTablesAreWellFormed) {
  DataManager& dm = Launch(false);
  engine::Node* root = world->LastingScene().CreateNode("Balls");
  BallDataManager* balls = root->AddComponent<BallDataManager>(resources);
  world->Frame(1.0 / 60);
  EXPECT_EQ(dm.LoadError(), "");
  EXPECT_EQ(CharBallDataManager::instance->loadError, "");
  EXPECT_EQ(balls->loadError, "");

  for (const char* name : {"CharBallData", "CostumeData", "BallData", "IngameRewardData", "AnalyticsMsg",
                           "UpgradeStartBallCoins", "UpgradeFireBallCoins"}) {
    std::string text = *resources.LoadText(name);
    // The shipped files use bare line feeds and have no final one, so the edits in the test above
    // really change them.
    EXPECT_EQ(text.find('\r'), std::string::npos) << name;
    EXPECT_NE(text.back(), '\n') << name;
  }
  EXPECT_EQ(TextTable::SplitLines(*resources.LoadText("CharBallData")).size(), 24u);
  EXPECT_EQ(TextTable::SplitLines(*resources.LoadText("CostumeData")).size(), 24u);

  const auto& catalog = CharBallDataManager::instance->CBList;
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    // These are the ten balls that HousingRewardCheck hands out. They carry the lock and no price;
    // ball 0 is free because the player starts with it, and the rest must cost something.
    bool housing = (i >= 4 && i <= 5) || (i >= 8 && i <= 9) || i >= 18;
    EXPECT_EQ(catalog[i].idx, i);
    EXPECT_EQ(catalog[i].housingLock != 0, housing);
    EXPECT_EQ(catalog[i].price > 0, !housing && i != 0);
    char sprite[16];
    std::snprintf(sprite, sizeof sprite, "charball_%02d", i);
    EXPECT_EQ(catalog[i].spriteName, sprite);
  }
  ASSERT_GE(balls->BallDataList.size(), 20u);
  // Slot 0 is left out of the grade and tag checks.
  for (int i = 1; i < 20; ++i) {
    int want = i <= 12 ? 1 : i <= 17 ? 2 : 0;  // normal, unique, legend
    EXPECT_EQ(balls->BallDataList[i].bGrade, want) << i;
    EXPECT_FALSE(balls->BallDataList[i].bTag.empty());
  }
  for (const auto* prices : {&dm.upgradeStartBallCoins, &dm.upgradeFireBallCoins}) {
    ASSERT_EQ(prices->size(), 99u);
    // Each level must cost strictly more than the one before, so two equal neighbouring prices
    // fail as well.
    for (size_t i = 1; i < prices->size(); ++i) EXPECT_GT((*prices)[i], (*prices)[i - 1]) << i;
  }
  for (size_t i = 0; i < dm.IngameRewardList.size(); ++i) {
    EXPECT_GT(dm.IngameRewardList[i].rewardItemScore_1, 0);
    EXPECT_GT(dm.IngameRewardList[i].rewardItemScore_2, 0);
  }
}

}  // namespace
