#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/CacheFile.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "engine/video/SpriteAtlasFile.h"
#include "scenes/art/GameArt.h"
#include "tests/helpers/LogCapture.h"
#include "tests/helpers/TempDir.h"

namespace {

// An atlas of one small sprite of its own, painted at 0.3, to stand in for the game's art.
void PaintStandIn(engine::SpriteAtlas& stand) {
  stand.SetPaintScale(0.3f);
  stand.Add("only_this", engine::Image(4, 6, 0x336699ff));
  stand.Build();
}

}  // namespace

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
  PaintStandIn(stand);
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

// A kept atlas whose checksum is right but whose frames the game cannot draw (a page too small for
// them, a nine-slice border past the sprite) is painted again, not taken.
TEST(GameArt, AKeptAtlasThatCannotBeDrawnIsPaintedAgain) {
  TempDir dir;
  const std::filesystem::path kept = dir.Path() / GameArt::kCacheFileName;
  engine::SpriteAtlas stand;
  PaintStandIn(stand);
  struct Case {
    const char* what;
    int pageWidth;
    int32_t border;
  };
  for (const Case& c : {Case{"a 1x1 page", 1, 0}, Case{"a border at INT_MAX", 0, INT32_MAX}}) {
    SCOPED_TRACE(c.what);
    const engine::SpriteFrame& f = *stand.Find("only_this");
    const int width = c.pageWidth ? c.pageWidth : stand.Page().Width();
    const int height = c.pageWidth ? c.pageWidth : stand.Page().Height();
    engine::CacheFile::Writer w;
    w.Put(stand.PaintScale());
    w.Put(static_cast<int32_t>(width));
    w.Put(static_cast<int32_t>(height));
    w.Put(uint32_t{1});
    w.PutString("only_this");
    w.Put(c.pageWidth ? engine::Rect{0, 0, 1, 1} : f.uv);
    w.Put(f.size);
    w.Put(f.pivot);
    w.Put(c.border);
    w.bytes.resize(w.bytes.size() + static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    ASSERT_TRUE(engine::CacheFile::Write(kept, GameArt::CacheKey(), w.bytes));
    engine::SpriteAtlas taken;
    LogCapture log;
    EXPECT_FALSE(engine::SpriteAtlasFile::Load(taken, kept, GameArt::CacheKey()));
  }
}
