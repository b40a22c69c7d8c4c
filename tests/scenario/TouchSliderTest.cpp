/*
 * Plays pointer presses, moves and releases on the aim slider and checks what reaches the volley.
 * A drag sets the slider's value, the value sets the aim angle in forceX, and the release starts
 * the turn, after which the first ball's saved velocity shows the direction it was launched in.
 * Two flags on the volley, isSliderSet and noneFire, follow a drag that is given up part way. Each
 * test or case builds its own game, so no aim or turn carries over.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "play/balls/TouchSlider.h"
#include "tests/helpers/GameHarness.h"

using engine::PointerEvent;
using engine::Vec2;

namespace {

// The world point on the aim slider with value `v`, `up` units above its bar.
Vec2 OnSlider(const GameHarness& game, float v, float up = 0) {
  const engine::Slider& s = *game.field.slider;
  // The inverse of reading the slider. The node sits at the middle of the bar, so 0.5 adds nothing
  // and 0 lands half a length to the left.
  return s.node()->position() + Vec2{(v - 0.5f) * s.length, up};
}

}  // namespace

TEST(TouchSlider, DraggingTheSliderAimsAndItsReleaseFires) {
  struct Case {
    float value, aim;
  };
  for (const Case& c : {Case{0, -80}, Case{0.5f, 5}, Case{0.25f, -37.5f}, Case{1, 80}}) {
    GameHarness game(GameMode::CLASSIC);
    game.Pointer(PointerEvent::Type::Down, OnSlider(game, 0.7f));
    game.Pointer(PointerEvent::Type::Move, OnSlider(game, c.value));
    EXPECT_NEAR(game.volley().forceX, c.aim, 1e-3) << c.value;
    game.Pointer(PointerEvent::Type::Up, OnSlider(game, c.value));
    EXPECT_TRUE(game.volley().isPlayGame) << c.value;
    EXPECT_FLOAT_EQ(game.field.slider->value(), 0.5f);  // back to rest
    game.world.RunFor(0.1);
    Vec2 v = game.volley().ballList.front()->save_vel;  // the launch velocity
    // Aim and rotation have opposite signs, so the aim is negated before it turns the straight-up
    // vector.
    Vec2 expected = Vec2{0, 1}.Rotated(-c.aim) * 1700;
    EXPECT_NEAR(v.x, expected.x, 0.1f) << c.value;
    EXPECT_NEAR(v.y, expected.y, 0.1f) << c.value;
  }
}

// On a slow frame the slider's last move and its release arrive together.
TEST(TouchSlider, AMoveAndReleaseInOneFrameFireAtTheReleasedValue) {
  GameHarness game(GameMode::CLASSIC);
  game.Pointer(PointerEvent::Type::Down, OnSlider(game, 0.5f));
  game.Pointer(PointerEvent::Type::Move, OnSlider(game, 0.3f));
  // This move is only queued, so it is handled together with the release below. The shot must use
  // 0.25, an aim of -37.5, and not the 0.3 of the frame before.
  game.world.input().PushPointer(PointerEvent::Type::Move, OnSlider(game, 0.25f));
  game.Pointer(PointerEvent::Type::Up, OnSlider(game, 0.25f));
  ASSERT_TRUE(game.volley().isPlayGame);
  game.world.RunFor(0.1);
  Vec2 v = game.volley().ballList.front()->save_vel;
  Vec2 expected = Vec2{0, 1}.Rotated(37.5f) * 1700;
  EXPECT_NEAR(v.x, expected.x, 0.1f);
  EXPECT_NEAR(v.y, expected.y, 0.1f);
}

TEST(TouchSlider, ADragThatLeavesTheSliderUpwardDoesNotFire) {
  GameHarness game(GameMode::CLASSIC);
  game.Pointer(PointerEvent::Type::Down, OnSlider(game, 0.3f));
  game.Pointer(PointerEvent::Type::Move, OnSlider(game, 0.3f, 0));
  EXPECT_TRUE(game.volley().isSliderSet);
  // 410 pixels from the bottom of the screen is world y -230.
  Vec2 high{OnSlider(game, 0.4f).x, -229};
  // One unit above the limit is enough to mark the drag as not firing.
  game.Pointer(PointerEvent::Type::Move, high);
  EXPECT_TRUE(game.volley().noneFire);
  // The slider lets go only on the next move made while still too high, so giving up a drag takes
  // two moves.
  game.Pointer(PointerEvent::Type::Move, Vec2{high.x + 20, high.y});
  EXPECT_FALSE(game.volley().isSliderSet);
  game.Pointer(PointerEvent::Type::Up, high);
  EXPECT_FALSE(game.volley().isPlayGame);
  // The release clears the mark, so it does not hold back the next drag.
  EXPECT_FALSE(game.volley().noneFire);
  // The next drag aims and fires again.
  game.Pointer(PointerEvent::Type::Down, OnSlider(game, 0.6f));
  game.Pointer(PointerEvent::Type::Up, OnSlider(game, 0.6f));
  EXPECT_TRUE(game.volley().isPlayGame);
}

TEST(TouchSlider, TheSliderDoesNotFireOnceTheGameIsEnding) {
  GameHarness game(GameMode::CLASSIC);
  game.volley().SetSpeedUpOff();  // the end-of-game grey-out has begun
  game.Pointer(PointerEvent::Type::Down, OnSlider(game, 0.7f));
  game.Pointer(PointerEvent::Type::Move, OnSlider(game, 0.3f));
  game.Pointer(PointerEvent::Type::Up, OnSlider(game, 0.3f));
  EXPECT_FALSE(game.volley().isPlayGame);
  game.world.RunFor(0.2);
  // No ball may be moving either, since the turn flag alone would not show a stray launch.
  for (const BallMove* b : game.volley().ballList) EXPECT_FALSE(b->isMove);
}
