#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/AutoPlayer.h"
#include "data/DataManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "lobby/LobbyManager.h"
#include "lobby/StagePupControl.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "popups/ExitPupControl.h"
#include "scenes/LobbyScene.h"
#include "services/AdsManager.h"
#include "tests/helpers/GameHarness.h"

namespace {

class LobbySceneTest : public ::testing::Test, public GameHarness {
 protected:
  void OpenLobby() {
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    RunFor(0.1);
  }
  LobbyManager& lobby() { return *LobbyManager::instance; }
  engine::Node* Find(const std::string& path) { return world.ActiveScene()->Find(path); }
  void SetCoins(int coins) { data().SetCoin(coins - data().GetCoin()); }
  // Taps the tab of `view` and waits for the views to spring there.
  void GoTo(LobbyState view) {
    Tap(Find(LobbyScene::TabPath(view))->position());
    RunFor(1);
  }
  bool Shown(const engine::Node* node) { return node->activeInHierarchy(); }
};

// Coins and stars are grouped and capped at "99,999+"; best scores are grouped with no cap.
TEST_F(LobbySceneTest, CountsAreGroupedAndCappedAboveNinetyNineThousand) {
  struct Case {
    int value;
    const char* count;
    const char* best;
  };
  for (const Case& c : {Case{0, "0", "0"}, Case{99999, "99,999", "99,999"}, Case{100000, "99,999+", "100,000"},
                        Case{1234567, "99,999+", "1,234,567"}}) {
    SCOPED_TRACE(c.value);
    SetCoins(c.value);
    data().SetTotalStarCount(c.value);
    data().SetCurGameMode(GameMode::CLASSIC);
    data().SetCurrentScore(c.value);
    data().SetBestScore();
    OpenLobby();
    EXPECT_EQ(lobby().myCoin->text(), c.count);
    EXPECT_EQ(lobby().TotalStarCountTxt->text(), c.count);
    EXPECT_EQ(lobby().ClassicBestScore->text(), c.best);
  }
}

// At 99 stars a new player sees the goal of 100 and no gift; at 100 the gift button shows. Taking
// the gift pays exactly 30 coins and sets the goal to 150, whether its notice closes by its button or
// by the back key.
TEST_F(LobbySceneTest, TheStarGiftPaysThirtyCoinsOnCloseAndRaisesTheGoal) {
  data().SetTotalStarCount(99);
  OpenLobby();
  EXPECT_TRUE(Shown(lobby().StarRewardBtnObjs[0]));
  EXPECT_FALSE(Shown(lobby().StarRewardBtnObjs[1]));
  EXPECT_EQ(lobby().StarRewardCountTxt->text(), "Collect 100 stars for a gift");

  for (bool byBackKey : {true, false}) {
    SCOPED_TRACE(byBackKey ? "back key" : "OK button");
    data().SetLobbyRewardLevel(1);
    data().SetTotalStarCount(100);
    OpenLobby();
    ASSERT_TRUE(Shown(lobby().StarRewardBtnObjs[1]));
    const int coins = data().GetCoin();
    Tap(lobby().StarRewardBtnObjs[1]->position());
    ASSERT_EQ(lobby().curPopup, lobby().commonPup);
    EXPECT_EQ(data().GetCoin(), coins) << "paid before the notice closed";
    RunFor(0.5);
    if (byBackKey) {
      PressBack();
    } else {
      Tap(lobby().commonPup->myBtnArr[2]->position());
    }
    EXPECT_FALSE(lobby().commonPup->IsOpen());
    EXPECT_EQ(data().GetCoin(), coins + 30);
    EXPECT_EQ(lobby().myCoin->text(), std::to_string(coins + 30));
    EXPECT_EQ(data().GetLobbyRewardCount(), 150);
    EXPECT_EQ(lobby().StarRewardCountTxt->text(), "Collect 150 stars for a gift");
    EXPECT_TRUE(Shown(lobby().StarRewardBtnObjs[0]));
    EXPECT_FALSE(Shown(lobby().StarRewardBtnObjs[1]));
    RunFor(1.1);  // the loading overlay
    EXPECT_FALSE(lobby().isLoad);
    EXPECT_EQ(lobby().curPopup, nullptr);
  }
}

// A tab springs the views to its view and lights its tab alone; a drag ends on the view nearest the
// middle, whose tab lights.
TEST_F(LobbySceneTest, TabsAndDragsCentreAViewAndLightItsTab) {
  OpenLobby();
  auto lit = [this] {
    int which = -1;
    for (int i = 0; i < 5; ++i) {
      if (lobby().tabFaces[i]->spriteName == LobbyManager::kTabLit) which = which < 0 ? i : 99;
    }
    return which;
  };
  auto centred = [this](LobbyState view) {
    return std::abs(lobby().mainViews[static_cast<int>(view)]->position().x) < 1;
  };
  EXPECT_EQ(lobby().state, LobbyState::Lobby);
  EXPECT_EQ(lit(), static_cast<int>(LobbyState::Lobby));
  EXPECT_TRUE(centred(LobbyState::Lobby));
  for (LobbyState view : {LobbyState::Shop, LobbyState::Mode, LobbyState::Character}) {
    SCOPED_TRACE(static_cast<int>(view));
    GoTo(view);
    EXPECT_EQ(lobby().state, view);
    EXPECT_EQ(lit(), static_cast<int>(view));
    EXPECT_TRUE(centred(view));
  }
  // From the collection, a drag of a little more than half a view to the left ends on the home view.
  Pointer(engine::PointerEvent::Type::Down, {200, 0});
  for (int i = 1; i <= 10; ++i) Pointer(engine::PointerEvent::Type::Move, {200.0f - 40.0f * i, 0});
  Pointer(engine::PointerEvent::Type::Up, {-200, 0});
  RunFor(1.5);
  EXPECT_EQ(lobby().state, LobbyState::Lobby);
  EXPECT_EQ(lit(), static_cast<int>(LobbyState::Lobby));
  EXPECT_TRUE(centred(LobbyState::Lobby));
}

// The mode view's buttons start their modes, the stage button the furthest open stage.
TEST_F(LobbySceneTest, ModeButtonsStartTheirGames) {
  struct Case {
    GameMode mode;
    int stage;  // for the stage mode: the stage the game plays
  };
  data().SetStageClearList(0, 2);
  data().SetStageClearList(1, 1);
  for (const Case& c : {Case{GameMode::STAGE, 2}, Case{GameMode::BALL100, 0}, Case{GameMode::CLASSIC, 0},
                        Case{GameMode::SHOOTING, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    data().SetCurGameMode(c.mode == GameMode::SHOOTING ? GameMode::CLASSIC : GameMode::SHOOTING);
    data().SetCurGameStage(7);
    OpenLobby();
    if (c.mode == GameMode::STAGE) {
      EXPECT_EQ(lobby().startButtonLabel->text(), "Stage 2");
    }
    GoTo(LobbyState::Mode);
    Tap(Find(LobbyScene::ModeButtonPath(c.mode))->position());
    EXPECT_TRUE(world.IsLoadingScene() || world.ActiveSceneIndex() == static_cast<int>(SceneType::Ingame));
    EXPECT_EQ(data().CurGameMode(), c.mode);
    if (c.stage) {
      EXPECT_EQ(data().CurGameStage(), c.stage);
    }
    RunFor(0.2);
    // Back from the game, the lobby shows the view the game was started from.
    OpenLobby();
    EXPECT_EQ(lobby().state, LobbyState::Mode) << "the lobby came back on another view";
  }
  GoTo(LobbyState::Lobby);
  lobby().StartGame(GameMode::CLASSIC);
  RunFor(0.2);
  OpenLobby();
  EXPECT_EQ(lobby().state, LobbyState::Lobby);
}

// With a popup open the mode buttons start nothing; the back key closes it, then opens the exit popup.
TEST_F(LobbySceneTest, APopupHoldsTheButtonsAndTakesTheBackKey) {
  OpenLobby();
  GoTo(LobbyState::Mode);
  lobby().CallCommonPup(static_cast<int>(CommonState::coinLack), 0, 0);
  RunFor(0.5);
  lobby().StartGame(GameMode::CLASSIC);
  EXPECT_FALSE(world.IsLoadingScene());
  PressBack();
  EXPECT_EQ(lobby().curPopup, nullptr);
  PressBack();
  EXPECT_TRUE(lobby().exitPup->IsOpen());
}

// The bot starts a hundred-ball game from the mode view's button, which it reaches by its tab, and
// after each game comes back to the lobby for the next; it counts its visits there.
TEST_F(LobbySceneTest, TheBotStartsItsGamesFromTheModeButton) {
  data().SetCurGameMode(GameMode::BALL100);
  OpenLobby();
  engine::Node* node = world.ActiveScene()->CreateNode("AutoPlayer");
  world.DontDestroyOnLoad(node);
  auto* bot = node->AddComponent<AutoPlayer>(0, 2);
  std::vector<LobbyState> startedFrom;  // the view centred when a game's scene began to load
  bool wasLoading = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        const bool loading = world.IsLoadingScene() && world.ActiveSceneIndex() == static_cast<int>(SceneType::Lobby);
        if (loading && !wasLoading) startedFrom.push_back(lobby().state);
        wasLoading = loading;
        return bot->Done();
      },
      120));
  ASSERT_EQ(bot->games.size(), 2u);
  EXPECT_EQ(startedFrom, (std::vector<LobbyState>{LobbyState::Mode, LobbyState::Mode}));
  EXPECT_EQ(bot->lobby_visits, 2);
  EXPECT_EQ(bot->Summary()["lobby_visits"], 2);
}

