// The booster bar under the field: what each booster does to the game, how it is paid (stock, then
// 200 coins, then locked), the keys that press it, and the bar at rest while the game ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/hud/BottomItemBtn.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "popups/LoadingPupControl.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/StageLayout.h"

namespace {

class BottomItemBtnTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override { KeepLobbyEmpty(); }

  engine::Node* Find(const std::string& path) { return hud.root->Find(path); }
  // The booster button called `name` on the bar of its moment (aiming or the volley).
  engine::Node* Slot(const std::string& name) {
    engine::Node* n = Find("BottomBar/Boosters/" + name);
    return n ? n : Find("BottomBar/Volley/" + name);
  }
  bool Looks(const std::string& slot, const char* look) { return Slot(slot)->Find(look)->activeInHierarchy(); }
  bool Pressable(const std::string& slot) { return Slot(slot)->GetComponent<engine::UICollider>()->enabled(); }
  void Tap(const std::string& slot) {
    ASSERT_TRUE(PressButton(Slot(slot)->name == "Undo" ? "BottomBar/Volley/Undo" : "BottomBar/Boosters/" + slot));
    RunFor(0.1);
  }
  // Hit counts of the top `lines` lines of the field as it was laid out, line by line.
  std::vector<int> Hits(int lines) {
    std::vector<int> out;
    for (int r = 0; r < lines; ++r) {
      for (Brick* b : board().bundleList[static_cast<size_t>(r)]->bricks_) out.push_back(std::max(b->hitCnt, 0));
    }
    return out;
  }
  std::vector<AnalyticsLog::Event> Logged(const std::string& name) {
    std::vector<AnalyticsLog::Event> out;
    for (const auto& e : analytics.Events()) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }
};

TEST_F(BottomItemBtnTest, TheBombIsPaidFromItsStockThenWithCoinsAndIsLockedWithoutEither) {
  struct Case {
    int stock, coins;
    int stockAfter, coinsAfter;
    bool lockedAfter;
    bool bought;  // with coins: logged as such
  };
  for (const Case& c : {Case{1, 150, 0, 150, true, false}, Case{0, 250, 0, 50, true, true},
                        Case{0, 200, 0, 0, true, true}, Case{0, 450, 0, 250, false, true}}) {
    SCOPED_TRACE(testing::Message() << "stock " << c.stock << " coins " << c.coins);
    SetStock(InstanceItem::AllBlockDamage, c.stock);
    SetCoins(c.coins);
    OpenStageFile(StageLayout({"30 30 30 30 30 30 30 30 30"}));
    EXPECT_TRUE(Pressable("AllBlockDamage"));
    EXPECT_EQ(Looks("AllBlockDamage", "Price"), c.stock == 0);
    const size_t bought = Logged("use_ruby").size();
    Tap("AllBlockDamage");
    EXPECT_EQ(Hits(1), std::vector<int>(9, 20)) << "every brick loses 10";
    EXPECT_EQ(data().GetInstanceItemList(1), c.stockAfter);
    EXPECT_EQ(data().GetCoin(), c.coinsAfter);
    ASSERT_EQ(Logged("use_ruby").size(), bought + (c.bought ? 1 : 0));
    if (c.bought) {
      EXPECT_EQ(Logged("use_ruby").back().value, data().AnalyticsMsgList[9]);
    }
    EXPECT_EQ(Looks("AllBlockDamage", "Lock"), c.lockedAfter);
    EXPECT_TRUE(Pressable("AllBlockDamage")) << "a locked booster answers a tap too";
    EXPECT_EQ(Looks("AllBlockDamage", "Stock/Count"), false);
    // A locked booster spends nothing: it says that the coins are short and offers coins for a video.
    PressButton("BottomBar/Boosters/AllBlockDamage");
    RunFor(0.1);
    EXPECT_EQ(Hits(1), std::vector<int>(9, c.lockedAfter ? 20 : 10));
    CommonPupControl& notice = *ui().myCommonPup;
    ASSERT_EQ(notice.IsOpen(), c.lockedAfter);
    if (c.lockedAfter) {
      EXPECT_EQ(notice.curState, static_cast<int>(CommonState::coinLack));
      notice.YesBtnClick();
      RunFor(0.1);
      EXPECT_TRUE(ui().myAdsMessPup->IsOpen()) << "no video offered for coins";
      EXPECT_FALSE(ui().loading->IsOpen()) << "the loading overlay covers the notice";
      ui().myAdsMessPup->ClosePupTPTS();
      RunFor(0.5);
    }
  }
}

