// The shooting mode played through the pointer: the cannon's fire and its cadence, the firing order,
// the cannon's stop with no ball ready, the shop's upgrades and prices, the cannon's turn and its
// limits, the sliding rows, the tutorial and the game's end at the floor line.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UICollider.h"
#include "play/balls/CannonControl.h"
#include "play/balls/ShootingItemBtn.h"
#include "play/balls/ShootingItemControl.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/hud/ShootingEditControl.h"
#include "scenes/ShootingHud.h"
#include "tests/helpers/GameHarness.h"

using engine::PointerEvent;
using engine::Vec2;

namespace {

enum Upgrade { kPlusBall, kAttackUp, kFireUp, kProjUp };

class ShootingModeTest : public ::testing::Test, public GameHarness {
 protected:
  // A shooting game with its ten balls lined up (its tutorial seen unless asked otherwise).
  void Play(bool tutorialSeen = true, int balls = 10) {
    data().SetShootingTuto(tutorialSeen);
    Start(GameMode::SHOOTING, balls);
    RunFor(0.05);
  }
  CannonControl& cannon() { return *volley().cannon; }
  ShootingItemBtn& Button(int idx) {
    return *hud.root->Find(ShootingHud::ButtonPath(idx))->GetComponent<ShootingItemBtn>();
  }
  bool Buy(int idx) { return PressButton(ShootingHud::ButtonPath(idx)); }
  // Runs `seconds`, noting the game time of each launch and the ball that left (one launch a frame
  // at most at these rates: the front of the line-up as it was before the frame).
  void Record(double seconds, std::vector<double>& times, std::vector<const BallMove*>& order) {
    for (double t = 0; t < seconds; t += kFrame) {
      std::vector<const BallMove*> ready(volley().ballList.begin(), volley().ballList.end());
      const int shots = volley().shotCount;
      world.Frame(kFrame);
      ASSERT_LE(volley().shotCount - shots, 1);
      if (volley().shotCount == shots) continue;
      times.push_back(clock().Time());
      order.push_back(ready.front());
    }
  }
};

}  // namespace

// Ten balls at two launches a second: one leaves every half second of game time, in the order of
// the line-up, and a ball that comes back joins its end.
TEST_F(ShootingModeTest, TheCannonFiresEveryHalfSecondInTheOrderOfTheLineUp) {
  Play();
  ASSERT_EQ(volley().ballList.size(), 10u);
  EXPECT_TRUE(volley().isFire);
  std::vector<const BallMove*> lineUp(volley().ballList.begin(), volley().ballList.end());
  std::vector<double> times;
  std::vector<const BallMove*> order;
  Record(4.6, times, order);
  ASSERT_GE(times.size(), 9u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.5, 0.04) << i;
  for (size_t i = 0; i < std::min(order.size(), lineUp.size()); ++i) EXPECT_EQ(order[i], lineUp[i]) << i;
  EXPECT_EQ(ui().ballCount->text(), "x " + std::to_string(volley().ballList.size()));

  // A ball in flight comes back behind every ball that was waiting, which keep their order.
  const BallMove* flying = order.back();
  auto lined = [&] { return std::count(volley().ballList.begin(), volley().ballList.end(), flying) == 1; };
  std::vector<const BallMove*> before;
  for (double t = 0; t < 30 && !lined(); t += kFrame) {
    before.assign(volley().ballList.begin(), volley().ballList.end());
    world.Frame(kFrame);
  }
  ASSERT_TRUE(lined());
  std::vector<const BallMove*> now(volley().ballList.begin(), volley().ballList.end());
  auto at = std::find(now.begin(), now.end(), flying);
  std::vector<const BallMove*> waiting;
  for (const BallMove* b : before) {
    if (std::find(now.begin(), now.end(), b) != now.end()) waiting.push_back(b);
  }
  EXPECT_TRUE(std::equal(waiting.begin(), waiting.end(), now.begin())) << "the waiting balls keep their order";
  EXPECT_GE(at - now.begin(), static_cast<std::ptrdiff_t>(waiting.size())) << "the ball back is behind them";
}