// The bot plays the stage mode by picking the stored stage on the map, which it opens from the home
// view the first time and finds open again after each result's Lobby button.
TEST_F(LobbySceneTest, TheBotPicksItsStagesOnTheMap) {
  data().SetCurGameMode(GameMode::STAGE);
  data().SetCurGameStage(1);
  OpenLobby();
  engine::Node* node = world.ActiveScene()->CreateNode("AutoPlayer");
  world.DontDestroyOnLoad(node);
  auto* bot = node->AddComponent<AutoPlayer>(0, 3, 3);
  std::vector<int> pickedOnMap;  // the stage of each game begun while the map was open
  bool wasLoading = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        const bool loading = world.IsLoadingScene() && world.ActiveSceneIndex() == static_cast<int>(SceneType::Lobby);
        if (loading && !wasLoading && lobby().curPopup == lobby().stagePup)
          pickedOnMap.push_back(data().CurGameStage());
        wasLoading = loading;
        return bot->Done();
      },
      900));
  ASSERT_EQ(bot->games.size(), 3u);
  std::vector<int> played;
  for (const auto& g : bot->games) played.push_back(g["stage"]);
  EXPECT_EQ(pickedOnMap, played);
  EXPECT_EQ(bot->lobby_visits, 3);
}

// A stage out of the map's view on another page: the bot pages back to it and drags its row into
// view before it taps it.
TEST_F(LobbySceneTest, TheBotFindsAStageOffTheMapsView) {
  for (int s = 1; s < 437; ++s) data().SetStageClearList(s - 1, 2);
  data().SetStageClearList(436, 1);
  data().SetCurGameMode(GameMode::STAGE);
  data().SetCurGameStage(125);
  OpenLobby();
  engine::Node* node = world.ActiveScene()->CreateNode("AutoPlayer");
  world.DontDestroyOnLoad(node);
  node->AddComponent<AutoPlayer>(0, 1, 3);
  ASSERT_TRUE(RunUntil([&] { return world.IsLoadingScene(); }, 20));
  EXPECT_EQ(lobby().curPopup, lobby().stagePup);
  EXPECT_EQ(lobby().stagePup->table_idx, 0);
  EXPECT_EQ(data().CurGameStage(), 125);
  EXPECT_EQ(data().CurGameMode(), GameMode::STAGE);
}

