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

// Starts far to the right of any real box, so the first glyph replaces it; text without glyphs
// gives 1e9.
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

// GoogleTest builds a new fixture for each test, so each starts with an empty page and no layouts
// from another test.
class GlyphAtlasTest : public ::testing::Test {
 protected:
  GlyphAtlas atlas;
};

TEST_F(GlyphAtlasTest, MixedScriptsGetAGlyphForEveryVisibleCharacter) {
  const TextLayout& t = atlas.Layout("Hello 안녕 こんにちは", 32, false, 0, TextAlign::Left, 0);
  // Five Latin letters, two Hangul syllables and five kana; the two spaces get no quad.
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
    // The uv runs from 0 to 1 over the page, so it is multiplied by the page's size: on a page 256
    // wide, x 0.25 and w 0.125 give column 80. Alpha is added up down that middle column, and a
    // single inked pixel is enough.
    int cx = static_cast<int>((g.uv.x + g.uv.w / 2) * page.Width());
    int y0 = static_cast<int>(g.uv.y * page.Height()), y1 = static_cast<int>((g.uv.y + g.uv.h) * page.Height());
    int ink = 0;
    for (int y = y0; y < y1; ++y) ink += page.At(cx, y)[3];
    EXPECT_GT(ink, 0);
  }
  // Vertically centred on the anchor; glyph boxes lie inside the block.
  EXPECT_GT(t.size.y, 32 * 0.9f);
  // y grows upwards, so box.y is a glyph's lower edge. The half unit leaves room for rounding.
  for (const GlyphQuad& g : t.glyphs) {
    EXPECT_LE(g.box.y + g.box.h, t.size.y / 2 + 0.5f);
    EXPECT_GE(g.box.y, -t.size.y / 2 - 0.5f);
  }
}

TEST_F(GlyphAtlasTest, AlignmentPlacesTheBlockAgainstTheAnchor) {
  // Taken as copies, so the three can be compared whatever later calls do to the atlas's own
  // layouts.
  const TextLayout left = atlas.Layout("Score 120", 40, true, 0, TextAlign::Left, 0);
  const TextLayout centre = atlas.Layout("Score 120", 40, true, 0, TextAlign::Center, 0);
  const TextLayout right = atlas.Layout("Score 120", 40, true, 0, TextAlign::Right, 0);
  EXPECT_GE(Left(left), -2);
  // The same glyph moves by half the block's width from left to centred, and by the whole width
  // from left to right: in a block 180 wide, a left edge at 1 goes to -89 and then to -179.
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
  // The limits are taken from measured widths, so they do not depend on the font's exact metrics:
  // 0.7 of the full width is too narrow for one line and wide enough for each word. A limit of 0
  // means no wrapping.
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
  // Five letters and eight; the space at the wrap has no quad, so glyph 5 is the first of the
  // second line.
  ASSERT_EQ(two.glyphs.size(), 13u);
  EXPECT_GT(two.glyphs[0].box.y, two.glyphs[5].box.y + 20);
  EXPECT_NEAR(two.glyphs[0].box.x, two.glyphs[5].box.x, 4);  // both lines start at the anchor
}

TEST_F(GlyphAtlasTest, OutlineQuadsComeFirstAndSurroundTheFill) {
  const TextLayout& t = atlas.Layout("88", 36, true, 3, TextAlign::Center, 0);
  ASSERT_EQ(t.glyphs.size(), 4u);
  EXPECT_TRUE(t.glyphs[0].outline);
  EXPECT_TRUE(t.glyphs[1].outline);
  EXPECT_FALSE(t.glyphs[2].outline);
  EXPECT_FALSE(t.glyphs[3].outline);
  // Outline i belongs to fill i + 2. An outline of 3 reaches out on every side: a fill from 10 to
  // 30 has its outline from 7 to 33, give or take 1.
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
  // Copied out because `first` points into the atlas and is not to be read once the scale has
  // changed.
  const Vec2 size = first->size;
  uint64_t version = atlas.Version();
  // The same address shows that the kept layout was returned and not an equal one built again.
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
  // 92 bold and 28 regular each come twice, with another outline and other sizes between, so a
  // size or outline left over from the call before would show.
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
      // Boxes must match exactly, not nearly. The uv is left out, since a glyph's place on the
      // page depends on what was drawn before it.
      const Rect &a = inTurn[i].glyphs[g].box, &b = one.glyphs[g].box;
      EXPECT_EQ(std::tie(a.x, a.y, a.w, a.h), std::tie(b.x, b.y, b.w, b.h)) << i << " glyph " << g;
    }
  }
}

