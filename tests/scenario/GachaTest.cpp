#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/BallDataManager.h"
#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "lobby/GaChaMachine.h"
#include "lobby/GaChaManager.h"
#include "lobby/LobbyManager.h"
#include "scenes/GachaPanel.h"
#include "scenes/LobbyScene.h"
#include "tests/helpers/GameHarness.h"

namespace {

const std::vector<std::string>& Bundle() { return GaChaManager::kBundles[0]; }

// The machine on its own: a thousand kicks, each followed by a second of tumbling, never put a ball
// outside the glass, and balls keep rolling into the catch zone.
TEST(GaChaMachineTest, AThousandKicksKeepEveryBallInsideTheGlass) {
  engine::Random::Seed(7);
  GaChaMachine machine(Bundle());
  int catches = 0;
  float deepest = 0;  // how far a ball's centre ever came past where it touches the rim
  for (int kick = 0; kick < 1000; ++kick) {
    machine.Kick(kick % 2 ? GaChaManager::kKickPower : GaChaManager::kStirPower);
    for (int step = 0; step < 60; ++step) {
      machine.Advance(GaChaMachine::kStep);
      for (size_t i = 0; i < machine.Count(); ++i) {
        ASSERT_TRUE(machine.InsideGlass(i)) << "kick " << kick << " step " << step << " ball " << i << " at "
                                            << machine.Position(i).x << ", " << machine.Position(i).y;
        const engine::Vec2 p = machine.Position(i);
        deepest = std::max(deepest, std::hypot(p.x, p.y) - (GaChaMachine::kGlassRadius - GaChaMachine::kBallRadius));
      }
    }
    if (machine.caught >= 0) ++catches;
  }
  EXPECT_GT(catches, 300) << "the catch zone hardly ever catches a ball";
  std::printf("caught after %d of 1000 kicks; deepest press into the rim %.2f units\n", catches, deepest);
}

// The same seed tumbles the balls the same way; another seed does not.
TEST(GaChaMachineTest, TheTumbleIsTheSameUnderTheSameSeed) {
  const auto run = [](uint64_t seed) {
    engine::Random::Seed(seed);
    GaChaMachine machine(Bundle());
    std::vector<float> where;
    for (int kick = 0; kick < 20; ++kick) {
      machine.Kick(GaChaManager::kKickPower);
      machine.Advance(1.5);
      where.push_back(static_cast<float>(machine.caught));
      for (size_t i = 0; i < machine.Count(); ++i) where.push_back(machine.Position(i).x);
    }
    return where;
  };
  EXPECT_EQ(run(11), run(11));
  EXPECT_NE(run(11), run(12));
}

// The machine's panel in the lobby, opened from the shop's door.
class GachaTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override {
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    RunFor(0.1);
    gacha().CallPupTPTS();
    RunFor(0.6);
  }
  GaChaManager& gacha() { return *GaChaManager::instance; }
  // The index of a ball of the machine with `tag`.
  int BallTagged(const std::string& tag) {
    for (size_t i = 0; i < gacha().machine->Count(); ++i) {
      if (gacha().machine->Tag(i) == tag) return static_cast<int>(i);
    }
    return -1;
  }
};

// A kick takes exactly 5 coins (4 are too few and nothing is taken); a draw right after it finds no
// caught ball and takes nothing.
TEST_F(GachaTest, AKickTakesFiveCoinsAndADrawRightAfterFindsNoBall) {
  SetCoins(4);
  gacha().DrawKick();
  RunFor(0.6);
  EXPECT_TRUE(gacha().checkPop->IsOpen());
  EXPECT_EQ(data().GetCoin(), 4);
  gacha().checkPop->ClosePupTPTS();
  SetCoins(5);
  gacha().GaChaGet(0);
  gacha().DrawKick();
  EXPECT_EQ(data().GetCoin(), 0);
  EXPECT_EQ(gacha().getBall, -1);
  SetCoins(500);
  gacha().BallDraw();
  RunFor(0.6);
  EXPECT_TRUE(gacha().noBallPop_->IsOpen());
  EXPECT_EQ(data().GetCoin(), 500);
  EXPECT_FALSE(gacha().Drawing());
  PressBack();  // closes the notice, then the machine
  EXPECT_FALSE(gacha().noBallPop_->IsOpen());
  EXPECT_TRUE(gacha().IsOpen());
  PressBack();
  EXPECT_FALSE(gacha().IsOpen());
  EXPECT_EQ(LobbyManager::instance->curPopup, nullptr);
}

