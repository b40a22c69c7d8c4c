#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "engine/video/SpriteAtlasFile.h"
#include "scenes/art/GameArt.h"
#include "tests/helpers/LogCapture.h"
#include "tests/helpers/TempDir.h"

// The art follows the window's pixels once the window has stopped changing size.
TEST(GameArt, PaintsAgainForANewWindowSizeOnceItHasSettled) {
  engine::SpriteAtlas sprites;
  engine::GlyphAtlas glyphs;
  engine::MainThreadQueue completions;
  GameArt art(0.5f, sprites, glyphs, completions);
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

// A start takes the sprites kept for this art and scale instead of painting them; a kept file that
// is damaged, or was painted at another scale, is painted again and written over.
TEST(GameArt, TakesTheKeptSpritesForItsScaleAndPaintsOverADamagedFile) {
  TempDir dir;
  const std::filesystem::path kept = dir.Path() / GameArt::kCacheFileName;
  engine::SpriteAtlas stand;
  stand.SetPaintScale(0.3f);
  stand.Add("only_this", engine::Image(4, 6, 0x336699ff));
  stand.Build();
  ASSERT_TRUE(engine::SpriteAtlasFile::Save(stand, kept, GameArt::CacheKey()));

  engine::SpriteAtlas taken;
  GameArt::PaintSprites(0.3f, taken, kept);
  EXPECT_NE(taken.Find("only_this"), nullptr);
  EXPECT_EQ(taken.Find("ig_arrow"), nullptr);

  engine::SpriteAtlas other;
  GameArt::PaintSprites(0.25f, other, kept);  // kept at 0.3: painted, and kept at 0.25 now
  EXPECT_NE(other.Find("ig_arrow"), nullptr);
  engine::SpriteAtlas again;
  ASSERT_TRUE(engine::SpriteAtlasFile::Load(again, kept, GameArt::CacheKey()));
  EXPECT_EQ(again.Names(), other.Names());
  EXPECT_EQ(again.Page().Pixel(40, 40), other.Page().Pixel(40, 40));

  {
    std::fstream file(kept, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(5000);
    file.put('\x5a');
  }
  LogCapture log;
  engine::SpriteAtlas painted;
  GameArt::PaintSprites(0.25f, painted, kept);
  EXPECT_NE(painted.Find("ig_arrow"), nullptr);
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& l) { return l.find("kept atlas") != std::string::npos; }),
            1);
  engine::SpriteAtlas mended;
  EXPECT_TRUE(engine::SpriteAtlasFile::Load(mended, kept, GameArt::CacheKey()));
}

// Sprites painted again for a resized window are kept too (written beside the frames that follow,
// the atlas painted again only once the write before has come back to the main thread): once the
// art is gone, the file holds the last scale's whole atlas.
TEST(GameArt, KeepsTheSpritesPaintedForAResizedWindow) {
  TempDir dir;
  const std::filesystem::path kept = dir.Path() / GameArt::kCacheFileName;
  engine::SpriteAtlas sprites;
  engine::GlyphAtlas glyphs;
  engine::MainThreadQueue completions;
  {
    GameArt art(0.3f, sprites, glyphs, completions, kept);
    art.Follow(0.4f, 1.0);
    const double settled = 1.0 + 2 * GameArt::kSettleSeconds;
    art.Follow(0.4f, settled);
    EXPECT_FLOAT_EQ(sprites.PaintScale(), 0.3f) << "the first write has not come back";
    while (completions.Pending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(completions.Drain(), 1u);
    art.Follow(0.4f, settled);
    ASSERT_FLOAT_EQ(sprites.PaintScale(), 0.4f);
  }
  EXPECT_EQ(completions.Drain(), 0u) << "the last write's end is dropped with the art";
  engine::SpriteAtlas again;
  ASSERT_TRUE(engine::SpriteAtlasFile::Load(again, kept, GameArt::CacheKey()));
  EXPECT_FLOAT_EQ(again.PaintScale(), 0.4f);
  EXPECT_EQ(again.Names(), sprites.Names());
  EXPECT_EQ(again.Page().Pixel(40, 40), sprites.Page().Pixel(40, 40));
}
