#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Random.h"
#include "engine/video/SpriteAtlas.h"

using namespace engine;

namespace {
// Each sprite is a solid, unique colour so that its pixels can be found again in the page.
uint32_t ColorFor(int i) { return (static_cast<uint32_t>(i * 2654435761u) & 0xffffff00u) | 0xff; }
}  // namespace

TEST(SpriteAtlas, PacksManySpritesWithoutOverlapAndMapsUvsBack) {
  Random::Seed(11);
  SpriteAtlas atlas;
  constexpr int kCount = 300;
  for (int i = 0; i < kCount; ++i) {
    atlas.Add("s" + std::to_string(i), Image(Random::Range(1, 120), Random::Range(1, 120), ColorFor(i)));
  }
  uint64_t before = atlas.Version();
  atlas.Build();
  EXPECT_NE(atlas.Version(), before);
  const Image& page = atlas.Page();
  ASSERT_LE(page.Width(), SpriteAtlas::kMaxPageSize);

  std::vector<Rect> placed;
  for (int i = 0; i < kCount; ++i) {
    const SpriteFrame* frame = atlas.Find("s" + std::to_string(i));
    ASSERT_NE(frame, nullptr);
    int x = static_cast<int>(std::lround(frame->uv.x * page.Width()));
    int y = static_cast<int>(std::lround(frame->uv.y * page.Height()));
    int w = static_cast<int>(std::lround(frame->uv.w * page.Width()));
    int h = static_cast<int>(std::lround(frame->uv.h * page.Height()));
    ASSERT_EQ(w, frame->size.x);
    ASSERT_EQ(h, frame->size.y);
    // Every pixel of the sprite, and the extruded padding around it, carries the sprite's colour.
    for (int py = y - 2; py < y + h + 2; ++py) {
      for (int px = x - 2; px < x + w + 2; ++px) ASSERT_EQ(page.Pixel(px, py), ColorFor(i)) << i;
    }
    Rect padded{float(x - 2), float(y - 2), float(w + 4), float(h + 4)};
    for (const Rect& other : placed) {
      Rect overlap = Rect::Intersect(padded, other);
      ASSERT_TRUE(overlap.w == 0 || overlap.h == 0) << i;
    }
    placed.push_back(padded);
  }
  EXPECT_EQ(atlas.Find("nobody"), nullptr);
}

TEST(SpriteAtlas, PaintScaleGivesLogicalSizesAndKeepsPivotAndBorder) {
  SpriteAtlas atlas;
  atlas.SetPaintScale(2);
  atlas.Add("panel", Image(80, 40, 0xffffffff), {0.5f, 0}, 12);
  atlas.Add("panel", Image(100, 60, 0xffffffff), {0.5f, 0}, 12);  // replaced, not added twice
  atlas.Build();
  const SpriteFrame* frame = atlas.Find("panel");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->size, Vec2(50, 30));
  EXPECT_EQ(frame->pivot, Vec2(0.5f, 0));
  EXPECT_EQ(frame->border, 12);
}

TEST(SpriteAtlas, TooMuchArtForOnePageThrows) {
  SpriteAtlas atlas;
  for (int i = 0; i < 2; ++i) atlas.Add("big" + std::to_string(i), Image(2100, 2100));  // one a page
  EXPECT_THROW(atlas.Build(), std::runtime_error);
}

