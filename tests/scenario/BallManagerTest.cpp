#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "play/balls/BallManager.h"
#include "play/balls/SideWall.h"
#include "play/hud/UIManager.h"
#include "tests/helpers/GameHarness.h"

using engine::PointerEvent;
using engine::Vec2;

namespace {

int Flying(const BallManager& volley) {
  int n = 0;
  for (const BallMove* b : volley.ballList) n += b->isMove ? 1 : 0;
  return n;
}

}  // namespace

TEST(BallManager, TenBallsLeaveEverySecondStepTheLastOne036sAfterTheFirst) {
  GameHarness game(GameMode::STAGE, 10);
  ASSERT_EQ(game.volley().ballList.size(), 10u);
  // One physics step per frame, so each launch is seen at its own step.
  game.Fire({0, 300});
  std::vector<int64_t> launchSteps;
  for (int frame = 0; frame < 40; ++frame) {
    int before = Flying(game.volley());
    game.world.Frame(engine::Clock::kFixedStep);
    if (Flying(game.volley()) > before) launchSteps.push_back(game.clock().FixedStepCount());
  }
  ASSERT_EQ(launchSteps.size(), 10u);
  for (size_t i = 1; i < launchSteps.size(); ++i) EXPECT_EQ(launchSteps[i] - launchSteps[i - 1], 2);
  EXPECT_NEAR((launchSteps.back() - launchSteps.front()) * engine::Clock::kFixedStep, 0.36, 1e-9);
  EXPECT_FALSE(game.volley().isFire);  // the step after the last launch closes the volley
}

TEST(BallManager, TheAimFollowsTheTouchWithinEightyDegreesAndALowReleaseDoesNotFire) {
  struct Case {
    Vec2 offset;  // touch point from the ball
    float aim;
  };
  for (const Case& c : {Case{{0, 400}, 0}, Case{{300, 300}, 45}, Case{{-300, 300}, -45}, Case{{340, 5}, 80},
                        Case{{-340, 5}, -80}, Case{{200, -30}, 80}}) {
    GameHarness game(GameMode::CLASSIC);
    Vec2 ball = game.volley().ballList.front()->node()->position();
    game.Pointer(PointerEvent::Type::Down, {0, 100});
    game.Pointer(PointerEvent::Type::Move, ball + c.offset);
    EXPECT_NEAR(game.volley().forceX, c.aim, 1e-3) << c.offset.x << "," << c.offset.y;
    EXPECT_TRUE(game.volley().isArrow);
  }
  GameHarness game(GameMode::CLASSIC);
  // 149 pixels from the bottom of the screen is world y -491.
  game.Fire({100, -491});
  EXPECT_FALSE(game.volley().isPlayGame);
  EXPECT_FALSE(game.volley().isArrow);
  game.Fire({100, -490});
  EXPECT_TRUE(game.volley().isPlayGame);
}

// A quick flick, or a slow frame, brings the press, the drag and the release in one frame.
TEST(BallManager, ADragReleasedInTheSameFrameFiresWhereItWasLetGo) {
  GameHarness game(GameMode::CLASSIC);
  game.Fire({300, 300});  // an earlier aim, far to the right
  ASSERT_TRUE(game.VolleyEnded());
  game.world.RunFor(0.5);
  Vec2 ball = game.volley().ballList.front()->node()->position();
  game.world.input().PushPointer(PointerEvent::Type::Down, {0, 100});
  game.world.input().PushPointer(PointerEvent::Type::Move, ball + Vec2{-300, 300});
  game.world.input().PushPointer(PointerEvent::Type::Up, ball + Vec2{-300, 300});
  game.world.Frame(GameHarness::kFrame);
  EXPECT_TRUE(game.volley().isPlayGame);
  EXPECT_NEAR(game.volley().forceX, -45, 1e-3);
}

TEST(BallManager, TheFirstBallBackFixesTheLaunchPointWithinTheWalls) {
  struct Case {
    float landingX, launchX;
  };
  for (const Case& c : {Case{310, 295}, Case{-320, -295}, Case{120, 120}}) {
    GameHarness game(GameMode::CLASSIC);
    game.Fire({0, 300});
    game.RunUntil([&] { return Flying(game.volley()) == 1; }, 1);
    // Bring the ball down onto the catcher at the landing point.
    BallMove& ball = *game.volley().ballList.front();
    ball.node()->SetPosition({c.landingX, -450});
    ball.rd->SetVelocity({0, -1700});
    ASSERT_TRUE(game.VolleyEnded(1));
    EXPECT_FLOAT_EQ(game.volley().ballPosX, c.launchX);
    EXPECT_FLOAT_EQ(game.volley().RetunrnFirstBall(), c.launchX);
    game.world.RunFor(0.5);
    EXPECT_NEAR(ball.node()->position().x, c.launchX, 1e-3);
    EXPECT_NEAR(ball.node()->position().y, IngameField::kBallY, 1e-3);
  }
}

