/*
 * Drives the in-game interface and checks what its nodes, labels and sounds then show. Each test
 * starts from a stage game that SetUp opens and runs for 1.5 seconds; tests that need another mode
 * or a fresh game call Open again. Calls go to ui(), the outcome is read back from it or from
 * controller(), store and audio, and Run has to advance the world before anything timed is
 * checked.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/hud/UIManager.h"
#include "tests/helpers/IngameSceneFixture.h"

namespace {

class UIManagerTest : public IngameSceneFixture {
 protected:
  void SetUp() override {
    IngameSceneFixture::SetUp();
    Open(GameMode::STAGE);
    Run(1.5);
  }
  engine::Node* Recall() { return hud.root->Find("BottomBar/Recall"); }
  engine::Node* Boosters() { return hud.root->Find("BottomBar/Boosters"); }
};

TEST_F(UIManagerTest, TheBallCountShowsTheBallsLeftAndHidesAtZero) {
  ui().SetStartBall();
  ui().SetBallCount(12);
  EXPECT_EQ(ui().ballCount->text(), "x 12");
  EXPECT_TRUE(ui().ballCount->enabled());
  ui().SetBallCount(0);
  EXPECT_FALSE(ui().ballCount->enabled());
}

TEST_F(UIManagerTest, TheShootingModeKeepsShowingAnEmptyCount) {
  Open(GameMode::SHOOTING);
  Run(0.2);
  ui().SetStartBall();
  ui().SetBallCount(0);
  EXPECT_EQ(ui().ballCount->text(), "x 0");
  EXPECT_TRUE(ui().ballCount->enabled());
}

TEST_F(UIManagerTest, TheCharacterWalksToTheLaunchPointAndTheArrowFollowsTheAim) {
  ui().SetCharPosSetting(-180);
  // After 0.1 seconds the walk must be under way but not done, so x lies strictly between 0 and
  // -180; by 0.4 seconds in all it must have arrived.
  Run(0.1);
  float midway = ui().charNode->localPosition().x;
  EXPECT_LT(midway, 0);
  EXPECT_GT(midway, -180);
  Run(0.3);
  EXPECT_FLOAT_EQ(ui().charNode->localPosition().x, -180);
  ui().SetCharPosSetting(100);  // the next turn walks from where it stands
  Run(0.4);
  EXPECT_FLOAT_EQ(ui().charNode->localPosition().x, 100);

  // The arrow's height is read beforehand because SetSprite must change only its x.
  float arrowY = ui().arrowSprite->localPosition().y;
  ui().SetSprite(100);
  ui().ArrowSpriteSetting(true, -35);
  EXPECT_EQ(ui().arrowSprite->localPosition(), (engine::Vec2{100, arrowY}));
  EXPECT_EQ(ui().arrowSprite->localRotation(), -35);
  EXPECT_TRUE(ui().touchSprite->enabled());
  ui().SetTouchSprite({40, -200});
  EXPECT_EQ(ui().touchSprite->node()->position(), (engine::Vec2{40, -200}));
  ui().ArrowSpriteSetting(false, 35);
  EXPECT_FALSE(ui().touchSprite->enabled());
}

TEST_F(UIManagerTest, DuringAVolleyTheRecallButtonReplacesTheBoosters) {
  ASSERT_FALSE(Recall()->activeSelf());
  ui().ShowDownBtn(true);
  EXPECT_TRUE(Recall()->activeSelf());
  EXPECT_FALSE(Boosters()->activeSelf());
  EXPECT_TRUE(ui().startPlayObj[1]->activeSelf()) << "the aim hint stays until a turn has ended";
  // The test sets startShow itself; with it at 1, ending the volley also hides the hint that
  // stayed through the start.
  ui().startShow = 1;
  ui().ShowDownBtn(false);
  EXPECT_FALSE(Recall()->activeSelf());
  EXPECT_TRUE(Boosters()->activeSelf());
  EXPECT_FALSE(ui().startPlayObj[1]->activeSelf());
}

TEST_F(UIManagerTest, TheSpeedUpNoticeShowsTheNewSpeedForAMomentOfGameTime) {
  for (float scale : {2.0f, 3.0f}) {
    world.clock().timeScale = scale;
    ui().SetSpeedPanel(0.7f);
    // The literals are split because a hex escape takes in every hex digit after it: written
    // together, the 2 would become part of \x97.
    EXPECT_EQ(ui().speedUpLabel->text(), scale == 2 ? "\xC3\x97"
                                                      "2"
                                                    : "\xC3\x97"
                                                      "3");
    EXPECT_TRUE(ui().speedUpPanel->activeSelf());
    // Run counts unscaled seconds. At scale 2 this runs 0.3 seconds, which is 0.6 of game time and
    // short of the notice's 0.7; the next 0.1 brings it to 0.8 and past the end.
    Run(0.6 / scale);
    EXPECT_TRUE(ui().speedUpPanel->activeSelf());
    Run(0.2 / scale);
    EXPECT_FALSE(ui().speedUpPanel->activeSelf());
  }
}

TEST_F(UIManagerTest, OnlyTheFirstEndOfAGameIsShown) {
  struct Case {
    int kind;
    UIState state;
    float timeScale;
    const char* effect;
  };
  for (const Case& c : {Case{0, UIState::ResultSuc, 1, "fx_7"}, Case{1, UIState::ResultFailed, 0, "fx_5"},
                        Case{2, UIState::BestScore, 0, "fx_7"}, Case{3, UIState::ReStartGame, 1, nullptr}}) {
    SCOPED_TRACE(c.kind);
    // Kinds 1 and 2 leave the time scale at 0, so it is set back before the next game opens.
    world.clock().timeScale = 1;
    Open(GameMode::STAGE);
    Run(1.5);
    audio.ClearPlays();
    ui().Continue(c.kind);
    // The second call asks for a different ending, 1 after kind 0 and 0 after the others. Were it
    // obeyed, the state and the number of sounds played would no longer match the case.
    ui().Continue(c.kind == 0 ? 1 : 0);
    EXPECT_EQ(controller().uiState, c.state);
    EXPECT_EQ(controller().addState, std::vector<UIState>{UIState::InGame});
    EXPECT_EQ(world.clock().timeScale, c.timeScale);
    ASSERT_EQ(audio.Plays().size(), c.effect ? 1u : 0u);
    if (c.effect) {
      EXPECT_EQ(audio.Plays()[0].clip, c.effect);
    }
  }
}

TEST_F(UIManagerTest, DecliningTheContinueEndsTheGameWithTheModesPanel) {
  for (auto [mode, panel] :
       {std::pair{GameMode::STAGE, UIState::ResultFailed}, std::pair{GameMode::CLASSIC, UIState::BestScore}}) {
    world.clock().timeScale = 1;
    Open(mode);
    Run(1.5);
    ui().Continue(3);
    PressBack();
    EXPECT_EQ(controller().uiState, panel);
    EXPECT_EQ(controller().addState, std::vector<UIState>{UIState::InGame});
    EXPECT_TRUE(ui().isResult);
  }
}

TEST_F(UIManagerTest, ThePauseScreenSwitchesTurnTheSoundOffAndOn) {
  Tap(hud.root->Find("TopBar/PauseButton")->position());
  ASSERT_EQ(controller().uiState, UIState::Pause);
  Run(0.5);
  engine::Node* music = hud.root->Find("Overlay/PausePanel/Music");
  engine::Node* effects = hud.root->Find("Overlay/PausePanel/Sound");
  Tap(music->position());
  EXPECT_FALSE(SoundManager::instance->bMusicEnabled);
  // The default passed is true, so false can only come from a value the switch has stored.
  EXPECT_FALSE(store.GetBool("BGMState_", true));
  EXPECT_FALSE(audio.IsPlaying(SoundManager::kMusicVoice));
  EXPECT_TRUE(music->Find("Off")->activeSelf());
  Tap(effects->position());
  EXPECT_FALSE(SoundManager::instance->bSoundEnabled);
  Tap(music->position());
  EXPECT_TRUE(audio.IsPlaying(SoundManager::kMusicVoice));
  EXPECT_FALSE(SoundManager::instance->bSoundEnabled) << "the music switch leaves the effects alone";
}

TEST_F(UIManagerTest, CoinLabelsShowAtMostFiveDigits) {
  struct Case {
    int coins;
    const char* text;
  };
  for (const Case& c : {Case{99999, "99,999"}, Case{100000, "99,999+"}, Case{1234, "1,234"}}) {
    // SetCoin takes a change, not a total: going from 100,000 to 1,234 passes -98,766.
    data().SetCoin(c.coins - data().GetCoin());
    ui().SetMoney();
    for (engine::Label* label : ui().coinLabelList) EXPECT_EQ(label->text(), c.text);
  }
  // Without this check an empty list would let the loops above pass with nothing compared.
  EXPECT_FALSE(ui().coinLabelList.empty());
}

}  // namespace
