/*
 * Paints round balls, with or without a face, as sprites for the atlas. BallArt::Paint picks two
 * colours and a pattern for a slot or row, PaintImage opens a square image of the wanted size, and
 * PaintBall layers the ball onto it from shadow to face. Character balls are painted twice, small
 * and as a portrait, both from the same shapes, so the big one is not a stretched copy. The name
 * functions build the keys Paint adds, so lookups that use them match.
 */
#include "scenes/art/BallArt.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/video/Canvas.h"
#include "engine/video/Image.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/art/ArtKit.h"

using namespace engine;

namespace {

constexpr float kBallSize = 48;  // logical pixels; a ball on the field is drawn about 34 across

// `body` is the lit colour, mixed with white at the highlight; `shade` is the gradient's far end
// and, darkened, gives the marks and the outline.
struct BallLook {
  uint32_t body;
  uint32_t shade;
  int pattern;  // 0 plain, 1 band, 2 dots, 3 stripes, 4 star cheek, 5 half
  bool face;
};

// Twelve colours, paired with patterns so that no two of the 24 character balls look alike.
constexpr uint32_t kBodies[12][2] = {
    {0xffd54a, 0xe08a00}, {0xff7a7a, 0xc0303a}, {0x7ad0ff, 0x2378c8}, {0x8ee07a, 0x2f9e44},
    {0xc59bff, 0x6b3fc0}, {0xffa65c, 0xd0560e}, {0xff9ed2, 0xc8437e}, {0x6fe3d6, 0x1b8f86},
    {0xf4f4f4, 0xa8b0c0}, {0x8c9bb0, 0x3d4a5e}, {0xb98a5e, 0x6e4a2a}, {0xe6f06a, 0x96a418},
};

void PaintBall(Canvas& c, const BallLook& look, float size) {
  // At size 48 k is 1 and r is 21; at 200 k is about 4.17 and r is 87.5. A fixed pixel width has
  // to be multiplied by k, or it would look thin on the portrait.
  const float k = size / kBallSize;  // strokes and glows grow with a bigger picture
  Vec2 center{size / 2, size / 2};
  float r = size / 2 - 3 * k;
  Color body = Color::FromHex(look.body), shade = Color::FromHex(look.shade);
  c.Glow(Shape::Circle(center, r), 3 * k, Color(0, 0, 0, 0.35f), {0, 1.5f * k});
  c.Fill(Shape::Circle(center, r), Paint::Radial({center.x - r * 0.35f, center.y - r * 0.4f}, r * 1.6f,
                                                 Color::Lerp(body, Color::White(), 0.35f), shade));
  Color mark = Color::Lerp(shade, Color::Black(), 0.15f);
  mark.a = 0.75f;
  // Marks go over the body but under the outline, glint and face, which stay readable on top.
  // Pattern 0 or an unlisted number leaves the ball plain.
  switch (look.pattern) {
    case 1:
      c.Fill(Shape::RoundRect({center.x - r, center.y + r * 0.25f, 2 * r, r * 0.3f}, 3 * k), Paint::Solid(mark));
      break;
    case 2:
      for (Vec2 d : {Vec2{-0.5f, -0.45f}, Vec2{0.55f, -0.35f}, Vec2{-0.2f, 0.6f}, Vec2{0.5f, 0.5f}}) {
        c.Fill(Shape::Circle(center + d * r, r * 0.14f), Paint::Solid(mark));
      }
      break;
    case 3:
      // Each stripe leans: its top end lies 4k left of its column, its bottom end 4k right.
      for (float x : {-0.45f, 0.0f, 0.45f}) {
        c.Fill(Shape::Line({center.x + x * r - 4 * k, center.y - r * 0.8f},
                           {center.x + x * r + 4 * k, center.y + r * 0.8f}, 3 * k),
               Paint::Solid(mark));
      }
      break;
    case 4:
      c.Fill(Shape::Polygon({{center.x, center.y - r * 0.85f},
                             {center.x + r * 0.2f, center.y - r * 0.45f},
                             {center.x - r * 0.2f, center.y - r * 0.45f}}),
             Paint::Solid(mark));
      break;
    case 5:
      c.Fill(Shape::RoundRect({center.x - r, center.y + r * 0.1f, 2 * r, r * 0.9f}, r * 0.5f), Paint::Solid(mark));
      break;
    default:
      break;
  }
  c.Stroke(Shape::Circle(center, r), 2 * k, Paint::Solid(Color::Lerp(shade, Color::Black(), 0.3f)));
  // A glint, top left.
  c.Fill(Shape::Circle({center.x - r * 0.4f, center.y - r * 0.45f}, r * 0.18f), Paint::Solid(Color(1, 1, 1, 0.7f)));
  if (look.face) {
    Color ink = Color::FromHex(0x2a1a10);
    c.Fill(Shape::Circle({center.x - r * 0.3f, center.y - r * 0.02f}, r * 0.1f), Paint::Solid(ink));
    c.Fill(Shape::Circle({center.x + r * 0.3f, center.y - r * 0.02f}, r * 0.1f), Paint::Solid(ink));
    c.Fill(Shape::Line({center.x - r * 0.16f, center.y + r * 0.28f}, {center.x, center.y + r * 0.36f}, 2 * k),
           Paint::Solid(ink));
    c.Fill(Shape::Line({center.x, center.y + r * 0.36f}, {center.x + r * 0.16f, center.y + r * 0.28f}, 2 * k),
           Paint::Solid(ink));
    Color blush = Color::FromHex(0xff6f91, 0.45f);
    c.Fill(Shape::Circle({center.x - r * 0.55f, center.y + r * 0.2f}, r * 0.12f), Paint::Solid(blush));
    c.Fill(Shape::Circle({center.x + r * 0.55f, center.y + r * 0.2f}, r * 0.12f), Paint::Solid(blush));
  }
}

Image PaintImage(const SpriteAtlas& atlas, const BallLook& look, float size = kBallSize) {
  return ArtKit::Painted(atlas, {size, size}, [&](Canvas& c) { PaintBall(c, look, size); });
}

}  // namespace

std::string BallArt::CharacterBallName(int slot) { return fmt::format("charball_{:02}", slot); }

std::string BallArt::CharacterPortraitName(int slot) { return fmt::format("charball_{:02}_big", slot); }

std::string BallArt::GachaBallName(int row) { return fmt::format("gacha_ball_{:02}", row); }

void BallArt::Paint(SpriteAtlas& atlas) {
  for (int i = 0; i < kCharacterBalls; ++i) {
    const auto& colors = kBodies[i % 12];
    // Slots i and i + 12 share colours, so their patterns must differ. The first twelve cycle
    // through 0, 2, 3 and the rest through 3, 4, 5: slot 5 gets stripes (3), slot 17 the half (5).
    BallLook look{colors[0], colors[1], i < 12 ? (i % 3 == 0 ? 0 : i % 3 + 1) : 3 + i % 3, true};
    atlas.Add(CharacterBallName(i), PaintImage(atlas, look));
    atlas.Add(CharacterPortraitName(i), PaintImage(atlas, look, kPortraitSize));
  }
  for (int i = 0; i < kGachaBalls; ++i) {
    // Five shares no factor with twelve, so twelve consecutive rows get twelve different colour
    // pairs: rows 0 to 3 take pairs 0, 5, 10 and 3.
    const auto& colors = kBodies[(i * 5) % 12];
    BallLook look{colors[0], colors[1], i % 6, false};
    atlas.Add(GachaBallName(i), PaintImage(atlas, look));
  }
}
