/*
 * Paints the field's sprites into one atlas at hi-DPI scale and checks them by name, size and
 * pixel content. The tests share a single atlas, built on first use, and find a sprite's pixels by
 * turning its frame's page fractions back into whole pixels. From these they measure opacity,
 * brightness and colour, or compare two sprites byte by byte. The last test runs only on request:
 * it composes the same sprites, with tints and numbers, into a picture on the CPU and writes it as
 * a PNG.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/Color.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "engine/video/TextAlign.h"
#include "engine/video/TextLayout.h"
#include "scenes/art/BossArt.h"
#include "scenes/art/FieldArt.h"

using engine::Color;
using engine::Image;
using engine::SpriteAtlas;
using engine::SpriteFrame;

namespace {

constexpr float kScale = 2;  // hi-DPI: the largest page the field's art ever needs

// The static is filled once, by the first test that asks, and stays alive until the program ends,
// so references into its page remain valid between tests. The order inside matters: the scale is
// set before anything is painted, and Build comes last, before the page is read.
const SpriteAtlas& PaintedAtlas() {
  static const SpriteAtlas atlas = [] {
    SpriteAtlas a;
    a.SetPaintScale(kScale);
    FieldArt::Paint(a);
    a.Build();
    return a;
  }();
  return atlas;
}

// The sprite's pixels as they sit in the page.
struct Pixels {
  // A reference, not a copy, so a Pixels must not outlive its atlas. At takes coordinates within
  // the sprite, and one past w or h would land on whatever lies beside it in the page.
  const Image& page;
  int x0, y0, w, h;
  const uint8_t* At(int x, int y) const { return page.At(x0 + x, y0 + y); }
};

// The name must exist in the atlas. The frame's uv is a fraction of the page, so it is multiplied
// by the page's size and rounded rather than cut: a product that comes out as 147.9999 must give
// 148, not 147.
Pixels PixelsOf(const SpriteAtlas& atlas, const std::string& name) {
  const SpriteFrame* f = atlas.Find(name);
  EXPECT_NE(f, nullptr) << name;
  const Image& page = atlas.Page();
  return {page, static_cast<int>(std::lround(f->uv.x * page.Width())),
          static_cast<int>(std::lround(f->uv.y * page.Height())), static_cast<int>(std::lround(f->uv.w * page.Width())),
          static_cast<int>(std::lround(f->uv.h * page.Height()))};
}

struct Coverage {
  double opaqueShare = 0;    // pixels at least half opaque, of all pixels
  double meanLuminance = 0;  // over those pixels, 0..1
  double maxChroma = 0;      // largest max-min channel spread over those pixels, 0..1
};

// Only pixels with an alpha of 128 or more count towards brightness and colour, so soft edges do
// not sway them. The opaque share is still taken over the whole rectangle, transparent corners
// included.
Coverage Measure(const Pixels& p) {
  Coverage c;
  int opaque = 0;
  double luminance = 0;
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      const uint8_t* px = p.At(x, y);
      if (px[3] < 128) continue;
      ++opaque;
      // The Rec. 709 weights add up to 1, so a grey pixel's luminance is its own level: 204 in all
      // three channels gives 0.8.
      luminance += (0.2126 * px[0] + 0.7152 * px[1] + 0.0722 * px[2]) / 255.0;
      // The spread is 0 for a grey and grows with colour: (200, 100, 50) gives 150 / 255, about
      // 0.59. The maximum is kept, so one strongly coloured pixel decides the result.
      c.maxChroma = std::max(c.maxChroma, (std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]})) / 255.0);
    }
  }
  c.opaqueShare = static_cast<double>(opaque) / (p.w * p.h);
  // A fully transparent sprite has no pixels to average and reports 0.
  c.meanLuminance = opaque ? luminance / opaque : 0;
  return c;
}

}  // namespace

// The field's code asks for these names; every one is painted, with the boss figures, on one page even
// at the hi-DPI paint scale.
TEST(FieldArt, EveryNameTheFieldUsesIsPaintedOnOnePage) {
  const SpriteAtlas& atlas = PaintedAtlas();
  std::vector<std::string> names = FieldArt::SpriteNames();
  // A set drops duplicates, so a smaller set than the list means a repeated name. The set also
  // serves the check below, where each literal name must be in the list; being painted is already
  // proved for the whole list.
  std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size()) << "a sprite name is listed twice";
  for (const std::string& name : names) EXPECT_NE(atlas.Find(name), nullptr) << name;
  for (const char* name :
       {"Sprite_Brick_Bg",   "Sprite_Tri_Bg",   "Sprite_Brickbg",   "Sprite_Brick07",       "Sprite_Brick_Rrecovery",
        "Sprite_FixBrick",   "Sprite_Speaker",  "Sprite_Bomb_Hor",  "Sprite_Bomb_Ver",      "Sprite_Bomb_XCross",
        "Sprite_Bomb_Cross", "Sprite_Bomb_3x3", "Sprite_Dynamite",  "Sprite_Dynamite_Glow", "Sprite_Hor",
        "Sprite_Ver",        "Sprite_Cross",    "Sprite_XCross",    "Sprite_Bounce",        "Sprite_Ball+1",
        "Sprite_Coin",       "Sprite_Gem",      "Sprite_BlackHole", "Sprite_WhiteHole",     "Sprite_Slide_Hor",
        "Sprite_Slide_Ver"}) {
    EXPECT_TRUE(unique.count(name)) << name;
  }
  EXPECT_LE(atlas.Page().Width(), SpriteAtlas::kMaxPageSize);
  EXPECT_LE(atlas.Page().Height(), SpriteAtlas::kMaxPageSize);

  // The overlays come at the sizes the blocks show them; the dynamite covers two cells by two.
  EXPECT_EQ(atlas.Find("Sprite_FixBrick")->size, engine::Vec2(68, 68));
  EXPECT_EQ(atlas.Find("Sprite_Speaker")->size, engine::Vec2(66, 66));
  EXPECT_EQ(atlas.Find("Sprite_Brick_Bg")->size, engine::Vec2(74, 74));
  EXPECT_EQ(atlas.Find("Sprite_Dynamite")->size, engine::Vec2(148, 148));
  // Multi-cell blocks stretch the square body, its outline and its frame: they slice without distorting corners.
  for (const char* name : {"Sprite_Brick_Bg", "Sprite_Brick_Line", "Sprite_Brickbg"}) {
    EXPECT_GT(atlas.Find(name)->border, 0) << name;
  }
  // A boss's hurt face is found from its normal face's name the way the figure swaps them.
  for (int i = 0; i < BossArt::kBosses; ++i) {
    std::string face = BossArt::FaceName(i, false);
    // Stops the test when the mark is absent, since replacing at npos would throw.
    ASSERT_NE(face.find("_00"), std::string::npos) << face;
    EXPECT_EQ(face.replace(face.find("_00"), 3, "_01"), BossArt::FaceName(i, true));
  }
}

// Bodies and outlines take their colour from the colour table's tint, so they are painted in light,
// colourless greys: the tint must come out true, not muddied.
TEST(FieldArt, TintedBodiesAndOutlinesAreLightGreys) {
  const SpriteAtlas& atlas = PaintedAtlas();
  for (const char* name : {"Sprite_Brick_Bg", "Sprite_Brick_Line", "Sprite_Brickbg", "Sprite_Tri_Bg", "Sprite_Tri_Line",
                           "Sprite_Tri_Flash", "Sprite_Spin_Bg", "Sprite_Spin_Line", "Sprite_Spin_Flash"}) {
    Coverage c = Measure(PixelsOf(atlas, name));
    EXPECT_GT(c.opaqueShare, 0.05) << name;
    EXPECT_GT(c.meanLuminance, 0.8) << name;
    // A limit of 0.02 lets the channels of a pixel differ by at most 5 levels of 255, and it holds
    // for each opaque pixel because the maximum is tested.
    EXPECT_LT(c.maxChroma, 0.02) << name;
  }
}

// Every picture shows something, coloured pictures are coloured, and the two boss faces differ.
TEST(FieldArt, PicturesAreDrawnAndDistinct) {
  const SpriteAtlas& atlas = PaintedAtlas();
  for (const std::string& name : FieldArt::SpriteNames()) {
    EXPECT_GT(Measure(PixelsOf(atlas, name)).opaqueShare, 0.01) << name;
  }
  for (const char* name : {"Sprite_Bomb_Hor", "Sprite_Dynamite", "Sprite_Coin", "Sprite_Gem", "Sprite_Brick_Rrecovery",
                           "Sprite_Boss_bluemon"}) {
    // Needs at least one opaque pixel whose channels are 77 or more levels apart, as 77 / 255 is
    // just above 0.3.
    EXPECT_GT(Measure(PixelsOf(atlas, name)).maxChroma, 0.3) << name;
  }
  // Compares all four bytes of each pixel, alpha included, and stops at the first difference. The
  // loops run over the first sprite's size, so both sprites should be equally large.
  auto samePixels = [&](const std::string& a, const std::string& b) {
    Pixels pa = PixelsOf(atlas, a), pb = PixelsOf(atlas, b);
    for (int y = 0; y < pa.h; ++y) {
      for (int x = 0; x < pa.w; ++x) {
        if (!std::equal(pa.At(x, y), pa.At(x, y) + 4, pb.At(x, y))) return false;
      }
    }
    return true;
  };
  for (int i = 0; i < BossArt::kBosses; ++i) {
    EXPECT_FALSE(samePixels(BossArt::FaceName(i, false), BossArt::FaceName(i, true))) << i;
  }
  EXPECT_FALSE(samePixels("Sprite_Bomb_Hor", "Sprite_Bomb_Ver"));
  EXPECT_FALSE(samePixels("Sprite_Hor", "Sprite_Ver"));
}

namespace {

// A contact sheet for looking at the art: sprites tinted on the field's navy, bricks with their numbers.
class Sheet {
 public:
  // Sizes are given in logical units and stored at kScale, so a 720 by 1280 sheet is 1440 by 2560
  // pixels. The atlas is kept by reference and must outlive the sheet.
  Sheet(const SpriteAtlas& atlas, int w, int h)
      : atlas_(atlas), image_(static_cast<int>(w * kScale), static_cast<int>(h * kScale), 0x1b2a4aff) {}

  // Draws `name` with its top-left at (x, y) logical, `size` logical (nine-sliced when it has a border),
  // turned by `quarterTurns` x 90 degrees clockwise, multiplied by `tint`.
  void Draw(const std::string& name, float x, float y, Color tint = Color::White(), engine::Vec2 size = {},
            int quarterTurns = 0) {
    const SpriteFrame* f = atlas_.Find(name);
    // An unknown name draws nothing. The check stands before PixelsOf, which needs the frame to
    // exist.
    if (!f) return;
    Pixels p = PixelsOf(atlas_, name);
    // Each axis falls back to the sprite's own size when it is 0, so the default size draws it
    // unstretched.
    int dw = static_cast<int>((size.x > 0 ? size.x : f->size.x) * kScale),
        dh = static_cast<int>((size.y > 0 ? size.y : f->size.y) * kScale);
    int b = static_cast<int>(f->border * kScale);
    // Maps a target pixel d of dn to a source pixel of sn. The two borders keep their size and
    // only the middle is stretched. With b = 20, sn = 148 and dn = 444, d = 10 stays 10, d = 434
    // becomes 148 - 10 = 138, and d = 222 becomes 20 + 202 * 108 / 404 = 74.
    auto map = [&](int d, int dn, int sn) {
      if (b == 0 || dn == sn) return d * sn / dn;
      if (d < b) return d;
      if (d >= dn - b) return sn - (dn - d);
      return b + (d - b) * (sn - 2 * b) / std::max(1, dn - 2 * b);
    };
    for (int j = 0; j < dh; ++j) {
      for (int i = 0; i < dw; ++i) {
        int si = i, sj = j;
        // Walks back from the target to the source, one clockwise turn at a time. With dw = 148
        // the target's top right (147, 0) reads the source's top left (0, 0). The pair holds both
        // new values before either variable changes. Using dw for both axes assumes a square
        // target.
        for (int t = 0; t < quarterTurns; ++t) std::tie(si, sj) = std::pair{sj, dw - 1 - si};
        const uint8_t* s = p.At(std::clamp(map(si, dw, p.w), 0, p.w - 1), std::clamp(map(sj, dh, p.h), 0, p.h - 1));
        Blend(static_cast<int>(x * kScale) + i, static_cast<int>(y * kScale) + j, s, tint);
      }
    }
  }

  void Number(engine::GlyphAtlas& glyphs, const std::string& text, float cx, float cy, float px) {
    const engine::TextLayout& layout = glyphs.Layout(text, px, true, 2.5f, engine::TextAlign::Center, 0);
    const Image& page = glyphs.Page();
    for (const engine::GlyphQuad& q : layout.glyphs) {
      int w = static_cast<int>(q.uv.w * page.Width()), h = static_cast<int>(q.uv.h * page.Height());
      int u0 = static_cast<int>(q.uv.x * page.Width()), v0 = static_cast<int>(q.uv.y * page.Height());
      // Glyph boxes are measured upwards from the centre while the picture's rows run downwards,
      // so the top row is cy minus the box's upper edge. A box from -10 to 10 round cy = 77 starts
      // at 67 logical, which is row 134.
      int x0 = static_cast<int>((cx + q.box.x) * kScale), y0 = static_cast<int>((cy - q.box.y - q.box.h) * kScale);
      Color tint = q.outline ? Color(0.08f, 0.1f, 0.2f, 0.85f) : Color::White();
      for (int j = 0; j < h; ++j) {
        // Glyph pixels are copied one to one without scaling, which fits only because the glyph
        // atlas is painted at the same kScale as the sheet.
        for (int i = 0; i < w; ++i) Blend(x0 + i, y0 + j, page.At(u0 + i, v0 + j), tint);
      }
    }
  }

  const Image& Picture() const { return image_; }

 private:
  // Mixes one straight-alpha source pixel over the picture. Pixels outside are dropped, so sprites
  // may hang over the edge. A channel at 27 under an opaque white source with a tint alpha of 0.5
  // becomes 13.5 + 127.5 = 141. The picture's own alpha is left alone.
  void Blend(int x, int y, const uint8_t* s, Color tint) {
    if (x < 0 || y < 0 || x >= image_.Width() || y >= image_.Height()) return;
    float a = s[3] / 255.0f * tint.a;
    uint8_t* d = image_.At(x, y);
    float rgb[3] = {s[0] / 255.0f * tint.r, s[1] / 255.0f * tint.g, s[2] / 255.0f * tint.b};
    for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::lround(d[c] * (1 - a) + rgb[c] * 255 * a));
  }

  const SpriteAtlas& atlas_;
  Image image_;
};

}  // namespace

// With BV_FIELD_ART_SHEET=<file.png> set, writes the contact sheet there (for people looking at the art).
TEST(FieldArt, ContactSheetOnRequest) {
  const char* path = std::getenv("BV_FIELD_ART_SHEET");
  if (!path) GTEST_SKIP() << "set BV_FIELD_ART_SHEET to write the contact sheet";
  const SpriteAtlas& atlas = PaintedAtlas();
  engine::GlyphAtlas glyphs;
  // Must match the sheet's scale, because Number copies glyph pixels unscaled.
  glyphs.SetPaintScale(kScale);
  Sheet sheet(atlas, 720, 1280);
  // Each pair is the body's tint, then its outline's, the order in which the brick helper reads
  // them.
  const Color tints[6][2] = {
      {Color::FromHex(0xb58cff), Color::FromHex(0x6a3fd0)}, {Color::FromHex(0x6ec8ff), Color::FromHex(0x2a78d6)},
      {Color::FromHex(0x7fe08a), Color::FromHex(0x2f9e54)}, {Color::FromHex(0xffe066), Color::FromHex(0xe0a000)},
      {Color::FromHex(0xffa45c), Color::FromHex(0xe0601a)}, {Color::FromHex(0xff8fc0), Color::FromHex(0xd6407e)}};
  // The outline goes over the body and the number over both, centred on the block. A size of 0
  // counts as one 74-unit cell, so a brick at x = 27 has its number at 64. A null number leaves
  // the block blank.
  auto brick = [&](const std::string& body, const std::string& line, float x, float y, const Color* tint,
                   engine::Vec2 size = {}, int turns = 0, const char* number = "37") {
    sheet.Draw(body, x, y, tint[0], size, turns);
    sheet.Draw(line, x, y, tint[1], size, turns);
    if (number)
      sheet.Number(glyphs, number, x + (size.x > 0 ? size.x : 74) / 2, y + (size.y > 0 ? size.y : 74) / 2, 30);
  };
  // Nine cells of 74 take 666 of the 720 units, leaving 27 on either side.
  float x0 = 27;
  for (int i = 0; i < 6; ++i) brick("Sprite_Brick_Bg", "Sprite_Brick_Line", x0 + i * 74, 40, tints[i]);
  // Columns 6 to 8 show the triangle turned once, twice and three times; the unturned one opens
  // the next row.
  for (int t = 0; t < 3; ++t)
    brick("Sprite_Tri_Bg", "Sprite_Tri_Line", x0 + (6 + t) * 74, 40, tints[(t + 2) % 6], {}, t + 1, "8");
  brick("Sprite_Tri_Bg", "Sprite_Tri_Line", x0, 114, tints[5], {}, 0, "5");
  brick("Sprite_Spin_Bg", "Sprite_Spin_Line", x0 + 74, 114, tints[3], {}, 0, nullptr);
  sheet.Draw("Sprite_Brickbg", x0 + 2 * 74 - 8, 114 - 8);
  brick("Sprite_Brick_Bg", "Sprite_Brick_Line", x0 + 3 * 74, 114, tints[0], {}, 0, "12");
  // Overlays are centred in the 74-unit cell: 68 leaves 3 on each side here, and the speaker's 66
  // leaves 4.
  sheet.Draw("Sprite_FixBrick", x0 + 3 * 74 + 3, 117);
  brick("Sprite_Brick_Bg", "Sprite_Brick_Line", x0 + 4 * 74, 114, tints[4], {}, 0, "9");
  sheet.Draw("Sprite_Speaker", x0 + 4 * 74 + 4, 118);
  sheet.Draw("Sprite_Brick_Rrecovery", x0 + 5 * 74, 114);
  sheet.Number(glyphs, "21", x0 + 5 * 74 + 37, 151, 30);
  sheet.Draw("Sprite_Tri_Flash", x0 + 6 * 74 - 8, 114 - 8);
  sheet.Draw("Sprite_Spin_Flash", x0 + 7 * 74 - 8, 114 - 8);
  int k = 0;
  for (const char* bomb :
       {"Sprite_Bomb_Hor", "Sprite_Bomb_Ver", "Sprite_Bomb_Cross", "Sprite_Bomb_XCross", "Sprite_Bomb_3x3"}) {
    sheet.Draw(bomb, x0 + k * 74, 188);
    // The increment sits in this call, so the bomb above must be drawn first to share the column.
    sheet.Number(glyphs, "15", x0 + k++ * 74 + 37, 225, 30);
  }
  // Stretched blocks of two by two, one by two and three by one cells test the nine-slicing by
  // eye; their widths of 148, 74 and 222 fill the row up to the dynamite at 444.
  brick("Sprite_Brick_Bg", "Sprite_Brick_Line", x0, 262, tints[1], {148, 148}, 0, "250");
  brick("Sprite_Brick_Bg", "Sprite_Brick_Line", x0 + 148, 262, tints[2], {74, 148}, 0, "64");
  brick("Sprite_Brick_Bg", "Sprite_Brick_Line", x0 + 222, 262, tints[5], {222, 74}, 0, "99");
  // The frame stands out 8 units on every side, hence 16 more in width and height, and is drawn
  // first so that the brick covers its middle.
  sheet.Draw("Sprite_Brickbg", x0 + 222 - 8, 336 - 8, Color::White(), {222 + 16, 74 + 16});
  brick("Sprite_Brick_Bg", "Sprite_Brick_Line", x0 + 222, 336, tints[3], {222, 74}, 0, "99");
  // The glow goes first, to lie under the dynamite.
  sheet.Draw("Sprite_Dynamite_Glow", x0 + 444, 262);
  sheet.Draw("Sprite_Dynamite", x0 + 444, 262);
  sheet.Number(glyphs, "40", x0 + 444 + 74, 262 + 74, 40);
  k = 0;
  for (const char* item : {"Sprite_Hor", "Sprite_Ver", "Sprite_Cross", "Sprite_XCross", "Sprite_Bounce",
                           "Sprite_Ball+1", "Sprite_Coin", "Sprite_Gem", "Sprite_BlackHole"}) {
    sheet.Draw(item, x0 + k++ * 74, 420);
  }
  sheet.Draw("Sprite_WhiteHole", x0, 494);
  for (int i = 0; i < 7; ++i) sheet.Draw("Sprite_GuideDot", x0 + 100 + i * 40, 522);
  sheet.Draw("Sprite_LaserBeam", x0 + 400, 512, Color::White(), {260, 32});
  sheet.Draw("Sprite_BombBlast", x0, 570);
  sheet.Draw("Sprite_SpeakerWave", x0 + 170, 576);
  sheet.Draw("Sprite_StarParticle", x0 + 330, 580);
  sheet.Draw("Sprite_Spark", x0 + 370, 584);
  sheet.Draw("Sprite_Warning", 0, 650, Color::White(), {720, 48});
  sheet.Draw("Sprite_Warning_Icon", x0 + 420, 580);
  for (int i = 0; i < 10; ++i) {
    sheet.Draw("Ball_" + std::to_string(i), x0 + i * 28, 733, Color::White(), {26, 26});
  }
  // 619 is 27 + 8 * 74, the ninth column, so the brick ends flush with the top row.
  sheet.Draw("Sprite_PinkBrick", 619, 570);
  sheet.Number(glyphs, "100", 619 + 37, 570 + 37, 30);
  for (int i = 0; i < FieldArt::kBreakSkins; ++i) sheet.Draw(FieldArt::BreakParticleName(i), x0 + i * 28, 540 + 170);
  // Six bosses fit a row, the last ending at 8 + 5 * 118 + 116 = 714. Each is layered edge, body,
  // face, with the normal face above and the hurt one 120 lower; the pair takes 236 units of the
  // 250 between rows. Two rows end at 1246, while a third would start at 1260 and be cut off at
  // the sheet's bottom.
  for (int i = 0; i < BossArt::kBosses; ++i) {
    float x = 8 + (i % 6) * 118, y = 760 + (i / 6) * 250;
    sheet.Draw(BossArt::EdgeName(i), x, y, Color::White(), {116, 116});
    sheet.Draw(BossArt::BodyName(i), x, y, Color::White(), {116, 116});
    sheet.Draw(BossArt::FaceName(i, false), x, y, Color::White(), {116, 116});
    sheet.Draw(BossArt::EdgeName(i), x, y + 120, Color::White(), {116, 116});
    sheet.Draw(BossArt::BodyName(i), x, y + 120, Color::White(), {116, 116});
    sheet.Draw(BossArt::FaceName(i, true), x, y + 120, Color::White(), {116, 116});
  }
  ASSERT_TRUE(sheet.Picture().WritePng(path));
}