// A caught unique ball, with exactly 100 coins: the draw takes them all, the prize is a unique ball
// of catalog rows 13 to 17 that drops out as a legend ball, its popup shows its name and picture,
// and closing it stirs the machine and gives the draw button back.
TEST_F(GachaTest, ACaughtUniqueBallDrawsAUniquePrizeForExactlyAHundredCoins) {
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    SetCoins(100);
    const int unique = BallTagged("GaChaUQ");
    ASSERT_GE(unique, 0);
    gacha().GaChaGet(unique);
    gacha().BallDraw();
    EXPECT_EQ(data().GetCoin(), 0);
    EXPECT_TRUE(gacha().Drawing());
    EXPECT_FALSE(gacha().getButton_->GetComponent<engine::Button>()->IsEnabled());
    EXPECT_FALSE(gacha().machine->InPlay(static_cast<size_t>(unique)));
    EXPECT_GE(gacha().ballnum, 13);
    EXPECT_LE(gacha().ballnum, 17);
    EXPECT_EQ(gacha().gradeSprite, "Unique");
    EXPECT_EQ(gacha().downBallLook, "Legend_Ball");
    EXPECT_TRUE(gacha().gradeLabels[1]->activeSelf());
    EXPECT_FALSE(gacha().gradeLabels[0]->activeSelf());
    RunFor(2);
    ASSERT_TRUE(gacha().getballpop->IsOpen());
    const BallData& prize = BallDataManager::instance->BallDataList[static_cast<size_t>(gacha().ballnum)];
    EXPECT_EQ(gacha().ballName_->text(), prize.bTag);
    EXPECT_EQ(gacha().gachaBall_->spriteName, prize.bName);
    gacha().GetballInfoOff();
    RunFor(0.6);
    EXPECT_FALSE(gacha().Drawing());
    EXPECT_TRUE(gacha().getButton_->GetComponent<engine::Button>()->IsEnabled());
    EXPECT_TRUE(gacha().machine->InPlay(static_cast<size_t>(unique)));
  }
}

// The grades of the other two tags: a normal ball from rows 1–12, a legend one from 18–19.
TEST_F(GachaTest, EachTagDrawsFromItsGradesRows) {
  struct Case {
    const char* tag;
    int first, last;
    const char* grade;
    const char* drop;
  };
  for (const Case& c :
       {Case{"GaChaNM", 1, 12, "Normal", "Normal_Ball"}, Case{"GaChaLD", 18, 19, "Legend", "Legend_Ball"}}) {
    SCOPED_TRACE(c.tag);
    SetCoins(100);
    gacha().GaChaGet(BallTagged(c.tag));
    gacha().BallDraw();
    EXPECT_GE(gacha().ballnum, c.first);
    EXPECT_LE(gacha().ballnum, c.last);
    EXPECT_EQ(gacha().gradeSprite, c.grade);
    EXPECT_EQ(gacha().downBallLook, c.drop);
    RunFor(2);
    gacha().GetballInfoOff();
    RunFor(0.6);
  }
}

// Played for real: kicks until the catch zone reports a ball, then a draw pays a prize.
TEST_F(GachaTest, KickingUntilABallIsCaughtThenDrawing) {
  SetCoins(1000);
  int kicks = 0;
  while (gacha().getBall < 0 && kicks < 20) {
    gacha().DrawKick();
    ++kicks;
    RunFor(2);
  }
  ASSERT_GE(gacha().getBall, 0) << "no ball caught in 20 kicks";
  EXPECT_EQ(data().GetCoin(), 1000 - 5 * kicks);
  gacha().BallDraw();
  RunFor(2);
  EXPECT_TRUE(gacha().getballpop->IsOpen());
  EXPECT_EQ(data().GetCoin(), 1000 - 5 * kicks - 100);
  EXPECT_EQ(LobbyManager::instance->curPopup, &gacha());
  PressBack();  // takes the prize
  EXPECT_FALSE(gacha().Drawing());
  EXPECT_TRUE(gacha().IsOpen());
}

}  // namespace
