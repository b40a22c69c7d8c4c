/*
 * Drives a running game's HUD through the test harness and checks how LobbyController moves
 * between UI states. A test opens a mode, runs the clock until play has begun, then presses keys,
 * taps buttons or calls SetTween. States form a stack: uiState is the one in front and addState
 * holds those beneath it, so plain play has an empty addState. The pause works through the world
 * clock's timeScale, which the tests read and set too. Starting a scene takes time, so tests of
 * play itself run 1.5 s first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "play/hud/LobbyController.h"
#include "popups/CommonPupControl.h"
#include "tests/helpers/GameHarness.h"

namespace {

class LobbyControllerTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override { KeepLobbyEmpty(); }
  engine::Node* PausePanel() { return hud.root->Find("Overlay/PausePanel"); }
  engine::Node* Backdrop() { return hud.root->Find("Overlay/BackBG"); }
};

// The key does nothing after 1.0 s of running and opens the pause 0.2 s later. A second press must
// pop the pause again and leave addState empty.
TEST_F(LobbyControllerTest, BackKeyIsIgnoredWhileTheSceneSetsUpThenPausesAndResumesToTheFormerSpeed) {
  Open(GameMode::STAGE);
  RunFor(1.0);
  // A speed other than 1 shows that resuming brings back the speed from before the pause and does
  // not simply reset it to 1.
  world.clock().timeScale = 3;  // a fast-forwarded volley
  PressBack();
  EXPECT_EQ(controller().uiState, UIState::InGame);
  EXPECT_EQ(world.clock().timeScale, 3);

  RunFor(0.2);  // 1.3 s of game time have passed at x3
  PressBack();
  EXPECT_EQ(controller().uiState, UIState::Pause);
  EXPECT_EQ(world.clock().timeScale, 0);
  EXPECT_TRUE(PausePanel()->activeSelf());
  EXPECT_TRUE(Backdrop()->activeSelf());

  PressBack();
  EXPECT_EQ(controller().uiState, UIState::InGame);
  EXPECT_EQ(world.clock().timeScale, 3);
  EXPECT_TRUE(controller().addState.empty());
  EXPECT_FALSE(PausePanel()->activeSelf());
  EXPECT_FALSE(Backdrop()->activeSelf());
}

TEST_F(LobbyControllerTest, ThePauseButtonOpensThePauseAndResumeClosesIt) {
  Open(GameMode::CLASSIC);
  RunFor(1.5);
  Tap(hud.root->Find("TopBar/PauseButton")->position());
  ASSERT_EQ(controller().uiState, UIState::Pause);
  RunFor(0.5);  // the pop-in runs on real time while the game stands still
  // With timeScale at 0, a pop-in on game time would never reach full scale.
  EXPECT_EQ(PausePanel()->localScale().x, 1);
  Tap(PausePanel()->Find("Resume")->position());
  EXPECT_EQ(controller().uiState, UIState::InGame);
  EXPECT_EQ(world.clock().timeScale, 1);
}

TEST_F(LobbyControllerTest, StageClearedClosesEveryOpenStateFirst) {
  Open(GameMode::STAGE);
  RunFor(1.5);
  world.clock().timeScale = 2;
  // Two states go on top of play, so addState grows to two entries while Tutorial2, the state in
  // front, is not counted in it.
  controller().SetTween(UIState::Pause, true);
  controller().SetTween(UIState::Tutorial2, true);
  ASSERT_EQ(controller().addState.size(), 2u);

  // Opening the result first unwinds Tutorial2 and Pause, then stacks itself on InGame, which is
  // why addState ends with one entry and not three. The unwinding also restores speed 2. The
  // backdrop stays on, now behind the result.
  controller().SetTween(UIState::ResultSuc, true);
  EXPECT_EQ(controller().uiState, UIState::ResultSuc);
  EXPECT_EQ(controller().addState, std::vector<UIState>{UIState::InGame});
  EXPECT_EQ(world.clock().timeScale, 2);
  EXPECT_FALSE(PausePanel()->activeSelf());
  EXPECT_TRUE(Backdrop()->activeSelf());
}

TEST_F(LobbyControllerTest, ClosingWithAnEmptyStackChangesNothing) {
  Open(GameMode::STAGE);
  RunFor(1.5);
  // The tutorial was never opened, and SetBack has nothing to pop; neither may disturb the running
  // game.
  controller().SetTween(UIState::Tutorial, false);
  controller().SetBack();
  EXPECT_EQ(controller().uiState, UIState::InGame);
  EXPECT_TRUE(controller().addState.empty());
}

TEST_F(LobbyControllerTest, TheBoardFollowsTheModeAndTheStageRows) {
  struct Case {
    GameMode mode;
    int curRow;
    int board;
    float catcherY;
    int posCorrection;
  };
  // In stage mode the row count picks the board: 21 rows give board 2 with its own catcher height,
  // 15 give board 1 and 9 give board 0. The other modes keep their board whatever the rows, so
  // shooting stays on board 1 with 21 and BALL100 on board 0 with 15.
  for (const Case& c :
       {Case{GameMode::STAGE, 21, 2, -430, 455}, Case{GameMode::STAGE, 15, 1, IngameField::kCatcherY, 220},
        Case{GameMode::STAGE, 9, 0, IngameField::kCatcherY, 0},
        Case{GameMode::SHOOTING, 21, 1, IngameField::kCatcherY, 220},
        Case{GameMode::CLASSIC, 21, 0, IngameField::kCatcherY, 0},
        Case{GameMode::BALL100, 15, 0, IngameField::kCatcherY, 0}}) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " rows " << c.curRow);
    // A value no case expects, so that a correction of 0 proves the scene start wrote it.
    data().stagePosCorrection = -1;
    Open(c.mode, 1, c.curRow);
    RunFor(0.05);
    EXPECT_EQ(controller().brickManagers[c.board], nullptr) << "too early";
    RunFor(0.1);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(BoardActive(b), b == c.board) << "board " << b;
    EXPECT_EQ(field.catcher->node()->localPosition().y, c.catcherY);
    EXPECT_EQ(data().stagePosCorrection, c.posCorrection);
    EXPECT_EQ(controller().uiState, UIState::InGame);
  }
}

// The boss marker in the map data survives only in STAGE mode on a multiple of ten: stage 20 keeps
// it and stage 21 falls back to STAGE. CLASSIC and STAGEBOSS lose it even on stage 20.
TEST_F(LobbyControllerTest, OnlyEveryTenthStageOfTheStageModeKeepsItsBossMarker) {
  struct Case {
    GameMode mode;
    int stage;
    GameMode marker;
  };
  for (const Case& c : {Case{GameMode::STAGE, 20, GameMode::STAGEBOSS}, Case{GameMode::STAGE, 21, GameMode::STAGE},
                        Case{GameMode::CLASSIC, 20, GameMode::STAGE}, Case{GameMode::STAGEBOSS, 20, GameMode::STAGE}}) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " stage " << c.stage);
    Open(c.mode, c.stage);
    // Must come after Open and before the next frame, the one that settles the marker.
    data().curMapDataList.MyGM = static_cast<int>(GameMode::STAGEBOSS);  // as the stage file says
    world.Frame(kFrame);
    EXPECT_EQ(data().curMapDataList.MyGM, static_cast<int>(c.marker));
  }
}

TEST_F(LobbyControllerTest, TheSceneStartFillsTheTaggedLabelsAndPlaysTheModesMusic) {
  for (auto [mode, track] : {std::pair{GameMode::STAGE, "bgm_1"}, std::pair{GameMode::STAGEBOSS, "bgm_2"}}) {
    // Drops the sounds of the previous round, so that the first play recorded belongs to this
    // scene.
    audio.ClearPlays();
    // SetCoin adds its argument to the balance, hence the difference: from 321 coins it adds
    // 54,000.
    data().SetCoin(54321 - data().GetCoin());  // above 99,999 the label shows "99,999+" (UIManagerTest)
    Open(mode);
    RunFor(0.2);
    ASSERT_FALSE(audio.Plays().empty());
    EXPECT_EQ(audio.Plays().front().clip, track);
    EXPECT_GE(audio.Plays().front().voice, SoundManager::kMusicVoice);  // one of the music's voices
    EXPECT_LT(audio.Plays().front().voice, SoundManager::kMusicVoice + SoundManager::kMusicVoices);
    auto* coin = hud.root->Find("TopBar/Coins/Coin")->GetComponent<engine::Label>();
    EXPECT_EQ(coin->text(), "54,321");
    EXPECT_TRUE(coin->enabled());
  }
}

TEST_F(LobbyControllerTest, AStageStartTutorialOpenedFirstKeepsPlayFromStarting) {
  Open(GameMode::STAGE);
  world.Frame(kFrame);
  // Opened one frame after the scene, before play begins. The start that normally switches to
  // InGame must then leave both the tutorial and the ball delay alone.
  controller().SetPup(UIState::Tutorial2);
  BallManager::instance->isDelay = true;
  RunFor(0.2);
  EXPECT_EQ(controller().uiState, UIState::Tutorial2);
  EXPECT_TRUE(BallManager::instance->isDelay);
}

TEST_F(LobbyControllerTest, TheTimerCountsGameTimeInPlayOnly) {
  // A game in which no volley ends by itself: the end of a volley sets the time scale back to 1.
  Open(GameMode::CLASSIC);
  RunFor(1.5);
  float before = controller().timer;
  world.clock().timeScale = 2;
  RunFor(0.5);
  // Half a second of running at speed 2 is one second of game time; the tolerance absorbs
  // whole-frame steps. Under the pause the timer must not move at all, so that check is exact.
  EXPECT_NEAR(controller().timer - before, 1.0, 0.05);
  controller().SetTween(UIState::Pause, true);
  before = controller().timer;
  RunFor(0.5);
  EXPECT_EQ(controller().timer, before);
}

TEST_F(LobbyControllerTest, ReturningFromTheBackgroundPausesOnlyDuringPlay) {
  struct Case {
    UIState state;
    bool result;
    bool pauses;
  };
  for (const Case& c :
       {Case{UIState::InGame, false, true}, Case{UIState::InGame, true, false}, Case{UIState::Tutorial, false, false},
        Case{UIState::Tutorial2, false, false}, Case{UIState::ShootingTuto, false, false}}) {
    SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << " result " << c.result);
    // A case that pauses leaves the clock at 0, which must not carry over into the next one.
    world.clock().timeScale = 1;
    Open(GameMode::STAGE);
    RunFor(1.5);
    // Play is already in InGame by now; only the tutorial states need opening.
    if (c.state != UIState::InGame) controller().SetTween(c.state, true);
    ui().isResult = c.result;
    ReturnFromBackground();
    EXPECT_EQ(controller().uiState == UIState::Pause, c.pauses);
    EXPECT_EQ(world.clock().timeScale, c.pauses ? 0 : 1);
  }
}

TEST_F(LobbyControllerTest, ReturningFromTheBackgroundWhilePausedKeepsOnePause) {
  Open(GameMode::STAGE);
  RunFor(1.5);
  PressBack();
  ReturnFromBackground();
  // A second pause would have stacked Pause on InGame, and the single back press below would no
  // longer return to play.
  EXPECT_EQ(controller().addState, std::vector<UIState>{UIState::InGame});
  PressBack();
  EXPECT_EQ(controller().uiState, UIState::InGame);
  EXPECT_EQ(world.clock().timeScale, 1);
}

TEST_F(LobbyControllerTest, BackKeyOnAResultGoesToTheLobby) {
  Open(GameMode::CLASSIC);
  RunFor(1.5);
  ui().Continue(2);
  EXPECT_EQ(controller().uiState, UIState::BestScore);
  PressBack();
  // The key only asks for the lobby; the scene has changed after the next frame.
  world.Frame(kFrame);
  EXPECT_EQ(world.ActiveSceneIndex(), static_cast<int>(SceneType::Lobby));
  EXPECT_EQ(world.clock().timeScale, 1);
}

// The back key answers the popup in front: it declines the offer of coins for a video, and answers
// any other question yes (the gift pays); only then does it reach the game (the pause opens).
TEST_F(LobbyControllerTest, TheBackKeyAnswersTheOpenPopupBeforeTheGame) {
  Open(GameMode::STAGE);
  RunFor(1.5);
  struct Case {
    CommonState purpose;
    int coins;
  };
  for (const Case& c : {Case{CommonState::GetCoinAds, 0}, Case{CommonState::GetGift, 30}}) {
    SCOPED_TRACE(static_cast<int>(c.purpose));
    // Read anew for each popup, so that the 30 coins of the gift are measured alone.
    const int coins = data().GetCoin();
    ui().CallCommonPup(static_cast<int>(c.purpose), 0, 0);
    PressBack();
    EXPECT_FALSE(ui().myCommonPup->IsOpen());
    EXPECT_EQ(ui().myCommonPup->curState, -1);
    EXPECT_EQ(data().GetCoin(), coins + c.coins);
    EXPECT_EQ(controller().uiState, UIState::InGame);
    RunFor(1.1);  // the loading overlay after a yes
  }
  PressBack();
  EXPECT_EQ(controller().uiState, UIState::Pause);
}

}  // namespace
