#include <gtest/gtest.h>

#include <string>

#include "app/StateSummary.h"
#include "data/CharBallDataManager.h"
#include "data/DataManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "lobby/BallSelectBtn.h"
#include "lobby/BallSkillInfoPupControl.h"
#include "lobby/BallViewControl.h"
#include "lobby/LobbyManager.h"
#include "lobby/SetCharacterCostume.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "scenes/CharacterView.h"
#include "scenes/LobbyScene.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/LogCapture.h"

namespace {

constexpr int kBuy = static_cast<int>(ShopState::Buy);
constexpr int kOwned = static_cast<int>(ShopState::UnUse);
constexpr int kUse = static_cast<int>(ShopState::Use);
constexpr int kTrial = static_cast<int>(ShopState::PreUse);

class CollectionTest : public ::testing::Test, public GameHarness {
 protected:
  void OpenCollection() {
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    RunFor(0.1);
    Tap(world.ActiveScene()->Find(LobbyScene::TabPath(LobbyState::Character))->position());
    RunFor(1);
  }
  LobbyManager& lobby() { return *LobbyManager::instance; }
  BallViewControl& view() { return *lobby().myBallView; }
  BallSkillInfoPupControl& detail() { return *view().ballSkill; }
  BallSelectBtn& Button(int ball) { return *view().ballBtnArr[static_cast<size_t>(ball)]; }
  void SetCoins(int coins) { data().SetCoin(coins - data().GetCoin()); }
  int Price(int ball) { return CharBallDataManager::instance->GetCBData(ball).price; }
  void Press(engine::Node* node) {
    ASSERT_TRUE(node->activeInHierarchy()) << node->name;
    Tap(node->position());
    RunFor(0.6);
  }
  // Taps ball `ball` in the view: its detail popup opens.
  void OpenDetail(int ball) {
    Press(Button(ball).node());
    ASSERT_TRUE(detail().IsOpen());
    ASSERT_EQ(detail().bIdx, ball);
  }
  void CloseDetail() { Press(detail().node()->Find("Card/Close")); }
  void Buy(int ball) {
    OpenDetail(ball);
    Press(detail().myStateBtnObj[0]);
    ASSERT_EQ(lobby().commonPup->curState, static_cast<int>(CommonState::buyBall));
    Press(lobby().commonPup->myBtnArr[0]);
    RunFor(1.2);  // the loading overlay
  }
  int Stored(int ball) { return data().GetCharBallList(ball); }
  static bool Shown(const engine::Node* node) { return node->activeInHierarchy(); }
};

// The exact price buys the ball: 0 coins left, the ball in use at once (the first ball owned), the
// detail popup showing the in-use mark; the next game plays it.
TEST_F(CollectionTest, BuyingWithExactlyThePriceLeavesNoCoinsAndUsesTheBall) {
  SetCoins(Price(3));
  OpenCollection();
  EXPECT_TRUE(Shown(Button(3).BtnObjSets[0]));
  EXPECT_EQ(Button(3).myPrice->text(), "1,500");
  Buy(3);
  EXPECT_EQ(data().GetCoin(), 0);
  EXPECT_EQ(lobby().myCoin->text(), "0");
  EXPECT_EQ(data().BallSprite(), 3);
  EXPECT_EQ(Stored(3), kUse);
  EXPECT_EQ(Stored(0), kOwned);
  EXPECT_TRUE(Shown(Button(3).BtnObjSets[2]));
  EXPECT_TRUE(Shown(Button(0).BtnObjSets[1]));
  EXPECT_FALSE(Shown(Button(3).AdsBtn));
  ASSERT_TRUE(detail().IsOpen());
  EXPECT_TRUE(Shown(detail().myStateBtnObj[2]));
  EXPECT_FALSE(Shown(detail().AdsBtns[0]));
  EXPECT_EQ(lobby().curPopup, &detail());
  EXPECT_EQ(data().GetBall(3), "charball_03");
}

// One coin short: the detail popup closes, "not enough coins" opens, nothing is bought.
TEST_F(CollectionTest, TooFewCoinsSayItAndBuyNothing) {
  SetCoins(Price(3) - 1);
  OpenCollection();
  OpenDetail(3);
  Press(detail().myStateBtnObj[0]);
  EXPECT_FALSE(detail().IsOpen());
  EXPECT_EQ(lobby().commonPup->curState, static_cast<int>(CommonState::coinLack));
  EXPECT_EQ(data().GetCoin(), Price(3) - 1);
  EXPECT_EQ(Stored(3), kBuy);
  EXPECT_EQ(data().BallSprite(), 0);
}

// Use moves the ball in use; the buyBall popup over the detail popup goes first on the back key.
TEST_F(CollectionTest, UsingAnOwnedBallAndTheBackKeyThroughTheBuyQuestion) {
  data().SetCharBallList(2, kOwned);
  SetCoins(10000);
  OpenCollection();
  EXPECT_TRUE(Shown(Button(2).BtnObjSets[1]));
  OpenDetail(2);
  Press(detail().myStateBtnObj[1]);
  EXPECT_EQ(data().BallSprite(), 2);
  EXPECT_EQ(Stored(2), kUse);
  EXPECT_EQ(Stored(0), kOwned);
  EXPECT_TRUE(Shown(detail().myStateBtnObj[2]));
  CloseDetail();
  OpenDetail(6);
  Press(detail().myStateBtnObj[0]);
  PressBack();
  RunFor(0.6);
  EXPECT_EQ(lobby().commonPup->curState, -1);
  EXPECT_EQ(lobby().curPopup, &detail());
  PressBack();
  RunFor(0.6);
  EXPECT_FALSE(detail().IsOpen());
  EXPECT_EQ(lobby().curPopup, nullptr);
  EXPECT_EQ(Stored(6), kBuy);
}

// A ball bought during a trial is owned but waits: the trial ball stays in play until the trial
// ends, then the bought ball is in use.
TEST_F(CollectionTest, ABallBoughtDuringATrialIsInUseOnceTheTrialEnds) {
  SetCoins(Price(1));
  OpenCollection();
  lobby().StartCharBallTrial(2);
  EXPECT_EQ(data().PreBallSprite(), 2);
  EXPECT_EQ(Stored(2), kTrial);
  EXPECT_EQ(Stored(0), kOwned);
  Buy(1);
  EXPECT_EQ(data().GetCoin(), 0);
  EXPECT_EQ(Stored(1), kOwned);
  EXPECT_EQ(data().BallSprite(), 1);
  EXPECT_EQ(data().PreBallSprite(), 2);
  EXPECT_EQ(Stored(2), kTrial);
  EXPECT_TRUE(Shown(detail().myStateBtnObj[1]));
  data().ResetPreviewCharBall();
  OpenCollection();
  EXPECT_EQ(Stored(1), kUse);
  EXPECT_EQ(Stored(2), kBuy);
  EXPECT_TRUE(Shown(Button(1).BtnObjSets[2]));
}

// A second trial gives the first trial ball back to the shop; neither trial button shows again, not
// even after the trials ended.
TEST_F(CollectionTest, ATrialIsOnceAndASecondReturnsTheFirstBall) {
  OpenCollection();
  OpenDetail(6);
  EXPECT_TRUE(Shown(detail().AdsBtns[0]));
  EXPECT_FALSE(Shown(detail().AdsBtns[1]));
  lobby().StartCharBallTrial(6);
  EXPECT_EQ(detail().myState, ShopState::PreUse);
  EXPECT_TRUE(Shown(detail().myStateBtnObj[2]));
  lobby().StartCharBallTrial(7);
  EXPECT_EQ(Stored(6), kBuy);
  EXPECT_EQ(Stored(7), kTrial);
  EXPECT_EQ(data().PreBallSprite(), 7);
  EXPECT_FALSE(Shown(Button(6).AdsBtn));
  EXPECT_FALSE(Shown(Button(7).AdsBtn));
  data().ResetPreviewCharBall();
  OpenCollection();
  EXPECT_EQ(Stored(0), kUse);
  EXPECT_FALSE(Shown(Button(6).AdsBtn));
  EXPECT_FALSE(Shown(Button(7).AdsBtn));
  EXPECT_TRUE(Shown(Button(10).AdsBtn));
  OpenDetail(6);
  EXPECT_FALSE(Shown(detail().AdsBtns[0]));
  EXPECT_TRUE(Shown(detail().AdsBtns[1]));
}

// The trial's button asks for a video; with no video service the "no video" popup answers and no
// trial starts.
TEST_F(CollectionTest, TheTrialAsksForAVideoAndWithoutOneNothingStarts) {
  OpenCollection();
  Press(Button(10).AdsBtn);
  ASSERT_EQ(lobby().commonPup->curState, static_cast<int>(CommonState::PreBall));
  EXPECT_EQ(lobby().commonPup->SetData, 10);
  Press(lobby().commonPup->myBtnArr[0]);
  EXPECT_TRUE(lobby().myAdsMessPup->IsOpen());
  EXPECT_EQ(data().PreBallSprite(), 0);
  EXPECT_EQ(Stored(10), kBuy);
  EXPECT_EQ(data().GetCharBallPreViewList(10), 0);
}

// A ball whose price reads "0" (a housing ball) shows no buy button and its trial buttons alone in
// the middle; the view shows it comes from housing.
TEST_F(CollectionTest, AFreeBallHasNoBuyButtonAndItsTrialInTheMiddle) {
  OpenCollection();
  EXPECT_EQ(Button(4).myPrice, nullptr);
  OpenDetail(4);
  EXPECT_FALSE(Shown(detail().myStateBtnObj[0]));
  EXPECT_TRUE(Shown(detail().AdsBtns[0]));
  EXPECT_EQ(detail().AdsBtns[0]->localPosition().x, detail().AdsBtnPos[1].x);
  CloseDetail();
  OpenDetail(3);
  EXPECT_TRUE(Shown(detail().myStateBtnObj[0]));
  EXPECT_EQ(detail().AdsBtns[0]->localPosition().x, detail().AdsBtnPos[0].x);
}

// The detail popup's character wears its ball's costume: exactly the parts the table names.
TEST_F(CollectionTest, TheShowcaseWearsTheBallsCostume) {
  OpenCollection();
  OpenDetail(5);  // costume 5: accessory 5, body 5, no head, ear pair 2, no arms
  ASSERT_NE(detail().myContents, nullptr);
  auto* costume = detail().myContents->GetComponent<SetCharacterCostume>();
  ASSERT_NE(costume, nullptr);
  auto shown = [](const std::vector<engine::Node*>& parts) {
    int which = -1, count = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!parts[i]->activeSelf()) continue;
      which = static_cast<int>(i);
      ++count;
    }
    return count > 1 ? -2 : which;
  };
  EXPECT_EQ(shown(costume->accObj), 5);
  EXPECT_EQ(shown(costume->bodyObj), 5);
  EXPECT_EQ(shown(costume->headObj), -1);
  EXPECT_EQ(shown(costume->earRObj), 2);
  EXPECT_EQ(shown(costume->earLObj), 2);
  EXPECT_EQ(shown(costume->armRObj), -1);
  CloseDetail();
  EXPECT_EQ(detail().myContents, nullptr);
}

// A store that holds what no play leaves: a housing ball owned (and in use) before its set gave it, a
// trial of a ball that is not on trial. Each reads as the nearest sound state, with a log line.
TEST_F(CollectionTest, AStoreWithAnImpossibleCollectionIsPutRight) {
  data().SetCharBallList(8, kUse);
  data().SetCharBallList(0, kOwned);
  data().SetBallSprite(8);
  data().SetPreBallSprite(3);
  LogCapture log;
  data().InitGameData();
  EXPECT_EQ(Stored(8), kBuy);
  EXPECT_EQ(data().BallSprite(), 0);
  EXPECT_EQ(data().PreBallSprite(), 0);
  EXPECT_GE(log.lines.size(), 3u);
  OpenCollection();
  EXPECT_EQ(Stored(0), kUse);
  const auto summary = StateSummary::Of(world, nullptr);
  EXPECT_EQ(summary["collection"]["balls"][0], "in_use");
  EXPECT_EQ(summary["collection"]["balls"][8], "buy");
  EXPECT_EQ(summary["collection"]["in_use"], 0);
}

}  // namespace
