#include "tools/iconrender/AppIcon.h"

#include "engine/core/Color.h"
#include "engine/video/Canvas.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "scenes/art/ArtKit.h"

using namespace engine;

namespace {

// The icon is drawn on a tile of this many logical pixels and scaled to each size.
constexpr float kTile = 64;

void Brick(Canvas& c, const Rect& r, uint32_t top, uint32_t bottom) {
  c.Glow(Shape::RoundRect(r, 3), 1.5f, Color(0, 0, 0, 0.4f), {0, 1});
  c.Fill(Shape::RoundRect(r, 3), Paint::Linear({0, r.y}, Color::FromHex(top), {0, r.y + r.h}, Color::FromHex(bottom)));
  ArtKit::Gloss(c, r.x + 1.5f, r.y + 1, r.w - 3, r.h * 0.45f, 2, 0.45f);
}

}  // namespace

Image AppIcon::Paint(int size) {
  Image image(size, size);
  Canvas c(image, static_cast<float>(size) / kTile);
  const Rect tile{2, 2, kTile - 4, kTile - 4};
  c.Fill(Shape::RoundRect(tile, 13),
         Paint::Linear({0, 2}, Color::FromHex(0x33408a), {0, 62}, Color::FromHex(0x121737)));
  // Three bricks across the top and one lower down, in the field's candy colours.
  Brick(c, {8, 11, 14, 11}, 0xd99bff, 0x9146e6);
  Brick(c, {25, 11, 14, 11}, 0x7ad0ff, 0x2378c8);
  Brick(c, {42, 11, 14, 11}, 0x9af5b8, 0x34c878);
  Brick(c, {8, 25, 14, 11}, 0xff7a86, 0xe8334f);
  // The aim: dots from the ball up towards the gap under the green brick.
  const Vec2 ball{26, 50};
  const Vec2 aim{46, 26};
  for (int i = 1; i <= 4; ++i) {
    Vec2 dot = ball + (aim - ball) * (static_cast<float>(i) / 4.5f);
    c.Fill(Shape::Circle(dot, 1.9f), Paint::Solid(Color(1, 1, 1, 0.9f - 0.12f * static_cast<float>(i))));
  }
  // The floor line and the ball on it.
  c.Fill(Shape::RoundRect({8, 55.5f, 48, 1.5f}, 0.75f), Paint::Solid(Color(1, 1, 1, 0.35f)));
  c.Glow(Shape::Circle(ball, 5.5f), 2, Color::FromHex(0xffd54a), {});
  c.Fill(Shape::Circle(ball, 5.5f),
         Paint::Radial(ball - Vec2{2, 2}, 8, Color::FromHex(0xfff6c2), Color::FromHex(0xe08a00)));
  return image;
}
