/*
 * Paints candy monsters as separate outline, body and face sprites that line up when laid over
 * each other, because they share one square drawing space. Monsters() holds the table, BossSprites
 * turns each row into four named sprites, and Edge, Body and Face do the painting. The outline is
 * not stroked but made by filling the body's pieces a little larger. BossArt::Paint hands the
 * atlas one painter per sprite, which scales the 148-pixel drawing to the boss's size. Names are
 * read from the table without a range check, so an index must be a valid row.
 */
#include "scenes/art/BossArt.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/video/Canvas.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/art/ArtKit.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979f;
// Counted in the drawing's own pixels; one of them is 222 / 148 = 1.5 logical pixels, so the rim
// comes out 6 logical pixels wide.
constexpr float kEdge = 4;  // how far the outline sprite reaches beyond the body
// The figures are drawn on a square of this many pixels and painted at BossArt::kSize.
constexpr float kDrawn = 148;

// One piece of a figure's silhouette; Grown(d) is the piece d pixels larger all round (for the outline).
struct Piece {
  // Circle, Box and Poly fill the members by position, so the order here must match them. A circle
  // uses centre and radius, a box rect and radius, a polygon points and, as its rounding, radius.
  enum class Kind { Circle, RoundRect, Polygon } kind;
  Vec2 center;
  float radius = 0;
  Rect rect{};
  std::vector<Vec2> points{};

  Shape Grown(float d) const {
    switch (kind) {
      case Kind::Circle:
        return Shape::Circle(center, radius + d);
      case Kind::RoundRect:
        // The corner radius grows with the sides, which keeps the rim evenly thick round the
        // corners. For d = 4 chocomon's {24, 26, 100, 110} with radius 20 becomes {20, 22, 108,
        // 118} with radius 24.
        return Shape::RoundRect({rect.x - d, rect.y - d, rect.w + 2 * d, rect.h + 2 * d}, radius + d);
      case Kind::Polygon:
        break;
    }
    // The points stay where they are; a polygon grows through its rounding alone, which therefore
    // has to push the edge outwards.
    return Shape::Polygon(points, radius + d);
  }
};

Piece Circle(Vec2 c, float r) { return {Piece::Kind::Circle, c, r}; }
Piece Box(Rect r, float radius) { return {Piece::Kind::RoundRect, {}, radius, r}; }
Piece Poly(std::vector<Vec2> points, float rounding) {
  return {Piece::Kind::Polygon, {}, rounding, {}, std::move(points)};
}

// Points round an ellipse; `pinch` narrows its top (an egg) and `tips` sharpens its ends (a lemon).
std::vector<Vec2> Oval(Vec2 c, float rx, float ry, float pinch = 0, float tips = 0) {
  // Canvas y runs downwards, so -y is positive in the upper half and `pinch` leaves the lower half
  // alone. The eighth power keeps the widening close to the two ends, while the cube lowers the
  // height there. With tips = 0.25 the lemon's half width of 56 reaches 56 * 1.25 = 70 at the very
  // tip.
  std::vector<Vec2> points;
  for (int i = 0; i < 48; ++i) {
    float t = 2 * kPi * i / 48, x = std::cos(t), y = std::sin(t);
    float width = rx * (1 - pinch * std::max(0.0f, -y)) * (1 + tips * std::pow(std::abs(x), 8.0f));
    points.push_back({c.x + x * width, c.y + y * ry * (1 - tips * 0.5f * std::pow(std::abs(x), 3.0f))});
  }
  return points;
}

// The pieces of `body` together form the silhouette, and `face` is the point the face is laid out
// around. Body calls `details` without a null check, so each row needs a function there.
struct Monster {
  const char* name;
  uint32_t light, dark, edge;
  std::vector<Piece> body;
  Vec2 face;
  bool darkBody;  // chocolate monsters: the face's lines get a cream rim to read on brown
  void (*details)(Canvas&);
};

// An entry is a sprinkle's middle and its angle in degrees; d is half its length, so the line is
// 10 long and 4 thick. Colours repeat after six: the seventh sprinkle has the first one's colour.
void Sprinkles(Canvas& c, const std::vector<std::pair<Vec2, float>>& where) {
  constexpr uint32_t colors[] = {0xff6b81, 0xffd23f, 0x6ee0ff, 0x8ee07a, 0xffffff, 0xc59bff};
  int i = 0;
  for (auto [p, a] : where) {
    Vec2 d = Vec2{5, 0}.Rotated(a);
    c.Fill(Shape::Line(p - d, p + d, 4), Paint::Solid(Hex(colors[i++ % 6])));
  }
}

