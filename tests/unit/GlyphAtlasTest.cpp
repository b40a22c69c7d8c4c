#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "engine/video/GlyphAtlas.h"
#include "tests/helpers/TempDir.h"

using namespace engine;

namespace {

float Left(const TextLayout& t) {
  float v = 1e9f;
  for (const GlyphQuad& g : t.glyphs) v = std::min(v, g.box.x);
  return v;
}
float Right(const TextLayout& t) {
  float v = -1e9f;
  for (const GlyphQuad& g : t.glyphs) v = std::max(v, g.box.x + g.box.w);
  return v;
}

}  // namespace

class GlyphAtlasTest : public ::testing::Test {
 protected:
  GlyphAtlas atlas;
};

TEST_F(GlyphAtlasTest, MixedScriptsGetAGlyphForEveryVisibleCharacter) {
  const TextLayout& t = atlas.Layout("Hello 안녕 こんにちは", 32, false, 0, TextAlign::Left, 0);
  ASSERT_EQ(t.glyphs.size(), 5u + 2u + 5u);
  EXPECT_EQ(t.lines, 1);
  float previousX = -1;
  for (const GlyphQuad& g : t.glyphs) {
    EXPECT_FALSE(g.outline);
    EXPECT_GT(g.box.w, 0);
    EXPECT_GT(g.box.h, 0);
    EXPECT_GT(g.uv.w, 0);
    EXPECT_GT(g.box.x, previousX);  // left to right
    previousX = g.box.x;
    // The uv points at inked pixels of the page.
    const Image& page = atlas.Page();
    int cx = static_cast<int>((g.uv.x + g.uv.w / 2) * page.Width());
    int y0 = static_cast<int>(g.uv.y * page.Height()), y1 = static_cast<int>((g.uv.y + g.uv.h) * page.Height());
    int ink = 0;
    for (int y = y0; y < y1; ++y) ink += page.At(cx, y)[3];
    EXPECT_GT(ink, 0);
  }
  // Vertically centred on the anchor; glyph boxes lie inside the block.
  EXPECT_GT(t.size.y, 32 * 0.9f);
  for (const GlyphQuad& g : t.glyphs) {
    EXPECT_LE(g.box.y + g.box.h, t.size.y / 2 + 0.5f);
    EXPECT_GE(g.box.y, -t.size.y / 2 - 0.5f);
  }
}

TEST_F(GlyphAtlasTest, AlignmentPlacesTheBlockAgainstTheAnchor) {
  const TextLayout left = atlas.Layout("Score 120", 40, true, 0, TextAlign::Left, 0);
  const TextLayout centre = atlas.Layout("Score 120", 40, true, 0, TextAlign::Center, 0);
  const TextLayout right = atlas.Layout("Score 120", 40, true, 0, TextAlign::Right, 0);
  EXPECT_GE(Left(left), -2);
  EXPECT_NEAR(Left(left), Left(centre) + left.size.x / 2, 0.01f);
  EXPECT_NEAR((Left(centre) + Right(centre)) / 2, 0, 3);
  EXPECT_LE(Right(right), 2);
  EXPECT_NEAR(Right(right), Right(left) - left.size.x, 0.01f);
}

TEST_F(GlyphAtlasTest, WrapsAtSpacesBetweenCjkAndAtLineBreaks) {
  struct Case {
    const char* text;
    float maxWidth;
    int lines;
  };
  const float wide = atlas.Layout("Level complete", 30, false, 0, TextAlign::Center, 0).size.x;
  const float cjk = atlas.Layout("ステージクリア", 30, false, 0, TextAlign::Center, 0).size.x;
  for (const Case& c : {Case{"Level complete", wide * 0.7f, 2}, Case{"Level complete", 0, 1},
                        Case{"ステージクリア", cjk * 0.6f, 2}, Case{"one\ntwo\nthree", 0, 3}}) {
    const TextLayout& t = atlas.Layout(c.text, 30, false, 0, TextAlign::Center, c.maxWidth);
    EXPECT_EQ(t.lines, c.lines) << c.text;
    if (c.maxWidth > 0) {
      EXPECT_LE(t.size.x, c.maxWidth) << c.text;
    }
  }
  // Two lines stack: the first line's glyphs sit above the second's.
  const TextLayout& two = atlas.Layout("Level complete", 30, false, 0, TextAlign::Left, wide * 0.7f);
  ASSERT_EQ(two.glyphs.size(), 13u);
  EXPECT_GT(two.glyphs[0].box.y, two.glyphs[5].box.y + 20);
  EXPECT_NEAR(two.glyphs[0].box.x, two.glyphs[5].box.x, 4);  // both lines start at the anchor
}

