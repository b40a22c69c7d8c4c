// The lobby's upgrade panel: opened from the home view, each step bought with coins at its price,
// "MAX" at level 100, the look that moves on at every new tenth, and the next game playing with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/TextFormat.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "lobby/GroupContents.h"
#include "lobby/LobbyManager.h"
#include "services/GameSounds.h"
#include "tests/helpers/GameHarness.h"

namespace {

// Fixture that works the panel through taps at its buttons' positions, then reads the outcome from
// the saved data and the labels. Levels and coins are set before the panel is opened.
class GroupContentsTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override {
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    RunFor(0.5);
  }
  engine::Node* Find(const std::string& path) { return world.ActiveScene()->Find(path); }
  // Opens the panel with its button on the home view.
  GroupContents& Open() {
    // The tap lands on the home view's button, so a panel left open by an earlier step has to be
    // closed first.
    Tap(Find("Lobby/Views/Content/Home/Upgrades")->position());
    RunFor(0.5);
    auto* panel = Find("Lobby/Popups/Upgrades")->GetComponent<GroupContents>();
    EXPECT_TRUE(panel->IsOpen());
    return *panel;
  }
  // Taps the buy button of the card's row named `row`, "StartBalls" or "FirePower". The panel must
  // be open. Nothing tells the caller whether the step was taken, so tests compare levels and
  // coins afterwards.
  void Buy(const char* row) {
    Tap(Find(std::string("Lobby/Popups/Upgrades/Card/") + row + "/Buy")->position());
    RunFor(0.1);
  }
  const std::string& Text(engine::Label* label) { return label->text(); }
  // Counts plays of the effect's clip in the whole log, which is not cleared here; callers compare
  // against an earlier count.
  int Played(int effect) {
    const std::string clip = GameSounds::EffectName(effect);
    return static_cast<int>(
        std::count_if(audio.Plays().begin(), audio.Plays().end(), [&](const auto& p) { return p.clip == clip; }));
  }
};

TEST_F(GroupContentsTest, AStepCostsItsPriceAndExactlyThePriceIsEnough) {
  data().SetStartBall(4);
  // The price is read at level 4, before buying. The cost label is later checked against a fresh
  // reading, taken at level 5.
  const int price = data().ReturenStartBallCoin();
  SetCoins(price);
  GroupContents& panel = Open();
  EXPECT_EQ(Text(panel.showUpgradeLabels[0]), "4");
  const int coinSounds = Played(8);
  Buy("StartBalls");
  EXPECT_EQ(data().StartBall(), 5);
  EXPECT_EQ(Played(8), coinSounds + 1) << "the coins sound of a purchase";
  EXPECT_EQ(data().GetCoin(), 0);
  EXPECT_EQ(Text(panel.showUpgradeLabels[0]), "5");
  EXPECT_EQ(Text(panel.upgradeCostLabels[0]), engine::TextFormat::N0(data().ReturenStartBallCoin()));
  EXPECT_EQ(LobbyManager::instance->myCoin->text(), "0");
  Buy("StartBalls");
  EXPECT_EQ(data().StartBall(), 5) << "no coins left";
  EXPECT_EQ(Played(8), coinSounds + 1) << "a step not taken plays nothing";
  PressBack();
  RunFor(0.5);
  EXPECT_FALSE(panel.IsOpen());
}

TEST_F(GroupContentsTest, Level100ShowsMaxAndTakesNoFurtherStep) {
  for (const char* row : {"StartBalls", "FirePower"}) {
    SCOPED_TRACE(row);
    const bool balls = std::string(row) == "StartBalls";
    // Starting at 99, the first purchase reaches 100 and the second must change neither the level
    // nor the coins.
    balls ? data().SetStartBall(99) : data().SetFirePower(99);
    SetCoins(10000000);
    GroupContents& panel = Open();
    // Index 0 of the panel's label arrays is the start balls row, index 1 the fire power row.
    const size_t i = balls ? 0 : 1;
    Buy(row);
    EXPECT_EQ(balls ? data().StartBall() : data().FirePower(), 100);
    EXPECT_EQ(Text(panel.showUpgradeLabels[i]), "MAX");
    EXPECT_EQ(Text(panel.upgradeCostLabels[i]), "MAX");
    const int coins = data().GetCoin();
    Buy(row);
    EXPECT_EQ(balls ? data().StartBall() : data().FirePower(), 100);
    EXPECT_EQ(data().GetCoin(), coins);
    // Closed so that the next round's Open can tap the home view again.
    panel.ClosePupTPTS();
    RunFor(0.5);
  }
}

TEST_F(GroupContentsTest, EveryNewTenthMovesTheLookOn) {
  // Levels 1 to 10 share a tenth, so the step from 10 to 11 enters a new one and moves the look,
  // while 11 to 12 does not.
  data().SetFirePower(10);
  data().SetStartBall(10);
  data().SetCharBallList(1, static_cast<int>(ShopState::UnUse));  // the next ball is the player's
  SetCoins(10000000);
  const int plane = data().PlaneSprite(), ball = data().BallSprite();
  Open();
  Buy("FirePower");
  Buy("StartBalls");
  EXPECT_EQ(data().PlaneSprite(), plane + 1);
  EXPECT_EQ(data().BallSprite(), ball + 1);
  Buy("FirePower");
  Buy("StartBalls");
  EXPECT_EQ(data().FirePower(), 12);
  EXPECT_EQ(data().PlaneSprite(), plane + 1) << "from 11 to 12 the look stays";
  EXPECT_EQ(data().BallSprite(), ball + 1);
}

// The ball look never moves on to a ball the player has not bought or only tries; the level still rises.
TEST_F(GroupContentsTest, TheBallLookStaysWhenTheNextBallIsNotOwned) {
  for (ShopState state : {ShopState::Buy, ShopState::PreUse}) {
    SCOPED_TRACE(static_cast<int>(state));
    // Set again in each round, since the round before left the level at 11, where a further step
    // would not enter a new tenth.
    data().SetStartBall(10);
    data().SetBallSprite(3);
    data().SetCharBallList(4, static_cast<int>(state));
    SetCoins(10000000);
    GroupContents& panel = Open();
    Buy("StartBalls");
    EXPECT_EQ(data().StartBall(), 11);
    EXPECT_EQ(data().BallSprite(), 3);
    EXPECT_EQ(data().GetCharBallList(4), static_cast<int>(state));
    panel.ClosePupTPTS();
    RunFor(0.5);
  }
  // 90 to 91 enters a new tenth too, but with ball 23 in use the look has nowhere to go and only
  // the level rises.
  data().SetStartBall(90);
  data().SetBallSprite(23);  // the last ball: there is none after it
  Open();
  Buy("StartBalls");
  EXPECT_EQ(data().StartBall(), 91);
  EXPECT_EQ(data().BallSprite(), 23);
}

TEST_F(GroupContentsTest, TheNextGamePlaysWithTheLevelsBought) {
  // Different starting levels give 4 balls and a hit of 5 after one purchase each, so a mix-up of
  // the two values would show.
  data().SetStartBall(3);
  data().SetFirePower(4);
  SetCoins(10000000);
  Open();
  Buy("StartBalls");
  Buy("FirePower");
  Start(GameMode::CLASSIC);
  EXPECT_EQ(volley().ballCnt, 4);
  EXPECT_EQ(volley().ballHit, 5);
}

}  // namespace
