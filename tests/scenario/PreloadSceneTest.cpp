#include <gtest/gtest.h>

#include "data/PreloadControl.h"
#include "data/PreloaderAnimEnd.h"
#include "data/SwitchScenes.h"
#include "engine/platform/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "popups/ExitPupControl.h"
#include "scenes/LobbyScene.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/LogCapture.h"

namespace {

class PreloadSceneTest : public ::testing::Test, public GameHarness {
 protected:
  void TearDown() override { engine::Network::SetReachable(true); }

  void OpenPreload() { world.LoadSceneNow(static_cast<int>(SceneType::Preload)); }
  int Scene() { return world.ActiveSceneIndex(); }
  engine::Node* Find(const char* path) { return world.ActiveScene()->Find(path); }
  static constexpr int kPreload = static_cast<int>(SceneType::Preload);
  static constexpr int kLobby = static_cast<int>(SceneType::Lobby);
};

// The splash opens with its sting, stands for its three seconds and leads into the lobby once,
// logging the entry; the test switches are not there for a player.
TEST_F(PreloadSceneTest, TheSplashLeadsIntoTheLobbyAfterThreeSecondsAndLogsTheEntry) {
  audio.ClearPlays();
  OpenPreload();
  world.Frame(kFrame);
  ASSERT_FALSE(audio.Plays().empty());
  EXPECT_EQ(audio.Plays().front().clip, GameSounds::EffectName(GameSounds::kSplashSting));
  EXPECT_FALSE(Find("Preload/TestTools")->activeSelf());
  RunFor(PreloaderAnimEnd::kSplashSeconds - 0.1 - kFrame);
  EXPECT_EQ(Scene(), kPreload);
  RunFor(0.2);
  EXPECT_EQ(Scene(), kLobby);
  RunFor(5);
  EXPECT_EQ(Scene(), kLobby);
  EXPECT_EQ(analytics.Events(),
            (std::vector<AnalyticsLog::Event>{{"new_user", "new_user", data().AnalyticsMsgList[0]}}));
}

// Without a network the lobby follows all the same, and the entry is never logged, also not once the
// network is back.
TEST_F(PreloadSceneTest, OfflineTheLobbyFollowsWithoutAnEventThenOrLater) {
  engine::Network::SetReachable(false);
  OpenPreload();
  RunFor(PreloaderAnimEnd::kSplashSeconds + 0.1);
  EXPECT_EQ(Scene(), kLobby);
  engine::Network::SetReachable(true);
  RunFor(1);
  EXPECT_TRUE(analytics.Events().empty());
}

// The back key asks whether to quit and the splash waits for the answer; the back key again takes the
// question back, a tap on the dimmed background too, and Yes quits.
TEST_F(PreloadSceneTest, TheBackKeyAsksWhetherToQuitWhileTheSplashWaits) {
  OpenPreload();
  RunFor(1);
  PressBack();
  auto* exit = Find("Preload/Popups/ExitPopup")->GetComponent<ExitPupControl>();
  EXPECT_TRUE(exit->IsOpen());
  EXPECT_TRUE(PreloadControl::instance->isExitOpen);
  EXPECT_TRUE(Find("Preload/Popups/PopupBG")->activeSelf());
  RunFor(5);
  EXPECT_EQ(Scene(), kPreload) << "the splash went on under the question";
  PressBack();
  EXPECT_FALSE(exit->IsOpen());
  EXPECT_FALSE(PreloadControl::instance->isExitOpen);

  PressBack();
  RunFor(0.5);
  Tap({0, 560});  // the dimmed background above the card
  EXPECT_FALSE(exit->IsOpen());
  RunFor(0.5);
  EXPECT_FALSE(Find("Preload/Popups/PopupBG")->activeSelf());
  EXPECT_FALSE(world.QuitRequested());

  PressBack();
  RunFor(0.5);
  Tap(Find("Preload/Popups/ExitPopup/Card/Yes")->position());
  EXPECT_TRUE(world.QuitRequested());
}

// In the development environment the splash carries the switches: test mode gives 100,000 coins and
// every stage open with three stars; back to live mode with the reset switch wipes it again. A
// developer's run logs no analytics.
TEST_F(PreloadSceneTest, TheDevelopersTestModeOpensEveryStageWithThreeStars) {
  data().isDevelopment = true;
  data().SetCoin(1234);
  OpenPreload();
  world.Frame(kFrame);
  ASSERT_TRUE(Find("Preload/TestTools")->activeInHierarchy());
  Tap(Find("Preload/TestTools/TestMode")->position());
  EXPECT_TRUE(data().isTestMode);
  EXPECT_EQ(data().GetCoin(), 100000);
  EXPECT_TRUE(data().LobbyTutorial());
  EXPECT_EQ(data().CurGameStage(), 1);
  for (int stage : {0, 499, 999}) {
    EXPECT_EQ(data().GetStageStarList(stage), 3);
    EXPECT_EQ(data().GetStageClearList(stage), true);
  }
  EXPECT_EQ(data().GetChapterStateList(49), 1);
  EXPECT_EQ(data().GetCharBallList(0), static_cast<int>(ShopState::UnUse));
  EXPECT_EQ(PreloadControl::instance->TestModeTxt->text(), "TEST MODE");

  Tap(Find("Preload/TestTools/ResetStage")->position());
  Tap(Find("Preload/TestTools/TestMode")->position());
  EXPECT_FALSE(data().isTestMode);
  EXPECT_EQ(PreloadControl::instance->TestModeTxt->text(), "LIVE MODE");
  EXPECT_EQ(data().GetCoin(), 300);
  EXPECT_EQ(data().GetStageStarList(0), 0);
  EXPECT_EQ(data().GetChapterStateList(1), -1);
  RunFor(PreloaderAnimEnd::kSplashSeconds);
  EXPECT_EQ(Scene(), kLobby);
  EXPECT_TRUE(analytics.Events().empty());
}

// A scene button refuses a negative number and one that is no scene, and is not clickable on the scene
// it would open.
TEST_F(PreloadSceneTest, ASceneButtonRefusesScenesThatDoNotExist) {
  OpenPreload();
  engine::Node* node = world.ActiveScene()->CreateNode("Switch");
  auto* button = node->AddComponent<engine::Button>();
  auto* switcher = node->AddComponent<SwitchScenes>();
  switcher->sceneNum = kPreload;
  world.Frame(kFrame);
  EXPECT_FALSE(button->IsEnabled());
  struct Case {
    int scene;
    const char* logged;
  };
  for (const Case& c : {Case{-1, "no negative scenes"}, Case{3, "scene doesn't exist"}}) {
    LogCapture log;
    switcher->sceneNum = c.scene;
    switcher->Press();
    EXPECT_FALSE(world.IsLoadingScene());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], c.logged);
  }
  switcher->sceneNum = kLobby;
  switcher->Press();
  world.Frame(kFrame);
  EXPECT_EQ(Scene(), kLobby);
}

