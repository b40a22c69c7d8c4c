#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/TweenPosition.h"
#include "play/balls/BallMove.h"
#include "tests/helpers/GameHarness.h"

using engine::Vec2;

namespace {

// The game's one ball, launched straight up from the launch point, and a solid obstacle to hand to
// its contact handlers.
struct OneBall {
  OneBall() {
    game.Fire({0, 300});
    game.RunUntil([&] { return ball.isMove; }, 1);
    obstacle = game.world.ActiveScene()->CreateNode("Obstacle");
    obstacle->SetLocalPosition({0, 1000});
    collider = obstacle->AddComponent<engine::BoxCollider2D>(Vec2{10, 10});
  }
  void Touch(const char* tag, Vec2 velocity, float roDel) {
    obstacle->tag = tag;
    ball.rd->SetVelocity(velocity);
    ball.roDel = roDel;
    engine::Collision2D contact;
    contact.collider = collider;
    ball.OnCollisionEnter2D(contact);
  }
  GameHarness game{GameMode::STAGE};  // no stage file is loaded: the field stays empty
  BallMove& ball = *game.volley().ballList.front();
  engine::Node* obstacle = nullptr;
  engine::Collider2D* collider = nullptr;
};

void ExpectVelocity(const BallMove& ball, Vec2 v) {
  Vec2 now = ball.rd->velocity();
  EXPECT_NEAR(now.x, v.x, 0.05f);
  EXPECT_NEAR(now.y, v.y, 0.05f);
}

}  // namespace

TEST(BallMove, ABrickContactRestoresASlowedBallButNeverSpeedsOneUp) {
  struct Case {
    const char* tag;
    Vec2 after, expected;
  };
  Vec2 dir = Vec2{3, 4}.Normalized();
  for (const Case& c : {Case{"Brick", dir * 1500, dir * 1700}, Case{"Brick", dir * 1800, dir * 1800},
                        Case{"RBounce", dir * -1500, dir * -1700}, Case{"Untagged", dir * 1500, dir * 1500}}) {
    OneBall one;
    EXPECT_FLOAT_EQ(one.ball.saveForce, 1700);
    one.Touch(c.tag, c.after, 0);
    ExpectVelocity(one.ball, c.expected);
  }
}

TEST(BallMove, ABallTwoSecondsWithoutABrickIsPushedUpOrDownAtItsNextContact) {
  struct Case {
    const char* tag;
    float roDel;
    Vec2 before, after;
    float roDelAfter;
  };
  for (const Case& c : {Case{"RBounce", 2.0f, {1500, 800}, {1500, 1000}, 0},    // going up, at full speed
                        Case{"RBounce", 2.5f, {1700, 0}, {1700, 200}, 0},       // exactly flat: up
                        Case{"Untagged", 2.0f, {1600, -300}, {1600, -500}, 0},  // going down
                        Case{"RBounce", 1.9f, {1700, 0}, {1700, 0}, 1.9f},      // not yet
                        Case{"Brick", 3.0f, {1700, 0}, {1700, 0}, 0}}) {        // a brick resets the clock
    OneBall one;
    one.Touch(c.tag, c.before, c.roDel);
    ExpectVelocity(one.ball, c.after);
    EXPECT_FLOAT_EQ(one.ball.roDel, c.roDelAfter);
  }
  OneBall one;
  one.ball.roDel = 2;
  one.ball.rd->SetVelocity({1700, 0});
  one.ball.RotateBall();  // the hole item's push keeps the clock running
  ExpectVelocity(one.ball, {1700, 200});
  EXPECT_FLOAT_EQ(one.ball.roDel, 2);
}