// The plus-ball offer's Yes says at once that no video can be shown, with no loading overlay over it.
TEST_F(BottomItemBtnTest, ThePlusBallOffersAnswerIsNotCoveredByTheLoadingOverlay) {
  OpenStageFile(StageLayout({"30 30 30 30 30 30 30 30 30"}));
  Tap("ADBall");
  ASSERT_TRUE(ui().plusBallPup->IsOpen());
  ui().plusBallPup->YesBtnClick();
  RunFor(0.1);
  EXPECT_TRUE(ui().myAdsMessPup->IsOpen());
  EXPECT_FALSE(ui().loading->IsOpen()) << "the loading overlay covers the \"Sorry\" notice";
  EXPECT_EQ(world.clock().timeScale, 1);
}

TEST_F(BottomItemBtnTest, TheStockCountOnTheButtonFollowsEveryUse) {
  SetStock(InstanceItem::AllBlockDamage, 3);
  OpenStageFile(StageLayout({"90 90 90 90 90 90 90 90 90"}));
  const auto count = [&] { return Slot("AllBlockDamage")->Find("Stock/Count")->GetComponent<engine::Label>()->text(); };
  EXPECT_EQ(count(), "x3");
  Type(SDLK_n);  // the bomb's key
  RunFor(0.1);
  EXPECT_EQ(count(), "x2");
  Tap("AllBlockDamage");
  EXPECT_EQ(count(), "x1");
  EXPECT_EQ(Hits(1), std::vector<int>(9, 70));
  // Double balls too, though the button stays disabled for the rest of the turn.
  SetStock(InstanceItem::DoubleBall, 3);
  const auto doubles = [&] { return Slot("DoubleBall")->Find("Stock/Count")->GetComponent<engine::Label>()->text(); };
  Type(SDLK_b);
  RunFor(0.1);
  EXPECT_EQ(data().GetInstanceItemList(static_cast<int>(InstanceItem::DoubleBall)), 2);
  EXPECT_EQ(doubles(), "x2") << "the badge shows the stock before the use";
}

TEST_F(BottomItemBtnTest, ABombThatEmptiesTheFieldClearsTheStageASecondLater) {
  OpenStageFile(StageLayout({"10 5 1 . . . . . 10", ". . 10 10 10 . . . ."}));
  Tap("AllBlockDamage");
  EXPECT_EQ(Hits(2), std::vector<int>(18, 0));
  EXPECT_GT(data().CurrentScore(), 0) << "every brick the bomb breaks scores";
  RunFor(0.8);
  EXPECT_EQ(controller().uiState, UIState::InGame) << "the field greys a second after the blast";
  EXPECT_TRUE(RunUntil([this] { return controller().uiState == UIState::ResultSuc; }, 4));
}

// In an endless game a bomb that leaves bricks standing still counts its points towards the best score.
TEST_F(BottomItemBtnTest, ABombInAnEndlessGameRaisesTheBestScore) {
  Start(GameMode::CLASSIC);
  for (int turn = 0; turn < 4; ++turn) {
    // Two rows of the first turns, then two of late in a game, whose bricks stand more than 10 hits.
    if (turn == 2) board().brickCount = 40;
    board().SetUpCount(false);
    RunFor(0.5);
  }
  ASSERT_EQ(data().GetBestScore(-1), 0);
  Tap("AllBlockDamage");
  EXPECT_GT(data().CurrentScore(), 0);
  EXPECT_FALSE(board().isClear);
  EXPECT_EQ(data().GetBestScore(-1), data().CurrentScore());
}

