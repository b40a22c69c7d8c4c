/*
 * Steps a World by hand and reads back the animator's current state, the scale and sprite name it
 * drives, and a counter raised by its event. The fixture gives each test the same two-state
 * animator, which the tests then move by trigger, by parameters or by a direct Play. Both ways
 * into Hit share one way out, the exit time.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

struct AnimatorTest : ::testing::Test {
  World world;
  Animator* anim = nullptr;
  Node* star = nullptr;
  int hits = 0;

  // A star that idles in a loop and plays a one-shot "Hit" (pop and flash) on a trigger.
  void SetUp() override {
    // The builder fills in anim and star when the scene is loaded, so neither can be used before
    // LoadSceneNow.
    world.RegisterScene(0, "Stars", [this](Scene& s) {
      Node* n = s.CreateNode("Star");
      star = s.CreateNode("Glow", n);
      star->AddComponent<Sprite>()->spriteName = "star_idle";
      anim = n->AddComponent<Animator>();
      anim->AddState("Idle", 1, true);
      anim->AddState("Hit", 0.4f)
          .AddTrack(Animator::Property::Scale, "Glow", {{0, {1, 1}}, {0.2f, {2, 2}}, {0.4f, {1, 1}}})
          .AddTrack(Animator::Property::SpriteName, "Glow", {{0, "star_hit"}, {0.3f, "star_idle"}})
          .AddEvent(0.1f, [this] { ++hits; });
      anim->AddTransition("Idle", "Hit").OnTrigger("hit");
      anim->AddTransition("Hit", "Idle").AtExitTime(1);
      anim->AddTransition("Idle", "Hit").WhenBool("burning", true).WhenFloatAbove("heat", 0.5f);
    });
    world.LoadSceneNow(0);
    world.Frame(1.0 / 60);
  }
};

TEST_F(AnimatorTest, TriggerPlaysAStateWhoseEventFiresOnceThenItReturns) {
  EXPECT_EQ(anim->CurrentState(), "Idle");
  anim->SetTrigger("hit");
  world.Frame(1.0 / 60);
  EXPECT_EQ(anim->CurrentState(), "Hit");
  EXPECT_EQ(star->GetComponent<Sprite>()->spriteName, "star_hit");
  // About 0.2 s into Hit the scale is at its middle key, 2, and the event at 0.1 s has passed. The
  // next 0.3 s runs past the state's 0.4 s.
  world.RunFor(0.2);
  EXPECT_NEAR(star->localScale().x, 2, 0.1f);
  EXPECT_EQ(hits, 1);
  world.RunFor(0.3);
  EXPECT_EQ(anim->CurrentState(), "Idle") << "back at the exit time";
  EXPECT_EQ(star->GetComponent<Sprite>()->spriteName, "star_idle");
  EXPECT_EQ(hits, 1);
  world.RunFor(1.0);
  EXPECT_EQ(anim->CurrentState(), "Idle") << "the trigger was used up";
}

TEST_F(AnimatorTest, ParameterConditionsAndSpeed) {
  anim->SetBool("burning", true);
  world.Frame(1.0 / 60);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  anim->SetFloat("heat", 0.8f);
  world.Frame(1.0 / 60);
  EXPECT_EQ(anim->CurrentState(), "Hit");
  // With both conditions still true, Idle would lead straight back into Hit. At speed 2, 0.25 s
  // plays 0.5 s of a 0.4 s state; at speed 1 Hit would still be running.
  anim->SetBool("burning", false);
  anim->speed = 2;
  world.RunFor(0.25);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_EQ(hits, 1);
}

TEST_F(AnimatorTest, GameTimeAnimatorsStopWithTheGameRealTimeOnesDoNot) {
  world.clock().timeScale = 0;
  anim->Play("Hit");
  world.RunFor(1.0);
  EXPECT_EQ(anim->CurrentState(), "Hit");
  EXPECT_EQ(hits, 0);
  anim->updateMode = Animator::UpdateMode::RealTime;
  world.RunFor(1.0);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_EQ(hits, 1);
  EXPECT_THROW(anim->AddTransition("Missing", "Idle"), std::invalid_argument);
}

}  // namespace
