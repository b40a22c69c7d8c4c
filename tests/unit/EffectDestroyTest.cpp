/*
 * Checks that an effect is still in the scene just before one second of scaled game time and gone
 * soon after.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "play/hud/EffectDestroy.h"

TEST(EffectDestroy, AnEffectGoesOneSecondOfGameTimeAfterItsFirstFrame) {
  engine::World world;
  world.RegisterScene(0, "t", [](engine::Scene&) {});
  world.LoadSceneNow(0);
  engine::Node* effect = world.ActiveScene()->CreateNode("Burst");
  effect->AddComponent<EffectDestroy>();
  world.clock().timeScale = 0.5f;  // game time runs at half speed
  world.RunFor(1.9, 0.02);         // 0.95 s of game time
  EXPECT_EQ(world.ActiveScene()->Root()->Find("Burst"), effect);
  // Another 0.1 s of game time brings the total to 1.05 s.
  world.RunFor(0.2, 0.02);
  EXPECT_EQ(world.ActiveScene()->Root()->Find("Burst"), nullptr);
}