// The walls reflect the ball in code; a ball that went a step into a wall comes back out at once.
TEST(BallMove, TheWallsReflectTheBallInCode) {
  struct Case {
    Vec2 start, velocity, reflected;
  };
  for (const Case& c : {Case{{300, 0}, {300, 900}, {-300, 900}}, Case{{-300, 0}, {-300, 900}, {300, 900}},
                        Case{{0, 360}, {300, 900}, {300, -900}}}) {
    OneBall one;
    one.ball.node()->SetPosition(c.start);
    one.ball.rd->SetVelocity(c.velocity);
    EXPECT_TRUE(one.game.RunUntil([&] { return one.ball.rd->velocity() != c.velocity; }, 0.2, 0.02));
    ExpectVelocity(one.ball, c.reflected);
    // It is sent back from where a solid wall would have turned it: at most touching the wall's face.
    Vec2 at = one.ball.node()->position();
    EXPECT_LE(std::abs(at.x), IngameField::kHalfWidth - IngameField::kBallRadius + 0.01f);
    EXPECT_LE(at.y, IngameField::kTopY - IngameField::kBallRadius + 0.01f);
  }
}

// A ball flying exactly level bounces from wall to wall; after two seconds without a brick a wall
// bounce gives it the push that brings it down, and the volley ends without the recall button.
TEST(BallMove, ALevelBallBetweenTheWallsIsPushedOffItsLineAtAWall) {
  OneBall one;
  one.ball.node()->SetPosition({0, 0});
  one.ball.rd->SetVelocity({1700, 0});
  one.ball.roDel = 0;
  EXPECT_TRUE(one.game.RunUntil([&] { return one.ball.rd->velocity().y != 0; }, 4, 0.02));
  EXPECT_GE(one.ball.roDel, 0);
  EXPECT_LT(one.ball.roDel, 0.5f);
  EXPECT_NEAR(std::abs(one.ball.rd->velocity().y), BallMove::kPush, 1);
  EXPECT_TRUE(one.game.VolleyEnded(30));
}

TEST(BallMove, AStoppedBallSlidesFromTheFloorOrFromWhereItIsToTheLaunchPoint) {
  struct Case {
    bool isShow;
    Vec2 from;
  };
  for (const Case& c : {Case{false, {120, -440}}, Case{true, {120, 200}}}) {
    OneBall one;
    one.game.volley().ballPosX = -50;
    one.ball.node()->SetPosition({120, 200});
    one.ball.StopBall(c.isShow);
    EXPECT_FALSE(one.ball.isMove);
    EXPECT_FALSE(one.ball.cc2D->enabled());
    EXPECT_EQ(one.ball.rd->bodyType(), engine::Rigidbody2D::BodyType::Kinematic);
    EXPECT_EQ(one.ball.t_pos->from, c.from);
    EXPECT_EQ(one.ball.t_pos->to, Vec2(-50, IngameField::kBallY));
    one.game.world.RunFor(IngameField::kSlideSeconds + 0.05);
    EXPECT_NEAR(one.ball.node()->position().x, -50, 1e-3);
    EXPECT_NEAR(one.ball.node()->position().y, IngameField::kBallY, 1e-3);
  }
}

// A ball launched again before its return slide ends flies on its launch alone: the slide would keep
// pulling it to the launch point, and the physics would see it teleported every frame.
TEST(BallMove, ABallLaunchedDuringItsReturnSlideFliesFreeOfIt) {
  OneBall one;
  one.game.volley().ballPosX = -50;
  one.ball.node()->SetPosition({120, 0});
  one.ball.StopBall(true);
  one.game.world.RunFor(IngameField::kSlideSeconds / 4, 0.02);
  ASSERT_TRUE(one.ball.t_pos->enabled());
  Vec2 launched = one.ball.node()->position();
  one.ball.SetMove(0, 1700);
  one.game.world.RunFor(0.1, 0.02);
  EXPECT_FALSE(one.ball.t_pos->enabled());
  EXPECT_NEAR(one.ball.node()->position().x, launched.x, 0.5f);
  EXPECT_NEAR(one.ball.node()->position().y, launched.y + 170, 5);
}