// The painted images are let go once packed; sprites added later are packed with the earlier ones,
// cut out of the page again, pixels, sizes, pivots and borders kept. An adopted page works the same.
TEST(SpriteAtlas, SpritesAddedAfterABuildJoinTheEarlierOnes) {
  SpriteAtlas atlas;
  atlas.SetPaintScale(2);
  atlas.Add("a", Image(30, 20, 0x102030ff), {0.25f, 1}, 3);
  atlas.Add("b", Image(8, 8, 0xa0b0c0ff));
  atlas.Build();
  SpriteAtlas adopted;
  adopted.Adopt(2, atlas.Page(), {{"a", *atlas.Find("a")}, {"b", *atlas.Find("b")}});
  for (SpriteAtlas* each : {&atlas, &adopted}) {
    each->Add("b", Image(12, 10, 0x00ff00ff));  // replaced
    each->Add("c", Image(300, 300, 0xff0000ff));
    each->Build();
    EXPECT_EQ(each->Names(), (std::vector<std::string>{"a", "b", "c"}));
    for (auto [name, color, size] :
         {std::tuple{"a", 0x102030ffu, Vec2(15, 10)}, std::tuple{"b", 0x00ff00ffu, Vec2(6, 5)},
          std::tuple{"c", 0xff0000ffu, Vec2(150, 150)}}) {
      const SpriteFrame* f = each->Find(name);
      ASSERT_NE(f, nullptr) << name;
      EXPECT_EQ(f->size, size) << name;
      const Image& page = each->Page();
      EXPECT_EQ(page.Pixel(static_cast<int>(f->uv.x * page.Width()) + 1, static_cast<int>(f->uv.y * page.Height()) + 1),
                color)
          << name;
    }
    EXPECT_EQ(each->Find("a")->pivot, Vec2(0.25f, 1));
    EXPECT_EQ(each->Find("a")->border, 3);
  }
}

namespace {
void PaintRoundAndSquare(SpriteAtlas& atlas) {
  // Painted at the atlas's own scale: 40 output pixels are 20 logical ones at scale 2.
  const int side = static_cast<int>(20 * atlas.PaintScale());
  atlas.Add("round", Image(side, side, 0x112233ff), {0.5f, 0}, 4);
  atlas.Add("square", Image(side / 2, side, 0x445566ff));
}
void PaintStripe(SpriteAtlas& atlas) { atlas.Add("stripe", Image(50, 6, 0x778899ff)); }
void PaintSquareAgain(SpriteAtlas& atlas) { atlas.Add("square", Image(8, 8, 0xaabbccff)); }
void PaintNothingButTrouble(SpriteAtlas&) { throw std::runtime_error("the brush broke"); }
}  // namespace

// Painters run side by side give the atlas painted one after another: the same names in the same
// order, the same frames and the same page; what one of them throws comes out, and nothing of theirs
// is added.
TEST(SpriteAtlas, PaintersSideBySideGiveTheAtlasPaintedInTurn) {
  const SpriteAtlas::Painter painters[] = {PaintRoundAndSquare, PaintStripe, PaintSquareAgain};
  SpriteAtlas inTurn, sideBySide;
  for (SpriteAtlas* atlas : {&inTurn, &sideBySide}) {
    atlas->SetPaintScale(2);
    atlas->Add("first", Image(10, 10, 0xffffffff));
  }
  for (SpriteAtlas::Painter paint : painters) paint(inTurn);
  sideBySide.AddPainted(painters);
  inTurn.Build();
  sideBySide.Build();
  ASSERT_EQ(sideBySide.Names(), (std::vector<std::string>{"first", "round", "square", "stripe"}));
  EXPECT_EQ(sideBySide.Names(), inTurn.Names());
  for (const std::string& name : inTurn.Names()) {
    const SpriteFrame *a = inTurn.Find(name), *b = sideBySide.Find(name);
    EXPECT_EQ(std::tie(a->uv.x, a->uv.y, a->uv.w, a->uv.h, a->size, a->pivot, a->border),
              std::tie(b->uv.x, b->uv.y, b->uv.w, b->uv.h, b->size, b->pivot, b->border))
        << name;
  }
  EXPECT_EQ(sideBySide.Find("round")->size, Vec2(20, 20));
  ASSERT_EQ(sideBySide.Page().Width(), inTurn.Page().Width());
  ASSERT_EQ(sideBySide.Page().Height(), inTurn.Page().Height());
  EXPECT_TRUE(std::equal(inTurn.Page().Data(), inTurn.Page().Data() + inTurn.Page().Pitch() * inTurn.Page().Height(),
                         sideBySide.Page().Data()));

  const SpriteAtlas::Painter failing[] = {PaintStripe, PaintNothingButTrouble};
  EXPECT_THROW(sideBySide.AddPainted(failing), std::runtime_error);
  sideBySide.Build();
  EXPECT_EQ(sideBySide.Names(), inTurn.Names());
}