void BlueDetails(Canvas& c) {
  for (float x : {50.0f, 98.0f}) c.Fill(Shape::Circle({x, 118}, 5), Paint::Solid(Hex(0xc8ecff, 0.5f)));
}
// The inner ears are centred in the body's two ear boxes: 43 + 24 / 2 = 55 and 81 + 24 / 2 = 93.
// Moving an ear means moving its strip.
void PinkDetails(Canvas& c) {
  for (float x : {55.0f, 93.0f}) c.Fill(Shape::RoundRect({x - 5, 22, 10, 34}, 5), Paint::Solid(Hex(0xffe4f1, 0.85f)));
}
void ChocoDetails(Canvas& c) {
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 2; ++col) {
      // The squares are 40 by 28 with gaps of 4, hence the steps of 44 and 32. The two columns
      // span 32 to 116, which is 8 inside the body's sides at 24 and 124.
      Rect r{32.0f + col * 44, 34.0f + row * 32, 40, 28};
      c.Stroke(Shape::RoundRect(r, 6), 2, Paint::Solid(Hex(0x4a2810, 0.55f)));
      c.Fill(Shape::Line({r.x + 6, r.y + 4}, {r.x + r.w - 6, r.y + 4}, 2), Paint::Solid(Hex(0xd9a070, 0.6f)));
    }
  }
}
void LemonDetails(Canvas& c) {
  c.Fill(Shape::Polygon({{76, 32}, {92, 14}, {110, 22}, {94, 34}}, 3),
         Paint::Linear({76, 30}, Hex(0x9be86a), {110, 18}, Hex(0x3fa845)));
  for (Vec2 p : {Vec2{36, 70}, Vec2{112, 100}, Vec2{100, 62}, Vec2{46, 110}}) {
    c.Fill(Shape::Circle(p, 2), Paint::Solid(Hex(0xffffff, 0.5f)));
  }
}
void OrangeDetails(Canvas& c) {
  // The stalk starts at y 34, just inside the orange, whose top is at 86 - 54 = 32, so no gap
  // shows. Stalk and leaf are not body pieces, so Edge draws no rim for them.
  c.Fill(Shape::Line({74, 34}, {76, 22}, 5), Paint::Solid(Hex(0x7a4a18)));
  c.Fill(Shape::Polygon({{78, 26}, {96, 12}, {112, 20}, {96, 30}}, 3),
         Paint::Linear({78, 26}, Hex(0x9be86a), {112, 16}, Hex(0x3fa845)));
  for (Vec2 p : {Vec2{40, 70}, Vec2{50, 118}, Vec2{108, 112}, Vec2{116, 76}, Vec2{98, 52}}) {
    c.Fill(Shape::Circle(p, 2.2f), Paint::Solid(Hex(0xc8600a, 0.45f)));
  }
}
void ChocoballDetails(Canvas& c) {
  Sprinkles(c, {{{48, 46}, 30},
                {{76, 38}, -20},
                {{102, 48}, 70},
                {{34, 80}, 100},
                {{116, 84}, 10},
                {{44, 118}, -40},
                {{104, 120}, 45},
                {{74, 130}, 0}});
}
void EggDetails(Canvas& c) {
  for (Vec2 p : {Vec2{52, 46}, Vec2{98, 56}, Vec2{40, 112}, Vec2{110, 108}, Vec2{84, 34}}) {
    c.Fill(Shape::Circle(p, 2.6f), Paint::Solid(Hex(0xc9a77a, 0.5f)));
  }
}
void PopDetails(Canvas& c) {
  // The first entry has to spell out std::pair: it fixes the list's element type, and the plain
  // braces after it convert to that.
  for (auto [p, r] :
       {std::pair{Vec2{50, 60}, 7.0f}, {Vec2{86, 34}, 5.0f}, {Vec2{30, 96}, 5.0f}, {Vec2{104, 62}, 5.0f}}) {
    c.Fill(Shape::Circle(p, r), Paint::Solid(Color(1, 1, 1, 0.45f)));
  }
}
void CakeDetails(Canvas& c) {
  c.Fill(Shape::RoundRect({22, 116, 104, 9}, 4), Paint::Solid(Hex(0xff5f8f)));
  // The icing runs from x 16 to 132, 6 beyond the cake on both sides, and covers its top edge.
  c.Fill(Shape::RoundRect({16, 42, 116, 26}, 13), Paint::Linear({0, 42}, Hex(0xffffff), {0, 68}, Hex(0xffd6e6)));
  for (float x : {30.0f, 56.0f, 92.0f, 118.0f}) c.Fill(Shape::Circle({x, 68}, 6), Paint::Solid(Hex(0xffe3ee)));
  // The stem goes before the cherry, which hides its foot. The cherry repeats the circle {74, 32}
  // of radius 12 in cakemon's body, which gives it a rim, so the two must move together.
  c.Fill(Shape::Line({74, 30}, {84, 14}, 3), Paint::Solid(Hex(0x3fa845)));
  c.Fill(Shape::Circle({74, 32}, 12), Paint::Radial({70, 28}, 14, Hex(0xff8a9a), Hex(0xd0102e)));
  c.Fill(Shape::Circle({70, 28}, 3), Paint::Solid(Color(1, 1, 1, 0.8f)));
}
void CookieDetails(Canvas& c) {
  for (auto [p, a] : {std::pair{Vec2{46, 52}, 0.0f},
                      {Vec2{98, 46}, 40.0f},
                      {Vec2{36, 96}, 70.0f},
                      {Vec2{112, 100}, 20.0f},
                      {Vec2{74, 126}, 50.0f},
                      {Vec2{76, 36}, 80.0f}}) {
    std::vector<Vec2> chip;
    // Corners are 72 degrees apart, with the odd ones turned 15 further to make the chip uneven:
    // for a = 0 they lie at 0, 87, 144, 231 and 288 degrees.
    for (int i = 0; i < 5; ++i) chip.push_back(p + Vec2{5, 0}.Rotated(a + i * 72.0f + (i % 2) * 15));
    c.Fill(Shape::Polygon(chip, 1.5f), Paint::Solid(Hex(0x4a2412)));
  }
}

