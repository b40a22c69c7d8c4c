// The field's stand-alone objects, placed in a stage game as a layout would place them: the bumper,
// the hole with its white hole, the counting pins and their manager, the pink block and the
// character skill's sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "play/field/BlackHole.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/CharSkill.h"
#include "play/field/PinBallHit.h"
#include "play/field/PinBallManager.h"
#include "play/field/PingpongItem.h"
#include "play/field/PinkBricks.h"
#include "services/GameSounds.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/StageLayout.h"

namespace {

// Fixture whose tests call the trigger and collision callbacks by hand with the first ball's
// collider, so no contact depends on a flight path or on physics timing.
class FieldObjectsTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override {
    KeepLobbyEmpty();
    // The first row's 1600 and 1000 lie on either side of the sweep's 1500 hits: one brick
    // outlives it and the other breaks. The second row is empty.
    OpenStageFile(StageLayout({"1600 1000 . . . . . . .", ". . . . . . . . ."}));
  }
  // Creates and positions a node inside one build bracket of the active scene. Callers add
  // components to the returned node after EndBuild and set their fields by hand, so a scene must
  // already be active.
  engine::Node* Place(const std::string& name, engine::Vec2 at) {
    engine::Scene& scene = *world.ActiveScene();
    scene.BeginBuild();
    engine::Node* n = scene.CreateNode(name);
    n->SetPosition(at);
    scene.EndBuild();
    return n;
  }
  // Needs a volley that already holds a ball, since front() on an empty list is undefined.
  BallMove& Ball() { return *volley().ballList.front(); }
  engine::Collider2D* BallCollider() { return Ball().cc2D; }
};

TEST_F(FieldObjectsTest, TheBumperThrowsEveryBallUpwardsAndTheHoleSendsItToTheWhiteHole) {
  auto* bumper = Place("Bumper", {100, 0})->AddComponent<PingpongItem>();
  BallMove& ball = Ball();
  ball.SetMove(120, volley().force);  // flying down and to the left
  for (int i = 0; i < 20; ++i) {
    // Clearing the log here makes the count below that of a single contact: 1 on the first pass
    // and 0 on the other 19, as no game time runs between them.
    audio.ClearPlays();
    bumper->OnTriggerEnter2D(BallCollider());
    const engine::Vec2 v = ball.rd->velocity();
    EXPECT_NEAR(v.Magnitude(), volley().force, 1);
    // Speed times cos(60.5°), about 0.49 of the force, is the least upward part of a throw within
    // 60.5 degrees of straight up.
    EXPECT_GE(v.y, std::cos(60.5f * 3.14159265f / 180) * volley().force);
    // Twenty contacts in one instant are heard once: the effect's cap.
    ASSERT_EQ(audio.Plays().size(), i == 0 ? 1u : 0u);
    if (i == 0) {
      EXPECT_EQ(audio.Plays().front().clip, GameSounds::EffectName(3));
    }
  }
  // With false, SetPos hides the bumper and still moves it.
  bumper->SetPos(false, {-50, 20});
  EXPECT_FALSE(bumper->node()->activeSelf());
  EXPECT_EQ(bumper->node()->localPosition(), engine::Vec2(-50, 20));

  engine::Node* white = Place("WhiteHole", {-200, 100});
  auto* hole = Place("BlackHole", {200, -100})->AddComponent<BlackHole>();
  hole->whiteHole = white;
  ball.node()->SetPosition({200, -100});
  hole->OnTriggerEnter2D(BallCollider());
  EXPECT_EQ(ball.node()->position(), white->position());
  // Straight back into the hole without turning: it flies on through.
  ball.node()->SetPosition({200, -100});
  hole->OnTriggerEnter2D(BallCollider());
  EXPECT_EQ(ball.node()->position(), engine::Vec2(200, -100));
  ball.StopBall(true);
}