// The video offers open the "no video right now" notice, which pays nothing and which the back key
// closes; our own banner strip stands where a banner advertisement would, while none is loaded.
TEST_F(LobbySceneTest, VideoOffersSayNoVideoAndPayNothing) {
  OpenLobby();
  const int coins = data().GetCoin();
  Tap(Find("Lobby/TopBar/CoinVideo")->position());
  RunFor(0.6);
  ASSERT_NE(lobby().myAdsMessPup, nullptr);
  EXPECT_TRUE(lobby().myAdsMessPup->IsOpen());
  EXPECT_EQ(lobby().curPopup, lobby().myAdsMessPup);
  PressBack();
  EXPECT_EQ(lobby().curPopup, nullptr);
  RunFor(0.6);
  EXPECT_FALSE(lobby().myAdsMessPup->IsOpen());
  lobby().WatchPreCharBallAds(3);
  EXPECT_TRUE(lobby().myAdsMessPup->IsOpen());
  EXPECT_EQ(data().GetCoin(), coins);
  EXPECT_FALSE(lobby().exitPup->IsOpen());

  EXPECT_TRUE(Shown(lobby().fakeBannerObj));
  AdsManager* ads = AdsManager::instance;
  ASSERT_NE(ads, nullptr);
  RunFor(0.1);
  EXPECT_TRUE(Shown(lobby().fakeBannerObj));
  ads->isBannerLoad = true;
  RunFor(0.1);
  EXPECT_FALSE(Shown(lobby().fakeBannerObj));
}

// The new signs: the map's while a chapter reward waits, the housing one hidden until the housing
// view has news.
TEST_F(LobbySceneTest, NewSignsShowOnlyWhatTheStoreKnows) {
  OpenLobby();
  EXPECT_FALSE(Shown(lobby().NewSignObj[0]));
  EXPECT_FALSE(Shown(lobby().NewSignObj[1]));
  data().SetChapterStateList(4, static_cast<int>(StageStarState::getreward));
  OpenLobby();
  EXPECT_TRUE(Shown(lobby().NewSignObj[1]));
  EXPECT_FALSE(Shown(lobby().NewSignObj[0]));
}

}  // namespace
