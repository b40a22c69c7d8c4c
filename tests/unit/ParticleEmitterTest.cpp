/*
 * Runs particle emitters inside a real World in simulated time and inspects their particles. Each
 * test sets up its emitter while the scene is built, loads the scene, steps it with Frame or
 * RunFor, and reads positions, ages and counts through a pointer kept from the setup.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/ParticleEmitter.h"

using namespace engine;

namespace {

TEST(ParticleEmitter, BurstLivesItsLifetimeAndTakesItsNodeWithIt) {
  World world;
  ParticleEmitter* fx = nullptr;
  world.RegisterScene(0, "Play", [&](Scene& s) {
    Node* n = s.CreateNode("BrickBreak");
    n->SetLocalPosition({100, 200});
    fx = n->AddComponent<ParticleEmitter>();
    fx->SetSize({0, 0});
    fx->burstCount = 12;
    fx->lifetimeMin = 0.4f;
    fx->lifetimeMax = 0.5f;
    fx->gravity = {0, -1000};
    fx->directionDegrees = 0;  // thrown right, pulled down
    fx->spreadDegrees = 0;
    fx->startColor = Color(1, 1, 1, 1);
    fx->endColor = Color(1, 1, 1, 0);
    fx->autoDestroy = true;
  });
  world.LoadSceneNow(0);
  world.Frame(1.0 / 60);
  ASSERT_EQ(fx->Particles().size(), 12u);
  for (const auto& p : fx->Particles()) EXPECT_LT(Vec2::Distance(fx->WorldPosition(p), {100, 200}), 5);
  // With the first frame this makes about 0.27 s, short of the 0.4 s minimum life, so the whole
  // burst is still alive.
  world.RunFor(0.25);
  ASSERT_TRUE(fx->IsPlaying());
  for (const auto& p : fx->Particles()) {
    EXPECT_LT(p.color.a, 1);
    EXPECT_LT(p.size, fx->startSize);
    EXPECT_GT(fx->WorldPosition(p).x, 120);
    // Gravity alone drops a particle 0.5 * 1000 * 0.25², about 31 units, from 200 to about 169.
    EXPECT_LT(fx->WorldPosition(p).y, 180);
  }
  world.RunFor(0.3);
  // About 0.57 s have passed, beyond the longest life. The node is looked up by name because fx
  // went with it.
  EXPECT_EQ(world.ActiveScene()->Find("BrickBreak"), nullptr);
}

TEST(ParticleEmitter, RateIsCappedAndLocalParticlesRideTheirNode) {
  World world;
  ParticleEmitter* fx = nullptr;
  world.RegisterScene(0, "Play", [&](Scene& s) {
    fx = s.CreateNode("Sparks")->AddComponent<ParticleEmitter>();
    fx->burstCount = 0;
    fx->rate = 600;
    fx->maxParticles = 20;
    fx->speedMin = fx->speedMax = 0;
    fx->lifetimeMin = fx->lifetimeMax = 10;
    fx->space = ParticleEmitter::Space::Local;
  });
  world.LoadSceneNow(0);
  // Half a second at 600 per second would give 300 particles; with ten-second lives none dies to
  // make room under the cap.
  world.RunFor(0.5);
  EXPECT_EQ(fx->Particles().size(), 20u);
  fx->node()->SetLocalPosition({0, 300});
  for (const auto& p : fx->Particles()) EXPECT_NEAR(fx->WorldPosition(p).y - p.position.y, 300, 1e-3);
  fx->Stop();
  world.clock().timeScale = 0;
  // Twenty seconds is twice a particle's life, so they would be gone if they aged in unscaled
  // time.
  world.RunFor(20);
  EXPECT_TRUE(fx->IsPlaying()) << "game time is paused, so the sparks wait";
}

// An emitter that waits idle (as a brick's break burst does) leaves the frame's updates; a burst
// played after that, and another once it has played out, still runs its course.
TEST(ParticleEmitter, BurstsPlayedAfterWaitingIdleRunTheirCourse) {
  World world;
  ParticleEmitter* fx = nullptr;
  world.RegisterScene(0, "Play", [&](Scene& s) {
    fx = s.CreateNode("Break")->AddComponent<ParticleEmitter>();
    fx->playOnStart = false;
    fx->burstCount = 5;
    fx->lifetimeMin = fx->lifetimeMax = 0.2f;
  });
  world.LoadSceneNow(0);
  world.RunFor(0.5);
  for (int burst = 0; burst < 2; ++burst) {
    SCOPED_TRACE(burst);
    fx->Play();
    world.RunFor(0.1);
    ASSERT_EQ(fx->Particles().size(), 5u);
    // An age above zero shows that Play brought the emitter back into the updates, not just that
    // it spawned particles.
    EXPECT_GT(fx->Particles().front().age, 0.05f);
    world.RunFor(0.2);
    EXPECT_FALSE(fx->IsPlaying());
  }
}

}  // namespace