TEST_F(BottomItemBtnTest, DoubleBallsAddHalfTheBallsForOneTurn) {
  OpenStageFile(StageLayout({". . . . 90 . . . ."}, {}, 9));
  ASSERT_EQ(volley().ballCnt, 9);
  Type(SDLK_b);  // the double balls' key
  RunFor(0.1);
  EXPECT_EQ(volley().ballCnt, 13);
  EXPECT_EQ(data().GetInstanceItemList(0), 2);
  EXPECT_FALSE(Pressable("DoubleBall")) << "once a turn";
  Type(SDLK_b);
  RunFor(0.1);
  EXPECT_EQ(volley().ballCnt, 13);
  EXPECT_EQ(data().GetInstanceItemList(0), 2);
  Fire({-150, 500});
  ASSERT_TRUE(VolleyEnded());
  RunFor(0.5);
  EXPECT_EQ(volley().ballCnt, 9) << "the extra balls were for that turn";
  EXPECT_TRUE(Pressable("DoubleBall"));
}

// Undo takes the volley back: the balls return to where they left, the bricks they broke stand
// again with the hits they had, the score is the turn's start's, and the field does not advance.
TEST_F(BottomItemBtnTest, UndoDuringAVolleyPutsTheTurnBack) {
  OpenStageFile(
      StageLayout({"60 60 60 60 60 60 60 60 60", "1 1 1 1 1 1 1 1 1", "1 1 1 1 1 1 1 1 1"}, {"5 5 5 5 5 5 5 5 5"}, 30));
  const std::vector<int> before = Hits(3);
  const int turn = board().brickCount;
  const float launch = volley().ballPosX;
  Fire({-250, 400});
  auto broken = [&] {
    int n = 0;
    for (size_t r : {1u, 2u}) {
      for (Brick* b : board().bundleList[r]->bricks_) n += b->hitCnt <= 0 ? 1 : 0;
    }
    return n;
  };
  ASSERT_TRUE(RunUntil([&] { return broken() >= 5; }, 10));
  ASSERT_TRUE(volley().isPlayGame);
  EXPECT_GT(data().CurrentScore(), 0);
  EXPECT_TRUE(Slot("Undo")->activeInHierarchy()) << "undo stands beside the recall during a volley";
  Type(SDLK_u);  // the undo's key
  ASSERT_TRUE(VolleyEnded(5));
  RunFor(1);
  EXPECT_EQ(Hits(3), before);
  EXPECT_EQ(data().CurrentScore(), 0);
  EXPECT_EQ(board().brickCount, turn) << "no advance";
  EXPECT_EQ(volley().ballPosX, launch);
  EXPECT_EQ(data().GetInstanceItemList(2), 2);
  EXPECT_EQ(ui().startShow, 0);
}

// The undo stands where the aiming bar has no button: a tap on it that comes as the volley ends (the
// bar changes under the finger) opens no offer and spends nothing.
TEST_F(BottomItemBtnTest, ATapOnTheUndoAsTheVolleyEndsPressesNothingElse) {
  OpenStageFile(StageLayout({". . . . 90 . . . ."}, {}, 5));
  const engine::Vec2 undo = Slot("Undo")->position();
  Fire({-250, 400});
  ASSERT_TRUE(VolleyEnded());
  RunFor(0.1);
  ASSERT_TRUE(Slot("ADBall")->activeInHierarchy());
  const int coins = data().GetCoin();
  GameHarness::Tap(undo);
  RunFor(0.2);
  EXPECT_FALSE(ui().plusBallPup->IsOpen());
  EXPECT_EQ(world.clock().timeScale, 1);
  EXPECT_EQ(data().GetCoin(), coins);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(data().GetInstanceItemList(i), 3) << i;
  EXPECT_EQ(volley().ballCnt, 5);
}

// The bomb leaves a fresh snapshot: a volley taken back after it comes back to the bombed field.
TEST_F(BottomItemBtnTest, UndoAfterTheBombKeepsTheBombsResult) {
  OpenStageFile(StageLayout({"60 60 60 60 60 60 60 60 60", "15 15 15 15 15 15 15 15 15"}, {}, 30));
  Tap("AllBlockDamage");
  const std::vector<int> bombed = Hits(2);
  ASSERT_EQ(bombed[9], 5);
  const int score = data().CurrentScore();
  Fire({-250, 400});
  ASSERT_TRUE(RunUntil([&] { return Hits(2) != bombed; }, 10));
  Tap("Undo");
  ASSERT_TRUE(VolleyEnded(5));
  EXPECT_EQ(Hits(2), bombed);
  EXPECT_EQ(data().CurrentScore(), score);
}

