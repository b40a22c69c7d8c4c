/*
 * Exercises how a saved game document is written, checked and merged back into the device's data.
 * The fixture builds real components over a temporary store; each test has the device write its
 * own document, alters some fields and feeds the text back. The login type on the game service
 * component selects the path: `save` runs the full merge, `first` takes coins and boosters only. A
 * refused document must leave both the data and that pending type as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/CharBallDataManager.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/StoreKeys.h"
#include "engine/scene/World.h"
#include "services/GPGSManager.h"
#include "tests/helpers/TempDir.h"

using ordered_json = nlohmann::ordered_json;

namespace {

// A device's game data with no game service: documents are built and applied by hand.
class CloudDocumentTest : public ::testing::Test {
 protected:
  // The clock reads `now` through a callback at each call, so a test moves time just by changing
  // the field. One frame is run once the three components are in place, before a test uses them.
  CloudDocumentTest()
      : store(dir.File("prefs.db"), "test-key"),
        clock(
            store, [this] { return now; }, [] { return int64_t{0}; }, [](int64_t) { return int64_t{0}; }) {
    engine::Node* root = world.LastingScene().CreateNode("Lasting");
    gpgs = root->AddComponent<GPGSManager>();
    root->AddComponent<CharBallDataManager>(resources);
    data = root->AddComponent<DataManager>(store, clock, resources);
    world.Frame(1.0 / 60);
  }

  // A document as this device would write it now, changed by `edit`.
  std::string Document(const std::function<void(ordered_json&)>& edit) {
    // Saving is not a pure read: it also ends trials in memory. Build the document before setting
    // up any trial that must survive.
    ordered_json doc = ordered_json::parse(data->SaveGameDataChange());
    edit(doc);
    return doc.dump();
  }
  void Load(const std::string& text, GpgsLoginType purpose = GpgsLoginType::save) {
    // Set again for each load, because an applied merge leaves the type at `none`.
    gpgs->mType = purpose;
    data->GetGameDataChange(text);
  }

  // Declaration order matters: the store opens a file inside `dir`, and the clock is built on the
  // store and `now`. The world comes after the objects its components were given, so it is
  // destroyed before them.
  TempDir dir;
  int64_t now = 1'800'000'000;
  engine::PrefsStore store;
  engine::TrustedClock clock;
  engine::Resources resources{std::filesystem::path(BV_SOURCE_DIR) / "resources"};
  engine::World world;
  GPGSManager* gpgs = nullptr;
  DataManager* data = nullptr;
};

TEST_F(CloudDocumentTest, IsWrittenInItsKeyOrderAndValueFormsAndEndsTrials) {
  data->SetCharBallList(5, static_cast<int>(ShopState::PreUse));
  ordered_json doc = ordered_json::parse(data->SaveGameDataChange());
  std::vector<std::string> keys;
  // `ordered_json` keeps keys in the order they were parsed; the plain `json` type would sort them
  // and hide a change in the written order.
  for (auto& [key, value] : doc.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"UId",
                                            "UName",
                                            "coin",
                                            "ball100Score",
                                            "ClassicScore",
                                            "shootingScore",
                                            "IngameRewardLevel",
                                            "IngameRewardScore",
                                            "TotalStarCount",
                                            "SelectBall",
                                            "SelectMonster",
                                            "SelectCharBall",
                                            "CurGameStage",
                                            "GiftGetTime",
                                            "GetCoinADsState",
                                            "isGiftTime",
                                            "isGetCoinTime",
                                            "DailyTime",
                                            "DailyCount",
                                            "isDailyAds",
                                            "isDailyRewardGet",
                                            "isDailyAdd",
                                            "ingameItems",
                                            "stageStars",
                                            "stageScores",
                                            "stageLocks",
                                            "stageChapterList",
                                            "charBallList",
                                            "housingStateList",
                                            "Achievements"}));
  EXPECT_TRUE(doc["coin"].is_number_integer());
  EXPECT_TRUE(doc["isDailyAdd"].get<bool>());
  EXPECT_EQ(doc["SelectCharBall"], 0);
  EXPECT_EQ(doc["stageStars"].size(), 1000u);
  EXPECT_EQ(doc["Achievements"].size(), 5u);
  EXPECT_EQ(doc["charBallList"][5], 0) << "a trial is written as not owned";
  EXPECT_EQ(data->GetCharBallList(5), 0) << "and ends in memory";
}

TEST_F(CloudDocumentTest, ADocumentThatIsNotOursIsRefusedAndChangesNothing) {
  // `SetCoin` adds to the balance: 77 on top of the 300 already there gives 377.
  data->SetCoin(77);  // 377
  data->SetStageStarList(3, 2);
  struct Case {
    const char* what;
    std::function<void(ordered_json&)> edit;
  } cases[] = {
      {"a key missing", [](ordered_json& d) { d.erase("stageLocks"); }},
      {"coins as text", [](ordered_json& d) { d["coin"] = "900"; }},
      {"a fraction", [](ordered_json& d) { d["CurGameStage"] = 2.5; }},
      {"stars as booleans", [](ordered_json& d) { d["stageStars"][0] = true; }},
      {"a short stage list", [](ordered_json& d) { d["stageScores"].erase(0); }},
      {"a long chapter list", [](ordered_json& d) { d["stageChapterList"].push_back(0); }},
      {"four achievements", [](ordered_json& d) { d["Achievements"].erase(0); }},
      {"a list that is an object", [](ordered_json& d) { d["ingameItems"] = ordered_json::object(); }},
  };
  // Besides its one defect, each document carries 900 coins and three stars for a stage where the
  // device has two. Code that applied fields before finishing its checks would therefore show up
  // as changed coins or stars.
  for (const auto& c : cases) {
    std::string text = Document([&](ordered_json& d) {
      d["coin"] = 900;
      d["stageStars"][3] = 3;
      c.edit(d);
    });
    Load(text);
    EXPECT_EQ(data->GetCoin(), 377) << c.what;
    EXPECT_EQ(data->GetStageStarList(3), 2) << c.what;
    EXPECT_FALSE(data->myCloudData) << c.what;
    EXPECT_EQ(gpgs->mType, GpgsLoginType::save) << c.what << ": the read is not applied";
  }
  // These are texts that do not parse, valid JSON that is not an object, and an object with most
  // keys missing. The last has a usable coin value, yet the start-up read refuses it too, so the
  // whole document is checked even when only part of it is wanted.
  for (const char* text : {"", "null", "[]", "{", "\"text\"", "{\"coin\":1}"}) {
    Load(text, GpgsLoginType::first);
    EXPECT_EQ(data->GetCoin(), 377) << text;
  }
}

TEST_F(CloudDocumentTest, NumbersOutsideTheGamesBoundsAreClamped) {
  // A number of the right type but out of range is accepted and pulled to the nearest bound,
  // unlike the wrong types above, which refuse the document. The score 2^63 is one past the signed
  // 64-bit maximum; it must end at 2147483647 and not turn negative on the way.
  Load(Document([](ordered_json& d) {
    d["coin"] = -50;
    d["stageStars"][0] = 9;
    d["stageStars"][1] = -2;
    d["ClassicScore"] = uint64_t{1} << 63;
    d["CurGameStage"] = 5000;
    d["SelectBall"] = 99;
  }));
  EXPECT_EQ(data->GetCoin(), 0);
  EXPECT_EQ(data->GetStageStarList(0), 3);
  EXPECT_EQ(data->GetStageStarList(1), 0);
  EXPECT_EQ(data->GetBestScore(static_cast<int>(GameMode::CLASSIC)), 2147483647);
  EXPECT_EQ(data->CurGameStage(), 1000);
  EXPECT_EQ(data->BallSprite(), 23);
}

TEST_F(CloudDocumentTest, TheFullMergeFollowsItsRulesFieldByField) {
  // Star rule, both ways.
  auto stars = [](int count) {
    // The listed stars add up to 40 x 3 = 120, which lies between the two counts tried. Both
    // counts exceed the local 50, so comparing with that alone cannot explain the results: 300 is
    // above the listed sum and leaves 50, while 80 is below it and yields the sum, 120.
    return [count](ordered_json& d) {
      for (int i = 0; i < 40; ++i) d["stageStars"][i] = 3;  // 120 stars
      d["TotalStarCount"] = count;
    };
  };
  data->SetTotalStarCount(50);
  Load(Document(stars(300)));
  EXPECT_EQ(data->TotalStarCount(), 50) << "a larger count in the document leaves the local one";
  Load(Document(stars(80)));
  EXPECT_EQ(data->TotalStarCount(), 120);

  // Housing merge and recount: chapters 0-9 and 10-19 complete.
  const std::vector<int> local{3, 11, -1, -1, -1};
  // Taking the larger of each pair gives 5, 11, 0, -1, -1. Each of the first two houses has ten
  // complete chapters, so the 11 drops to 10 while the 5 stays.
  for (int i = 0; i < 5; ++i) data->SetHousingStateList(i, local[static_cast<size_t>(i)]);
  Load(Document([](ordered_json& d) {
    d["housingStateList"] = {5, 10, 0, -1, -1};
    for (int c = 0; c < 20; ++c) d["stageChapterList"][c] = 2;
  }));
  std::vector<int> housing;
  for (int i = 0; i < 5; ++i) housing.push_back(data->GetHousingStateList(i));
  EXPECT_EQ(housing, (std::vector<int>{5, 10, 0, -1, -1})) << "the larger of each, then at most the complete chapters";

  // The collection: a trial ends, the selected slot moves to slot 0 (SelectCharBall is 0).
  Load(Document([](ordered_json& d) {
    // Slot 2 is marked selected in the list while `SelectCharBall` names slot 0. The separate
    // field wins: slot 2 falls back to 1, owned, and slot 0 becomes 2.
    d["charBallList"][7] = 3;
    d["charBallList"][2] = 2;
  }));
  EXPECT_EQ(data->GetCharBallList(7), 0);
  EXPECT_EQ(data->GetCharBallList(2), 1);
  EXPECT_EQ(data->GetCharBallList(0), 2);
  EXPECT_TRUE(data->LobbyTipView());
  // An applied merge uses up the pending type, whereas a refused one keeps it.
  EXPECT_EQ(gpgs->mType, GpgsLoginType::none);
}

TEST_F(CloudDocumentTest, AGiftTimerRestartsWhenItWasRunningAndStaysReadyWhenItWasReady) {
  // Taken before the clock moves on an hour, so the saved time and the load time are different
  // texts and the checks can tell a kept timer from a restarted one.
  const std::string saved = data->Now().ToRoundTripText();
  now += 3600;
  const std::string atLoad = data->Now().ToRoundTripText();
  Load(Document([&](ordered_json& d) {
    d["GiftGetTime"] = saved;
    d["isGiftTime"] = true;
    d["GetCoinADsState"] = saved;
    d["isGetCoinTime"] = false;
  }));
  EXPECT_EQ(data->LobbyRewardTime(), saved);
  EXPECT_EQ(data->LobbyGetCoinAds(), atLoad);
  // The restarted time must also reach the kept copy of the cloud document, not just the live
  // data.
  EXPECT_EQ(data->myCloudData->GetCoinADsState, atLoad);
}

TEST_F(CloudDocumentTest, TheStartUpReadTakesTheCloudsCoinsAndBoostersOnly) {
  data->SetCoin(5000);
  // The 12 coins replace the local 5000 although they are fewer, so this path overwrites and does
  // not take the larger value. The stage star is there to show that progress in the same document
  // is ignored.
  Load(Document([](ordered_json& d) {
         d["coin"] = 12;
         d["ingameItems"] = {1, 0, 7};
         d["stageStars"][0] = 3;
       }),
       GpgsLoginType::first);
  EXPECT_EQ(data->GetCoin(), 12);
  EXPECT_EQ(data->GetInstanceItemList(2), 7);
  EXPECT_EQ(data->GetStageStarList(0), 0);
}

}  // namespace