// With its one ball in flight the cannon stops and fires nothing until the ball is back.
TEST_F(ShootingModeTest, WithNoBallReadyTheCannonStopsUntilOneComesBack) {
  Play(true, 1);
  ASSERT_TRUE(RunUntil([&] { return volley().shotCount == 1; }, 1));
  RunFor(0.7);
  EXPECT_TRUE(volley().ballList.empty());
  EXPECT_EQ(volley().shotCount, 1);
  EXPECT_EQ(cannon().anim->CurrentState(), "Stop");
  EXPECT_EQ(ui().ballCount->text(), "x 0");
  ASSERT_TRUE(RunUntil([&] { return volley().shotCount == 2; }, 30)) << "the ball back is fired again";
  EXPECT_EQ(cannon().anim->CurrentState(), "Shoot");
}

// Each upgrade does its own thing, for its price, and the next price follows the shop's curve; a
// button out of reach takes no tap.
TEST_F(ShootingModeTest, UpgradesPayTheirPriceAndRaiseTheirLevel) {
  Play();
  struct Case {
    int idx;
    int firstPrice, secondPrice, thirdPrice;
  };
  for (const Case& c : {Case{kPlusBall, 10, 24, 81}, Case{kAttackUp, 50, 120, 405}, Case{kFireUp, 30, 80, 405},
                        Case{kProjUp, 300, 800, 4050}}) {
    SCOPED_TRACE(c.idx);
    ShootingItemBtn& btn = Button(c.idx);
    EXPECT_EQ(btn.level, 1);
    EXPECT_EQ(btn.money, c.firstPrice);
    volley().GetMoney(c.firstPrice - 1 - volley().money);
    world.Frame(kFrame);
    EXPECT_FALSE(btn.bc->enabled());
    Buy(c.idx);
    EXPECT_EQ(btn.level, 1) << "bought without the money";
    volley().GetMoney(c.firstPrice + c.secondPrice + 1);
    world.Frame(kFrame);
    ASSERT_TRUE(Buy(c.idx));
    ASSERT_TRUE(Buy(c.idx));
    EXPECT_EQ(btn.level, 3);
    EXPECT_EQ(btn.money, c.thirdPrice);
    EXPECT_EQ(volley().money, c.firstPrice - 1 + 1);
    EXPECT_EQ(btn.labelList[0]->text(), "LV. 3");
    EXPECT_EQ(btn.labelList[1]->text(), "x" + UIManager::TextChange(c.thirdPrice));
    EXPECT_EQ(btn.labelList[3]->text(), btn.labelList[1]->text());
  }
  RunFor(0.1);
  EXPECT_EQ(volley().ballCnt, 12);
  EXPECT_EQ(volley().attack, 4);
  EXPECT_EQ(volley().fireTime, 3.0f);
  EXPECT_EQ(volley().force, 880.0f);
  EXPECT_EQ(ui().moneyLabel->text(), UIManager::TextChange(volley().money));
}

// Damage grows by the level at each purchase: three of them take it from 1 to 7, and the bricks
// feel it.
TEST_F(ShootingModeTest, ThreeAttackUpsRaiseTheDamageFromOneToSeven) {
  Play();
  volley().GetMoney(1000000);
  world.Frame(kFrame);
  std::vector<int> damage;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Buy(kAttackUp));
    damage.push_back(volley().attack);
  }
  EXPECT_EQ(damage, (std::vector<int>{2, 4, 7}));
  EXPECT_EQ(volley().ballHit, 7);
}

