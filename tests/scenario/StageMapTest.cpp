#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UICollider.h"
#include "lobby/LobbyManager.h"
#include "lobby/StageBtnControl.h"
#include "lobby/StagePupControl.h"
#include "lobby/StagePuzzleRewardPupControl.h"
#include "lobby/StageSetControl.h"
#include "scenes/LobbyScene.h"
#include "services/GameSounds.h"
#include "tests/helpers/GameHarness.h"

namespace {

constexpr int kNone = static_cast<int>(StageStarState::none);
constexpr int kCollect = static_cast<int>(StageStarState::collect);
constexpr int kGetReward = static_cast<int>(StageStarState::getreward);
constexpr int kComplete = static_cast<int>(StageStarState::complete);

class StageMapTest : public ::testing::Test, public GameHarness {
 protected:
  // Stages before `current` cleared, `current` open.
  void ProgressTo(int current) {
    for (int s = 1; s < current; ++s) data().SetStageClearList(s - 1, 2);
    data().SetStageClearList(current - 1, 1);
  }
  // The lobby, then the map through its button.
  void OpenMap() {
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    RunFor(0.1);
    Tap(world.ActiveScene()->Find(LobbyScene::kMapButton)->position());
    RunFor(0.5);
  }
  StagePupControl& map() { return *LobbyManager::instance->stagePup; }
  // The row of chapter `c` (1-50) on the page shown.
  StageSetControl& Row(int c) {
    StageSetControl& row = *map().myStageSetList[static_cast<size_t>(StagePupControl::kRows - 1 - (c - 1) % 10)];
    EXPECT_EQ(row.curChapterNum, c);
    return row;
  }
  StageBtnControl& Button(int s) { return *Row((s - 1) / 20 + 1).StageBtnList[static_cast<size_t>((s - 1) % 20)]; }
  static bool Shown(const engine::Node* node) { return node->activeInHierarchy(); }
};

// A fresh map: page 1 / 5, stage 1 open and current, chapter 1 collecting on brown, the others grey;
// every tenth stage has the boss face, icon and lock.
TEST_F(StageMapTest, AFreshMapShowsTheFirstChapterCollectingAndBossStagesLocked) {
  OpenMap();
  ASSERT_EQ(LobbyManager::instance->curPopup, &map());
  EXPECT_EQ(map().stagePage->text(), "1 / 5");
  EXPECT_FALSE(Shown(map().btns[0]));
  EXPECT_TRUE(Shown(map().btns[2]));
  EXPECT_TRUE(Shown(map().btns[1]));
  // The page buttons carry an arrow and a caption; the first page's Prev is the same, greyed, and
  // takes no tap.
  for (size_t i : {1u, 2u}) {
    const engine::Node& button = *map().btns[i];
    EXPECT_TRUE(button.Find("Icon")) << button.name << " has no arrow";
    std::string caption = button.Find("Text")->GetComponent<engine::Label>()->text();
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    EXPECT_EQ(caption, i == 1 ? "Next" : "Prev");
  }
  EXPECT_FALSE(map().btns[2]->GetComponent<engine::UICollider>()->enabled());
  EXPECT_EQ(map().btns[2]->GetComponent<engine::Sprite>()->spriteName, "ig_btn_grey");
  EXPECT_EQ(Row(2).LevelNums->text(), "STAGE 21-40");
  EXPECT_EQ(Row(1).StarCountNum->text(), "0 / 60");
  EXPECT_EQ(Row(1).stageSetBG->spriteName, "Btn_Brown");
  EXPECT_TRUE(Shown(Row(1).RewardBtnObjs[0]));
  for (int c = 2; c <= 10; ++c) EXPECT_EQ(Row(c).stageSetBG->spriteName, "Btn_Gray") << c;

  struct Case {
    int stage;
    const char* face;
    bool locked, boss, current;
  };
  for (const Case& c : {Case{1, "lb_stage_current", false, false, true}, Case{2, "lb_stage_locked", true, false, false},
                        Case{10, "lb_boss_locked", true, true, false}, Case{30, "lb_boss_locked", true, true, false},
                        Case{31, "lb_stage_locked", true, false, false}}) {
    SCOPED_TRACE(c.stage);
    StageBtnControl& b = Button(c.stage);
    EXPECT_EQ(b.myLabel->text(), std::to_string(c.stage));
    EXPECT_EQ(b.mySprite->spriteName, c.face);
    EXPECT_EQ(Shown(b.lockImg->node()), c.locked);
    EXPECT_EQ(b.lockImg->spriteName, c.boss ? "lb_lock_boss" : "lb_lock_small");
    EXPECT_EQ(Shown(b.bossStage_Icon), c.boss);
    EXPECT_EQ(Shown(b.glowImg), c.current);
    EXPECT_EQ(b.bgTA->enabled(), c.current);
    EXPECT_EQ(b.myBoxColl->enabled(), !c.locked);
  }
}

// Stars show on the open stages; 60 stars of chapter 3 store it as waiting for its reward, open
// chapter 4, show the reward button on white and light the map's sign in the lobby.
TEST_F(StageMapTest, SixtyStarsOfAChapterWaitForItsRewardAndOpenTheNext) {
  ProgressTo(61);
  for (int s = 41; s <= 60; ++s) data().SetStageStarList(s - 1, 3);
  data().SetStageStarList(0, 2);
  data().SetChapterStateList(0, kComplete);
  data().SetChapterStateList(1, kComplete);
  data().SetChapterStateList(2, kCollect);
  OpenMap();
  EXPECT_EQ(data().GetChapterStateList(2), kGetReward);
  EXPECT_EQ(data().GetChapterStateList(3), kCollect);
  EXPECT_EQ(Row(3).StarCountNum->text(), "60 / 60");
  EXPECT_EQ(Row(3).stageSetBG->spriteName, "Btn_White");
  EXPECT_TRUE(Shown(Row(3).RewardBtnObjs[1]));
  EXPECT_FALSE(Shown(Row(3).RewardBtnObjs[0]));
  EXPECT_TRUE(Shown(Row(1).RewardBtnObjs[2]));
  EXPECT_EQ(Row(4).stageSetBG->spriteName, "Btn_Brown");
  EXPECT_TRUE(Shown(LobbyManager::instance->NewSignObj[1]));
  StageBtnControl& first = Button(1);
  EXPECT_TRUE(Shown(first.StarImgArr[1]));
  EXPECT_FALSE(Shown(first.StarImgArr[2]));

  // The reward button opens the chapter's reward in the map's place with effect 19; while its
  // animation plays neither the back key nor a close gives the reward.
  const int pieces = data().GetHousingStateList(0);
  audio.ClearPlays();
  Tap(Row(3).RewardBtnObjs[1]->position());
  StagePuzzleRewardPupControl& reward = *map().myHousingRewardPup;
  ASSERT_TRUE(reward.IsOpen());
  EXPECT_TRUE(std::any_of(audio.Plays().begin(), audio.Plays().end(),
                          [](const auto& p) { return p.clip == GameSounds::EffectName(19); }));
  EXPECT_EQ(reward.ChapterNum, 2);
  EXPECT_EQ(reward.imgName, "Housing00_Icon_02");
  EXPECT_EQ(LobbyManager::instance->curPopup, &reward);
  RunFor(0.5);
  EXPECT_FALSE(map().IsOpen());
  EXPECT_TRUE(reward.isAniPlay);
  PressBack();
  reward.ClosePupTPTS();
  EXPECT_TRUE(reward.IsOpen());
  EXPECT_EQ(data().GetChapterStateList(2), kGetReward);
  // The animation's end gives it: the chapter complete, a piece for housing set 1, the map again.
  RunFor(2);
  EXPECT_FALSE(reward.IsOpen());
  EXPECT_EQ(data().GetChapterStateList(2), kComplete);
  EXPECT_EQ(data().GetHousingStateList(0), pieces < 0 ? 1 : pieces + 1);
  EXPECT_TRUE(map().IsOpen());
  EXPECT_EQ(LobbyManager::instance->curPopup, &map());
  EXPECT_TRUE(Shown(Row(3).RewardBtnObjs[2]));
  EXPECT_FALSE(Shown(LobbyManager::instance->NewSignObj[1]));
}

// The reward of chapter 10, the last of housing set 1, and of chapter 50, after which no chapter
// opens: each gives its set one more piece.
TEST_F(StageMapTest, TheLastChaptersRewardGivesItsSetAPieceAndOpensNothing) {
  struct Case {
    int chapter;  // 0-based
    const char* piece;
  };
  for (const Case& c : {Case{9, "Housing00_Icon_09"}, Case{49, "Housing04_Icon_09"}}) {
    SCOPED_TRACE(c.chapter);
    data().SetChapterStateList(c.chapter, kGetReward);
    if (c.chapter + 1 < StagePupControl::kChapters) data().SetChapterStateList(c.chapter + 1, kNone);
    data().SetHousingStateList(c.chapter / 10, 3);
    OpenMap();
    map().CallHousingRewardPup(StagePuzzleRewardPupControl::PieceName(c.chapter), c.chapter);
    EXPECT_EQ(map().myHousingRewardPup->imgName, c.piece);
    RunFor(2.5);
    EXPECT_EQ(data().GetChapterStateList(c.chapter), kComplete);
    EXPECT_EQ(data().GetHousingStateList(c.chapter / 10), 4);
    if (c.chapter + 1 < StagePupControl::kChapters) {
      EXPECT_EQ(data().GetChapterStateList(c.chapter + 1), kCollect);
    }
    map().ClosePupTPTS();
    RunFor(0.5);
  }
}

// A chapter passed but never opened is opened as its page is drawn, unless the furthest stage is the
// first of a chapter.
TEST_F(StageMapTest, PassedChaptersThatNeverOpenedAreRepaired) {
  struct Case {
    int current;
    int chapter2;  // state of chapter 2 (index 1) after drawing
  };
  for (const Case& c : {Case{45, kCollect}, Case{40, kNone}}) {
    SCOPED_TRACE(c.current);
    for (int s = 1; s <= 60; ++s) data().SetStageClearList(s - 1, 0);
    ProgressTo(c.current);
    data().SetChapterStateList(1, kNone);
    OpenMap();
    EXPECT_EQ(data().GetChapterStateList(1), c.chapter2);
  }
}

// At stage 437 with chapter 22 the last one collecting, the map opens on page 3, scrolled so that
// chapter 22, the second row from the bottom, is in view; paging on shows the next page at its bottom.
TEST_F(StageMapTest, TheMapOpensOnThePageOfTheCurrentStage) {
  ProgressTo(437);
  for (int c = 0; c < 21; ++c) data().SetChapterStateList(c, kComplete);
  data().SetChapterStateList(21, kCollect);
  OpenMap();
  EXPECT_EQ(map().table_idx, 2);
  EXPECT_EQ(map().stagePage->text(), "3 / 5");
  EXPECT_NEAR(map().ScrollAmount(), 1 - 1.0f / 9, 1e-3);
  EXPECT_EQ(Row(22).LevelNums->text(), "STAGE 421-440");
  EXPECT_EQ(Button(437).mySprite->spriteName, "lb_stage_current");
  map().NextBtn();
  EXPECT_EQ(map().stagePage->text(), "4 / 5");
  EXPECT_EQ(Row(31).LevelNums->text(), "STAGE 601-620");
  EXPECT_NEAR(map().ScrollAmount(), 1, 1e-3);
}

// With the last stage chosen and open, stage 1000 carries the pulse.
TEST_F(StageMapTest, TheLastStagePulsesWhenItIsTheOneChosen) {
  ProgressTo(1000);
  data().SetCurGameStage(1000);
  OpenMap();
  EXPECT_EQ(map().stagePage->text(), "5 / 5");
  EXPECT_FALSE(Shown(map().btns[1]));
  StageBtnControl& last = Button(1000);
  EXPECT_EQ(last.mySprite->spriteName, "lb_boss_current");
  EXPECT_TRUE(Shown(last.glowImg));
  EXPECT_TRUE(last.bgTA->enabled());
}

// Stage 1000 chosen after it was cleared, with stage 499 still open behind it: both pulse, the
// furthest open stage as ever and the last stage as the one chosen.
TEST_F(StageMapTest, TheFurthestOpenStagePulsesBesideTheLastStageChosen) {
  ProgressTo(1000);
  data().SetStageClearList(999, 2);
  data().SetStageClearList(498, 1);
  ASSERT_EQ(data().curStageIdx(), 499);
  data().SetCurGameStage(1000);
  OpenMap();
  ASSERT_EQ(map().stagePage->text(), "3 / 5");
  EXPECT_TRUE(Button(499).bgTA->enabled());
  EXPECT_EQ(Button(499).mySprite->spriteName, "lb_stage_current");
  EXPECT_FALSE(Button(498).bgTA->enabled());
  map().NextBtn();
  map().NextBtn();
  ASSERT_EQ(map().stagePage->text(), "5 / 5");
  EXPECT_TRUE(Button(1000).bgTA->enabled());
  EXPECT_FALSE(Button(999).bgTA->enabled());
}

// Through the pointer: a locked stage does nothing, an open one is played.
TEST_F(StageMapTest, TappingAnOpenStagePlaysIt) {
  ProgressTo(3);
  OpenMap();
  Tap(Button(4).node()->position());
  EXPECT_FALSE(world.IsLoadingScene());
  Tap(Button(2).node()->position());
  EXPECT_TRUE(world.IsLoadingScene() || world.ActiveSceneIndex() == static_cast<int>(SceneType::Ingame));
  EXPECT_EQ(data().CurGameStage(), 2);
  EXPECT_EQ(data().CurGameMode(), GameMode::STAGE);
}

}  // namespace
