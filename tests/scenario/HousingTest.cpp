#include <gtest/gtest.h>

#include <string>

#include "app/StateSummary.h"
#include "data/DataManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "lobby/HouInfoControl.h"
#include "lobby/HousingObjectControl.h"
#include "lobby/HousingSetControl.h"
#include "lobby/LobbyManager.h"
#include "lobby/PuzzlePupControl.h"
#include "lobby/PuzzleRewardPupControl.h"
#include "lobby/PuzzleSetItemControl.h"
#include "lobby/StagePupControl.h"
#include "lobby/StagePuzzleRewardPupControl.h"
#include "scenes/LobbyScene.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/LogCapture.h"

namespace {

constexpr int kGetReward = static_cast<int>(StageStarState::getreward);
constexpr int kComplete = static_cast<int>(StageStarState::complete);

class HousingTest : public ::testing::Test, public GameHarness {
 protected:
  void OpenLobby() {
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    RunFor(0.1);
  }
  void GoTo(LobbyState view) {
    Tap(world.ActiveScene()->Find(LobbyScene::TabPath(view))->position());
    RunFor(1);
  }
  LobbyManager& lobby() { return *LobbyManager::instance; }
  PuzzleSetItemControl& housing() { return *lobby().housingList; }
  HousingSetControl& Page(int set) { return *housing().HousingList[static_cast<size_t>(set)]; }
  PuzzlePupControl& completion() { return *lobby().housingPup; }
  // Stages before `current` cleared, `current` open: the player's furthest stage.
  void ProgressTo(int current) {
    for (int s = 1; s < current; ++s) data().SetStageClearList(s - 1, 2);
    data().SetStageClearList(current - 1, 1);
  }
  static bool Shown(const engine::Node* node) { return node->activeInHierarchy(); }
  int PiecesShown(int set) {
    int shown = 0;
    for (const HousingObjectControl* piece : Page(set).HousingObjects) shown += piece->obj->activeSelf() ? 1 : 0;
    return shown;
  }
};

// The rewards of chapters 1-10, taken on the stage map, fill set 0; the housing sign comes on; the
// Housing tab opens the completion, which the back key cannot close while it plays; its reward gives
// balls 4 and 5, ball 5 in use, set 0 complete and set 1 open.
TEST_F(HousingTest, TenChapterRewardsCompleteTheFirstSetAndGiveItsBalls) {
  ProgressTo(201);
  OpenLobby();
  for (int c = 0; c < 10; ++c) {
    data().SetChapterStateList(c, kGetReward);
    lobby().stagePup->CallHousingRewardPup(StagePuzzleRewardPupControl::PieceName(c), c);
    RunFor(2.5);
    lobby().stagePup->ClosePupTPTS();
    RunFor(0.5);
    EXPECT_EQ(data().GetHousingStateList(0), c + 1);
  }
  EXPECT_EQ(PiecesShown(0), 10);
  EXPECT_TRUE(Shown(lobby().NewSignObj[0]));
  EXPECT_FALSE(completion().IsOpen());
  GoTo(LobbyState::Housing);
  ASSERT_TRUE(completion().IsOpen());
  EXPECT_EQ(completion().rewardIdx, 0);
  PressBack();
  RunFor(0.3);
  EXPECT_TRUE(completion().IsOpen()) << "the back key closed the completion while it played";
  RunFor(2);
  engine::Node* get = completion().node()->Find("Card/Show/Get");
  ASSERT_TRUE(Shown(get));
  Tap(get->position());
  RunFor(0.6);
  PuzzleRewardPupControl& reward = *completion().RewardPup;
  ASSERT_TRUE(reward.IsOpen());
  EXPECT_EQ(lobby().curPopup, &reward);
  reward.ClosePupTPTS();
  RunFor(0.6);
  EXPECT_EQ(data().GetCharBallList(4), static_cast<int>(ShopState::UnUse));
  EXPECT_EQ(data().GetCharBallList(5), static_cast<int>(ShopState::Use));
  EXPECT_EQ(data().BallSprite(), 5);
  EXPECT_EQ(data().GetHousingState(0), HousingState::complete);
  EXPECT_EQ(data().GetHousingStateList(1), 0);
  EXPECT_TRUE(Shown(Page(0).fin_obj));
  EXPECT_FALSE(Shown(lobby().NewSignObj[0]));
  EXPECT_EQ(lobby().curPopup, nullptr);
  const auto summary = StateSummary::Of(world, nullptr);
  EXPECT_EQ(summary["housing"][0]["pieces"], 10);
  EXPECT_EQ(summary["housing"][0]["state"], "complete");
  EXPECT_EQ(summary["housing"][1]["state"], "collect");
  EXPECT_EQ(summary["collection"]["balls"][5], "in_use");
}

// Set 1 stays locked while the furthest stage is at most 200.
TEST_F(HousingTest, TheSecondSetIsLockedUntilStage201) {
  for (auto [stage, locked] : {std::pair{200, true}, std::pair{201, false}}) {
    SCOPED_TRACE(stage);
    ProgressTo(stage);
    ASSERT_EQ(data().curStageIdx(), stage);
    OpenLobby();
    EXPECT_EQ(Page(1).lockObj->activeSelf(), locked);
    EXPECT_FALSE(Page(0).lockObj->activeSelf());
  }
}

// The count reads 10 / 10 for a set whose reward was taken and 0 / 10 for one never opened; a set
// with no piece yet shows its hint.
TEST_F(HousingTest, CountsOfACompleteAndAnUnopenedSet) {
  for (int c = 0; c < 10; ++c) data().SetChapterStateList(c, kComplete);
  data().SetHousingStateList(0, 11);
  OpenLobby();
  EXPECT_EQ(Page(0).RewardCount->text(), "10 / 10");
  EXPECT_EQ(Page(2).RewardCount->text(), "0 / 10");
  EXPECT_EQ(Page(0).state, HousingState::complete);
  EXPECT_EQ(Page(2).state, HousingState::none);
  EXPECT_EQ(data().GetHousingStateList(2), -1);
  EXPECT_TRUE(Page(1).noticeObj->activeSelf() == !Page(1).lockObj->activeSelf());
  EXPECT_FALSE(Page(0).noticeObj->activeSelf());
}

// The last set's reward gives balls 22 and 23 and opens no further set.
TEST_F(HousingTest, CompletingTheLastSetOpensNothing) {
  for (int g = 0; g < 5; ++g) data().SetHousingStateList(g, g < 4 ? 11 : 10);
  for (int c = 0; c < 50; ++c) data().SetChapterStateList(c, kComplete);
  ProgressTo(1000);
  OpenLobby();
  GoTo(LobbyState::Housing);
  EXPECT_EQ(housing().idx, 4);
  ASSERT_TRUE(completion().IsOpen());
  completion().ClickRewardGet();
  RunFor(0.6);
  completion().RewardPup->ClosePupTPTS();
  RunFor(0.6);
  EXPECT_EQ(data().GetHousingStateList(4), 11);
  for (int g = 0; g < 4; ++g) EXPECT_EQ(data().GetHousingStateList(g), 11);
  EXPECT_EQ(data().BallSprite(), 23);
  EXPECT_EQ(data().GetCharBallList(22), static_cast<int>(ShopState::UnUse));
}

// A housing value no play leaves reads as a set collecting from nothing, with a log line.
TEST_F(HousingTest, AValueOutOfRangeReadsAsCollecting) {
  store.SetIntArray("HousingStateList", {0, 12, -1, -7, -1});
  LogCapture log;
  data().InitGameData();
  EXPECT_FALSE(log.lines.empty());
  ProgressTo(401);
  OpenLobby();
  EXPECT_EQ(Page(1).state, HousingState::collect);
  EXPECT_EQ(Page(1).RewardCount->text(), "0 / 10");
  EXPECT_EQ(Page(3).RewardCount->text(), "0 / 10");
}

// Paging and the help: the help explains the reward of the set shown.
TEST_F(HousingTest, PagingAndTheHelpOfTheSetShown) {
  OpenLobby();
  GoTo(LobbyState::Housing);
  EXPECT_EQ(housing().idx, 0);
  EXPECT_FALSE(Shown(housing().btns[0]));
  Tap(housing().btns[1]->position());
  RunFor(0.3);
  EXPECT_EQ(housing().idx, 1);
  EXPECT_TRUE(Shown(Page(1).node()));
  EXPECT_FALSE(Shown(Page(0).node()));
  Tap(world.ActiveScene()->Find("Lobby/Views/Content/Housing/Help")->position());
  RunFor(0.6);
  HouInfoControl& help = *lobby().houInfo;
  ASSERT_TRUE(help.IsOpen());
  EXPECT_EQ(help.idx, 1);
  EXPECT_TRUE(help.rewardList[1]->activeSelf());
  EXPECT_FALSE(help.rewardList[0]->activeSelf());
  PressBack();
  RunFor(0.6);
  EXPECT_FALSE(help.IsOpen());
  EXPECT_EQ(lobby().curPopup, nullptr);
}

}  // namespace