// The arrow and the ball count are what a player reads at the launch point before each volley.
TEST(BallManager, TheArrowAndTheBallCountGoWithTheVolleyAndComeBackAtTheNextLaunchPoint) {
  GameHarness game(GameMode::STAGE, 3);
  UIManager& hud = *UIManager::instance;
  engine::Node& arrow = *hud.arrowSprite;
  for (float landingX : {150.0f, -240.0f}) {
    game.Fire({200, 0});
    const float aim = game.volley().forceX;
    EXPECT_FALSE(arrow.activeInHierarchy()) << "the arrow stays up during the volley";
    game.RunUntil([&] { return Flying(game.volley()) == 3; }, 1);
    EXPECT_FALSE(hud.ballCount->enabled());  // every ball has left
    // Bring the volley down, the first ball at the landing point.
    for (BallMove* ball : game.volley().ballList) {
      ball->node()->SetPosition({landingX, -450});
      ball->rd->SetVelocity({0, -1700});
      game.world.Frame(GameHarness::kFrame);
    }
    ASSERT_TRUE(game.VolleyEnded(2));
    EXPECT_TRUE(arrow.activeInHierarchy());
    EXPECT_NEAR(arrow.position().x, landingX, 0.5f);
    EXPECT_NEAR(arrow.localRotation(), -aim, 1e-3) << "the arrow turned away from the aim";
    EXPECT_TRUE(hud.ballCount->enabled()) << "the ball count is gone after a volley";
    EXPECT_EQ(hud.ballCount->text(), "x 3");
    game.world.RunFor(0.5);
  }
}

// The arrow turns clockwise for an aim to the right, however the aim was set and whatever came after
// it: held above the fire line or below it, let go below it, and after the return from the background.
TEST(BallManager, TheArrowPointsAlongTheAimWhileAimingAndAtRest) {
  GameHarness game(GameMode::STAGE, 3);
  game.world.RunFor(LobbyController::kPauseLockSeconds);
  engine::Node& arrow = *UIManager::instance->arrowSprite;
  auto expectAlong = [&](const char* when) { EXPECT_NEAR(arrow.localRotation(), -game.volley().forceX, 1e-3) << when; };
  game.Aim({200, 0});
  ASSERT_GT(game.volley().forceX, 20);
  expectAlong("held above the fire line");
  game.Pointer(engine::PointerEvent::Type::Move, {300, -520});
  ASSERT_GT(game.volley().forceX, 70);
  expectAlong("held below the fire line");
  game.Pointer(engine::PointerEvent::Type::Up, {300, -520});
  ASSERT_FALSE(game.volley().isPlayGame);
  expectAlong("let go below the fire line");
  game.Aim({-200, 0});
  ASSERT_LT(game.volley().forceX, -20);
  game.ReturnFromBackground();
  expectAlong("back from the background");
}

TEST(BallManager, ARecallWithNoBallBackKeepsTheLaunchPointAndEndsTheTurn) {
  GameHarness game(GameMode::STAGE, 5);
  game.Fire({0, 300});
  ASSERT_TRUE(game.VolleyEnded(20));
  float launch = game.volley().ballPosX;
  game.world.RunFor(0.5);
  game.Fire({200, 0});
  game.world.RunFor(0.3);
  int turns = game.board().brickCount;
  game.volley().ResetBall(false);  // the recall button
  EXPECT_FALSE(game.volley().isPlayGame);
  EXPECT_FALSE(game.volley().isFire);
  EXPECT_EQ(game.board().brickCount, turns + 1);
  EXPECT_FLOAT_EQ(game.volley().ballPosX, launch);
  game.world.RunFor(0.5);
  for (const BallMove* b : game.volley().ballList) {
    EXPECT_FALSE(b->isMove);
    EXPECT_NEAR(b->node()->position().x, launch, 1e-3);
  }
  EXPECT_TRUE(game.volley().box_->enabled());
}

TEST(BallManager, AVolleySpeedsUpByRealTimeAndTheNextTurnStartsAtNormalSpeed) {
  // 250 balls take 10 s of game time to leave, so the volley outlasts 5 s of real time.
  GameHarness game(GameMode::STAGE, 250);
  game.Fire({0, 300});
  struct Case {
    double realSeconds;
    float scale;
  };
  double elapsed = 0;
  for (const Case& c : {Case{1.9, 1}, Case{2.1, 2}, Case{3.9, 2}, Case{4.1, 3}, Case{5.0, 3}}) {
    game.world.RunFor(c.realSeconds - elapsed, 0.01);
    elapsed = c.realSeconds;
    EXPECT_EQ(game.clock().timeScale, c.scale) << c.realSeconds;
  }
  ASSERT_TRUE(game.VolleyEnded());
  EXPECT_EQ(game.clock().timeScale, 1);
  game.world.RunFor(0.5);
  game.Fire({0, 300});
  game.world.RunFor(1.0);
  EXPECT_EQ(game.clock().timeScale, 1);
}

