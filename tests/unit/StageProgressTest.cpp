/*
 * Runs the stage progress logic against a throwaway install: a temporary directory for resources
 * and preferences, a clock stopped at one instant, and a world whose lasting node carries the data
 * components. A test writes stage files as JSON, picks a mode and stage, loads the map, sets a
 * score and the clear flag, then saves; Play bundles these steps up to the save. Results are read
 * through DataManager and also straight from the preferences store, since the two can differ.
 * Stage numbers start at 1 while the stored lists start at 0, so stage 20 is entry 19.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "data/CharBallDataManager.h"
#include "data/DataManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "scenes/LobbyScene.h"
#include "services/GPGSManager.h"
#include "tests/helpers/LogCapture.h"
#include "tests/helpers/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One install whose resources are the shipped tables plus the stage files a test writes.
class StageProgressTest : public testing::Test {
 protected:
  // The clock takes the store, and DataManager takes the store, the clock and the resources, so
  // they are built in that order. The clock's time sources return constants, so no time passes
  // during a test.
  StageProgressTest() {
    for (const auto& entry : fs::directory_iterator(fs::path(BV_SOURCE_DIR) / "resources")) {
      // Subdirectories are skipped, so the Stage and Ball folders created below start empty and a
      // stage has a file only once a test writes one.
      if (entry.is_regular_file()) fs::copy_file(entry.path(), res / entry.path().filename());
    }
    fs::create_directories(res / "NewMapData" / "Stage");
    fs::create_directories(res / "NewMapData" / "Ball");
    store = std::make_unique<engine::PrefsStore>(dir.File("prefs.db"), "test-key");
    clock = std::make_unique<engine::TrustedClock>(
        *store, [] { return engine::DateTime::FromCivil(2026, 3, 5, 12)->TotalSeconds(); }, [] { return int64_t{0}; },
        [](int64_t) { return int64_t{0}; });
    engine::Node* root = world->LastingScene().CreateNode("Lasting");
    gpgs = root->AddComponent<GPGSManager>();
    root->AddComponent<CharBallDataManager>(resources);
    dm = root->AddComponent<DataManager>(*store, *clock, resources);
    world->Frame(1.0 / 60);
  }

  // A playable stage of `width` slots: `lines` start lines and `addLines` extra lines with a brick
  // each, star scores (1000, 2000, 3000), a boss in the middle for a boss stage.
  static MapDataList Layout(int width, int lines, int addLines, bool boss) {
    // Start slots get type 0 except slot 0, which holds a type 1 block with health 9. Slots of the
    // extra lines hold type 1 with health 4, so the health tells a test which of the two lists an
    // entry came from.
    MapDataList map;
    map.curRow = width;
    map.MyGM = boss ? 1 : 0;
    map.BallCount = 7;
    map.StartArr = {1000, 2000, 3000};
    map.myBlockDatas.assign(static_cast<size_t>(width * lines), BlockShow{0, 0, -1, 0, 0});
    map.AddBlockDatas.assign(static_cast<size_t>(width * addLines), BlockShow{0, 1, 3, 4, 0});
    map.myBlockDatas[0] = {0, 1, 2, 9, 0};
    if (boss) {
      // Index width + 3 is slot 3 of the second line: for a width of 9 that is entry 12. The
      // layout therefore needs at least two lines and more than three slots. The boss's health of
      // 120 is the same number as BossHPCount below.
      map.myBlockDatas[static_cast<size_t>(width + 3)] = {0, 35, -1, 120, 0};
      map.BossHPCount = 120;
    }
    return map;
  }
  void WriteStage(int number, const std::string& text, const char* folder = "Stage") {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call loads it. An earlier file of the same number is overwritten.
    std::ofstream(res / "NewMapData" / folder / (std::to_string(number) + ".json")) << text;
  }
  // Stage `number` loaded and played to `score`.
  void Play(int number, bool boss, int score) {
    // The file, mode and stage number come first because SetCurSelectMap uses them to find the
    // map. A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    WriteStage(number, Layout(9, 8, 2, boss).ToJson());
    dm->SetCurGameMode(GameMode::STAGE);
    dm->SetCurGameStage(number);
    ASSERT_TRUE(dm->SetCurSelectMap()) << dm->MapLoadError();
    dm->SetCurrentScore(score);
    dm->isGameClear = true;
  }
  // Reads the preferences store directly, past the lists DataManager holds in memory.
  std::vector<int> Stored(const char* key) const { return store->GetIntArray(key); }

  TempDir dir;
  // Members are initialised in declaration order: dir must exist before this lambda uses it, and
  // the directory is made before resources is constructed from it.
  fs::path res = [this] {
    fs::create_directories(dir.Path() / "res");
    return dir.Path() / "res";
  }();
  engine::Resources resources{res};
  std::unique_ptr<engine::PrefsStore> store;
  std::unique_ptr<engine::TrustedClock> clock;
  // Declared after the resources, store and clock, so it is destroyed before them and its
  // components do not outlive what they were given.
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  GPGSManager* gpgs = nullptr;
  DataManager* dm = nullptr;
};

TEST_F(StageProgressTest, StarsFollowTheThirdStarScore) {
  Play(5, false, 0);
  struct Case {
    int score, stars;
  };
  // Only the third score of 3000 counts here: 1800 is 60% of it and earns two stars although the
  // layout's second score is 2000, while 1799 falls to one. A score of 0 or below earns none.
  for (Case c : {Case{3000, 3}, {3001, 3}, {2999, 2}, {1800, 2}, {1799, 1}, {1, 1}, {0, 0}, {-5, 0}}) {
    dm->SetCurrentScore(c.score);
    EXPECT_EQ(dm->GetStageStarCount(true), c.stars) << c.score;
    EXPECT_EQ(dm->GetStageStarCount(false), c.stars) << c.score;
  }
  dm->SetCurrentScore(1500);
  // 1500 of 3000 fills half the bar.
  EXPECT_FLOAT_EQ(dm->GetStageStarValue(), 0.5f);

  // A stage that already holds three stars keeps answering 3 outside the result.
  dm->SetStageStarList(4, 3);
  // Entry 4 belongs to stage 5, the one being played. A score of 10 earns one star by itself, so
  // the two calls separate the stored best (false) from the result of this game (true).
  dm->SetCurrentScore(10);
  EXPECT_EQ(dm->GetStageStarCount(false), 3);
  EXPECT_EQ(dm->GetStageStarCount(true), 1);

  // A third star score of 0: no score no star, any score all three, and the bar full.
  dm->curMapDataList.StartArr = {0, 0, 0};
  dm->SetCurrentScore(0);
  EXPECT_EQ(dm->GetStageStarCount(true), 0);
  EXPECT_FLOAT_EQ(dm->GetStageStarValue(), 0.0f);
  dm->SetCurrentScore(1);
  EXPECT_EQ(dm->GetStageStarCount(true), 3);
  EXPECT_FLOAT_EQ(dm->GetStageStarValue(), 1.0f);
}

// By score alone, 2100 of 3000 is 70% and would give two stars. The recorded three must therefore
// come from bossStageStars.
TEST_F(StageProgressTest, ClearingABossStageOpensTheNextChapter) {
  Play(20, true, 2100);
  dm->bossStageStars = 3;  // every hit point taken off one by one
  // The next chapter starts at -1, so the 0 expected after the save is a change made by that save.
  ASSERT_EQ(dm->GetChapterStateList(1), -1);
  dm->SaveGameData(true);
  EXPECT_EQ(dm->GetChapterStateList(1), 0);
  EXPECT_EQ(dm->GetStageStarList(19), 3);  // a boss stage records the stars of the bosses' damage
  EXPECT_EQ(dm->GetStageScoreList(19), 2100);
  // In the stored list 2 marks the cleared stage and 1 the stage it opened.
  EXPECT_EQ(Stored("StageClear")[19], 2);
  EXPECT_EQ(Stored("StageClear")[20], 1);
  EXPECT_EQ(dm->CurGameStage(), 21);
  EXPECT_EQ(dm->TotalStarCount(), 3);
  EXPECT_EQ(dm->curStageIdx(), 21);
  // back() on an empty list is undefined, so the test must stop here if nothing was reported.
  ASSERT_FALSE(gpgs->LeaderboardReports().empty());
  EXPECT_EQ(gpgs->LeaderboardReports().back(), std::pair(2, 3));

  // A replay with a lower score keeps the best, reports no new total, and counts the stars again.
  Play(20, true, 900);
  // Counted after Play has put the stage number back to 20 and just before the save, so that only
  // reports made by this second save could change it.
  size_t reports = gpgs->LeaderboardReports().size();
  dm->SaveGameData(true);
  EXPECT_EQ(dm->GetStageScoreList(19), 2100);
  EXPECT_EQ(gpgs->LeaderboardReports().size(), reports);
  // The counter goes from 3 to 6 while the stage's own entry still holds a single best result, so
  // it is a running sum and not the sum of the list.
  EXPECT_EQ(dm->TotalStarCount(), 6);
}

TEST_F(StageProgressTest, TheLastStageStaysTheLast) {
  // 1900 of 3000 is about 63%, hence two stars. Entry 999 is stage 1000, and saving with isNext
  // true must leave the number at 1000 instead of moving to 1001.
  Play(1000, false, 1900);
  dm->SaveGameData(true);
  EXPECT_EQ(Stored("StageClear")[999], 2);
  EXPECT_EQ(dm->CurGameStage(), 1000);
  EXPECT_EQ(dm->GetStageStarList(999), 2);
  EXPECT_TRUE(dm->isLastStage());

  Play(999, false, 3000);
  EXPECT_FALSE(dm->isLastStage());
}

TEST_F(StageProgressTest, AGameEndsWithTheStageNumberMovedOnOnce) {
  // Play sets the stage back to 7 on each pass, so both values of isNext start from the same place
  // and must end at 8.
  for (bool isNext : {true, false}) {
    SCOPED_TRACE(isNext);
    Play(7, false, 3000);
    dm->SaveGameData(isNext);
    EXPECT_EQ(dm->CurGameStage(), 8);
    EXPECT_EQ(dm->GetStageStarList(6), 3);
  }
  // The star counter grows by the stars of the stage just recorded, both ways.
  EXPECT_EQ(dm->TotalStarCount(), 6);

  // Nothing is recorded for a lost stage, a stage without score, or another mode.
  auto before = Stored("StageClear");
  Play(8, false, 500);
  dm->isGameClear = false;
  dm->SaveGameData(true);
  Play(8, false, 0);
  dm->SaveGameData(true);
  Play(8, false, 500);
  dm->SetCurGameMode(GameMode::CLASSIC);
  dm->SaveGameData(true);
  EXPECT_EQ(Stored("StageClear"), before);
  EXPECT_EQ(dm->CurGameStage(), 8);
}

TEST_F(StageProgressTest, FrontierAndChapterPlace) {
  EXPECT_EQ(dm->curStageIdx(), dm->CurGameStage());
  // Entries 0 and 1 are cleared and entry 2 is open, so the frontier is stage 3, counted from 1.
  dm->SetStageClearList(0, 2);
  dm->SetStageClearList(1, 2);
  dm->SetStageClearList(2, 1);
  EXPECT_EQ(dm->curStageIdx(), 3);

  EXPECT_EQ(dm->GetCurrentChapterIdx(), 0);
  dm->SetChapterStateList(0, 2);
  EXPECT_EQ(dm->GetCurrentChapterIdx(), 0);  // none collecting
  // A chapter in state 0 is the one looked for. List entry 13 answers 3, so the result is not the
  // list index itself.
  dm->SetChapterStateList(13, 0);
  EXPECT_EQ(dm->GetCurrentChapterIdx(), 3);
}

TEST_F(StageProgressTest, LinesAndEntriesByMode) {
  MapDataList map = Layout(9, 8, 3, false);
  // Entry 5 is slot 5 of the first extra line. Its type 13 differs from the type 1 around it,
  // which lets the lookup below prove both the slot and the list.
  map.AddBlockDatas[5] = {0, 13, -1, 0, 0};
  WriteStage(3, map.ToJson());
  dm->SetCurGameStage(3);
  ASSERT_TRUE(dm->SetCurSelectMap());
  EXPECT_EQ(dm->GetCurStageAddLineCount(), 3);
  // With 9 slots a line, 28 / 9 rounds down to 3, so a partial line does not count.
  dm->curMapDataList.AddBlockDatas.emplace_back();  // 28 entries are still 3 whole lines
  EXPECT_EQ(dm->GetCurStageAddLineCount(), 3);

  EXPECT_EQ(dm->GetBlockShowData(0, 0, false), (BlockShow{0, 1, 2, 9, 0}));
  EXPECT_EQ(dm->GetBlockShowData(0, 5, true).type_, 13);
  EXPECT_EQ(dm->GetBlockShowData(0, 9, false), BlockShow{});  // past the line
  EXPECT_EQ(dm->GetBlockShowData(8, 0, false), BlockShow{});  // past the file
  EXPECT_EQ(dm->GetBlockShowData(-1, 0, false), BlockShow{});
  EXPECT_EQ(dm->GetCurStageMode(), 0);
  dm->SetCurGameMode(GameMode::BALL100);
  // The first extra entry has health 4 and the first start entry has 9, so 9 shows that the extra
  // lines were not used.
  EXPECT_EQ(dm->GetBlockShowData(0, 0, true).health, 9);  // the start lines, whatever isAdd says
  // The stage map is still loaded, yet these modes must answer with the blank entry instead of
  // reading from it.
  for (GameMode mode : {GameMode::CLASSIC, GameMode::SHOOTING}) {
    dm->SetCurGameMode(mode);
    EXPECT_EQ(dm->GetBlockShowData(0, 0, false), BlockShow{});
    EXPECT_EQ(dm->GetCurStageMode(), 3);
  }
  // An empty description has no lines, and asking for the count must still give 0.
  dm->curMapDataList = MapDataList{};
  EXPECT_EQ(dm->GetCurStageAddLineCount(), 0);
}

TEST_F(StageProgressTest, BallsAndStarScoresOfTheGameBeingStarted) {
  Play(2, false, 0);
  dm->SetStageStarScore();
  EXPECT_EQ(dm->curStageStarScoreList, (std::vector<int>{1000, 2000, 3000}));
  struct Case {
    GameMode mode;
    int balls;
  };
  dm->maxStageBall = 55;
  // CLASSIC has to come first: it keeps the 55 set above, while the other modes overwrite
  // maxStageBall. STAGE takes its 7 from the BallCount of the loaded file.
  for (Case c :
       {Case{GameMode::CLASSIC, 55}, {GameMode::STAGE, 7}, {GameMode::SHOOTING, 10}, {GameMode::BALL100, 100}}) {
    dm->SetCurGameMode(c.mode);
    dm->SetStageBallCount();
    EXPECT_EQ(dm->maxStageBall, c.balls);
  }
}

TEST_F(StageProgressTest, HundredBallLayoutsAreDrawnFromAllThirty) {
  for (int n = 1; n <= 30; ++n) {
    MapDataList map = Layout(9, 8, 0, false);
    // StageIdx tags each layout with its file number, so the test can tell from the loaded map
    // which file was drawn.
    map.StageIdx = n;
    WriteStage(n, map.ToJson(), "Ball");
  }
  dm->SetCurGameMode(GameMode::BALL100);
  engine::Random::Seed(7);
  std::set<int> drawn;
  // With 30 equally likely layouts, the chance of 600 draws missing some layout is below one in
  // ten million, and the fixed seed makes the draws repeatable. Thirty distinct values running
  // from 1 to 30 mean that neither end of the range is left out.
  for (int i = 0; i < 600; ++i) {
    ASSERT_TRUE(dm->SetCurSelectMap()) << dm->MapLoadError();
    drawn.insert(dm->curMapDataList.StageIdx);
  }
  EXPECT_EQ(drawn.size(), 30u);
  EXPECT_EQ(*drawn.begin(), 1);
  EXPECT_EQ(*drawn.rbegin(), 30);
}

// A stage game starts from its file: balls, star scores, the boss's hit points of a boss stage, the
// in-game scene; the next game of a hundred-ball run draws its layout again.
TEST_F(StageProgressTest, GamesStartFromTheirFiles) {
  // An empty builder is enough: the test needs a scene that can be loaded, not its contents.
  world->RegisterScene(static_cast<int>(SceneType::Ingame), "Ingame", [](engine::Scene&) {});
  WriteStage(20, Layout(9, 8, 2, true).ToJson());
  dm->SetCurGameStage(20);
  // Set to true beforehand so that the check below shows the start clearing it.
  dm->isGameClear = true;
  ASSERT_TRUE(dm->GameStartCall(GameMode::STAGE)) << dm->MapLoadError();
  EXPECT_TRUE(world->IsLoadingScene());
  EXPECT_FALSE(dm->isGameClear);
  EXPECT_EQ(dm->CurGameMode(), GameMode::STAGE);
  EXPECT_EQ(dm->maxStageBall, 7);
  EXPECT_EQ(dm->curStageStarScoreList, (std::vector<int>{1000, 2000, 3000}));
  EXPECT_EQ(dm->BossHPCount, 120);
  world->Frame(1.0 / 60);

  for (int n = 1; n <= 30; ++n) {
    MapDataList map = Layout(9, 8, 0, false);
    map.StageIdx = n;
    WriteStage(n, map.ToJson(), "Ball");
  }
  ASSERT_TRUE(dm->GameStartCall(GameMode::BALL100));
  EXPECT_EQ(dm->maxStageBall, 100);
  // The boss game above left 120 here, so 0 shows that the old hit points do not carry over into a
  // layout without a boss.
  EXPECT_EQ(dm->BossHPCount, 0);
  std::set<int> layouts{dm->curMapDataList.StageIdx};
  for (int i = 0; i < 20; ++i) {
    world->Frame(1.0 / 60);
    ASSERT_TRUE(dm->NextStagePlay());
    layouts.insert(dm->curMapDataList.StageIdx);
  }
  // Without a new draw per game the set would hold one layout. No seed is set in this test, so the
  // bound is kept far below the 21 draws.
  EXPECT_GT(layouts.size(), 5u);
  EXPECT_EQ(dm->maxStageBall, 100);
}

// The lobby cannot start a stage whose file is missing: it stays and names the file on the screen.
TEST_F(StageProgressTest, ALobbyThatCannotStartAStageSaysWhy) {
  world->RegisterScene(static_cast<int>(SceneType::Lobby), "Lobby", [](engine::Scene& s) { LobbyScene::Build(s); });
  dm->SetCurGameMode(GameMode::STAGE);
  dm->SetCurGameStage(13);
  world->LoadSceneNow(static_cast<int>(SceneType::Lobby));
  world->Frame(1.0 / 60);
  const engine::Vec2 start = world->ActiveScene()->Find(LobbyScene::kStartButton)->position();
  // Press and release go in separate frames at the same point, which together make a click on the
  // start button.
  for (auto type : {engine::PointerEvent::Type::Down, engine::PointerEvent::Type::Up}) {
    world->input().PushPointer(type, start);
    world->Frame(1.0 / 60);
  }
  EXPECT_FALSE(world->IsLoadingScene());
  auto* problem = world->ActiveScene()->Find("Lobby/Problem")->GetComponent<engine::Label>();
  EXPECT_TRUE(problem->enabled());
  EXPECT_NE(problem->text().find("NewMapData/Stage/13: missing"), std::string::npos) << problem->text();
}

// A missing or broken file leaves the empty description, names the file, and changes no progress.
TEST_F(StageProgressTest, BrokenStageFilesLeaveTheEmptyDescription) {
  // A real clear comes first, so the lists compared at the end hold progress that a faulty load
  // could damage.
  Play(11, false, 3000);
  dm->SaveGameData(true);
  ASSERT_EQ(dm->CurGameStage(), 12);
  const std::vector<std::string> keys = {"StageStar", "StageScore", "StageClear", "stageChapterState"};
  std::vector<std::vector<int>> before;
  for (const auto& key : keys) before.push_back(Stored(key.c_str()));

  std::string unknownKind = Layout(9, 8, 2, false).ToJson();
  // The search begins at AddBlockDatas because the start lines also contain a type 1 block. The 9
  // is the length of the text "type_":1, so the number is replaced and the rest of the JSON stays
  // valid.
  unknownKind.replace(unknownKind.find("\"type_\":1", unknownKind.find("AddBlockDatas")), 9, "\"type_\":99");
  struct Case {
    const char* what;
    std::optional<std::string> text;  // none: no file
    const char* problem;
  };
  // The stride case has one entry for a width of 9, which is not a whole line. The unknown kind
  // case is valid JSON of the right shape with a single bad value.
  const Case cases[] = {
      {"missing", std::nullopt, "Stage file NewMapData/Stage/12: missing"},
      {"not JSON", "<html>", "Stage file NewMapData/Stage/12: not JSON"},
      {"stride",
       R"({"curRow":9,"MyGM":0,"BallCount":3,"StartArr":[1,2,3],"myBlockDatas":[{"type_":1,"colorType":0,"health":2}],"AddBlockDatas":[]})",
       "NewMapData/Stage/12: myBlockDatas: 1 entries are not whole lines of 9"},
      {"unknown kind", unknownKind, "NewMapData/Stage/12: AddBlockDatas line 0 slot 0: unknown block kind"},
      {"curRow 0", R"({"curRow":0,"MyGM":0,"BallCount":3,"StartArr":[1,2,3],"myBlockDatas":[],"AddBlockDatas":[]})",
       "NewMapData/Stage/12: curRow: 0 is not a board width"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the file of the previous case, so the missing case has none; removing a file that
    // does not exist is not an error.
    fs::remove(res / "NewMapData" / "Stage" / "12.json");
    if (c.text) WriteStage(12, *c.text);
    LogCapture log;
    dm->SetCurGameMode(GameMode::STAGE);
    // A full layout is put in place first, so the empty fields checked below prove that the failed
    // load cleared it.
    dm->curMapDataList = Layout(9, 8, 2, false);
    EXPECT_FALSE(dm->GameStartCall(GameMode::STAGE));
    EXPECT_FALSE(world->IsLoadingScene());
    EXPECT_NE(dm->MapLoadError().find(c.problem), std::string::npos) << dm->MapLoadError();
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), dm->MapLoadError());
    EXPECT_EQ(dm->curMapDataList.curRow, 0);
    EXPECT_TRUE(dm->curMapDataList.myBlockDatas.empty());
    EXPECT_EQ(dm->curMapDataList.StartArr, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(dm->mapText, "");
    EXPECT_EQ(dm->GetCurStageAddLineCount(), 0);
    EXPECT_EQ(dm->GetBlockShowData(0, 0, false), BlockShow{});
    // The game that does not start records nothing either.
    dm->isGameClear = false;
    dm->SaveGameData(false);
  }
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Stored(keys[i].c_str()), before[i]) << keys[i];
  EXPECT_EQ(dm->CurGameStage(), 12);
  EXPECT_EQ(dm->LoadError(), "");  // a stage file never stops the game
}

TEST_F(StageProgressTest, TestModeStarReset) {
  // Entry 1 lies before stage 6 and entry 10 after it, so the reset has to raise one and zero the
  // other.
  dm->SetStageStarList(1, 1);
  dm->SetStageStarList(10, 2);
  dm->ResetStageStarList(6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dm->GetStageStarList(i), 3);
  EXPECT_EQ(dm->GetStageStarList(10), 0);
  EXPECT_EQ(Stored("StageStar")[1], 3);
  EXPECT_EQ(Stored("StageStar")[10], 2);  // the cache only
  // Five entries of three stars make 15, so the later entries add nothing in memory even though
  // the store still holds 2 for entry 10.
  EXPECT_EQ(dm->GetTotalStarCount(), 15);
}

}  // namespace
