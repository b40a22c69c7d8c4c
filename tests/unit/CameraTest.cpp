/*
 * Runs a camera component inside a real world and checks how a shock wave changes over time and
 * what the drawer copies from the active camera into a draw list. The fixture creates the camera
 * and runs one frame before each test body, so tests start from a scene that is already live.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.RegisterScene(0, "t", [](Scene&) {});
    world.LoadSceneNow(0);
    camera = world.ActiveScene()->CreateNode("Camera")->AddComponent<Camera>();
    world.Frame(1.0 / 60);
  }
  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, AShockWaveGrowsAndFadesInRealTimeUntilItsLargestRadius) {
  world.clock().timeScale = 0;  // a paused game: the ripple still plays out
  camera->StartShockWave({40, -100}, 1000, 500, 0.8f, 60);
  ASSERT_EQ(camera->ShockWaves().size(), 1u);
  EXPECT_EQ(camera->ShockWaves()[0].center, (Vec2{40, -100}));
  EXPECT_FLOAT_EQ(camera->ShockWaves()[0].strength, 0.8f);
  // At 1000 units per second, 0.25 s gives radius 250, half of the largest radius 500, so the
  // strength has halved from 0.8 to 0.4.
  world.RunFor(0.25, 0.05);
  ASSERT_EQ(camera->ShockWaves().size(), 1u);
  EXPECT_NEAR(camera->ShockWaves()[0].radius, 250, 1);
  EXPECT_NEAR(camera->ShockWaves()[0].strength, 0.4f, 0.01f);
  EXPECT_FLOAT_EQ(camera->ShockWaves()[0].width, 60);
  // After 0.55 s in all the radius would be 550, past 500, so the wave is dropped from the list.
  world.RunFor(0.3, 0.05);
  EXPECT_TRUE(camera->ShockWaves().empty());
}

TEST_F(CameraTest, TheDrawerSeesTheSceneThroughTheActiveCamera) {
  SpriteAtlas atlas;
  GlyphAtlas glyphs;
  SceneDrawer drawer{atlas, glyphs};
  DrawList list;
  camera->node()->SetLocalPosition({6, -9});  // a shake
  camera->StartShockWave({0, 0}, 1000, 500, 1, 80);
  drawer.Build(world, list);
  EXPECT_EQ(list.Camera(), (Vec2{6, -9}));
  ASSERT_EQ(list.ShockWaves().size(), 1u);
  EXPECT_FLOAT_EQ(list.ShockWaves()[0].width, 80);

  camera->node()->SetActive(false);
  // The list still holds the first build's camera and wave, so it is emptied before the second.
  list.Clear();
  drawer.Build(world, list);
  EXPECT_EQ(list.Camera(), (Vec2{0, 0}));
  EXPECT_TRUE(list.ShockWaves().empty());
}

}  // namespace