// Forty-six fire-rate upgrades reach 25 launches a second; the next tap does nothing and costs
// nothing, and the cannon keeps its fastest rate.
TEST_F(ShootingModeTest, FortySixFireUpsReachTheFastestRateAndTheNextCostsNothing) {
  Play();
  volley().GetMoney(1000000000);
  world.Frame(kFrame);
  for (int i = 0; i < 46; ++i) ASSERT_TRUE(Buy(kFireUp)) << i;
  EXPECT_FLOAT_EQ(volley().fireTime, 25);
  const int money = volley().money, level = Button(kFireUp).level;
  EXPECT_EQ(level, 47);
  ASSERT_TRUE(Buy(kFireUp));
  EXPECT_FLOAT_EQ(volley().fireTime, 25);
  EXPECT_EQ(volley().money, money);
  EXPECT_EQ(Button(kFireUp).level, level);
  // 25 a second: a launch every other physics step while balls are ready.
  volley().ShootingResetBall(true);
  const int shots = volley().shotCount;
  RunFor(0.2);
  EXPECT_NEAR(volley().shotCount - shots, 5, 1);
}

// The cannon turns to a finger held on the field: 0 straight up, positive to the left, never past
// 80 degrees; a touch down below it points it flat to that side. The balls go where it points.
TEST_F(ShootingModeTest, TheCannonTurnsToTheHeldFingerWithinEightyDegrees) {
  struct Case {
    Vec2 d;  // the touch seen from the cannon
    float angle;
  };
  for (const Case& c :
       {Case{{0, 100}, 0}, Case{{-100, 100}, 45}, Case{{100, 100}, -45}, Case{{-100, 1}, 80}, Case{{100, 1}, -80},
        Case{{-300, -200}, 80}, Case{{300, -200}, -80}, Case{{-1, -500}, 80}, Case{{1, -500}, -80}}) {
    EXPECT_NEAR(CannonControl::AngleTo(c.d), c.angle, 0.05f) << c.d.x << ", " << c.d.y;
  }
  Play();
  Pointer(PointerEvent::Type::Down, kAimPress);
  Pointer(PointerEvent::Type::Move, {-200, -440 + 200});
  EXPECT_NEAR(cannon().node()->localRotation(), 45, 0.5f);
  EXPECT_NEAR(volley().forceX, -45, 0.5f);
  // Far below and to the left: flat to the left, and the balls leave that way.
  Pointer(PointerEvent::Type::Move, {-350, -620});
  EXPECT_FLOAT_EQ(cannon().node()->localRotation(), 80);
  EXPECT_FLOAT_EQ(volley().forceX, -80);
  const int shots = volley().shotCount;
  ASSERT_TRUE(RunUntil([&] { return volley().shotCount > shots; }, 1));
  Pointer(PointerEvent::Type::Up, {-350, -620});
  bool leftward = false;
  for (const auto& child : volley().bundleTrans->children()) {
    const BallMove* ball = child->GetComponent<BallMove>();
    if (ball && ball->isMove && ball->rd->velocity().x < 0) leftward = true;
  }
  EXPECT_TRUE(leftward);
}

// A press that starts under 150 pixels from the bottom of the screen turns nothing, however far the
// finger then goes; the next press in the field does.
TEST_F(ShootingModeTest, APressBelowOneHundredFiftyPixelsDoesNotTurnTheCannon) {
  Play();
  const Vec2 low{0, -560};  // 80 pixels up, between two of the shop's buttons
  Pointer(PointerEvent::Type::Down, low);
  Pointer(PointerEvent::Type::Move, {-200, 100});
  Pointer(PointerEvent::Type::Move, {-250, 200});
  EXPECT_FALSE(cannon().move);
  EXPECT_FLOAT_EQ(cannon().node()->localRotation(), 0);
  EXPECT_FLOAT_EQ(volley().forceX, 0);
  Pointer(PointerEvent::Type::Up, {-250, 200});
  Pointer(PointerEvent::Type::Down, kAimPress);
  Pointer(PointerEvent::Type::Move, {-250, 200});
  EXPECT_TRUE(cannon().move);
  EXPECT_GT(cannon().node()->localRotation(), 10);
}

