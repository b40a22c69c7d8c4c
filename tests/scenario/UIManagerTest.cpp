/*
 * Drives the in-game HUD through a simulated game and checks what the player would see: labels,
 * star bar, bottom bars, effects, result states and switches. The fixture opens a stage game
 * before a test body runs; the body then calls the UIManager directly or taps through the harness,
 * moves time on with RunFor, and reads the node tree, the camera, the audio record and the
 * controller. Game data, clock and HUD belong to the harness and are shared by the steps of a
 * test, so loops that end a game or change the time scale must put the clock back before the next
 * Open.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UICollider.h"
#include "play/hud/UIManager.h"
#include "tests/helpers/GameHarness.h"

namespace {

// Joins the test framework's fixture with the harness, whose members (hud, world, audio, store,
// data(), ui()) the test bodies use directly. The framework builds a new fixture for each test, so
// fixture state does not carry over between tests.
class UIManagerTest : public ::testing::Test, public GameHarness {
 protected:
  // Runs 1.5 seconds past the opening so that the game's delayed start is over before a test
  // changes anything; otherwise a late start step could overwrite the values a test has set.
  void SetUp() override {
    KeepLobbyEmpty();
    Open(GameMode::STAGE);
    RunFor(1.5);
  }
  // Looked up on each call and not stored, so that after another Open the search begins at the
  // current hud.root.
  engine::Node* Recall() { return hud.root->Find("BottomBar/Volley"); }
  engine::Node* Boosters() { return hud.root->Find("BottomBar/Boosters"); }
  // Taken from the UIManager itself, so the waits in the tap test follow the real settle time if
  // it is changed.
  static constexpr double kSettle = UIManager::kBarSettleSeconds;
};

// Below 1000 the number stays as it is. From there it is divided and trailing zeros are dropped:
// 1500000 gives 1.5M, not 1.50M. 12345 is 12.345 thousand and shows as 12.34K, so the last 5 does
// not raise the second decimal.
TEST_F(UIManagerTest, LargeNumbersShowInShortForm) {
  struct Case {
    double num;
    const char* text;
  };
  for (const Case& c :
       {Case{999, "999"}, Case{1000, "1K"}, Case{12345, "12.34K"}, Case{1500000, "1.5M"}, Case{5000000, "5M"}}) {
    EXPECT_EQ(UIManager::TextChange(c.num), c.text) << c.num;
  }
}

// The bar is the score divided by the third entry of StartArr: 600 of 1000 gives 0.6. The first
// star does not wait for its own entry of 300; a score of 1 already lights it. The second and
// third light when the score reaches 600 and 1000 exactly.
TEST_F(UIManagerTest, TheScoreBarFillsTowardsTheThirdStarAndLightsTheStars) {
  data().curMapDataList.StartArr = {300, 600, 1000};
  std::array<engine::Node*, 3> failStars{};
  for (engine::Node*& star : failStars) star = world.ActiveScene()->CreateNode("FailedPanelStar");
  ui().ScoreStarImgsFail = failStars;  // the cleared panel's stars are not there: skipped
  struct Case {
    int score;
    float bar;
    std::array<bool, 3> lit;
  };
  // The scores rise within one game, so stars lit by one case stay lit in the next; the loop does
  // not show a star going out again.
  for (const Case& c : {Case{1, 0.001f, {true, false, false}}, Case{600, 0.6f, {true, true, false}},
                        Case{1000, 1, {true, true, true}}}) {
    SCOPED_TRACE(c.score);
    data().SetCurrentScore(c.score);
    ui().CheckScoreStar();
    EXPECT_NEAR(ui().ScoreProgressBar->value(), c.bar, 1e-6f);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(ui().ScoreStarImgs[i]->activeSelf(), c.lit[i]) << "star " << i;
      EXPECT_EQ(failStars[i]->activeSelf(), c.lit[i]) << "failed panel star " << i;
      if (c.lit[i]) {
        EXPECT_TRUE(ui().starFx[i]->IsPlaying()) << "sparkle " << i;
      }
    }
    EXPECT_TRUE(ui().scoreGlowTA->enabled());
  }
}

// No test code refreshes the HUD here: UpScore alone has to bring both the bar and the score
// labels up to date. With a third entry of 30, one brick of 10 points fills a third of the bar.
TEST_F(UIManagerTest, EveryBrickScoredOnAStageMovesTheScoreBar) {
  data().curMapDataList.StartArr = {10, 20, 30};
  BrickManager::instance->UpScore(false);  // the first brick of the turn: 10 points
  EXPECT_EQ(data().CurrentScore(), 10);
  EXPECT_FLOAT_EQ(ui().ScoreProgressBar->value(), 10.0f / 30);
  for (engine::Label* label : ui().scoreLabelList) EXPECT_EQ(label->text(), "10");
}

// Three bosses of 10 add up to 30 hit points, and one CheckBossStar call counts one of them as
// taken off. The second star comes at a share of 0.6: after 17 hits the share is about 0.567 and
// ret is 1, after 18 it is 0.6 and ret is 2. All 30 hits give a share of 1, three stars and a
// score of 300.
TEST_F(UIManagerTest, BossStarsFollowTheShareOfTheBossesHitPointsTakenOff) {
  data().SetCurrentScore(0);
  for (int boss = 0; boss < 3; ++boss) ui().sumBossHp(10);
  EXPECT_EQ(ui().totalBossHp, 30);
  for (int hit = 1; hit <= 30; ++hit) {
    ui().CheckBossStar();
    if (hit == 17) {
      EXPECT_EQ(ui().ret, 1);
    }
    if (hit == 18) {
      EXPECT_EQ(ui().ret, 2);
      EXPECT_FLOAT_EQ(ui().ScoreProgressBar->value(), 0.6f);
      EXPECT_TRUE(ui().ScoreStarImgs[1]->activeSelf());
      EXPECT_FALSE(ui().ScoreStarImgs[2]->activeSelf());
    }
  }
  EXPECT_EQ(ui().ret, 3);
  EXPECT_EQ(ui().losBossHp, 30);
  EXPECT_FLOAT_EQ(ui().bossScore, 1);
  EXPECT_TRUE(ui().ScoreStarImgs[2]->activeSelf());
  EXPECT_EQ(data().CurrentScore(), 300);
  EXPECT_EQ(ui().scoreLabelList.front()->text(), "300");
}

// The two stage modes share bar 0, the others have one each. The comparison with the index also
// checks that the remaining bars are hidden. Scores are written in full with a thousands
// separator, 12,345, and not in the short form of TextChange.
TEST_F(UIManagerTest, EachModeShowsItsOwnTopBarWithItsScoreAndStage) {
  for (auto [mode, bar] :
       {std::pair{GameMode::STAGE, 0}, std::pair{GameMode::STAGEBOSS, 0}, std::pair{GameMode::CLASSIC, 1},
        std::pair{GameMode::BALL100, 2}, std::pair{GameMode::SHOOTING, 3}}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Open(mode, 7);
    RunFor(0.2);
    for (size_t i = 0; i < ui().TopHud.size(); ++i) EXPECT_EQ(ui().TopHud[i]->activeSelf(), static_cast<int>(i) == bar);
    data().SetCurrentScore(12345);
    ui().SetScore();
    for (engine::Label* label : ui().scoreLabelList) EXPECT_EQ(label->text(), "12,345");
    for (engine::Label* label : ui().stageLabel) EXPECT_EQ(label->text(), "7");
  }
  EXPECT_TRUE(hud.root->Find("TopBar/PauseButton")->activeInHierarchy());
}

// A switch's value is true when the sound is off. The two waits of 0.15 and 0.1 seconds lie on
// either side of 0.2, so the first check sees the old value and the second, at 0.25, the new one.
TEST_F(UIManagerTest, TheSoundSwitchesFollowTheSoundQuietlyAFifthOfASecondIn) {
  Open(GameMode::STAGE);
  SoundManager::instance->SetBGMSoundState(false);  // switched off elsewhere, after the panel was built
  RunFor(0.15);
  EXPECT_FALSE(ui().soundToggles_[0]->value());
  audio.ClearPlays();
  RunFor(0.1);
  EXPECT_TRUE(ui().soundToggles_[0]->value()) << "the music's mute switch is on";
  EXPECT_TRUE(hud.root->Find("Overlay/PausePanel/Music/Off")->activeSelf());
  EXPECT_FALSE(ui().soundToggles_[1]->value());
  EXPECT_TRUE(audio.Plays().empty()) << "setting the switches plays no tap and switches nothing";
  // A tap on this switch would clear bMusicEnabled, as the pause screen test shows. That it is
  // still true means the switch was set without running the tap's handling.
  EXPECT_TRUE(SoundManager::instance->bMusicEnabled);
}

TEST_F(UIManagerTest, TodaysFreeContinueIsKnownFromTheDayItWasLastUsed) {
  EXPECT_FALSE(ui().continueTodayAD) << "never used";
  EXPECT_EQ(ui().today, data().Today());
  EXPECT_EQ(ui().today.size(), 10u);  // yyyy-MM-dd
  // The stored day counts as used only when it equals today's date. It is set before Open, because
  // the flag is checked on the newly opened game.
  for (auto [day, used] : {std::pair{std::string("2020-01-01"), false}, std::pair{data().Today(), true}}) {
    data().SetContinueDateAD(day);
    Open(GameMode::CLASSIC);
    RunFor(0.1);
    EXPECT_EQ(ui().continueTodayAD, used) << day;
  }
}

// After 0.05 seconds there is one wave, after 0.12 there are two. The older wave has had more time
// to spread, hence its larger radius. One more second is enough for both to vanish and for the
// camera offset to return to exactly zero.
TEST_F(UIManagerTest, AShockWaveShakesTheViewAndRipplesTwiceATenthOfASecondApart) {
  world.clock().timeScale = 0;  // the waves keep real time, paused or not
  ui().ShowShockWave({40, 100});
  engine::Camera& camera = *ui().thisCamera;
  ASSERT_EQ(camera.ShockWaves().size(), 1u);
  EXPECT_EQ(camera.ShockWaves()[0].center, (engine::Vec2{40, 100}));
  EXPECT_TRUE(ui().cameraTP->enabled());
  RunFor(0.05);
  EXPECT_NE(camera.Offset(), (engine::Vec2{0, 0})) << "the view shakes";
  EXPECT_EQ(camera.ShockWaves().size(), 1u);
  RunFor(0.07);
  ASSERT_EQ(camera.ShockWaves().size(), 2u);
  EXPECT_EQ(camera.ShockWaves()[1].center, (engine::Vec2{40, 100}));
  EXPECT_GT(camera.ShockWaves()[0].radius, camera.ShockWaves()[1].radius);
  RunFor(1.0);
  EXPECT_EQ(camera.Offset(), (engine::Vec2{0, 0})) << "the shake settles back";
  EXPECT_TRUE(camera.ShockWaves().empty());
}

TEST_F(UIManagerTest, TheFieldClipsToItsWindowOnlyInTheShootingMode) {
  ASSERT_NE(ui().brickPanel, nullptr);
  EXPECT_FALSE(ui().brickPanel->clipping);
  Open(GameMode::SHOOTING);
  RunFor(0.3);
  // The panel is read again after Open, since the pointer checked above belonged to the earlier
  // game. The window, centred on (0, -125), spans x from -565 to 565 and y from -775 to 525.
  ASSERT_NE(ui().brickPanel, nullptr);
  EXPECT_EQ(ui().brickPanel->node(), BrickManager::instance->node());
  EXPECT_TRUE(ui().brickPanel->clipping);
  EXPECT_EQ(ui().brickPanel->clipRect.Center(), (engine::Vec2{0, -125}));
  EXPECT_EQ(ui().brickPanel->clipRect.w, 1130);
  EXPECT_EQ(ui().brickPanel->clipRect.h, 1300);
  EXPECT_EQ(ui().brickPanel->softness, (engine::Vec2{4, 4}));
}

TEST_F(UIManagerTest, TheBallCountShowsTheBallsLeftAndHidesAtZero) {
  ui().SetStartBall();
  ui().SetBallCount(12);
  EXPECT_EQ(ui().ballCount->text(), "x 12");
  EXPECT_TRUE(ui().ballCount->enabled());
  ui().SetBallCount(0);
  EXPECT_FALSE(ui().ballCount->enabled());
  ui().SetBallCount(3);  // the balls are back at the end of the turn
  EXPECT_TRUE(ui().ballCount->enabled());
  EXPECT_EQ(ui().ballCount->text(), "x 3");
}

// The exception to hiding at zero: in this mode the label stays enabled and reads "x 0".
TEST_F(UIManagerTest, TheShootingModeKeepsShowingAnEmptyCount) {
  Open(GameMode::SHOOTING);
  RunFor(0.2);
  ui().SetStartBall();
  ui().SetBallCount(0);
  EXPECT_EQ(ui().ballCount->text(), "x 0");
  EXPECT_TRUE(ui().ballCount->enabled());
}

// A walk is done within 0.4 seconds whether it covers 180 units or the 280 from -180 to 100. The
// check at 0.1 seconds proves that the character moves there and does not jump.
TEST_F(UIManagerTest, TheCharacterWalksToTheLaunchPointAndTheArrowFollowsTheAim) {
  ui().SetCharPosSetting(-180);
  RunFor(0.1);
  float midway = ui().charNode->localPosition().x;
  EXPECT_LT(midway, 0);
  EXPECT_GT(midway, -180);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(ui().charNode->localPosition().x, -180);
  ui().SetCharPosSetting(100);  // the next turn walks from where it stands
  RunFor(0.4);
  EXPECT_FLOAT_EQ(ui().charNode->localPosition().x, 100);

  // Kept from before the call because SetSprite may change only x; the arrow's height has to stay
  // the same. Rotation is positive counterclockwise, so an aim of 35 to the right becomes -35.
  float arrowY = ui().arrowSprite->localPosition().y;
  ui().SetSprite(100);
  ui().ArrowSpriteSetting(true, 35);  // aimed 35 degrees right: turned clockwise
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
  // Set by hand to say that a turn has ended, so the hint's hiding can be checked without playing
  // a volley.
  ui().startShow = 1;
  ui().ShowDownBtn(false);
  EXPECT_FALSE(Recall()->activeSelf());
  EXPECT_TRUE(Boosters()->activeSelf());
  EXPECT_FALSE(ui().startPlayObj[1]->activeSelf());
}

// No button of one bar under the field stands where a button of the other does, and a bar that has
// just come up takes no press for a moment: a late tap on the recall as the last ball lands buys no
// bomb, and a tap just after the volley leaves recalls nothing.
TEST_F(UIManagerTest, TheBarsUnderTheFieldShareNoSpotAndTakeNoPressAsTheyComeUp) {
  // Turns a collider, given by its centre and size, into a rectangle given by its lowest corner: a
  // size of 100 by 40 around (0, 0) becomes x -50, y -20.
  auto area = [](const engine::UICollider* c) {
    const engine::Vec2 at = c->node()->position() + c->offset;
    return engine::Rect{at.x - c->size.x / 2, at.y - c->size.y / 2, c->size.x, c->size.y};
  };
  for (const auto* a : Recall()->GetComponentsInChildren<engine::UICollider>(true)) {
    for (const auto* b : Boosters()->GetComponentsInChildren<engine::UICollider>(true)) {
      const engine::Rect ra = area(a), rb = area(b);
      // Two rectangles are apart if a gap separates them on at least one axis. Touching edges
      // count as apart: one ending at x 100 and one starting at x 100 share no spot.
      const bool apart = ra.x + ra.w <= rb.x || rb.x + rb.w <= ra.x || ra.y + ra.h <= rb.y || rb.y + rb.h <= ra.y;
      EXPECT_TRUE(apart) << a->node()->name << " stands on " << b->node()->name;
    }
  }

  const engine::Vec2 recall = Recall()->Find("Recall")->position();
  const engine::Vec2 bomb = Boosters()->Find("AllBlockDamage")->position();
  // The stock is compared with this starting count, so the test does not depend on how many bombs
  // a new game holds.
  const int bombs = data().GetInstanceItemList(static_cast<int>(InstanceItem::AllBlockDamage));
  Fire({0, 300});
  ASSERT_TRUE(volley().isPlayGame);
  Tap(recall);
  EXPECT_TRUE(volley().isPlayGame) << "a tap as the volley's bar came up recalled it";
  // The same spot is tapped before and after this wait. Only the second tap may work, which shows
  // that the delay, and not a wrong position, stopped the first.
  RunFor(kSettle);
  Tap(recall);
  ASSERT_TRUE(RunUntil([this] { return !volley().isPlayGame; }, 2)) << "the recall took no tap";
  ASSERT_TRUE(Boosters()->activeSelf());
  Tap(bomb);
  EXPECT_EQ(data().GetInstanceItemList(static_cast<int>(InstanceItem::AllBlockDamage)), bombs)
      << "a tap as the booster bar came up spent a bomb";
  RunFor(kSettle);
  Tap(bomb);
  EXPECT_EQ(data().GetInstanceItemList(static_cast<int>(InstanceItem::AllBlockDamage)), bombs - 1);
}

// The notice lasts 0.7 seconds of game time, while RunFor counts real time, hence the division by
// scale. At speed 2, 0.3 real seconds are 0.6 of game time and the panel is up; another 0.1 makes
// 0.8 and it is gone.
TEST_F(UIManagerTest, TheSpeedUpNoticeShowsTheNewSpeedForAMomentOfGameTime) {
  for (float scale : {2.0f, 3.0f}) {
    world.clock().timeScale = scale;
    ui().SetSpeedPanel(0.7f);
    // The two bytes are the UTF-8 multiplication sign. The digit stands in a literal of its own
    // because a hex escape takes in all hex digits that follow it, and would swallow the 2 or 3.
    EXPECT_EQ(ui().speedUpLabel->text(), scale == 2 ? "\xC3\x97"
                                                      "2"
                                                    : "\xC3\x97"
                                                      "3");
    EXPECT_TRUE(ui().speedUpPanel->activeSelf());
    RunFor(0.6 / scale);
    EXPECT_TRUE(ui().speedUpPanel->activeSelf());
    RunFor(0.2 / scale);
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
    // The failed and best score cases leave the clock stopped at 0; without this reset the next
    // game's start would not run.
    world.clock().timeScale = 1;
    Open(GameMode::STAGE);
    RunFor(1.5);
    audio.ClearPlays();
    ui().Continue(c.kind);
    // Asks for a different ending than the first call: 1 after 0, otherwise 0. State, time scale
    // and the single sound must still be those of the first.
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

// Kind 3 offers to continue, and the back key declines it. The stage mode then ends on the failed
// panel, the classic mode on the best score panel. The clock is reset for each mode because the
// failed panel stops it.
TEST_F(UIManagerTest, DecliningTheContinueEndsTheGameWithTheModesPanel) {
  for (auto [mode, panel] :
       {std::pair{GameMode::STAGE, UIState::ResultFailed}, std::pair{GameMode::CLASSIC, UIState::BestScore}}) {
    world.clock().timeScale = 1;
    Open(mode);
    RunFor(1.5);
    ui().Continue(3);
    PressBack();
    RunFor(3);  // the field greys before the panel
    EXPECT_EQ(controller().uiState, panel);
    EXPECT_EQ(controller().addState, std::vector<UIState>{UIState::InGame});
    EXPECT_TRUE(ui().isResult);
  }
}

TEST_F(UIManagerTest, ThePauseScreenSwitchesTurnTheSoundOffAndOn) {
  Tap(hud.root->Find("TopBar/PauseButton")->position());
  ASSERT_EQ(controller().uiState, UIState::Pause);
  RunFor(0.5);
  engine::Node* music = hud.root->Find("Overlay/PausePanel/Music");
  engine::Node* effects = hud.root->Find("Overlay/PausePanel/Sound");
  Tap(music->position());
  EXPECT_FALSE(SoundManager::instance->bMusicEnabled);
  // The default passed is true, so a false here can only come from a stored value: the switch is
  // saved as well as applied.
  EXPECT_FALSE(store.GetBool("BGMState_", true));
  EXPECT_FALSE(audio.IsPlaying(SoundManager::kMusicVoice));
  EXPECT_TRUE(music->Find("Off")->activeSelf());
  Tap(effects->position());
  EXPECT_FALSE(SoundManager::instance->bSoundEnabled);
  // Music is switched back on while the effects are still off, so the checks that follow can tell
  // the two settings apart.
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
    // SetCoin adds its argument to the balance, so the difference is passed: going from 100000 to
    // 1234 passes -98766.
    data().SetCoin(c.coins - data().GetCoin());
    ui().SetMoney();
    for (engine::Label* label : ui().coinLabelList) EXPECT_EQ(label->text(), c.text);
  }
  // The loops over the labels would pass with nothing to check if the list were empty.
  EXPECT_FALSE(ui().coinLabelList.empty());
  // A game that opens with more coins keeps the short form through its delayed start.
  data().SetCoin(100000 - data().GetCoin());
  Open(GameMode::STAGE);
  RunFor(0.5);
  for (engine::Label* label : ui().coinLabelList) EXPECT_EQ(label->text(), "99,999+");
}

}  // namespace