// Puffs of a popcorn monster, and a cookie's wavy rim.
std::vector<Piece> Popcorn() {
  return {Circle({74, 90}, 44), Circle({44, 72}, 26), Circle({104, 72}, 26), Circle({56, 44}, 24),
          Circle({92, 44}, 24), Circle({74, 32}, 20), Circle({34, 104}, 22), Circle({114, 104}, 22)};
}
std::vector<Vec2> Scallops(Vec2 c, float r) {
  std::vector<Vec2> points;
  for (int i = 0; i < 72; ++i) {
    float t = 2 * kPi * i / 72;
    // Twelve waves over 72 points give six points per wave, which hit crest and trough exactly.
    // For r = 56 the radius runs 59, 57.5, 54.5, 53, 54.5, 57.5 and starts again.
    float rr = r + 3 * std::cos(t * 12);
    points.push_back({c.x + std::cos(t) * rr, c.y + std::sin(t) * rr});
  }
  return points;
}

// Built on the first call and constant afterwards, so the pointers BossSprites keeps into it stay
// valid. The row order is the public index, and there must be at least kBosses rows.
const std::vector<Monster>& Monsters() {
  static const std::vector<Monster> monsters = {
      {"bluemon",
       0xa8ddff,
       0x3a86e8,
       0x1d4a9e,
       {Circle({74, 86}, 52), Poly({{40, 48}, {44, 16}, {62, 40}}, 4), Poly({{108, 48}, {104, 16}, {86, 40}}, 4)},
       {74, 88},
       false,
       BlueDetails},
      {"pinkmon",
       0xffc6e2,
       0xff6aab,
       0xb02f6c,
       {Circle({74, 92}, 50), Box({43, 10, 24, 58}, 12), Box({81, 10, 24, 58}, 12)},
       {74, 96},
       false,
       PinkDetails},
      {"chocomon", 0xc08a5c, 0x6b3d1f, 0x3a1c0c, {Box({24, 26, 100, 110}, 20)}, {74, 84}, true, ChocoDetails},
      {"lemon",
       0xfff7a8,
       0xf2c800,
       0xa88300,
       {Poly(Oval({74, 82}, 56, 46, 0, 0.25f), 2)},
       {74, 84},
       false,
       LemonDetails},
      {"orangemon", 0xffd28e, 0xff861a, 0xb04c08, {Circle({74, 86}, 54)}, {74, 90}, false, OrangeDetails},
      {"chocoballmon", 0xa8704a, 0x4a2412, 0x26100a, {Circle({74, 84}, 56)}, {74, 88}, true, ChocoballDetails},
      {"eggmon", 0xffffff, 0xe6d8bc, 0x9a8660, {Poly(Oval({74, 82}, 50, 60, 0.22f), 2)}, {74, 92}, false, EggDetails},
      {"popmon_P", 0xffd6ea, 0xff8cc0, 0xb04a80, Popcorn(), {74, 94}, false, PopDetails},
      {"popmon_W", 0xffffff, 0xeae0d0, 0x978a72, Popcorn(), {74, 94}, false, PopDetails},
      {"popmon_Y", 0xfff6b8, 0xffcc2a, 0xa8800a, Popcorn(), {74, 94}, false, PopDetails},
      {"cakemon",
       0xffe2b0,
       0xe8a050,
       0x94561c,
       {Box({22, 46, 104, 92}, 16), Circle({74, 32}, 12)},
       {74, 94},
       false,
       CakeDetails},
      {"cookiemon", 0xf7d29a, 0xc98a3f, 0x74440f, {Poly(Scallops({74, 82}, 56), 1)}, {74, 86}, false, CookieDetails},
  };
  return monsters;
}