// The rows slide without a stop: one advance per move of tweenTime game seconds, and none while
// the game is paused.
TEST_F(ShootingModeTest, TheRowsSlideDownSteadilyAndStandStillInThePause) {
  Play();
  ASSERT_TRUE(RunUntil([&] { return board().brickCount == 1; }, 1)) << "the first advance";
  const int turns = board().brickCount;
  RunFor(10.2);
  EXPECT_EQ(board().brickCount, turns + 2);
  ASSERT_TRUE(board().bundleList.front()->tPos->enabled());
  controller().isStartIngame = true;
  controller().SetTween(UIState::Pause, true);
  const float y = board().bundleList.front()->node()->localPosition().y;
  RunFor(6);
  EXPECT_EQ(board().brickCount, turns + 2);
  EXPECT_FLOAT_EQ(board().bundleList.front()->node()->localPosition().y, y);
}

// The first shooting game opens on the tutorial: the rows and the fire wait; three taps turn its
// pages and close it, and the game starts sliding and firing; it is not shown again.
TEST_F(ShootingModeTest, TheTutorialHoldsTheGameUntilItsThirdTap) {
  Play(false);
  EXPECT_EQ(controller().uiState, UIState::ShootingTuto);
  RunFor(1);
  EXPECT_FALSE(volley().isFire);
  EXPECT_EQ(volley().shotCount, 0);
  EXPECT_FALSE(board().bundleList.front()->tPos->enabled());
  for (int i = 0; i < 2; ++i) {
    Tap({0, 0});
    EXPECT_EQ(controller().uiState, UIState::ShootingTuto);
  }
  Tap({0, 0});
  EXPECT_EQ(controller().uiState, UIState::InGame);
  EXPECT_TRUE(data().ShootingTuto());
  EXPECT_TRUE(volley().isFire);
  EXPECT_TRUE(board().bundleList.front()->tPos->enabled());
  RunFor(1);
  EXPECT_GT(volley().shotCount, 0);
}

// A brick on the floor line ends the game: the fire stops, every ball is stopped and lined up
// again, the rows stand, and the end panel comes.
TEST_F(ShootingModeTest, ABrickOnTheFloorLineEndsTheGame) {
  Play();
  board().SetShootingBrickDown(0.05f);
  ASSERT_TRUE(RunUntil([&] { return volley().isDelay; }, 60));
  EXPECT_FALSE(volley().isFire);
  EXPECT_EQ(static_cast<int>(volley().ballList.size()), volley().ballCnt);
  for (const BallMove* ball : volley().ballList) EXPECT_FALSE(ball->isMove);
  for (const BrickCount* row : board().bundleList) EXPECT_FALSE(row->tPos->enabled());
  const int shots = volley().shotCount;
  ASSERT_TRUE(RunUntil([&] { return controller().uiState == UIState::BestScore; }, 10));
  EXPECT_EQ(volley().shotCount, shots);
}

// With the coins for it the floor line first offers the continue: the rows and the fire stand while
// it counts down, every ball collected so none breaks a brick under the offer, and once it is paid
// they go on (the three lowest rows cleared).
TEST_F(ShootingModeTest, APaidContinueSetsTheRowsAndTheFireGoingAgain) {
  SetCoins(500);
  Play();
  board().SetShootingBrickDown(0.05f);
  ASSERT_TRUE(RunUntil([&] { return ui().isContinueGame; }, 60));
  EXPECT_FALSE(volley().isFire);
  for (const BrickCount* row : board().bundleList) EXPECT_FALSE(row->tPos->enabled());
  EXPECT_EQ(static_cast<int>(volley().ballList.size()), volley().ballCnt);
  for (const BallMove* ball : volley().ballList) EXPECT_FALSE(ball->isMove);
  const int score = data().CurrentScore();
  RunFor(0.6);
  EXPECT_EQ(data().CurrentScore(), score) << "no brick broken under the offer";
  // Under the offer the shop sells nothing, and looks it, however much money there is.
  volley().GetMoney(100000);
  RunFor(0.1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(Button(i).button_obj[0]->activeSelf()) << "upgrade " << i << " looks on under the offer";
    EXPECT_FALSE(Button(i).bc->enabled()) << i;
  }
  board().SetShootingBrickDown(5);
  ASSERT_TRUE(PressButton("Overlay/Continue/Coins"));
  RunFor(0.1);
  EXPECT_EQ(data().GetCoin(), 200);
  EXPECT_EQ(controller().uiState, UIState::InGame);
  EXPECT_TRUE(volley().isFire);
  for (const BrickCount* row : board().bundleList) EXPECT_TRUE(row->tPos->enabled());
  const int shots = volley().shotCount;
  RunFor(1);
  EXPECT_GT(volley().shotCount, shots);
  EXPECT_TRUE(Button(kPlusBall).button_obj[0]->activeSelf()) << "the shop stays off after the continue";
}