// The reset starts the progress again with a bonus and goes to the lobby, logging it; the lobby's own
// call logs its entry only outside the development environment.
TEST_F(PreloadSceneTest, TheProgressResetAndTheLobbyCall) {
  data().SetCoin(200);
  data().SetCurGameStage(40);
  data().SetStageStarList(5, 3);
  data().SetBallSprite(4);
  data().SetStartTutorial(12);
  OpenPreload();
  world.Frame(kFrame);
  data().GameResetReward();
  world.Frame(kFrame);
  EXPECT_EQ(Scene(), kLobby);
  EXPECT_EQ(data().GetCoin(), 3500);
  EXPECT_EQ(data().CurGameStage(), 1);
  EXPECT_EQ(data().GetStageStarList(5), 0);
  EXPECT_EQ(data().BallSprite(), 0);
  EXPECT_FALSE(data().HasStartTutorial());
  EXPECT_EQ(data().AnalyticsMsgList[0], data().AnalyticsMsgList[DataManager::analyticsMsgCount])
      << "the messages are read again after the first copy";
  ASSERT_EQ(analytics.Events().size(), 1u);
  EXPECT_EQ(analytics.Events()[0].value, data().AnalyticsMsgList[0]);

  for (bool development : {false, true}) {
    data().isDevelopment = development;
    OpenPreload();
    data().CallLobby();
    world.Frame(kFrame);
    EXPECT_EQ(Scene(), kLobby);
  }
  EXPECT_EQ(analytics.Events().size(), 2u);
}

// The lobby's start button plays the stored mode; the hundred-ball and the endless games are logged
// as menu choices.
TEST_F(PreloadSceneTest, TheLobbysStartButtonPlaysTheStoredModeAndLogsTheMenuChoice) {
  struct Case {
    GameMode mode;
    int message;  // -1: none
  };
  for (const Case& c : {Case{GameMode::STAGE, -1}, Case{GameMode::BALL100, 5}, Case{GameMode::CLASSIC, 6}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    data().SetCurGameMode(c.mode);
    world.LoadSceneNow(kLobby);
    world.Frame(kFrame);
    const size_t before = analytics.Events().size();
    Tap(Find(LobbyScene::kStartButton)->position());
    world.Frame(kFrame);
    EXPECT_EQ(Scene(), static_cast<int>(SceneType::Ingame));
    EXPECT_EQ(data().CurGameMode(), c.mode);
    std::vector<AnalyticsLog::Event> logged(analytics.Events().begin() + static_cast<long>(before),
                                            analytics.Events().end());
    if (c.message < 0) {
      EXPECT_TRUE(logged.empty());
    } else {
      EXPECT_EQ(logged, (std::vector<AnalyticsLog::Event>{{"menu", "menu", data().AnalyticsMsgList[c.message]}}));
    }
  }
}

}  // namespace