// A hundred-ball game keeps only the bomb: its one volley has no turn to undo or to add balls to. A
// boss stage keeps the bomb, which takes ten points from every boss, and double balls; it has no undo
// (which gives back bricks, never a boss's points) and no plus-ball offer.
TEST_F(BottomItemBtnTest, SomeGamesDoWithoutSomeBoosters) {
  Start(GameMode::BALL100);
  for (const char* slot : {"DoubleBall", "ADBall", "Undo"}) EXPECT_FALSE(Slot(slot)->activeSelf()) << slot;
  EXPECT_TRUE(Slot("AllBlockDamage")->activeInHierarchy());
  OpenStageFile(StageLayout({"K50 . . . . . J40 . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . 90 . . . ."}),
                10);
  ASSERT_TRUE(data().IsBossStage());
  EXPECT_FALSE(Slot("ADBall")->activeSelf());
  EXPECT_FALSE(Slot("Undo")->activeSelf());
  EXPECT_TRUE(Slot("DoubleBall")->activeInHierarchy());
  ASSERT_TRUE(Slot("AllBlockDamage")->activeInHierarchy());
  SetStock(InstanceItem::AllBlockDamage, 1);
  Tap("AllBlockDamage");
  ASSERT_EQ(board().m_Boss.size(), 2u);
  EXPECT_EQ(board().m_Boss[0]->bossHP, 40);
  EXPECT_EQ(board().m_Boss[1]->bossHP, 30);
  EXPECT_EQ(board().bundleList[3]->brickInt[4], 80);
}

TEST_F(BottomItemBtnTest, NoBoosterCanBePressedWhileTheGameEnds) {
  OpenStageFile(StageLayout({"30 30 30 30 30 30 30 30 30"}));
  board().SetBrickGray(1, 5);
  RunFor(0.1);
  for (const char* slot : {"DoubleBall", "AllBlockDamage", "ADBall"}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(Pressable(slot));
    EXPECT_TRUE(Looks(slot, "Disabled"));
    EXPECT_FALSE(Looks(slot, "Active"));
  }
  Type(SDLK_n);
  RunFor(0.1);
  EXPECT_EQ(Hits(1)[0], 30);
  EXPECT_EQ(data().GetInstanceItemList(1), 3);
}

TEST_F(BottomItemBtnTest, ThePlusBallOfferSaysNoVideoCanBeShownAndPaysNothing) {
  OpenStageFile(StageLayout({". . . . 90 . . . ."}, {}, 5));
  Tap("ADBall");
  EXPECT_EQ(world.clock().timeScale, 0) << "the offer holds the game";
  ASSERT_TRUE(ui().plusBallPup->IsOpen());
  RunFor(0.5);
  ASSERT_TRUE(PressButton("Popups/PlusBallPopup/Card/Yes"));
  RunFor(0.5);
  EXPECT_TRUE(ui().myAdsMessPup->IsOpen());
  EXPECT_EQ(volley().ballCnt, 5);
  EXPECT_EQ(world.clock().timeScale, 1);
}

// The rows a turn cleared are cheered at its end, louder the more there were; a hundred-ball game has no cheer.
TEST_F(BottomItemBtnTest, TheCheerRisesWithTheRowsClearedInTheTurn) {
  struct Case {
    int rows;
    const char* sound;
  };
  OpenStageFile(StageLayout({". . . . 90 . . . ."}));
  for (const Case& c : {Case{1, "fx_16"}, Case{2, "fx_17"}, Case{3, "fx_17"}, Case{4, "fx_18"}, Case{9, "fx_18"}}) {
    SCOPED_TRACE(c.rows);
    RunFor(2 * SoundManager::kCapSeconds);  // turns apart, as they come, not under the sound's cap
    audio.ClearPlays();
    board().saveComboNum = c.rows;
    ui().BottmSetting();
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays()[0].clip, c.sound);
    EXPECT_EQ(board().saveComboNum, 0);
  }
  audio.ClearPlays();
  ui().BottmSetting();
  EXPECT_TRUE(audio.Plays().empty()) << "no row cleared, no cheer";
}

}  // namespace