void Edge(Canvas& c, const Monster& m) {
  // Shadows get a pass of their own: in a shared loop, a later piece's shadow would darken the rim
  // already filled for an earlier one.
  for (const Piece& p : m.body) c.Glow(p.Grown(kEdge), 4, Color(0, 0, 0, 0.35f), {0, 3});
  for (const Piece& p : m.body) c.Fill(p.Grown(kEdge), Paint::Solid(Hex(m.edge)));
}

void Body(Canvas& c, const Monster& m) {
  // The gradient is placed in canvas coordinates and shared by the pieces. Where pieces overlap,
  // as popcorn puffs do, both have the same colour at the same point and no seam shows.
  Paint fill = Paint::Radial({56, 46}, 120, ArtKit::Shade(Hex(m.light), 0.2f), Hex(m.dark));
  for (const Piece& p : m.body) c.Fill(p.Grown(0), fill);
  m.details(c);
  // The two shine spots come after the details so that these cannot cover them, and sit at the
  // upper left, near the gradient's light centre.
  c.Fill(Shape::Circle({46, 58}, 9), Paint::Solid(Color(1, 1, 1, 0.5f)));
  c.Fill(Shape::Circle({38, 72}, 4), Paint::Solid(Color(1, 1, 1, 0.4f)));
}

// The face over the body: big shiny eyes, a smile and blush; hurt, squeezed eyes, an "o" mouth and a sweat drop.
void Face(Canvas& c, const Monster& m, bool hurt) {
  Vec2 f = m.face;
  Color ink = Hex(0x2a140c), rim = Hex(0xfff3e0, 0.85f);
  auto line = [&](Vec2 a, Vec2 b, float w) {
    if (m.darkBody) c.Fill(Shape::Line(a, b, w + 3), Paint::Solid(rim));
    c.Fill(Shape::Line(a, b, w), Paint::Solid(ink));
  };
  for (float side : {-1.0f, 1.0f}) {
    c.Fill(Shape::Circle(f + Vec2{side * 32, 10}, 7), Paint::Solid(Hex(0xff5f8a, 0.45f)));
  }
  if (!hurt) {
    for (float side : {-1.0f, 1.0f}) {
      Vec2 eye = f + Vec2{side * 19, -8};
      c.Fill(Shape::Circle(eye, 11), Paint::Solid(m.darkBody ? rim : Color::White()));
      // The pupil shifts outwards with `side`, while the two glints below keep one offset for both
      // eyes, as light from a single direction would.
      c.Fill(Shape::Circle(eye + Vec2{side * 1.5f, 1.5f}, 7.5f), Paint::Solid(ink));
      c.Fill(Shape::Circle(eye + Vec2{-1.5f, -2.5f}, 3), Paint::Solid(Color::White()));
      c.Fill(Shape::Circle(eye + Vec2{3, 3}, 1.4f), Paint::Solid(Color::White()));
    }
    if (m.darkBody) c.Fill(ArtKit::Arc(f + Vec2{0, 4}, 9, 6.5f, 25, 155), Paint::Solid(rim));
    // Angles run clockwise from the right, so 25 to 155 is the lower part of the ring, which reads
    // as a smile.
    c.Fill(ArtKit::Arc(f + Vec2{0, 4}, 9, 3.5f, 25, 155), Paint::Solid(ink));
    return;
  }
  for (float side : {-1.0f, 1.0f}) {
    Vec2 eye = f + Vec2{side * 19, -8};
    // The two strokes of an eye meet at its inner corner and open outwards, so the eyes become
    // wedges pointing at each other.
    line(eye + Vec2{side * 7, -7}, eye + Vec2{-side * 5, 0}, 4);
    line(eye + Vec2{-side * 5, 0}, eye + Vec2{side * 7, 7}, 4);
  }
  Rect mouth{f.x - 8, f.y + 5, 16, 15};
  if (m.darkBody)
    c.Fill(Shape::RoundRect({mouth.x - 1.5f, mouth.y - 1.5f, mouth.w + 3, mouth.h + 3}, 9), Paint::Solid(rim));
  c.Fill(Shape::RoundRect(mouth, 7.5f), Paint::Solid(Hex(0x6a1024)));
  c.Fill(Shape::Circle({f.x, mouth.y + mouth.h - 3.5f}, 4.5f), Paint::Solid(Hex(0xff7a94)));
  Vec2 drop = f + Vec2{40, -34};
  // The tip is painted first; the circle then covers its flat base and makes the round end of the
  // drop.
  c.Fill(Shape::Polygon({drop + Vec2{0, -13}, drop + Vec2{6, -2}, drop + Vec2{-6, -2}}, 0.5f),
         Paint::Solid(Hex(0x8fd8ff)));
  c.Fill(Shape::Circle(drop, 6.5f), Paint::Radial(drop - Vec2{2, 2}, 8, Hex(0xe6f8ff), Hex(0x5fbfff)));
  c.Fill(Shape::Circle(drop - Vec2{2, 1.5f}, 1.8f), Paint::Solid(Color::White()));
}