// The shooting HUD's texts keep clear of what is drawn beside them: "LV UP!" at the top of its rise
// of the money plaque, the ball count of the cannon.
TEST_F(ShootingModeTest, TheShootingHudsTextsKeepClearOfTheMoneyAndTheCannon) {
  Play();
  auto bounds = [](const engine::Node& root) {
    engine::Rect r{1e9f, 1e9f, -2e9f, -2e9f};
    float x1 = -1e9f, y1 = -1e9f;
    for (const engine::Sprite* s : root.GetComponentsInChildren<engine::Sprite>()) {
      for (Vec2 c : s->WorldCorners()) {
        r.x = std::min(r.x, c.x);
        r.y = std::min(r.y, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
      }
    }
    return engine::Rect{r.x, r.y, x1 - r.x, y1 - r.y};
  };
  auto apart = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
  };
  const engine::Rect money = bounds(*hud.root->Find("BottomBar/Shop/Money"));
  for (int i = 0; i < 4; ++i) {
    ShootingItemBtn& btn = Button(i);
    const auto* rise = static_cast<const engine::TweenPosition*>(btn.label_P);
    const Vec2 top = btn.node()->TransformPoint(rise->to);
    const engine::Label& text = *btn.label_P->node()->GetComponent<engine::Label>();
    const engine::Rect label = engine::Rect::FromCenter(top, {160, static_cast<float>(text.fontSize)});
    EXPECT_TRUE(apart(label, money)) << "\"LV UP!\" of upgrade " << i << " crosses the money";
  }
  const Vec2 count = ui().ballCount->node()->position();
  const engine::Rect label = engine::Rect::FromCenter(count, {60, static_cast<float>(ui().ballCount->fontSize)});
  EXPECT_TRUE(apart(label, bounds(*ui().cannon))) << "the ball count stands on the cannon";
}

