// The main loop's drawing: every frame of a game in play, a few a second of a paused game whose
// picture stands still, none while the window is hidden.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/FrameSource.h"
#include "app/MainLoop.h"
#include "engine/video/Renderer.h"
#include "scenes/art/GameArt.h"
#include "tests/helpers/GameHarness.h"

namespace {

// A window that counts the frames it was given, and can be hidden.
class CountingRenderer final : public engine::Renderer {
 public:
  void Render(const engine::DrawList&, const engine::SpriteAtlas&, const engine::GlyphAtlas&) override { ++drawn; }
  bool WantsDrawList() const override { return shown; }

  int drawn = 0;
  bool shown = true;
};

// Frames of 1/60 s that never end, adding up the waits the loop asked for.
class CountingFrames final : public FrameSource {
 public:
  std::optional<double> Next() override { return GameHarness::kFrame; }
  void Idle(double seconds) override {
    idled += seconds;
    longest = std::max(longest, seconds);
    ++idles;
  }

  double idled = 0;
  double longest = 0;
  int idles = 0;
};

class MainLoopTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override {
    GameArt::PaintAt(0.5f, sprites, glyphs);  // the balls and bricks are drawn as in a window
    Open(GameMode::CLASSIC);
    RunFor(LobbyController::kPauseLockSeconds + 0.1);
  }
  // Runs `count` frames through the loop; the frames drawn.
  int Draws(int count) {
    const int before = renderer.drawn;
    for (int i = 0; i < count; ++i) EXPECT_TRUE(loop.Frame());
    return renderer.drawn - before;
  }

  CountingRenderer renderer;
  CountingFrames frames;
  engine::SpriteAtlas sprites;
  engine::GlyphAtlas glyphs{256};
  MainLoop loop{world, renderer, frames, &sprites, &glyphs};
};

TEST_F(MainLoopTest, AGameInPlayIsDrawnWhenItsPictureMovesAndTenTimesASecondWhileItStands) {
  Draws(60);  // the field settles
  const int still = Draws(60);
  EXPECT_GE(still, 9) << "a game waiting for its aim is drawn ten times a second";
  EXPECT_LE(still, 11);
  Fire({-160, 300});
  // A volley in flight is drawn whenever it has moved: the balls move in 0.02 s physics steps, so
  // one frame in six at 60 frames a second shows them where they were.
  EXPECT_GE(Draws(20), 16) << "a volley in flight is drawn as it moves";
  EXPECT_EQ(frames.idles, 0) << "a game in play keeps the window's pace";
}

TEST_F(MainLoopTest, APausedGameIsDrawnWhileItsPanelMovesThenTenTimesASecond) {
  PressBack();
  ASSERT_EQ(controller().uiState, UIState::Pause);
  ASSERT_EQ(world.clock().timeScale, 0);
  EXPECT_EQ(Draws(10), 10) << "the pause panel pops in";
  Draws(110);
  const int still = Draws(60);
  EXPECT_GE(still, 9);
  EXPECT_LE(still, 11);
  EXPECT_GT(frames.idles, 0);
  EXPECT_LE(frames.longest, MainLoop::kIdleSeconds) << "no wait beyond the next picture";

  // Back to the game: every frame again once something moves.
  PressBack();
  RunFor(1);
  ASSERT_EQ(world.clock().timeScale, 1);
  Fire({-160, 300});
  EXPECT_GE(Draws(20), 16);
}

TEST_F(MainLoopTest, AHiddenWindowIsNotDrawnAndTheLoopWaitsInstead) {
  renderer.shown = false;
  const int64_t framesBefore = world.clock().FrameCount();
  EXPECT_EQ(Draws(30), 0);
  EXPECT_EQ(world.clock().FrameCount(), framesBefore + 30) << "the game runs on";
  EXPECT_EQ(frames.idles, 30);
  EXPECT_DOUBLE_EQ(frames.idled, 30 * MainLoop::kIdleSeconds);
  renderer.shown = true;
  EXPECT_EQ(Draws(1), 1);
}

// Minimised or out of focus, a game in the middle of a volley stands still: no step, no delayed call,
// no clock moves and the music holds, while its picture is put up ten times a second; its return
// opens the pause panel over the same volley.
TEST_F(MainLoopTest, AGameWhoseWindowIsAwayStandsStillAndComesBackPaused) {
  Fire({-160, 300});
  Draws(30);
  ASSERT_TRUE(volley().isPlayGame);
  ASSERT_FALSE(volley().ballList.empty());
  const engine::Vec2 ball = volley().ballList.front()->node()->position();
  const double gameTime = world.clock().Time(), realTime = world.clock().RealTime();
  const int64_t steps = world.clock().FixedStepCount();
  const int score = data().CurrentScore();

  world.input().PushApplicationPause(true);
  const int drawn = Draws(300);  // five seconds away
  EXPECT_EQ(world.clock().Time(), gameTime);
  EXPECT_EQ(world.clock().RealTime(), realTime) << "the real-time timers wait too";
  EXPECT_EQ(world.clock().FixedStepCount(), steps);
  EXPECT_EQ(volley().ballList.front()->node()->position(), ball);
  EXPECT_EQ(data().CurrentScore(), score);
  EXPECT_TRUE(audio.Paused()) << "the music plays on while the window is away";
  EXPECT_EQ(drawn, 300);
  EXPECT_EQ(frames.idles, 300);
  EXPECT_DOUBLE_EQ(frames.longest, MainLoop::kIdleSeconds);

  world.input().PushApplicationPause(false);
  Draws(1);
  EXPECT_FALSE(audio.Paused());
  EXPECT_EQ(controller().uiState, UIState::Pause);
  EXPECT_TRUE(volley().isPlayGame) << "the volley waits under the pause panel";
}

// Headless runs have no atlases at all: nothing is built, and the game runs on.
TEST_F(MainLoopTest, ALoopWithoutAtlasesDrawsNothing) {
  MainLoop headless{world, renderer, frames, nullptr, nullptr};
  const int64_t framesBefore = world.clock().FrameCount();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(headless.Frame());
  EXPECT_EQ(renderer.drawn, 0);
  EXPECT_EQ(world.clock().FrameCount(), framesBefore + 10);
}

TEST_F(MainLoopTest, TheLoopEndsWhenTheGameQuits) {
  world.Quit();
  const int64_t framesBefore = world.clock().FrameCount();
  EXPECT_FALSE(loop.Frame());
  EXPECT_EQ(world.clock().FrameCount(), framesBefore);
}

}  // namespace