// Paint and SpriteNames both go through this table, so the list of names follows what is painted.
std::vector<ArtKit::Sprite> BossSprites() {
  std::vector<ArtKit::Sprite> sprites;
  Vec2 size{BossArt::kSize, BossArt::kSize};
  for (int i = 0; i < BossArt::kBosses; ++i) {
    // The painters copy this pointer, not the loop's state, and run after the loop has ended; the
    // table it points into outlives them.
    const Monster* m = &Monsters()[i];
    sprites.push_back({BossArt::EdgeName(i), size, 0, [m](Canvas& c) { Edge(c, *m); }});
    sprites.push_back({BossArt::BodyName(i), size, 0, [m](Canvas& c) { Body(c, *m); }});
    sprites.push_back({BossArt::FaceName(i, false), size, 0, [m](Canvas& c) { Face(c, *m, false); }});
    sprites.push_back({BossArt::FaceName(i, true), size, 0, [m](Canvas& c) { Face(c, *m, true); }});
  }
  return sprites;
}

}  // namespace

std::string BossArt::BodyName(int index) { return fmt::format("Sprite_Boss_{}", Monsters()[index].name); }
std::string BossArt::EdgeName(int index) { return fmt::format("Sprite_Boss_{}_Edge", Monsters()[index].name); }
// FaceName(0, true) gives "Sprite_Boss_bluemon_01".
std::string BossArt::FaceName(int index, bool hurt) {
  return fmt::format("Sprite_Boss_{}_{}", Monsters()[index].name, hurt ? "01" : "00");
}

void BossArt::Paint(SpriteAtlas& atlas) {
  const float s = atlas.PaintScale();
  // Rounded up so that a fractional scale does not cut the last part of a pixel: 222 * 1.3 = 288.6
  // becomes 289.
  const int pixels = static_cast<int>(std::ceil(kSize * s));
  const std::vector<ArtKit::Sprite> sprites = BossSprites();
  std::vector<SpriteAtlas::Painter> painters;
  for (const ArtKit::Sprite& sprite : sprites) {
    // The painters hold references into `sprites`, so that vector must stay alive and unchanged
    // until AddPainted has run them.
    painters.emplace_back([&sprite, s, pixels](SpriteAtlas& part) {
      Image image(pixels, pixels);
      // For s = 2 the canvas scale is 2 * 222 / 148 = 3, and the 148-pixel drawing fills the
      // 444-pixel image.
      Canvas canvas(image, s * kSize / kDrawn);
      sprite.paint(canvas);
      part.Add(sprite.name, image);
    });
  }
  atlas.AddPainted(painters);
}

std::vector<std::string> BossArt::SpriteNames() { return ArtKit::Names(BossSprites()); }
