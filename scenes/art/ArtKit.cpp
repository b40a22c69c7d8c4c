/*
 * Renders sprites from drawing callbacks and registers them with the atlas, and offers shape and
 * colour helpers for such callbacks. AddAll wraps each description in a painter, and Painted runs
 * its callback on a fresh image at the atlas's scale. The helpers keep no state and take angles in
 * degrees.
 */
#include "scenes/art/ArtKit.h"

#include <algorithm>
#include <cmath>

#include "engine/video/Canvas.h"
#include "engine/video/Image.h"
#include "engine/video/Paint.h"
#include "engine/video/SpriteAtlas.h"

using namespace engine;

namespace {

constexpr float kArtPi = 3.14159265358979f;

Vec2 OnCircle(Vec2 center, float radius, float degrees) {
  float r = degrees * kArtPi / 180;
  return {center.x + std::cos(r) * radius, center.y + std::sin(r) * radius};
}

}  // namespace

// The canvas carries the scale, so callbacks draw in unscaled units. Pixel sizes are rounded up so
// that no edge is cut: 33.5 units at scale 1.5 give 51 pixels.
Image ArtKit::Painted(const SpriteAtlas& atlas, Vec2 size, const std::function<void(Canvas&)>& paint) {
  float s = atlas.PaintScale();
  Image image(static_cast<int>(std::ceil(size.x * s)), static_cast<int>(std::ceil(size.y * s)));
  Canvas canvas(image, s);
  paint(canvas);
  return image;
}

void ArtKit::AddAll(SpriteAtlas& atlas, const std::vector<Sprite>& sprites) {
  std::vector<SpriteAtlas::Painter> painters;
  painters.reserve(sprites.size());
  for (const Sprite& sprite : sprites) {
    // The painter refers to the caller's sprite without copying it, so the list must live until
    // the painters have run. The scale comes from the atlas passed to the painter.
    painters.emplace_back([&sprite](SpriteAtlas& part) {
      part.Add(sprite.name, Painted(part, sprite.size, sprite.paint), {0.5f, 0.5f}, sprite.border);
    });
  }
  atlas.AddPainted(painters);
}

std::vector<std::string> ArtKit::Names(const std::vector<Sprite>& sprites) {
  std::vector<std::string> names;
  names.reserve(sprites.size());
  for (const Sprite& sprite : sprites) names.push_back(sprite.name);
  return names;
}

Shape ArtKit::Arc(Vec2 center, float radius, float width, float fromDeg, float toDeg) {
  // Half the width is given back by the polygon's rounding, which also rounds the arc's ends.
  float half = width / 2, round = half * 0.6f;
  // One step per 6 degrees but at least 4: a 90-degree arc gets 15 steps, a 20-degree one 4.
  int steps = std::max(4, static_cast<int>(std::abs(toDeg - fromDeg) / 6));
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    points.push_back(OnCircle(center, radius + half - round, fromDeg + (toDeg - fromDeg) * i / steps));
  }
  // The inner edge is walked backwards so that the outline closes without crossing itself.
  for (int i = steps; i >= 0; --i) {
    points.push_back(OnCircle(center, radius - half + round, fromDeg + (toDeg - fromDeg) * i / steps));
  }
  return Shape::Polygon(std::move(points), round);
}

Shape ArtKit::Star(Vec2 center, float outer, float inner, int points, float rounding) {
  std::vector<Vec2> corners;
  // Even corners are tips and odd ones notches; five points give ten corners, 36 degrees apart,
  // starting at -90.
  for (int i = 0; i < points * 2; ++i) {
    corners.push_back(OnCircle(center, i % 2 ? inner : outer, -90 + 180.0f * i / points));
  }
  return Shape::Polygon(std::move(corners), rounding);
}

void ArtKit::Arrow(Canvas& c, Vec2 from, Vec2 to, float width, const Color& color, bool twoHeads) {
  Vec2 dir = (to - from).Normalized();
  float head = width * 2.2f;
  Paint paint = Paint::Solid(color);
  // The shaft stops short so its end hides under the head. At width 10 the head measures 22: the
  // shaft ends 17.6 before the tip, while the head reaches back 24.2.
  c.Fill(Shape::Line(twoHeads ? from + dir * head * 0.8f : from, to - dir * head * 0.8f, width), paint);
  auto tip = [&](Vec2 point, Vec2 d) {
    Vec2 s{-d.y, d.x};
    c.Fill(
        Shape::Polygon({point, point - d * head * 1.1f + s * head * 0.75f, point - d * head * 1.1f - s * head * 0.75f},
                       width * 0.3f),
        paint);
  };
  tip(to, dir);
  if (twoHeads) tip(from, -dir);
}

void ArtKit::Gloss(Canvas& c, float left, float top, float width, float height, float radius, float alpha) {
  c.Fill(Shape::RoundRect({left, top, width, height}, radius),
         Paint::Linear({0, top}, Color(1, 1, 1, alpha), {0, top + height}, Color(1, 1, 1, 0)));
}

// Positive `t` moves towards white and negative towards black, so 0.25 goes a quarter of the way
// to white. The source's alpha is put back, so shading leaves transparency alone.
Color ArtKit::Shade(const Color& color, float t) {
  Color c = t >= 0 ? Color::Lerp(color, Color::White(), t) : Color::Lerp(color, Color::Black(), -t);
  c.a = color.a;
  return c;
}
