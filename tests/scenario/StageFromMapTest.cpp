#include <gtest/gtest.h>

#include <string>

#include "app/bot/AutoPlayer.h"
#include "data/DataManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UICollider.h"
#include "lobby/LobbyManager.h"
#include "lobby/StageBtnControl.h"
#include "lobby/StagePupControl.h"
#include "lobby/StageSetControl.h"
#include "play/hud/ResultButton.h"
#include "scenes/LobbyScene.h"
#include "tests/helpers/GameHarness.h"

namespace {

// A stage game picked on the map and played to its result, everything through the pointer; the
// result's Lobby button comes back to the map.
class StageFromMapTest : public ::testing::Test, public GameHarness {
 protected:
  engine::Node* Find(const std::string& path) { return world.ActiveScene()->Find(path); }
  StagePupControl& map() { return *LobbyManager::instance->stagePup; }
  StageBtnControl& Button(int s) {
    StageSetControl& row = *map().myStageSetList[static_cast<size_t>(StagePupControl::kRows - 1 - (s - 1) / 20 % 10)];
    return *row.StageBtnList[static_cast<size_t>((s - 1) % 20)];
  }
  bool InLobby() { return world.ActiveSceneIndex() == static_cast<int>(SceneType::Lobby) && !world.IsLoadingScene(); }
  bool InGame() { return world.ActiveSceneIndex() == static_cast<int>(SceneType::Ingame) && !world.IsLoadingScene(); }
  // The Lobby button of the result panel shown, once it has popped in.
  void PressResultLobby() {
    RunFor(1);
    for (const ResultButton* b : world.ActiveScene()->Root()->GetComponentsInChildren<ResultButton>()) {
      if (b->idx == 1 && b->node()->activeInHierarchy()) {
        Tap(b->node()->position());
        return;
      }
    }
    ADD_FAILURE() << "no Lobby button on the screen";
  }
};

TEST_F(StageFromMapTest, AStageWonFromTheMapShowsItsStarsAndOpensTheNextOnTheMap) {
  // At the last reward level one game fills no reward bar: no reward popup covers the result panel.
  data().SetIngameRewardLevel(20);
  world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
  RunFor(0.1);
  Tap(Find(LobbyScene::TabPath(LobbyState::Mode))->position());
  RunFor(1);
  Tap(Find(LobbyScene::kModeMapButton)->position());
  RunFor(0.6);
  ASSERT_TRUE(map().IsOpen());
  Tap(Button(1).node()->position());
  ASSERT_TRUE(RunUntil([&] { return InGame(); }, 5));
  EXPECT_EQ(data().CurGameStage(), 1);

  engine::Node* node = world.LastingScene().CreateNode("AutoPlayer");
  auto* bot = node->AddComponent<AutoPlayer>(0, 1, 3);
  ASSERT_TRUE(RunUntil([&] { return bot->Done(); }, 600));
  ASSERT_EQ(bot->games.size(), 1u);
  ASSERT_EQ(bot->games[0]["result"], "cleared") << bot->games[0];
  const int stars = bot->games[0]["stars"];

  PressResultLobby();
  ASSERT_TRUE(RunUntil([&] { return InLobby(); }, 5));
  RunFor(0.6);
  ASSERT_TRUE(map().IsOpen());
  EXPECT_EQ(LobbyManager::instance->curPopup, &map());
  EXPECT_EQ(map().table_idx, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Button(1).StarImgArr[static_cast<size_t>(i)]->activeInHierarchy(), i < stars);
  StageBtnControl& second = Button(2);
  EXPECT_TRUE(second.isOpened);
  EXPECT_TRUE(second.myBoxColl->enabled());
  EXPECT_EQ(second.mySprite->spriteName, "lb_stage_current");
  EXPECT_FALSE(second.lockImg->node()->activeInHierarchy());
}

// The map comes back on the page the stage was picked on, not the current stage's; a stage started
// with the home view's Play button comes back to the home view.
TEST_F(StageFromMapTest, BackFromAGameTheMapOpensOnThePageItsStageWasPickedOn) {
  for (int s = 1; s < 437; ++s) data().SetStageClearList(s - 1, 2);
  data().SetStageClearList(436, 1);
  world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
  RunFor(0.1);
  Tap(Find(LobbyScene::kMapButton)->position());
  RunFor(0.6);
  ASSERT_EQ(map().table_idx, 2);
  map().PrevBtn();
  RunFor(0.3);
  Tap(Button(201).node()->position());
  ASSERT_TRUE(RunUntil([&] { return InGame(); }, 5));
  ui().ResetGame();  // the pause panel's Lobby button
  ASSERT_TRUE(RunUntil([&] { return InLobby(); }, 5));
  RunFor(0.6);
  ASSERT_TRUE(map().IsOpen());
  EXPECT_EQ(map().table_idx, 1);
  EXPECT_EQ(map().stagePage->text(), "2 / 5");

  map().ClosePupTPTS();
  RunFor(0.6);
  Tap(Find(LobbyScene::kStartButton)->position());
  ASSERT_TRUE(RunUntil([&] { return InGame(); }, 5));
  ui().ResetGame();
  ASSERT_TRUE(RunUntil([&] { return InLobby(); }, 5));
  RunFor(0.6);
  EXPECT_FALSE(map().IsOpen());
  EXPECT_EQ(LobbyManager::instance->curPopup, nullptr);
}

}  // namespace