TEST(BallManager, AHundredBallGameStandsStillBehindItsEndPanel) {
  GameHarness game(GameMode::BALL100, 5);
  game.Fire({0, 300});
  ASSERT_TRUE(game.VolleyEnded());
  EXPECT_EQ(LobbyController::instance->uiState, UIState::BestScore);
  EXPECT_EQ(game.clock().timeScale, 0);
}

TEST(BallManager, AClearedFieldsRecallWaitsForThePausePanelAndTheNextTurnStartsAtNormalSpeed) {
  GameHarness game(GameMode::CLASSIC);
  LobbyController& controller = *LobbyController::instance;
  game.world.RunFor(LobbyController::kPauseLockSeconds);  // the pause button works from here on
  game.Fire({0, 300});
  game.world.RunFor(0.1);
  game.clock().timeScale = 3;  // the volley has sped up
  game.board().RecallBall();   // the field was cleared
  controller.SetTween(UIState::Pause, true);
  game.world.RunFor(1.0);
  EXPECT_TRUE(game.volley().isPlayGame) << "the recall came behind the pause panel";
  controller.SetTween(UIState::Pause, false);
  game.world.RunFor(0.1);
  EXPECT_FALSE(game.volley().isPlayGame);
  EXPECT_EQ(game.clock().timeScale, 1);
}

TEST(BallManager, AClassicGameStartsWithOneBallAndABallItemCountsAtTheEndOfTheTurn) {
  GameHarness game(GameMode::CLASSIC, 30);
  EXPECT_EQ(game.volley().ballCnt, 1);
  EXPECT_EQ(game.volley().ballList.size(), 1u);
  game.Fire({0, 300});
  game.field.floorLine->ItemOnFloor(ItemInfo::Ball);  // a ball item reaches the floor line
  game.world.RunFor(0.2);
  EXPECT_EQ(game.volley().ballCnt, 1);
  ASSERT_TRUE(game.VolleyEnded());
  EXPECT_EQ(game.volley().ballCnt, 2);
  game.world.Frame(GameHarness::kFrame);
  EXPECT_EQ(game.volley().ballList.size(), 2u);
  EXPECT_EQ(game.board().brickCount, 2);  // the first row came at the start, the second with the turn
}

TEST(BallManager, TheDoubleBallBoosterAddsHalfTheBallsForOneTurnOnly) {
  GameHarness game(GameMode::STAGE, 7);
  game.volley().ItemPlusBall();
  EXPECT_EQ(game.volley().ballCnt, 10);
  game.volley().ItemPlusBall();  // a second use in the same turn
  EXPECT_EQ(game.volley().ballCnt, 10);
  game.world.Frame(GameHarness::kFrame);
  EXPECT_EQ(game.volley().ballList.size(), 10u);
  game.Fire({-100, 300});
  ASSERT_TRUE(game.VolleyEnded());
  EXPECT_EQ(game.volley().ballCnt, 7);
  EXPECT_EQ(game.volley().ballList.size(), 7u);
  EXPECT_TRUE(game.volley().delBall.empty());
  game.world.RunFor(0.5);
  game.volley().ItemPlusBall();  // the next turn may use it again
  EXPECT_EQ(game.volley().ballCnt, 10);
}

TEST(BallManager, AnAimThatIsRefusedOrInterruptedDoesNotFire) {
  struct Case {
    const char* what;
    std::function<void(GameHarness&)> before;
    bool fires;
  };
  for (const Case& c :
       std::vector<Case>{{"paused", [](GameHarness&) { LobbyController::instance->uiState = UIState::Pause; }, false},
                         {"game ending", [](GameHarness& g) { g.volley().isDelay = true; }, false},
                         {"in play", [](GameHarness&) {}, true}}) {
    GameHarness game(GameMode::CLASSIC);
    c.before(game);
    game.Fire({0, 300});
    EXPECT_EQ(game.volley().isPlayGame, c.fires) << c.what;
  }
  // An aim interrupted by the application going away: its release only clears the interruption.
  GameHarness game(GameMode::CLASSIC);
  game.Pointer(PointerEvent::Type::Down, {0, 100});
  game.Pointer(PointerEvent::Type::Move, {0, 300});
  game.volley().CancleFire();
  game.Pointer(PointerEvent::Type::Up, {0, 300});
  EXPECT_FALSE(game.volley().isPlayGame);
  EXPECT_FALSE(game.volley().onPause);
  game.Fire({0, 300});
  EXPECT_TRUE(game.volley().isPlayGame);
}