// A wrapped paragraph does not end in a lone word: the word before it comes down to keep it company.
TEST_F(GlyphAtlasTest, AWrappedLastLineIsNeverALoneWord) {
  const float first = atlas.Layout("No video is available right", 30, false, 0, TextAlign::Left, 0).size.x;
  const TextLayout& t = atlas.Layout("No video is available right now.", 30, false, 0, TextAlign::Left, first + 4);
  ASSERT_EQ(t.lines, 2);
  float lowest = 1e9f;
  for (const GlyphQuad& g : t.glyphs) lowest = std::min(lowest, g.box.y);
  const auto last = std::count_if(t.glyphs.begin(), t.glyphs.end(), [lowest](const GlyphQuad& g) {
    return g.box.y < lowest + 12;  // on the last line
  });
  EXPECT_EQ(last, 9) << "the last line is not \"right now.\"";
}

TEST_F(GlyphAtlasTest, OutlineQuadsComeFirstAndSurroundTheFill) {
  const TextLayout& t = atlas.Layout("88", 36, true, 3, TextAlign::Center, 0);
  ASSERT_EQ(t.glyphs.size(), 4u);
  EXPECT_TRUE(t.glyphs[0].outline);
  EXPECT_TRUE(t.glyphs[1].outline);
  EXPECT_FALSE(t.glyphs[2].outline);
  EXPECT_FALSE(t.glyphs[3].outline);
  for (int i = 0; i < 2; ++i) {
    const Rect& o = t.glyphs[i].box;
    const Rect& f = t.glyphs[i + 2].box;
    EXPECT_NEAR(o.x, f.x - 3, 1);
    EXPECT_NEAR(o.y, f.y - 3, 1);
    EXPECT_NEAR(o.x + o.w, f.x + f.w + 3, 1);
    EXPECT_NEAR(o.y + o.h, f.y + f.h + 3, 1);
  }
}

TEST_F(GlyphAtlasTest, LayoutsAreCachedUntilThePageChanges) {
  const TextLayout* first = &atlas.Layout("42", 30, true, 2, TextAlign::Center, 0);
  const Vec2 size = first->size;
  uint64_t version = atlas.Version();
  EXPECT_EQ(&atlas.Layout("42", 30, true, 2, TextAlign::Center, 0), first);
  EXPECT_EQ(atlas.Version(), version);
  atlas.SetPaintScale(2);
  EXPECT_NE(atlas.Version(), version);
  const TextLayout& hiDpi = atlas.Layout("42", 30, true, 2, TextAlign::Center, 0);
  EXPECT_NEAR(hiDpi.size.y, size.y, 1);  // same world size, twice the pixels
  EXPECT_NEAR(hiDpi.size.x, size.x, 1);
}

