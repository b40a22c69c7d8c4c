/*
 * Drives tweens on a scene node through simulated time and checks position, alpha, direction and
 * finish callbacks. SetUp loads a scene with one node, Move starts a position tween on it, and
 * RunFor advances the world. The tests cover single runs, laps back and forth, a stopped game
 * clock, start delays and easing curves.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/Tweener.h"

using namespace engine;

namespace {

struct TweenerTest : ::testing::Test {
  World world;
  Node* node = nullptr;

  void SetUp() override {
    world.RegisterScene(0, "Tweens", [this](Scene& s) { node = s.CreateNode("Thing"); });
    world.LoadSceneNow(0);
  }
  TweenPosition* Move(float seconds, Tweener::Style style, int* finishes) {
    // The tween runs from the node's place at the origin to x = 100. The callback keeps the
    // caller's pointer, so the counter must outlive the tween.
    auto* t = TweenPosition::Begin(node, seconds, {100, 0});
    t->style = style;
    t->onFinished.push_back([finishes] { ++*finishes; });
    return t;
  }
};

TEST_F(TweenerTest, PlaysForwardThenReverseFinishingOnceEachWay) {
  int finishes = 0;
  TweenPosition* t = Move(0.5f, Tweener::Style::Once, &finishes);
  world.RunFor(0.25);
  // Half the duration has passed; the wide range leaves room for easing.
  EXPECT_GT(node->localPosition().x, 20);
  EXPECT_LT(node->localPosition().x, 80);
  world.RunFor(0.5);
  EXPECT_EQ(node->localPosition(), Vec2(100, 0));
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(t->enabled()) << "a finished Once tween switches itself off";

  t->PlayReverse();
  world.RunFor(1.0);
  EXPECT_EQ(node->localPosition(), Vec2(0, 0));
  EXPECT_EQ(finishes, 2);

  // Replaying from the start after a reset.
  t->PlayForward();
  t->ResetToBeginning();
  world.RunFor(1.0);
  EXPECT_EQ(node->localPosition(), Vec2(100, 0));
  EXPECT_EQ(finishes, 3);
}

TEST_F(TweenerTest, PingPongTurnsAroundAndKeepsRunning) {
  int laps = 0;
  TweenPosition* t = Move(0.5f, Tweener::Style::PingPong, &laps);
  // One lap takes 0.5 s, so 0.75 s is a full lap plus half the way back, near x = 50. Another 0.5
  // s turns it around again, and each turn counts as a finish.
  world.RunFor(0.75);
  EXPECT_NEAR(node->localPosition().x, 50, 5);
  EXPECT_FALSE(t->IsForward());
  EXPECT_EQ(laps, 1);
  world.RunFor(0.5);
  EXPECT_NEAR(node->localPosition().x, 50, 5);
  EXPECT_TRUE(t->IsForward());
  EXPECT_EQ(laps, 2);
  EXPECT_TRUE(t->enabled());
}

TEST_F(TweenerTest, RealTimeTweensRunThroughPauseGameTimeOnesWait) {
  // Time scale 0 stops game time. The move tween ignores the scale by default; the fade opts out
  // below and so has to wait.
  world.clock().timeScale = 0;
  Node* other = world.ActiveScene()->CreateNode("Other");
  other->AddComponent<Sprite>();
  int finishes = 0;
  Move(0.5f, Tweener::Style::Once, &finishes);
  auto* fade = TweenAlpha::Begin(other, 0.5f, 0);
  fade->ignoreTimeScale = false;
  world.RunFor(1.0);
  EXPECT_EQ(node->localPosition(), Vec2(100, 0));
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(other->GetComponent<Sprite>()->alpha, 1);
  EXPECT_TRUE(fade->enabled());

  world.clock().timeScale = 1;
  world.RunFor(1.0);
  EXPECT_EQ(other->GetComponent<Sprite>()->alpha, 0);
}

TEST_F(TweenerTest, DelayHoldsTheStartAndCurvesKeepTheirEnds) {
  int finishes = 0;
  TweenPosition* t = Move(0.25f, Tweener::Style::Once, &finishes);
  t->delay = 0.5f;
  t->curve = Tweener::Curve::BounceOut;
  // 0.4 s is still inside the 0.5 s delay. The next 0.6 s brings the total to 1.0 s, past the end
  // at 0.75 s.
  world.RunFor(0.4);
  EXPECT_EQ(node->localPosition(), Vec2(0, 0));
  world.RunFor(0.6);
  EXPECT_NEAR(node->localPosition().x, 100, 1e-3);
  for (auto c : {Tweener::Curve::Linear, Tweener::Curve::EaseIn, Tweener::Curve::EaseOut, Tweener::Curve::EaseInOut,
                 Tweener::Curve::BounceOut, Tweener::Curve::BackOut}) {
    EXPECT_NEAR(Tweener::Ease(c, 0), 0, 1e-5);
    EXPECT_NEAR(Tweener::Ease(c, 1), 1, 1e-5);
  }
  EXPECT_GT(Tweener::Ease(Tweener::Curve::BackOut, 0.7f), 1) << "back-out overshoots";
}

}  // namespace