// The tuning popup comes only in the test mode, from the pause panel: it shows the game's values,
// keeps each new one within its bounds, stops at the first input that is not a number, and goes
// back to the pause.
TEST_F(ShootingModeTest, TheTuningPopupAppliesItsInputsWithinBoundsInTheTestModeOnly) {
  Play();
  controller().isStartIngame = true;
  controller().SetTween(UIState::Pause, true);
  RunFor(0.3);
  EXPECT_FALSE(ui().editBtn->activeSelf()) << "not outside the test mode";
  controller().SetTween(UIState::Pause, false);

  GameHarness::data().isTestMode = true;
  Play();
  controller().isStartIngame = true;
  controller().SetTween(UIState::Pause, true);
  RunFor(0.3);
  ASSERT_TRUE(PressButton("Overlay/PausePanel/Tune"));
  ShootingEditControl& pup = *controller().editPup;
  EXPECT_EQ(controller().uiState, UIState::ShootingEdit);
  EXPECT_EQ(pup.input, (std::array<std::string, 6>{"10", "1", "2.00", "680.00", "1", "5.00"}));
  pup.input = {"0", "20000", "99", "1234.9", "abc", "2"};
  pup.ClickEdit();
  RunFor(0.1);
  EXPECT_EQ(volley().ballCnt, 1);
  EXPECT_EQ(static_cast<int>(volley().ballList.size()), 1);
  EXPECT_EQ(volley().attack, 10000);
  EXPECT_EQ(volley().ballHit, 10000);
  EXPECT_FLOAT_EQ(volley().fireTime, 25);
  EXPECT_FLOAT_EQ(volley().force, 1234);
  EXPECT_FLOAT_EQ(controller().tweenTime, 5) << "the inputs after one that is not a number stay";
  EXPECT_EQ(controller().uiState, UIState::Pause);

  // Typed into: the tapped input takes the keys.
  ASSERT_TRUE(PressButton("Overlay/PausePanel/Tune"));
  RunFor(0.3);
  ASSERT_TRUE(PressButton("Popups/ShootingEdit/Card/Row5/Input"));
  for (int i = 0; i < 4; ++i) {
    world.input().PushKey(SDLK_BACKSPACE, true);
    world.Frame(kFrame);
  }
  for (SDL_Keycode k : {SDLK_0, SDLK_PERIOD, SDLK_0, SDLK_5}) {
    world.input().PushKey(k, true);
    world.Frame(kFrame);
  }
  EXPECT_EQ(pup.input[5], "0.05");
  pup.ClickEdit();
  EXPECT_FLOAT_EQ(controller().tweenTime, 0.1f);
}

// A row that has just come in above the field's window is not seen yet, and no ball reaches it: a
// ball flying straight at one of its bricks turns at the window's top, the brick keeps its hits.
TEST_F(ShootingModeTest, NoBallReachesARowBeforeItComesIntoTheWindow) {
  Play();
  ASSERT_TRUE(RunUntil([&] { return board().brickCount == 1 && !volley().ballList.empty(); }, 2));
  for (BrickCount* row : board().bundleList) row->tPos->SetEnabled(false);  // the new row stands where it came in
  const engine::Rect window = ui().brickPanel->WorldClipRect();
  const float windowTop = window.y + window.h;
  std::vector<Brick*> hidden;
  for (BrickCount* row : board().bundleList) {
    for (Brick* b : row->bricks_) {
      if (!b->node()->activeInHierarchy() || b->hitCnt <= 0) continue;
      ASSERT_GE(b->node()->position().y - IngameField::kCell * 0.6f / 2, windowTop) << "the row is out of sight";
      hidden.push_back(b);
    }
  }
  ASSERT_FALSE(hidden.empty());
  volley().isFire = false;
  BallMove& ball = *volley().ballList.front();
  for (float speed : {680.0f, 1680.0f, 4000.0f}) {
    SCOPED_TRACE(speed);
    for (Brick* b : hidden) {
      const int hits = b->hitCnt;
      ball.SetMove(0, speed);
      ball.node()->SetPosition({b->node()->position().x, windowTop - 40});
      EXPECT_TRUE(RunUntil([&] { return ball.rd->velocity().y < 0; }, 0.5)) << "the ball turned";
      RunFor(kFrame);
      EXPECT_EQ(b->hitCnt, hits);
      EXPECT_LT(ball.node()->position().y, windowTop);
    }
  }
  // Once its lower edge has slid into the window, the row is there to be hit.
  for (BrickCount* row : board().bundleList) row->tPos->SetEnabled(true);
  Brick& seen = *hidden.front();
  const int hits = seen.hitCnt;
  ASSERT_TRUE(RunUntil([&] { return seen.node()->position().y - IngameField::kCell * 0.6f / 2 < windowTop - 2; }, 5));
  ball.SetMove(0, 680);
  ball.node()->SetPosition({seen.node()->position().x, windowTop - 40});
  EXPECT_TRUE(RunUntil([&] { return ball.rd->velocity().y < 0; }, 0.5));
  EXPECT_LT(seen.hitCnt, hits);
}