TEST_F(FieldObjectsTest, PinsCountRoundFromNineToZeroAndTheManagerShowsThem) {
  std::vector<PinBallHit*> pins;
  for (int i = 0; i < 5; ++i) {
    engine::Node* n = Place("Pin" + std::to_string(i), {static_cast<float>(i) * 80, 200});
    // Switched off beforehand, so that finding the sprite enabled further down shows SetShowBall
    // turned it on.
    n->AddComponent<engine::Sprite>()->SetEnabled(false);
    n->AddComponent<engine::TweenPosition>()->SetEnabled(false);
    pins.push_back(n->AddComponent<PinBallHit>());
  }
  auto* manager = Place("Pins", {})->AddComponent<PinBallManager>();
  // The manager gets its pins before the first frame runs, so they are in place when the
  // components start.
  manager->pinBalls_ = pins;
  RunFor(GameHarness::kFrame);  // the pins start
  PinBallHit& pin = *pins.front();
  EXPECT_EQ(pin.hitCnt, 0);
  const engine::Sprite& picture = *pin.node()->GetComponent<engine::Sprite>();
  for (int ball = 1; ball <= 10; ++ball) {
    pin.OnTriggerEnter2D(BallCollider());
    // The ninth ball shows "Ball_9" and the tenth "Ball_0", because 10 % 10 is 0.
    EXPECT_EQ(picture.spriteName, "Ball_" + std::to_string(ball % 10)) << ball;
  }
  EXPECT_EQ(manager->plusCnt, 3);
  manager->SetShowBall();
  EXPECT_TRUE(picture.enabled());
  EXPECT_EQ(manager->plusCnt, 4);
  // Five pins were placed: the first call took the count from 3 to 4, and this one would reach 5,
  // so it returns to 3.
  manager->SetShowBall();
  EXPECT_EQ(manager->plusCnt, 3) << "back to 3 at the number of pins";
}

TEST_F(FieldObjectsTest, ThePinkBlockBreaksAtItsHundredthBall) {
  engine::Node* n = Place("Pink", {0, 0});
  auto* block = n->AddComponent<PinkBricks>();
  // The label and the tween are wired up before the first frame, after which the label reads the
  // full 100.
  block->HpText = Place("Hp", {})->AddComponent<engine::Label>();
  block->tweenA = n->AddComponent<engine::TweenAlpha>();
  block->tweenA->SetEnabled(false);
  RunFor(GameHarness::kFrame);
  EXPECT_EQ(block->HpText->text(), "100");
  engine::Collision2D contact;
  contact.collider = BallCollider();
  // 99 contacts leave 100 - 99 = 1, so the block still stands; the one after the loop takes it to
  // 0 and hides it.
  for (int i = 0; i < 99; ++i) block->OnCollisionEnter2D(contact);
  EXPECT_TRUE(n->activeSelf());
  EXPECT_EQ(block->HpText->text(), "1");
  EXPECT_TRUE(block->tweenA->enabled()) << "each contact flashes it";
  block->OnCollisionEnter2D(contact);
  EXPECT_FALSE(n->activeSelf());
  EXPECT_EQ(block->HpText->text(), "0");
}

// The sweep takes 1500 hits from each brick it touches, breaks the weaker ones without scoring them,
// and the rows store their bricks.
TEST_F(FieldObjectsTest, TheSkillSweepDamagesBricksWithoutScoringAndStoresTheRows) {
  auto* sweep = Place("Sweep", {})->AddComponent<CharSkill>();
  // Slots 0 and 1 of this row hold the 1600 and 1000 from the stage file.
  BrickCount& row = *board().bundleList.front();
  Brick& strong = *row.SlotBrick(0);
  Brick& weak = *row.SlotBrick(1);
  const int score = data().CurrentScore();
  sweep->OnTriggerEnter2D(BallCollider());  // only bricks count
  EXPECT_EQ(strong.hitCnt, 1600);
  sweep->OnTriggerEnter2D(strong.brickCollider);
  sweep->OnTriggerEnter2D(weak.brickCollider);
  // 1600 - 1500 leaves 100. The weak brick, at 1000, ends at 0 and not at -500.
  EXPECT_EQ(strong.hitCnt, 100);
  EXPECT_EQ(strong.label_->text(), "100");
  EXPECT_EQ(weak.hitCnt, 0);
  EXPECT_FALSE(weak.Shown());
  EXPECT_EQ(data().CurrentScore(), score);
  // The saved row has nine entries, one per slot: the survivor's 100, then 0 for the broken brick
  // and for the empty slots alike.
  EXPECT_EQ(data().GetSaveBlock(row.brick_idx_), (std::vector<int>{100, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