// Text of several sizes and weights laid out in turn (the sizes share one font a weight) measures and
// places its glyphs as each alone in an atlas of its own.
TEST(GlyphAtlas, SizesLaidOutInTurnComeOutAsEachAlone) {
  struct Case {
    float pixels;
    bool bold;
    float outline;
  };
  const Case cases[] = {{92, true, 4}, {28, false, 0}, {92, true, 0}, {34, true, 4}, {28, false, 2}};
  GlyphAtlas mixed;
  std::vector<TextLayout> inTurn;
  for (const Case& c : cases)
    inTurn.push_back(mixed.Layout("Brick Volley", c.pixels, c.bold, c.outline, TextAlign::Left, 0));
  for (size_t i = 0; i < std::size(cases); ++i) {
    GlyphAtlas alone;
    const TextLayout& one =
        alone.Layout("Brick Volley", cases[i].pixels, cases[i].bold, cases[i].outline, TextAlign::Left, 0);
    EXPECT_EQ(inTurn[i].size, one.size) << i;
    ASSERT_EQ(inTurn[i].glyphs.size(), one.glyphs.size()) << i;
    for (size_t g = 0; g < one.glyphs.size(); ++g) {
      const Rect &a = inTurn[i].glyphs[g].box, &b = one.glyphs[g].box;
      EXPECT_EQ(std::tie(a.x, a.y, a.w, a.h), std::tie(b.x, b.y, b.w, b.h)) << i << " glyph " << g;
    }
  }
}

TEST(GlyphAtlas, AFullPageStartsOverAndLayoutsStayWhole) {
  GlyphAtlas small(128);
  uint64_t version = small.Version();
  const TextLayout* last = nullptr;
  for (const char* text : {"ABCDEFGHIJ", "KLMNOPQRST", "abcdefghij", "klmnopqrst", "0123456789"}) {
    last = &small.Layout(text, 40, false, 0, TextAlign::Left, 0);
  }
  EXPECT_GT(small.Version(), version);
  ASSERT_EQ(last->glyphs.size(), 10u);
  for (const GlyphQuad& g : last->glyphs) {
    EXPECT_GT(g.uv.w, 0);
    EXPECT_LE(g.uv.x + g.uv.w, 1);
  }
}

TEST(GlyphAtlas, MissingFontsThrow) {
  EXPECT_THROW(GlyphAtlas(256, "/nonexistent/font.ttc", "/nonexistent/bold.ttc"), std::runtime_error);
}

// The check a window's start makes before it opens: the shipped fonts pass, a missing file or one
// whose first bytes are no font's is named.
TEST(GlyphAtlas, UnreadableFontNamesAMissingOrDamagedFile) {
  TempDir dir;
  std::ofstream(dir.File("damaged.ttc"), std::ios::binary) << std::string(64, 'x');
  std::ofstream(dir.File("short.ttc"), std::ios::binary) << "tt";
  EXPECT_EQ(GlyphAtlas::UnreadableFont(), "");
  for (const std::string& bad : {dir.File("missing.ttc"), dir.File("damaged.ttc"), dir.File("short.ttc")}) {
    EXPECT_EQ(GlyphAtlas::UnreadableFont(bad, GlyphAtlas::kBoldFont), bad);
    EXPECT_EQ(GlyphAtlas::UnreadableFont(GlyphAtlas::kRegularFont, bad), bad);
  }
}

// A page started over (a new scale) is wholly blank, and glyphs only ever land in the rows it says it
// uses: the rest of the page need not be uploaded nor cleared.
TEST(GlyphAtlas, APageStartedOverIsBlankAndInkStaysInTheUsedRows) {
  GlyphAtlas atlas(256);
  auto inkBelow = [&](int row) {
    size_t ink = 0;
    for (int y = row; y < atlas.Page().Height(); ++y)
      for (int x = 0; x < atlas.Page().Width(); ++x) ink += atlas.Page().At(x, y)[3] != 0;
    return ink;
  };
  atlas.Layout("WWWW MMMM", 40, true, 3, TextAlign::Left, 0);
  ASSERT_GT(atlas.UsedRows(), 0);
  EXPECT_GT(inkBelow(0), 0u);
  EXPECT_EQ(inkBelow(atlas.UsedRows()), 0u);
  atlas.SetPaintScale(2);
  EXPECT_EQ(atlas.UsedRows(), 0);
  EXPECT_EQ(inkBelow(0), 0u);
  atlas.Layout("i", 12, false, 0, TextAlign::Left, 0);
  EXPECT_GT(inkBelow(0), 0u);
  EXPECT_EQ(inkBelow(atlas.UsedRows()), 0u);
}
