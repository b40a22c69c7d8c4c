#include "scenes/art/FieldArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/video/Canvas.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/BossArt.h"

using namespace engine;

namespace {

constexpr float kCell = 74;      // one brick cell, logical pixels
constexpr float kFrame = 8;      // the glow frame's margin around a body
constexpr float kCorner = 15;    // corner radius of a square body
constexpr int kBodyBorder = 22;  // nine-slice border: multi-cell blocks stretch the square body
constexpr float kLip = 4;        // the darker lower lip that gives bodies their depth
const Color kWhite = Color::White();

Color Grey(float v, float alpha = 1) { return {v, v, v, alpha}; }

// The three body outlines, moved by `o` (the glow frame's margin, or 0 for the body itself).
Shape SquareShape(Vec2 o, Vec2 size = {kCell, kCell}) {
  return Shape::RoundRect({o.x + 3, o.y + 3, size.x - 6, size.y - 6}, kCorner);
}
// A right triangle with its right angle at the lower left; the field rotates it for the four orientations.
std::vector<Vec2> TrianglePoints(Vec2 o, float lift = 0) {
  return {{o.x + 9, o.y + 17.5f - lift}, {o.x + 9, o.y + 65 - lift}, {o.x + 56.5f, o.y + 65 - lift}};
}
Shape TriangleShape(Vec2 o) { return Shape::Polygon(TrianglePoints(o), 6); }
// The spinning bumper: a rounded equilateral triangle about the cell's centre.
std::vector<Vec2> SpinPoints(Vec2 o, float lift = 0) {
  Vec2 c{o.x + kCell / 2, o.y + 40 - lift};
  return {c + Vec2{0, -26}, c + Vec2{22.5f, 13}, c + Vec2{-22.5f, 13}};
}
Shape SpinShape(Vec2 o) { return Shape::Polygon(SpinPoints(o), 8); }

// A candy body: the whole shape in the lip colour, the face lifted by kLip with a top-to-bottom
// gradient over it, and the top gloss. Bricks pass greys (the tint colours them), special blocks colours.
void CandyRect(Canvas& c, const Rect& r, float radius, const Color& top, const Color& bottom, const Color& lip) {
  c.Fill(Shape::RoundRect(r, radius), Paint::Solid(lip));
  c.Fill(Shape::RoundRect({r.x, r.y, r.w, r.h - kLip}, radius), Paint::Linear({0, r.y}, top, {0, r.y + r.h}, bottom));
  ArtKit::Gloss(c, r.x + 6, r.y + 4, r.w - 12, std::min(20.0f, r.h * 0.3f), radius * 0.7f, 0.75f);
}
void CandyPolygon(Canvas& c, std::vector<Vec2> (*points)(Vec2, float), float rounding, const Color& top,
                  const Color& bottom, const Color& lip) {
  c.Fill(Shape::Polygon(points({}, 0), rounding), Paint::Solid(lip));
  std::vector<Vec2> face = points({}, kLip * 0.75f);
  c.Fill(Shape::Polygon(face, rounding - 1), Paint::Linear({0, 4}, top, {0, 70}, bottom));
}

// Greys of the tintable bodies: kept light so that the colour table's tint reads true.
const Color kBodyTop = Grey(1), kBodyBottom = Grey(0.86f), kBodyLip = Grey(0.7f);

void SquareBody(Canvas& c) {
  CandyRect(c, {3, 3, kCell - 6, kCell - 6}, kCorner, kBodyTop, kBodyBottom, kBodyLip);
  c.Fill(Shape::Circle({14, 13}, 3), Paint::Solid(kWhite));
}
void TriangleBody(Canvas& c) {
  CandyPolygon(c, TrianglePoints, 6, kBodyTop, kBodyBottom, kBodyLip);
  c.Fill(Shape::Line({9, 24}, {9, 50}, 3.5f), Paint::Solid(Grey(1, 0.9f)));
}
void SpinBody(Canvas& c) {
  CandyPolygon(c, SpinPoints, 8, kBodyTop, kBodyBottom, kBodyLip);
  Vec2 hub{kCell / 2, 38};
  c.Fill(Shape::Circle(hub, 9), Paint::Radial(hub - Vec2{2, 3}, 11, Grey(0.95f), Grey(0.7f)));
  c.Fill(Shape::Circle(hub - Vec2{2.5f, 3}, 3), Paint::Solid(kWhite));
  for (Vec2 p : SpinPoints({}, kLip)) c.Fill(Shape::Circle(hub + (p - hub) * 0.72f, 3), Paint::Solid(Grey(0.78f)));
}

// Outlines: one line around the body, light at the top and a little darker at the bottom.
void Outline(Canvas& c, const Shape& shape) {
  c.Stroke(shape, 4, Paint::Linear({0, 0}, kWhite, {0, kCell}, Grey(0.82f)));
}

// Glow frames and hit flashes: the body's shape, filled white, with a soft halo around it.
void Flash(Canvas& c, const Shape& shape) {
  c.Glow(shape, 4, Color(1, 1, 1, 0.85f));
  c.Fill(shape, Paint::Solid(Grey(1, 0.9f)));
}

// A white rim around coloured special blocks, which have no tinted outline.
void Rim(Canvas& c, const Shape& shape) { c.Stroke(shape, 3, Paint::Solid(Color(1, 1, 1, 0.85f))); }

// The growing brick: mint candy with rising chevrons and a sparkle, painted in colour (its tint is white).
void GrowingBrick(Canvas& c) {
  CandyRect(c, {3, 3, kCell - 6, kCell - 6}, kCorner, Hex(0x9af5b8), Hex(0x34c878), Hex(0x1f9c5a));
  Rim(c, SquareShape({}));
  for (float y : {14.0f, 21.0f}) {
    c.Fill(Shape::Line({31, y + 5}, {37, y}, 3.5f), Paint::Solid(kWhite));
    c.Fill(Shape::Line({37, y}, {43, y + 5}, 3.5f), Paint::Solid(kWhite));
  }
  c.Fill(ArtKit::Star({58, 56}, 6, 2, 4), Paint::Solid(Color(1, 1, 1, 0.95f)));
  c.Fill(ArtKit::Star({15, 58}, 4, 1.4f, 4), Paint::Solid(Color(1, 1, 1, 0.8f)));
}

// A small rounded arrow tip at the block's edge, pointing outwards at `degrees` (0 = right, clockwise).
void EdgeTip(Canvas& c, Vec2 center, float distance, float degrees, const Color& color) {
  Vec2 d = Vec2{1, 0}.Rotated(degrees), s{-d.y, d.x};
  Vec2 tip = center + d * distance;
  c.Fill(Shape::Polygon({tip, tip - d * 8 + s * 7, tip - d * 8 - s * 7}, 1.5f), Paint::Solid(color));
}

// A cartoon bomb: a dark round body with a glint, a fuse and a spark.
void BombEmblem(Canvas& c, Vec2 center, float r, float alpha) {
  c.Fill(Shape::Line(center + Vec2{r * 0.5f, -r * 0.75f}, center + Vec2{r * 0.95f, -r * 1.25f}, r * 0.22f),
         Paint::Solid(Hex(0x5a3a22, alpha)));
  c.Fill(Shape::Circle(center, r),
         Paint::Radial(center - Vec2{r * 0.4f, r * 0.4f}, r * 1.4f, Hex(0x4a4f7a, alpha), Hex(0x161a33, alpha)));
  c.Fill(Shape::Circle(center - Vec2{r * 0.38f, r * 0.38f}, r * 0.22f), Paint::Solid(Color(1, 1, 1, 0.6f * alpha)));
  Vec2 spark = center + Vec2{r * 1.0f, -r * 1.35f};
  c.Glow(Shape::Circle(spark, r * 0.3f), r * 0.25f, Hex(0xffd23f, 0.9f * alpha));
  c.Fill(ArtKit::Star(spark, r * 0.5f, r * 0.2f, 5), Paint::Solid(Hex(0xfff3b0, alpha)));
}

enum class Blast { Row, Column, Diagonals, Cross, Square };

// A bomb block: a candy block whose edge tips show where its blast goes, the bomb behind its number.
void BombBlock(Canvas& c, Blast blast) {
  uint32_t top = 0xff7a86, bottom = 0xe8334f, lip = 0xb01f3f;
  if (blast == Blast::Cross || blast == Blast::Diagonals) top = 0xffb35c, bottom = 0xf26a1f, lip = 0xc04a12;
  if (blast == Blast::Square) top = 0xd99bff, bottom = 0x9146e6, lip = 0x6a2bb8;
  CandyRect(c, {3, 3, kCell - 6, kCell - 6}, kCorner, Hex(top), Hex(bottom), Hex(lip));
  Rim(c, SquareShape({}));
  Vec2 center{kCell / 2, kCell / 2 - 1};
  BombEmblem(c, center + Vec2{-2, 3}, 15, 0.45f);
  Color tip(1, 1, 1, 0.95f);
  std::vector<float> angles;
  switch (blast) {
    case Blast::Row:
      angles = {0, 180};
      break;
    case Blast::Column:
      angles = {90, 270};
      break;
    case Blast::Cross:
      angles = {0, 90, 180, 270};
      break;
    case Blast::Diagonals:
      angles = {45, 135, 225, 315};
      break;
    case Blast::Square:
      break;
  }
  for (float a : angles) EdgeTip(c, center, a == 45 || a == 135 || a == 225 || a == 315 ? 33 : 29, a, tip);
  if (blast == Blast::Square) {
    for (int i = 0; i < 8; ++i) {
      Vec2 p = center + Vec2{1, 0}.Rotated(i * 45.0f) * (i % 2 ? 30.0f : 25.0f);
      c.Fill(Shape::RoundRect({p.x - 3.5f, p.y - 3.5f, 7, 7}, 2), Paint::Solid(tip));
    }
  }
}

// The field-wide dynamite (two cells by two): a bundle of red sticks with a lit fuse on a hazard-yellow block.
void Dynamite(Canvas& c) {
  float size = 2 * kCell;
  CandyRect(c, {3, 3, size - 6, size - 6}, 22, Hex(0xffe27a), Hex(0xf7a823), Hex(0xc9761a));
  Rim(c, Shape::RoundRect({3, 3, size - 6, size - 6}, 22));
  for (float x : {50.0f, 74.0f, 98.0f}) {
    c.Fill(Shape::RoundRect({x - 11, 42, 22, 80}, 6),
           Paint::Linear({x - 11, 0}, Hex(0xff8a8a), {x + 11, 0}, Hex(0xc01f35)));
    c.Fill(Shape::RoundRect({x - 11, 42, 22, 9}, 4), Paint::Solid(Hex(0xf5deb3)));
    c.Fill(Shape::Line({x, 44}, {x + (74 - x) * 0.3f + 14, 26}, 3), Paint::Solid(Hex(0x5a3a22)));
  }
  c.Fill(Shape::RoundRect({36, 92, 76, 9}, 4), Paint::Solid(Hex(0x8a5a2b)));
  Vec2 spark{92, 22};
  c.Glow(Shape::Circle(spark, 8), 6, Hex(0xffa21f, 0.95f));
  c.Fill(ArtKit::Star(spark, 13, 5, 6, 1), Paint::Solid(Hex(0xfff6c2)));
}

void DynamiteGlow(Canvas& c) {
  // Drawn on the block itself, so its blur stays inside the two cells.
  float size = 2 * kCell;
  Shape block = Shape::RoundRect({7, 7, size - 14, size - 14}, 22);
  c.Glow(block, 6, Hex(0xff9a1f, 0.95f));
  c.Stroke(block, 4, Paint::Solid(Hex(0xffe58a, 0.9f)));
}

// The fixed block's overlay: a steel frame with rivets and a small gold padlock, around the number.
void FixOverlay(Canvas& c) {
  c.Stroke(Shape::RoundRect({5, 5, 58, 58}, 12), 4, Paint::Linear({0, 0}, Hex(0xf4f7fb), {0, 68}, Hex(0x8c97a8)));
  for (Vec2 p : {Vec2{10, 10}, Vec2{58, 10}, Vec2{10, 58}, Vec2{58, 58}}) {
    c.Fill(Shape::Circle(p, 4.5f), Paint::Radial(p - Vec2{1.5f, 1.5f}, 6, Hex(0xffffff), Hex(0x7d8798)));
  }
  c.Fill(ArtKit::Arc({34, 52}, 5, 2.8f, 180, 360), Paint::Solid(Hex(0xe6ebf2)));
  c.Fill(Shape::RoundRect({27, 51, 14, 12}, 3), Paint::Linear({0, 51}, Hex(0xffe27a), {0, 63}, Hex(0xe39b12)));
  c.Fill(Shape::Circle({34, 56}, 1.8f), Paint::Solid(Hex(0x6b4400)));
}

// The speaker's overlay: sound waves to both sides of the number and a little speaker above it.
void SpeakerOverlay(Canvas& c) {
  Vec2 center{33, 35};
  Paint wave = Paint::Solid(Color(1, 1, 1, 0.95f));
  for (float r : {21.0f, 28.0f}) {
    c.Fill(ArtKit::Arc(center, r, 3.5f, -35, 35), wave);
    c.Fill(ArtKit::Arc(center, r, 3.5f, 145, 215), wave);
  }
  c.Fill(Shape::RoundRect({25, 5, 6, 8}, 1.5f), wave);
  c.Fill(Shape::Polygon({{29, 9}, {38, 3}, {38, 15}}, 1), wave);
}

// The sliding block's overlay: a pair of arrows at each end of the way it slides, shadowed, with a
// dotted track between them behind the number.
void SlideOverlay(Canvas& c, bool upright) {
  const Vec2 center{34, 34};
  const Vec2 along = upright ? Vec2{0, 1} : Vec2{1, 0};
  for (float t : {-12.0f, -6.0f, 6.0f, 12.0f}) {
    Vec2 p = center + along * t + (upright ? Vec2{-20, 0} : Vec2{0, 20});
    c.Fill(Shape::Circle(p, 1.6f), Paint::Solid(Color(1, 1, 1, 0.7f)));
  }
  const std::vector<float> ways = upright ? std::vector<float>{90, 270} : std::vector<float>{0, 180};
  for (auto [offset, color] : {std::pair{Vec2{0, 1.2f}, Color(0, 0, 0.2f, 0.35f)}, {Vec2{}, kWhite}}) {
    for (float a : ways) {
      EdgeTip(c, center + offset, 31, a, color);
      EdgeTip(c, center + offset, 23, a, Color(color.r, color.g, color.b, color.a * 0.7f));
    }
  }
}

// Items: a round glossy bubble with a glow, the icon on top.
void Bubble(Canvas& c, const Color& inner, const Color& outer, float r = 22) {
  Vec2 center{kCell / 2, kCell / 2};
  c.Glow(Shape::Circle(center, r), 5, ArtKit::Shade(outer, 0.1f) * Color(1, 1, 1, 0.7f));
  c.Fill(Shape::Circle(center, r), Paint::Radial(center - Vec2{r * 0.3f, r * 0.35f}, r * 1.4f, inner, outer));
  c.Stroke(Shape::Circle(center, r), 2.5f, Paint::Solid(Color(1, 1, 1, 0.9f)));
  c.Fill(Shape::Circle(center - Vec2{r * 0.45f, r * 0.45f}, r * 0.16f), Paint::Solid(Color(1, 1, 1, 0.7f)));
}

// A laser item: which way the beams go, as white two-headed arrows on the bubble.
void LaserItem(Canvas& c, std::vector<float> degrees, bool diagonalFamily) {
  if (diagonalFamily) {
    Bubble(c, Hex(0xffd2f1), Hex(0xe8479e));
  } else {
    Bubble(c, Hex(0xc8f3ff), Hex(0x1f8fe8));
  }
  // Every shadow first, so that no shadow falls across another arrow.
  Vec2 center{kCell / 2, kCell / 2};
  for (auto [offset, color] : {std::pair{Vec2{0, 1.2f}, Color(0, 0, 0.2f, 0.3f)}, {Vec2{}, kWhite}}) {
    for (float a : degrees) {
      Vec2 d = Vec2{1, 0}.Rotated(a) * (degrees.size() > 1 ? 18.5f : 16.0f);
      ArtKit::Arrow(c, center - d + offset, center + d + offset, degrees.size() > 1 ? 3.5f : 4, color, true);
    }
    if (degrees.size() > 1) c.Fill(Shape::Circle(center + offset, 5.5f), Paint::Solid(color));
  }
}

void BounceItem(Canvas& c) {
  Bubble(c, Hex(0xfff3a6), Hex(0xff9a1f));
  // A ball thrown off in a random direction: arrows fanning upwards from a dot.
  Vec2 from{kCell / 2, 46};
  for (float a : {-145.0f, -90.0f, -35.0f}) {
    Vec2 d = Vec2{1, 0}.Rotated(a);
    ArtKit::Arrow(c, from + d * 8, from + d * 22, 3.2f, kWhite);
  }
  c.Fill(Shape::Circle(from, 4), Paint::Solid(kWhite));
}

// "+1": a glowing green ring with the number inside, in thick round strokes.
void AddBallItem(Canvas& c) {
  Vec2 center{kCell / 2, kCell / 2};
  c.Glow(Shape::Circle(center, 22), 4, Hex(0x5dff8a, 0.8f));
  c.Fill(Shape::Circle(center, 22), Paint::Solid(Hex(0x0f3d2a, 0.55f)));
  c.Stroke(Shape::Circle(center, 22), 5, Paint::Linear({0, 14}, Hex(0xc9ffd6), {0, 60}, Hex(0x2fd66a)));
  for (Vec2 o : {Vec2{0, 1.5f}, Vec2{}}) {
    Paint ink = o.y > 0 ? Paint::Solid(Color(0, 0.15f, 0.05f, 0.5f)) : Paint::Solid(kWhite);
    c.Fill(Shape::Line(Vec2{22, 37} + o, Vec2{34, 37} + o, 4.5f), ink);
    c.Fill(Shape::Line(Vec2{28, 31} + o, Vec2{28, 43} + o, 4.5f), ink);
    c.Fill(Shape::Line(Vec2{45, 27} + o, Vec2{45, 47} + o, 5), ink);
    c.Fill(Shape::Line(Vec2{45, 27} + o, Vec2{40, 31} + o, 4.5f), ink);
  }
}

void Coin(Canvas& c) {
  Vec2 center{kCell / 2, kCell / 2};
  c.Glow(Shape::Circle(center, 20), 4, Hex(0xffc21f, 0.7f), {0, 1});
  c.Fill(Shape::Circle(center, 20), Paint::Radial(center - Vec2{6, 7}, 28, Hex(0xfff6b0), Hex(0xf0a000)));
  c.Stroke(Shape::Circle(center, 20), 2.5f, Paint::Solid(Hex(0xc27400)));
  c.Stroke(Shape::Circle(center, 14.5f), 2, Paint::Solid(Hex(0xffe68a, 0.9f)));
  c.Fill(ArtKit::Star(center + Vec2{0, 1}, 9, 4, 5, 1), Paint::Solid(Hex(0xd98a00)));
  c.Fill(ArtKit::Star(center, 9, 4, 5, 1), Paint::Solid(Hex(0xfffbe0)));
}

void Gem(Canvas& c) {
  std::vector<Vec2> outline{{18, 30}, {27, 19}, {47, 19}, {56, 30}, {37, 57}};
  c.Glow(Shape::Polygon(outline, 1), 5, Hex(0x5fd8ff, 0.75f));
  c.Fill(Shape::Polygon(outline, 1.5f), Paint::Linear({0, 19}, Hex(0xb8f6ff), {0, 57}, Hex(0x2a7df0)));
  c.Fill(Shape::Polygon({{18, 30}, {27, 19}, {47, 19}, {56, 30}}, 1), Paint::Solid(Hex(0xe6fcff, 0.8f)));
  Paint facet = Paint::Solid(Color(1, 1, 1, 0.55f));
  for (auto [a, b] : {std::pair{Vec2{18, 30}, Vec2{56, 30}},
                      {Vec2{29, 30}, Vec2{37, 57}},
                      {Vec2{45, 30}, Vec2{37, 57}},
                      {Vec2{29, 30}, Vec2{33, 19}},
                      {Vec2{45, 30}, Vec2{41, 19}}}) {
    c.Fill(Shape::Line(a, b, 1.4f), facet);
  }
  c.Fill(ArtKit::Star({52, 18}, 7, 1.6f, 4), Paint::Solid(kWhite));
}

// A hole: a swirling disc; the black hole pulls in (dark, violet arms), the white hole gives out (bright).
void Hole(Canvas& c, bool white) {
  Vec2 center{kCell / 2, kCell / 2};
  Color glow = white ? Hex(0xbff4ff, 0.9f) : Hex(0xb45cff, 0.85f);
  c.Glow(Shape::Circle(center, 24), 6, glow);
  c.Fill(Shape::Circle(center, 25), white ? Paint::Radial(center, 25, kWhite, Hex(0x8fdcff))
                                          : Paint::Radial(center, 25, Hex(0x05010f), Hex(0x5b2a9c)));
  Color arm = white ? Hex(0x2f9fe0, 0.75f) : Hex(0xe3a6ff, 0.85f);
  for (int i = 0; i < 3; ++i) {
    float a = i * 120.0f;
    c.Fill(ArtKit::Arc(center, 17, 3.5f, a, a + 110), Paint::Solid(arm));
    c.Fill(ArtKit::Arc(center, 9.5f, 3, a + 60, a + 150), Paint::Solid(arm));
  }
  c.Stroke(Shape::Circle(center, 25), 2, Paint::Solid(white ? kWhite : Hex(0xd9a6ff)));
}

// A counting pin: a glossy violet ball with its digit in thick rounded segments, shadowed.
void PinBall(Canvas& c, int digit) {
  Bubble(c, Hex(0xe9d8ff), Hex(0x7a4fe0));
  // Segments a..g of a seven-segment digit, lit per digit.
  static constexpr uint8_t kLit[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
  const float l = 28, r = 46, t = 23, m = 37, b = 51;
  const std::pair<Vec2, Vec2> seg[7] = {{{l, t}, {r, t}}, {{r, t}, {r, m}}, {{r, m}, {r, b}}, {{l, b}, {r, b}},
                                        {{l, m}, {l, b}}, {{l, t}, {l, m}}, {{l, m}, {r, m}}};
  for (auto [offset, ink] : {std::pair{Vec2{0, 1.5f}, Color(0.1f, 0, 0.3f, 0.45f)}, {Vec2{}, kWhite}}) {
    for (int i = 0; i < 7; ++i) {
      if (kLit[digit] & (1 << i))
        c.Fill(Shape::Line(seg[i].first + offset, seg[i].second + offset, 5), Paint::Solid(ink));
    }
  }
}

// The tough pink block: a candy body in strawberry pink with a white heart.
void PinkBrick(Canvas& c) {
  CandyRect(c, {3, 3, kCell - 6, kCell - 6}, kCorner, Hex(0xffb3d4), Hex(0xff5fa2), Hex(0xc23a78));
  Rim(c, SquareShape({}));
  Vec2 h{kCell / 2, 41};
  c.Fill(Shape::Circle(h + Vec2{-6, -6}, 7), Paint::Solid(Color(1, 1, 1, 0.9f)));
  c.Fill(Shape::Circle(h + Vec2{6, -6}, 7), Paint::Solid(Color(1, 1, 1, 0.9f)));
  c.Fill(Shape::Polygon({h + Vec2{-12.5f, -3}, h + Vec2{12.5f, -3}, h + Vec2{0, 12}}, 2),
         Paint::Solid(Color(1, 1, 1, 0.9f)));
}

void GuideDot(Canvas& c) {
  c.Glow(Shape::Circle({9, 9}, 5), 2, Color(1, 1, 1, 0.45f));
  c.Fill(Shape::Circle({9, 9}, 5), Paint::Radial({8, 8}, 6, kWhite, Grey(0.9f)));
}

// The laser effect: a white core in a light blue glow, stretched along its sliced middle.
void LaserBeam(Canvas& c) {
  c.Glow(Shape::Line({10, 16}, {54, 16}, 12), 4, Hex(0x7fe3ff, 0.85f));
  c.Fill(Shape::Line({10, 16}, {54, 16}, 7), Paint::Solid(kWhite));
}

// A laser line's cross-section, the same all along its length: a white core in a light blue glow.
// Stretched to any length it shows no seams or ends. The upright one is for vertical lines, drawn
// unturned: a turned picture this thin smears on the software renderer. Its run along the line is
// long enough that a filtered end fades over no more than a unit or two.
constexpr float kLaserRun = 64;
void LaserCore(Canvas& c, bool upright) {
  const Color glow = Hex(0x7fe3ff, 0.85f), clear = Hex(0x7fe3ff, 0);
  // A band `width` wide starting `across` from the edge, and a point `across` from the edge.
  auto band = [upright](float across, float width) {
    return Shape::RoundRect(upright ? Rect{across, 0, width, kLaserRun} : Rect{0, across, kLaserRun, width}, 0);
  };
  auto at = [upright](float across) { return upright ? Vec2{across, 0} : Vec2{0, across}; };
  c.Fill(band(0, 12), Paint::Linear(at(0), clear, at(12), glow));
  c.Fill(band(12, 8), Paint::Solid(glow));
  c.Fill(band(20, 12), Paint::Linear(at(20), glow, at(32), clear));
  c.Fill(band(12.5f, 7), Paint::Solid(kWhite));
}

void BombBlast(Canvas& c) {
  Vec2 center{80, 80};
  c.Glow(Shape::Circle(center, 48), 12, Hex(0xff7a1f, 0.85f));
  c.Fill(ArtKit::Star(center, 72, 44, 12, 4), Paint::Radial(center, 72, Hex(0xfff4c0), Hex(0xff9a1f, 0.9f)));
  c.Fill(Shape::Circle(center, 28), Paint::Radial(center, 28, kWhite, Hex(0xffe27a)));
}

void SpeakerWave(Canvas& c) {
  Vec2 center{74, 74};
  float alpha = 1;
  for (float r : {66.0f, 50.0f, 34.0f}) {
    c.Glow(Shape::Circle(center, r), 3, Color(1, 1, 1, 0.4f * alpha));
    c.Stroke(Shape::Circle(center, r), 4, Paint::Solid(Color(1, 1, 1, 0.9f * alpha)));
    alpha *= 0.7f;
  }
}

void StarParticle(Canvas& c) {
  c.Glow(ArtKit::Star({14, 14}, 10, 4.5f, 5), 2, Hex(0xfff2a8, 0.6f));
  c.Fill(ArtKit::Star({14, 14}, 11, 4.8f, 5, 1), Paint::Radial({14, 13}, 12, kWhite, Hex(0xfff0a0)));
}

void Spark(Canvas& c) {
  c.Glow(Shape::Circle({10, 10}, 4), 3, Color(1, 1, 1, 0.7f));
  c.Fill(Shape::Circle({10, 10}, 3.5f), Paint::Solid(kWhite));
}

// Candy colours of the break-effect shards; skins past the first twelve take a diamond shard.
constexpr uint32_t kShardColors[12] = {0xffd23f, 0xff6b81, 0x4fc3ff, 0x6ee06a, 0xb38cff, 0xff9f43,
                                       0xff8fd0, 0x4fe0cf, 0xf2f4f8, 0x9aa8c0, 0xc8925c, 0xdcef5a};

void BreakShard(Canvas& c, int skin) {
  Color color = Hex(kShardColors[skin % 12]);
  std::vector<Vec2> shape = skin < 12 ? std::vector<Vec2>{{5, 16}, {11, 4}, {17, 15}}
                                      : std::vector<Vec2>{{11, 3}, {18, 11}, {11, 19}, {4, 11}};
  c.Fill(Shape::Polygon(shape, 1.5f),
         Paint::Linear({0, 3}, ArtKit::Shade(color, 0.45f), {0, 19}, ArtKit::Shade(color, -0.15f)));
  c.Fill(Shape::Circle({9.5f, 9}, 1.6f), Paint::Solid(Color(1, 1, 1, 0.85f)));
}

// The danger warning: a red glowing band across the field at the warning depth, and its sign.
void WarningBand(Canvas& c) {
  c.Fill(Shape::RoundRect({0, 0, 64, 24}, 0), Paint::Linear({0, 0}, Hex(0xff3b4f, 0), {0, 24}, Hex(0xff3b4f, 0.55f)));
  c.Fill(Shape::RoundRect({0, 24, 64, 24}, 0), Paint::Linear({0, 24}, Hex(0xff3b4f, 0.55f), {0, 48}, Hex(0xff3b4f, 0)));
  c.Fill(Shape::RoundRect({0, 22, 64, 4}, 0), Paint::Solid(Hex(0xff9aa4)));
}

void WarningSign(Canvas& c) {
  std::vector<Vec2> tri{{30, 9}, {52, 46}, {8, 46}};
  c.Glow(Shape::Polygon(tri, 4), 4, Hex(0xff3b4f, 0.8f));
  c.Fill(Shape::Polygon(tri, 5), Paint::Linear({0, 4}, Hex(0xffe066), {0, 50}, Hex(0xffa21a)));
  c.Stroke(Shape::Polygon(tri, 5), 2, Paint::Solid(kWhite));
  c.Fill(Shape::Line({30, 22}, {30, 34}, 5), Paint::Solid(Hex(0x3a1d00)));
  c.Fill(Shape::Circle({30, 41}, 2.8f), Paint::Solid(Hex(0x3a1d00)));
}

std::vector<ArtKit::Sprite> FieldSprites() {
  Vec2 cell{kCell, kCell}, framed{kCell + 2 * kFrame, kCell + 2 * kFrame}, frameOrigin{kFrame, kFrame};
  int frameBorder = kBodyBorder + static_cast<int>(kFrame);
  std::vector<ArtKit::Sprite> s = {
      {"Sprite_Brick_Bg", cell, kBodyBorder, SquareBody},
      {"Sprite_Brick_Line", cell, kBodyBorder, [](Canvas& c) { Outline(c, SquareShape({})); }},
      {"Sprite_Brickbg", framed, frameBorder, [=](Canvas& c) { Flash(c, SquareShape(frameOrigin)); }},
      {"Sprite_Tri_Bg", cell, 0, TriangleBody},
      {"Sprite_Tri_Line", cell, 0, [](Canvas& c) { Outline(c, TriangleShape({})); }},
      {"Sprite_Tri_Flash", framed, 0, [=](Canvas& c) { Flash(c, TriangleShape(frameOrigin)); }},
      {"Sprite_Spin_Bg", cell, 0, SpinBody},
      {"Sprite_Spin_Line", cell, 0, [](Canvas& c) { Outline(c, SpinShape({})); }},
      {"Sprite_Spin_Flash", framed, 0, [=](Canvas& c) { Flash(c, SpinShape(frameOrigin)); }},
      {"Sprite_Brick_Rrecovery", cell, kBodyBorder, GrowingBrick},
      {"Sprite_Brick07", cell, kBodyBorder, GrowingBrick},
      {"Sprite_FixBrick", {68, 68}, 0, FixOverlay},
      {"Sprite_Speaker", {66, 66}, 0, SpeakerOverlay},
      {"Sprite_Slide_Hor", {68, 68}, 0, [](Canvas& c) { SlideOverlay(c, false); }},
      {"Sprite_Slide_Ver", {68, 68}, 0, [](Canvas& c) { SlideOverlay(c, true); }},
      {"Sprite_Bomb_Hor", cell, 0, [](Canvas& c) { BombBlock(c, Blast::Row); }},
      {"Sprite_Bomb_Ver", cell, 0, [](Canvas& c) { BombBlock(c, Blast::Column); }},
      {"Sprite_Bomb_XCross", cell, 0, [](Canvas& c) { BombBlock(c, Blast::Diagonals); }},
      {"Sprite_Bomb_Cross", cell, 0, [](Canvas& c) { BombBlock(c, Blast::Cross); }},
      {"Sprite_Bomb_3x3", cell, 0, [](Canvas& c) { BombBlock(c, Blast::Square); }},
      {"Sprite_Dynamite", cell * 2, 0, Dynamite},
      {"Sprite_Dynamite_Glow", cell * 2, 0, DynamiteGlow},
      {"Sprite_Hor", cell, 0, [](Canvas& c) { LaserItem(c, {0}, false); }},
      {"Sprite_Ver", cell, 0, [](Canvas& c) { LaserItem(c, {90}, false); }},
      {"Sprite_Cross", cell, 0,
       [](Canvas& c) {
         LaserItem(c, {0, 90}, true);
       }},
      {"Sprite_XCross", cell, 0,
       [](Canvas& c) {
         LaserItem(c, {45, 135}, true);
       }},
      {"Sprite_Bounce", cell, 0, BounceItem},
      {"Sprite_Ball+1", cell, 0, AddBallItem},
      {"Sprite_Coin", cell, 0, Coin},
      {"Sprite_Gem", cell, 0, Gem},
      {"Sprite_BlackHole", cell, 0, [](Canvas& c) { Hole(c, false); }},
      {"Sprite_WhiteHole", cell, 0, [](Canvas& c) { Hole(c, true); }},
      {"Sprite_GuideDot", {18, 18}, 0, GuideDot},
      {"Sprite_LaserBeam", {64, 32}, 15, LaserBeam},
      {"Sprite_LaserCore", {kLaserRun, 32}, 0, [](Canvas& c) { LaserCore(c, false); }},
      {"Sprite_LaserCoreVer", {32, kLaserRun}, 0, [](Canvas& c) { LaserCore(c, true); }},
      {"Sprite_BombBlast", {160, 160}, 0, BombBlast},
      {"Sprite_SpeakerWave", {148, 148}, 0, SpeakerWave},
      {"Sprite_StarParticle", {28, 28}, 0, StarParticle},
      {"Sprite_Spark", {20, 20}, 0, Spark},
      {"Sprite_Warning", {64, 48}, 0, WarningBand},
      {"Sprite_Warning_Icon", {60, 54}, 0, WarningSign},
  };
  for (int i = 0; i < FieldArt::kBreakSkins; ++i) {
    s.push_back({FieldArt::BreakParticleName(i), {22, 22}, 0, [i](Canvas& c) { BreakShard(c, i); }});
  }
  for (int d = 0; d < 10; ++d) s.push_back({"Ball_" + std::to_string(d), cell, 0, [d](Canvas& c) { PinBall(c, d); }});
  s.push_back({"Sprite_PinkBrick", cell, kBodyBorder, PinkBrick});
  return s;
}

}  // namespace

std::string FieldArt::BreakParticleName(int skin) { return fmt::format("Sprite_Break_{:02}", skin); }

void FieldArt::Paint(SpriteAtlas& atlas) {
  ArtKit::AddAll(atlas, FieldSprites());
  BossArt::Paint(atlas);
}

std::vector<std::string> FieldArt::SpriteNames() {
  std::vector<std::string> names = ArtKit::Names(FieldSprites());
  for (std::string& name : BossArt::SpriteNames()) names.push_back(std::move(name));
  return names;
}