TEST(GlyphAtlas, AFullPageStartsOverAndLayoutsStayWhole) {
  // Fifty different characters at 40 pixels do not fit a page this small, so it has to start over
  // on the way. Only the last layout is read, with no call after it that could make it stale.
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
  // One file is long enough but does not begin like a font; the other is shorter than the
  // four-byte tag a font file starts with.
  std::ofstream(dir.File("damaged.ttc"), std::ios::binary) << std::string(64, 'x');
  std::ofstream(dir.File("short.ttc"), std::ios::binary) << "tt";
  EXPECT_EQ(GlyphAtlas::UnreadableFont(), "");
  for (const std::string& bad : {dir.File("missing.ttc"), dir.File("damaged.ttc"), dir.File("short.ttc")}) {
    // Each bad path is tried in both places beside a good one, so the answer has to name the bad
    // file and not just the first argument.
    EXPECT_EQ(GlyphAtlas::UnreadableFont(bad, GlyphAtlas::kBoldFont), bad);
    EXPECT_EQ(GlyphAtlas::UnreadableFont(GlyphAtlas::kRegularFont, bad), bad);
  }
}

// A page started over (a new scale) is wholly blank, and glyphs only ever land in the rows it says it
// uses: the rest of the page need not be uploaded nor cleared.
TEST(GlyphAtlas, APageStartedOverIsBlankAndInkStaysInTheUsedRows) {
  GlyphAtlas atlas(256);
  // Counts the pixels with any alpha from `row` down to the last row; row 0 takes in the whole
  // page.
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
  // A tiny glyph uses few rows, so anything left of the big text would lie below them and be
  // counted.
  atlas.Layout("i", 12, false, 0, TextAlign::Left, 0);
  EXPECT_GT(inkBelow(0), 0u);
  EXPECT_EQ(inkBelow(atlas.UsedRows()), 0u);
}

