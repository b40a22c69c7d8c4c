// The continue offered when a brick first reaches the floor line: its countdown, the 300 coins it
// costs (no video can be shown, so there is no free one), the three lowest rows it clears on every
// board, the refusal, and the games that get no offer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/StageLayout.h"

namespace {

// `lines` lines of `width` bricks of `hits`.
std::vector<std::string> Wall(int width, int lines, int hits) {
  std::string line;
  for (int s = 0; s < width; ++s) line += (s ? " " : "") + std::to_string(hits);
  return std::vector<std::string>(static_cast<size_t>(lines), line);
}

class ContinueOfferTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override {
    KeepLobbyEmpty();
    data().SetIngameRewardLevel(DataManager::maxIngameRewardLevel);
  }

  engine::Node* Find(const std::string& path) { return hud.root->Find(path); }
  // A stage on a board `width` slots wide whose start lines fill every row it shows, with more lines
  // of the same to come.
  void OpenFullStage(int width) {
    const int shown = width == 21 ? 21 : width == 15 ? 15 : 8;
    OpenStageFile(StageLayout(Wall(width, shown, 99), Wall(width, 10, 99)));
  }
  // Advances the field a turn at a time (as each volley's end does) until the game ends or the offer
  // opens.
  void AdvanceToTheFloor() {
    for (int i = 0; i < 30 && !ui().isResult; ++i) {
      board().SetUpCount(false);
      RunFor(1);
    }
    RunFor(0.5);
  }
  bool Offered() { return controller().uiState == UIState::ReStartGame && ui().isContinueGame; }
  bool Ends(UIState panel, double seconds = 6) {
    return RunUntil([&] { return controller().uiState == panel; }, seconds);
  }
  // Whether the row at each depth holds bricks, from the top.
  std::vector<bool> Standing() {
    std::vector<bool> out(board().bundleList.size());
    for (BrickCount* row : board().bundleList) {
      bool any = false;
      for (Brick* b : row->bricks_) any = any || b->hitCnt > 0;
      out[static_cast<size_t>(row->countNum)] = any;
    }
    return out;
  }
};

TEST_F(ContinueOfferTest, ThreeHundredCoinsClearTheThreeLowestRowsOnEveryBoard) {
  for (int width : {9, 15, 21}) {
    SCOPED_TRACE(width);
    SetCoins(300);
    OpenFullStage(width);
    AdvanceToTheFloor();
    ASSERT_TRUE(Offered());
    EXPECT_TRUE(Find("Overlay/Continue/Coins")->activeInHierarchy());
    EXPECT_FALSE(Find("Overlay/Continue/Video")->activeInHierarchy()) << "no video can be shown";
    const int deepest = board().Rows() - 1;
    ASSERT_TRUE(Standing()[static_cast<size_t>(deepest)]);
    const size_t paid = analytics.Events().size();
    ASSERT_TRUE(PressButton("Overlay/Continue/Coins"));
    RunFor(0.5);
    EXPECT_EQ(data().GetCoin(), 0);
    ASSERT_GT(analytics.Events().size(), paid);
    EXPECT_EQ(analytics.Events().back().value, data().AnalyticsMsgList[7]);
    std::vector<bool> expected(static_cast<size_t>(deepest + 1), true);
    for (int d = deepest - 2; d <= deepest; ++d) expected[static_cast<size_t>(d)] = false;
    EXPECT_EQ(Standing(), expected);
    EXPECT_EQ(controller().uiState, UIState::InGame);
    EXPECT_FALSE(ui().isResult);
    EXPECT_FALSE(volley().isDelay) << "the player aims again";
    EXPECT_TRUE(board().continueThisStage);
  }
}

TEST_F(ContinueOfferTest, ASecondBrickOnTheFloorEndsTheGameWithoutAnOffer) {
  SetCoins(1000);
  OpenFullStage(9);
  AdvanceToTheFloor();
  ASSERT_TRUE(PressButton("Overlay/Continue/Coins"));
  RunFor(0.5);
  AdvanceToTheFloor();
  EXPECT_FALSE(Offered());
  EXPECT_TRUE(Ends(UIState::ResultFailed));
  EXPECT_EQ(data().GetCoin(), 700);
}

TEST_F(ContinueOfferTest, NoOfferWithoutThreeHundredCoinsOrOnABossStage) {
  struct Case {
    int coins;
    bool boss;
  };
  for (const Case& c : {Case{299, false}, Case{300, true}}) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, boss " << c.boss);
    SetCoins(c.coins);
    MapDataList map = StageLayout(Wall(9, 8, 99), Wall(9, 10, 99));
    if (c.boss) map.MyGM = static_cast<int>(GameMode::STAGEBOSS);
    OpenStageFile(map, c.boss ? 10 : 1);
    ASSERT_EQ(data().IsBossStage(), c.boss);
    AdvanceToTheFloor();
    EXPECT_FALSE(Offered());
    EXPECT_TRUE(Ends(UIState::ResultFailed));
    EXPECT_EQ(data().GetCoin(), c.coins);
  }
}

TEST_F(ContinueOfferTest, TheCountdownRunsOutIntoTheModesEndPanel) {
  for (auto [mode, panel] :
       {std::pair{GameMode::STAGE, UIState::ResultFailed}, std::pair{GameMode::CLASSIC, UIState::BestScore}}) {
    SCOPED_TRACE(static_cast<int>(mode));
    SetCoins(300);
    if (mode == GameMode::STAGE) {
      OpenFullStage(9);
    } else {
      Start(GameMode::CLASSIC);
      RunFor(1);
    }
    AdvanceToTheFloor();
    ASSERT_TRUE(Offered());
    const float left = ui().time_;
    RunFor(2);
    EXPECT_NEAR(ui().time_, left - 2, 0.05f) << "seconds of game time";
    EXPECT_NEAR(ui().restartTimeBar->value(), ui().time_ / ui().continueTime, 0.01f);
    EXPECT_EQ(Find("Overlay/Continue/Countdown/Seconds")->GetComponent<engine::Label>()->text(),
              std::to_string(static_cast<int>(std::ceil(ui().time_))));
    EXPECT_TRUE(Ends(panel, ui().continueTime));
    EXPECT_EQ(data().GetCoin(), 300);
  }
}

TEST_F(ContinueOfferTest, AContinueThatEmptiesTheFieldClearsTheStage) {
  SetCoins(300);
  OpenStageFile(StageLayout({"99 99 99 99 99 99 99 99 99"}));
  AdvanceToTheFloor();
  ASSERT_TRUE(Offered());
  ASSERT_TRUE(PressButton("Overlay/Continue/Coins"));
  EXPECT_TRUE(Ends(UIState::ResultSuc));
}

TEST_F(ContinueOfferTest, TheBackKeyDeclinesTheOffer) {
  SetCoins(300);
  OpenFullStage(9);
  AdvanceToTheFloor();
  ASSERT_TRUE(Offered());
  PressBack();
  EXPECT_FALSE(ui().isContinueGame);
  EXPECT_TRUE(Ends(UIState::ResultFailed));
  EXPECT_EQ(data().GetCoin(), 300);
}

}  // namespace
