#include <gtest/gtest.h>

#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/GameArt.h"

// The art follows the window's pixels once the window has stopped changing size.
TEST(GameArt, PaintsAgainForANewWindowSizeOnceItHasSettled) {
  engine::SpriteAtlas sprites;
  engine::GlyphAtlas glyphs;
  GameArt art(0.5f, sprites, glyphs);
  EXPECT_FLOAT_EQ(sprites.PaintScale(), 0.5f);
  const uint64_t first = sprites.Version();
  ASSERT_NE(sprites.Find("ig_arrow"), nullptr);
  const engine::Vec2 arrow = sprites.Find("ig_arrow")->size;

  art.Follow(0.5f, 1.0);  // the same window
  EXPECT_EQ(sprites.Version(), first);
  // An edge dragged: the scale changes at every step and nothing is painted meanwhile.
  art.Follow(0.7f, 2.0);
  art.Follow(0.8f, 2.1);
  art.Follow(0.8f, 2.1 + GameArt::kSettleSeconds / 2);
  EXPECT_EQ(sprites.Version(), first);
  art.Follow(0.8f, 2.1 + GameArt::kSettleSeconds);
  EXPECT_NE(sprites.Version(), first);
  EXPECT_FLOAT_EQ(sprites.PaintScale(), 0.8f);
  EXPECT_FLOAT_EQ(glyphs.PaintScale(), 0.8f);
  ASSERT_NE(sprites.Find("ig_arrow"), nullptr);
  // The arrow is as big on the screen as before, in more pixels.
  EXPECT_NEAR(sprites.Find("ig_arrow")->size.x, arrow.x, 2);
  EXPECT_NEAR(sprites.Find("ig_arrow")->size.y, arrow.y, 2);
}