namespace {

std::u32string Decode(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The lines of a text laid out from the left, as the characters they show (spaces and line breaks
// have no glyph).
std::vector<std::u32string> LinesOf(const TextLayout& t, const std::string& utf8) {
  std::u32string inked;
  for (char32_t cp : Decode(utf8)) {
    if (cp != U' ' && cp != U'\n') inked.push_back(cp);
  }
  // Laid out from the left, a line's glyphs run left to right: a glyph left of the one before starts a line.
  std::vector<std::u32string> lines;
  float previousX = 1e9f;
  for (size_t i = 0; i < t.glyphs.size() && i < inked.size(); ++i) {
    if (lines.empty() || t.glyphs[i].box.x < previousX - 1) lines.emplace_back();
    previousX = t.glyphs[i].box.x;
    lines.back().push_back(inked[i]);
  }
  return lines;
}

}  // namespace

TEST_F(GlyphAtlasTest, LinesNeverStartWithClosingPunctuationNorEndOnALoneWord) {
  const std::string japanese = "ボールを撃って、ブロックを全部こわそう！スターを集めよう。";
  const std::u32string closing = U"、。！？）」ー";
  for (float width = 120; width < 700; width += 7) {
    const TextLayout& t = atlas.Layout(japanese, 30, false, 0, TextAlign::Left, width);
    for (const std::u32string& line : LinesOf(t, japanese)) {
      EXPECT_EQ(closing.find(line.front()), std::u32string::npos) << "a line starts with a closing mark at " << width;
    }
  }
  // Korean and English break between words only, and never leave one word alone on the last line.
  for (const std::string& text : {std::string("드래그해서 조준하고 손을 떼면 발사! 모두 부숴 보세요"),
                                  std::string("Drag to aim and let go to shoot: break them all")}) {
    const std::u32string all = Decode(text);
    const size_t lastWord = Decode(text.substr(text.rfind(' ') + 1)).size();
    for (float width = 200; width < 900; width += 11) {
      const std::vector<std::u32string> lines = LinesOf(atlas.Layout(text, 30, false, 0, TextAlign::Left, width), text);
      size_t at = 0;
      for (const std::u32string& line : lines) {
        while (at < all.size() && all[at] == U' ') ++at;
        EXPECT_TRUE(at == 0 || all[at - 1] == U' ') << "a word is cut at width " << width;
        for (size_t inked = 0; inked < line.size() && at < all.size(); ++at) inked += all[at] != U' ';
      }
      if (lines.size() > 1) {
        EXPECT_GT(lines.back().size(), lastWord) << "the last word is alone at width " << width;
      }
    }
  }
}

TEST_F(GlyphAtlasTest, EachLanguageWritesInItsOwnFaceOfTheCollection) {
  EXPECT_EQ(GlyphAtlas::FaceForLanguage("Japanese"), 0);
  EXPECT_EQ(GlyphAtlas::FaceForLanguage("Korean"), 1);
  EXPECT_EQ(GlyphAtlas::FaceForLanguage("English"), 0);
  EXPECT_EQ(GlyphAtlas::FaceForLanguage("ChineseSimplified"), 2);
  // A kanji drawn differently in Japan and Korea comes out as another glyph in each face.
  const Rect japanese = atlas.Layout("骨", 40, false, 0, TextAlign::Left, 0).glyphs.at(0).uv;
  atlas.SetLanguage("Korean");
  EXPECT_EQ(atlas.Face(), 1);
  const Rect korean = atlas.Layout("骨", 40, false, 0, TextAlign::Left, 0).glyphs.at(0).uv;
  EXPECT_FALSE(japanese.x == korean.x && japanese.y == korean.y);
  EXPECT_TRUE(atlas.Missing("안녕 こんにちは Hello ★ ×", true).empty());
  EXPECT_EQ(atlas.Missing("A\xF0\x9F\x98\x80", false), std::vector<uint32_t>{0x1F600}) << "no emoji in the fonts";
}

// The page starts small and doubles as texts need glyphs; the glyphs placed before keep their ink
// under their uv, and a page at its largest size starts over instead.
TEST(GlyphAtlas, ThePageGrowsAsTextsNeedGlyphsUpToItsLargestSize) {
  GlyphAtlas atlas(2048);
  EXPECT_EQ(atlas.Page().Width(), GlyphAtlas::kFirstPageSize);
  auto inked = [&](const Rect& uv) {
    const Image& page = atlas.Page();
    const int x = static_cast<int>((uv.x + uv.w / 2) * page.Width());
    int ink = 0;
    for (int y = static_cast<int>(uv.y * page.Height()); y < (uv.y + uv.h) * page.Height(); ++y)
      ink += page.At(x, y)[3];
    return ink;
  };
  const Rect first = atlas.Layout("骨", 96, true, 0, TextAlign::Left, 0).glyphs.at(0).uv;
  const int firstInk = inked(first);
  ASSERT_GT(firstInk, 0);
  // Hangul syllables, large, until the page has had to grow.
  std::string text;
  for (char32_t cp = 0xAC00; cp < 0xAC00 + 400 && atlas.Page().Width() == GlyphAtlas::kFirstPageSize; ++cp) {
    text = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
    atlas.Layout(text, 96, true, 0, TextAlign::Left, 0);
  }
  ASSERT_EQ(atlas.Page().Width(), 2 * GlyphAtlas::kFirstPageSize);
  const Rect moved = atlas.Layout("骨", 96, true, 0, TextAlign::Left, 0).glyphs.at(0).uv;
  EXPECT_FLOAT_EQ(moved.x, first.x / 2);
  EXPECT_EQ(inked(moved), firstInk) << "the glyph kept its pixels";
  for (char32_t cp = 0xB000; cp < 0xB000 + 2000 && atlas.UsedRows() > 0; ++cp) {
    text = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
    atlas.Layout(text, 96, true, 0, TextAlign::Left, 0);
    if (atlas.Page().Width() > 2048) break;
  }
  EXPECT_EQ(atlas.Page().Width(), 2048) << "no larger than its largest size";
}
