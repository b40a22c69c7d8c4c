/*
 * Draws a set of pictures as vector shapes and hands them to a sprite atlas under numbered names.
 * The helpers at the top draw single shapes or build painters that several sets share, and one
 * function per set returns a backdrop painter with a list of placed pieces. HouseSets gathers
 * these into one table on first use, without drawing anything yet. Paint walks the table and runs
 * the painters, while PiecePlace reads positions from the same table, so a sprite's size and its
 * place in the picture come from one rectangle. A set's or piece's position in its list is its
 * number in the names and lookups, so reordering a list changes what a number means.
 */
#include "scenes/art/HousingArt.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>

#include "engine/video/Canvas.h"
#include "engine/video/Image.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/art/ArtKit.h"

using namespace engine;

namespace {

// The dark outline colour. HBox and HDisc lay it under their body, and the painters also use it
// directly for rims they build by hand and for small details such as clock hands and eyes.
constexpr uint32_t kRim = 0x3a2a4a;

// A rounded box with a top-to-bottom gradient and a dark rim.
void HBox(Canvas& c, Rect r, uint32_t top, uint32_t bottom, float radius = 6) {
  // The rim is not a stroke: the full shape is filled dark first, then a body inset by 3 on each
  // side covers the middle, so these two fills must keep their order. A 150 by 150 box gets a 144
  // by 144 body, and a box must be more than 6 wide and high for its body to have any area.
  c.Fill(Shape::RoundRect(r, radius), Paint::Solid(Hex(kRim)));
  // The body's corners are 2 tighter than the rim's, but not below 1: the default 6 gives 4, and 2
  // gives 1 instead of 0. The gradient spans the outer box, not the inset body.
  c.Fill(Shape::RoundRect({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, std::max(radius - 2, 1.0f)),
         Paint::Linear({0, r.y}, Hex(top), {0, r.y + r.h}, Hex(bottom)));
}
void HDisc(Canvas& c, Vec2 at, float radius, uint32_t color) {
  // The radius includes the rim, so the coloured body is 3 smaller and the radius passed in must
  // be above 3. The gradient's centre sits up and to the left by 0.3 of the radius, which makes
  // the disc look round and lit from that side.
  c.Fill(Shape::Circle(at, radius), Paint::Solid(Hex(kRim)));
  c.Fill(Shape::Circle(at, radius - 3), Paint::Radial({at.x - radius * 0.3f, at.y - radius * 0.3f}, radius * 1.3f,
                                                      ArtKit::Shade(Hex(color), 0.35f), Hex(color)));
}
// A flat fill without a rim, for details laid on top of a rimmed shape; alpha below 1 lets what is
// beneath show through.
void HFill(Canvas& c, const Shape& s, uint32_t color, float alpha = 1) { c.Fill(s, Paint::Solid(Hex(color, alpha))); }

using PiecePainter = std::function<void(Canvas&, float w, float h)>;
// The place is in the picture's coordinates, but the painter draws in its own, from 0,0 to w,h.
// The place's width and height are also the sprite's size, so changing them stretches what is
// drawn as a fraction of w and h, while details given in fixed units keep their size.
struct HousePiece {
  Rect place;
  PiecePainter paint;
};

// --- Pieces that several sets share, in the set's colours ---
PiecePainter HWindow(uint32_t frame, uint32_t sky) {
  // The painter runs long after this function has returned, so the colours are captured by value.
  // The other painter factories with parameters do the same.
  return [=](Canvas& c, float w, float h) {
    HBox(c, {0, 0, w, h}, frame, 0xd8dce8, 8);
    c.Fill(Shape::RoundRect({10, 10, w - 20, h - 20}, 4), Paint::Linear({0, 10}, Hex(sky), {0, h - 10}, Hex(0xe8f6ff)));
    // The bars go over the pane and take the frame's colour. Subtracting 3 centres a bar 6 thick:
    // in a window 150 wide it runs from 72 to 78.
    HFill(c, Shape::RoundRect({w / 2 - 3, 10, 6, h - 20}, 2), frame);
    HFill(c, Shape::RoundRect({10, h / 2 - 3, w - 20, 6}, 2), frame);
    HFill(c, Shape::Circle({w * 0.3f, h * 0.3f}, w * 0.08f), 0xffffff, 0.8f);
  };
}
PiecePainter HCloud() {
  return [](Canvas& c, float w, float h) {
    // Three bluish circles form the shade, then slightly smaller white ones are laid a little
    // higher, so the shade shows mostly along the bottom. In a 170 by 90 cloud the outer shade
    // circles reach down to about 86 and the white ones to about 78.
    for (Vec2 p : {Vec2{0.3f, 0.6f}, Vec2{0.5f, 0.4f}, Vec2{0.72f, 0.6f}}) {
      HFill(c, Shape::Circle({w * p.x, h * p.y}, h * 0.36f), 0xc8d8f0);
    }
    for (Vec2 p : {Vec2{0.3f, 0.55f}, Vec2{0.5f, 0.36f}, Vec2{0.72f, 0.55f}}) {
      HFill(c, Shape::Circle({w * p.x, h * p.y}, h * 0.32f), 0xffffff);
    }
  };
}
PiecePainter HSun() {
  return [](Canvas& c, float w, float h) {
    const Vec2 m{w / 2, h / 2};
    for (int i = 0; i < 12; ++i) {
      // 0.5236 radians is 30 degrees, so twelve rays make a full turn. They start at 0.3 of the
      // width, outside the disc's 0.27: for a width of 120 that is 36 against 32.4.
      const float a = static_cast<float>(i) * 0.5236f;
      c.Fill(Shape::Line(m + Vec2{std::cos(a), std::sin(a)} * (w * 0.3f),
                         m + Vec2{std::cos(a), std::sin(a)} * (w * 0.47f), 5),
             Paint::Solid(Hex(0xffb400)));
    }
    c.Fill(Shape::Circle(m, w * 0.27f), Paint::Radial({m.x - 6, m.y - 6}, w * 0.35f, Hex(0xfff6a0), Hex(0xffb400)));
  };
}
PiecePainter HPlant(uint32_t pot) {
  return [=](Canvas& c, float w, float h) {
    // Each angle is a leaf's lean from upright in radians, negative to the left. The cosine is
    // negated because y runs down. In a 100 by 130 plant, 0.65 takes a leaf from (50, 80.6) to
    // about (77, 24).
    for (float a : {-0.7f, -0.25f, 0.2f, 0.65f}) {
      const Vec2 base{w / 2, h * 0.62f};
      const Vec2 tip = base + Vec2{std::sin(a) * w * 0.45f, -std::cos(a) * h * 0.55f};
      c.Fill(Shape::Line(base, tip, w * 0.16f), Paint::Solid(Hex(0x2f9e44)));
      HFill(c, Shape::Circle(tip, w * 0.12f), 0x5ac85a);
    }
    // The pot comes last because the leaves start at 0.62 of the height, just below its top edge
    // at 0.6; it hides where they meet.
    HBox(c, {w * 0.2f, h * 0.6f, w * 0.6f, h * 0.4f}, pot, 0xa04a2a, 6);
  };
}
PiecePainter HClock(uint32_t face) {
  return [=](Canvas& c, float w, float h) {
    HDisc(c, {w / 2, h / 2}, w / 2, face);
    HFill(c, Shape::Circle({w / 2, h / 2}, w * 0.36f), 0xffffff);
    // Both hands start at the centre. On a 110 by 110 clock the first goes straight up for about
    // 31 units and the second right and slightly down for about 23, so they read as the long and
    // the short hand.
    c.Fill(Shape::Line({w / 2, h / 2}, {w / 2, h * 0.22f}, 4), Paint::Solid(Hex(kRim)));
    c.Fill(Shape::Line({w / 2, h / 2}, {w * 0.7f, h * 0.55f}, 4), Paint::Solid(Hex(kRim)));
  };
}
PiecePainter HBirdhouse(uint32_t body) {
  return [=](Canvas& c, float w, float h) {
    // Painted from back to front: the body starts at 0.3 of the height and ends at 0.75, so it
    // covers the pole's top at 0.7, and the roof, which reaches down to 0.36, covers the body's
    // top edge.
    HBox(c, {w / 2 - 3, h * 0.7f, 6, h * 0.3f}, 0x8a5a2a, 0x6a3a1a, 2);
    HBox(c, {w * 0.15f, h * 0.3f, w * 0.7f, h * 0.45f}, body, body, 4);
    c.Fill(Shape::Polygon({{0, h * 0.36f}, {w / 2, 0}, {w, h * 0.36f}}, 3), Paint::Solid(Hex(0xd0402a)));
    HFill(c, Shape::Circle({w / 2, h * 0.5f}, w * 0.1f), kRim);
  };
}
PiecePainter HTree(uint32_t leaves) {
  return [=](Canvas& c, float w, float h) {
    // The trunk goes first so that the leaves cover its top. In a 220 by 260 tree it starts at
    // 143, while the lower two discs, centred at 117 with a radius of 66, hang well below that.
    HBox(c, {w * 0.42f, h * 0.55f, w * 0.16f, h * 0.45f}, 0xa06a3a, 0x6a3a1a, 4);
    for (Vec2 p : {Vec2{0.3f, 0.45f}, Vec2{0.7f, 0.45f}, Vec2{0.5f, 0.3f}})
      HDisc(c, {w * p.x, h * p.y}, w * 0.3f, leaves);
  };
}

// --- The five sets: backdrop and ten pieces each, back to front ---
struct HouseSet {
  // Paints the whole picture's background, in the picture's own coordinates, so it takes no size.
  std::function<void(Canvas&)> backdrop;
  // The index here is the piece number used by PieceName and PiecePlace. Paint reads kPieces
  // entries without a bounds check, so a set must hold at least that many.
  std::vector<HousePiece> pieces;
};

constexpr float kW = HousingArt::kWidth, kH = HousingArt::kHeight;

HouseSet Bedroom() {
  return {[](Canvas& c) {
            c.Fill(Shape::RoundRect({0, 0, kW, kH}, 24),
                   Paint::Linear({0, 0}, Hex(0xffe6c8), {0, kH * 0.7f}, Hex(0xf6c89a)));
            // The floor is laid over the wall from 364 down to 520. Its corner radius matches the
            // wall's, so the picture keeps the same rounded bottom corners.
            c.Fill(Shape::RoundRect({0, kH * 0.7f, kW, kH * 0.3f}, 24),
                   Paint::Linear({0, kH * 0.7f}, Hex(0xc08a5a), {0, kH}, Hex(0x8a5a2a)));
            // Floorboard joints, 80 apart and leaning left by 30 towards the viewer: x runs 40,
            // 120 and so on to 520, which makes seven lines. They start a little below the floor's
            // upper edge.
            for (float x = 40; x < kW; x += 80) HFill(c, Shape::Line({x, kH * 0.72f}, {x - 30, kH}, 3), 0x6a3a1a, 0.4f);
          },
          {{{60, 60, 150, 150}, HWindow(0xffffff, 0x8ed0ff)},
           {{250, 50, 110, 90},
            [](Canvas& c, float w, float h) {
              HBox(c, {0, 0, w, h}, 0xffd36b, 0xd0902a, 4);
              c.Fill(Shape::RoundRect({10, 10, w - 20, h - 20}, 3),
                     Paint::Linear({0, 10}, Hex(0x8ed0ff), {0, h}, Hex(0x9ae07a)));
              HFill(c, Shape::Polygon({{14, h - 12}, {w * 0.4f, h * 0.35f}, {w * 0.7f, h - 12}}), 0x3a9a3a);
            }},
           {{420, 60, 120, 110}, HClock(0xff8ab8)},
           {{390, 200, 180, 70},
            [](Canvas& c, float w, float h) {
              HBox(c, {0, h * 0.6f, w, h * 0.4f}, 0xb07a4a, 0x8a5a2a, 4);
              // Adding 0x1010 raises green and blue by 0x10 per book and leaves red alone: the
              // last book gets 0xff9a9a. With four books neither channel overflows into the next.
              // The books go after the shelf and reach just past its top edge, so no gap shows
              // beneath them.
              for (int i = 0; i < 4; ++i)
                HBox(c, {10.0f + 40 * i, h * 0.05f, 30, h * 0.58f}, 0xff6a6a + 0x1010 * i, 0xc0303a, 3);
            }},
           {{40, 250, 130, 200},
            [](Canvas& c, float w, float h) {
              // The stand goes first; the foot covers its lower end and the shade, down to 0.38 of
              // the height, covers its top at 0.35.
              HBox(c, {w * 0.44f, h * 0.35f, w * 0.12f, h * 0.6f}, 0xd0d4e0, 0x9aa0b0, 3);
              HBox(c, {w * 0.25f, h * 0.9f, w * 0.5f, h * 0.1f}, 0x9aa0b0, 0x6a7080, 4);
              c.Fill(Shape::Polygon({{w * 0.15f, h * 0.38f}, {w * 0.3f, 0}, {w * 0.7f, 0}, {w * 0.85f, h * 0.38f}}, 6),
                     Paint::Linear({0, 0}, Hex(0xfff6a0), {0, h * 0.38f}, Hex(0xffb400)));
            }},
           {{180, 280, 260, 150},
            [](Canvas& c, float w, float h) {
              // Headboard, mattress, pillow, then blanket: the later boxes overlap the mattress's
              // top edge, so this order makes them lie on the bed.
              HBox(c, {0, 0, w * 0.12f, h}, 0xb07a4a, 0x8a5a2a, 6);
              HBox(c, {0, h * 0.45f, w, h * 0.4f}, 0x7ab0ff, 0x3a6ad0, 10);
              HBox(c, {w * 0.14f, h * 0.3f, w * 0.3f, h * 0.22f}, 0xffffff, 0xe0e6f0, 10);
              HBox(c, {w * 0.45f, h * 0.4f, w * 0.55f, h * 0.2f}, 0xff9ed2, 0xc8437e, 6);
            }},
           {{460, 300, 100, 130}, HPlant(0xff7a5a)},
           {{150, 440, 300, 60},
            [](Canvas& c, float w, float h) {
              // A radius of half the height turns the ends into half circles. The inner shape is
              // inset by 8, so its radius drops by 8 as well, which keeps the border even: 30
              // outside and 22 inside for a height of 60.
              c.Fill(Shape::RoundRect({0, 0, w, h}, h / 2), Paint::Solid(Hex(0x6b3fc0)));
              c.Fill(Shape::RoundRect({8, 8, w - 16, h - 16}, h / 2 - 8), Paint::Solid(Hex(0xc59bff)));
              for (float x = 40; x < w - 30; x += 40) HFill(c, Shape::Circle({x, h / 2}, 6), 0xffe066);
            }},
           {{10, 410, 110, 100},
            [](Canvas& c, float w, float h) {
              HBox(c, {0, h * 0.2f, w, h * 0.8f}, 0xffb070, 0xd0702a, 10);
              HDisc(c, {w / 2, h * 0.25f}, w * 0.25f, 0xffe066);
            }},
           {{470, 440, 110, 70}, [](Canvas& c, float w, float h) {
              HDisc(c, {w * 0.3f, h * 0.6f}, h * 0.4f, 0xc08a5a);
              HDisc(c, {w * 0.7f, h * 0.6f}, h * 0.4f, 0xffffff);
              HFill(c, Shape::Circle({w * 0.3f, h * 0.55f}, 4), kRim);
            }}}};
}

HouseSet Garden() {
  return {[](Canvas& c) {
            c.Fill(Shape::RoundRect({0, 0, kW, kH}, 24),
                   Paint::Linear({0, 0}, Hex(0x7ac8ff), {0, kH * 0.6f}, Hex(0xd8f0ff)));
            // The lawn covers the sky from 312 down, with the same corner radius so the picture's
            // bottom corners stay alike.
            c.Fill(Shape::RoundRect({0, kH * 0.6f, kW, kH * 0.4f}, 24),
                   Paint::Linear({0, kH * 0.6f}, Hex(0x8ee07a), {0, kH}, Hex(0x3a9a3a)));
          },
          {{{440, 20, 120, 120}, HSun()},
           {{60, 40, 170, 90}, HCloud()},
           {{20, 160, 220, 260}, HTree(0x5ac85a)},
           {{260, 250, 320, 90},
            [](Canvas& c, float w, float h) {
              // Pickets first, then the two rails across them. At a width of 320 the pickets start
              // at 10, 50 and on to 290, and the eighth ends at 314, inside the sprite.
              for (float x = 10; x < w; x += 40) HBox(c, {x, 0, 24, h}, 0xffffff, 0xd8dce8, 6);
              HBox(c, {0, h * 0.3f, w, 14}, 0xffffff, 0xd8dce8, 4);
              HBox(c, {0, h * 0.65f, w, 14}, 0xffffff, 0xd8dce8, 4);
            }},
           {{300, 120, 110, 140}, HBirdhouse(0x7ad0ff)},
           {{250, 360, 200, 100},
            [](Canvas& c, float w, float h) {
              // The rim is built by hand here, 4 wide, because the water needs a radial gradient
              // and HBox paints a linear one. The inner radius is 4 less, so both outlines stay
              // parallel.
              c.Fill(Shape::RoundRect({0, 0, w, h}, h / 2), Paint::Solid(Hex(kRim)));
              c.Fill(Shape::RoundRect({4, 4, w - 8, h - 8}, h / 2 - 4),
                     Paint::Radial({w * 0.4f, h * 0.3f}, w * 0.6f, Hex(0xbfe8ff), Hex(0x3a8fe0)));
              HFill(c, Shape::Circle({w * 0.7f, h * 0.5f}, 12), 0x5ac85a);
            }},
           {{460, 360, 120, 90},
            [](Canvas& c, float w, float h) {
              // The two planks go first and the legs after them, so the legs cross the lower
              // plank.
              HBox(c, {0, h * 0.25f, w, h * 0.25f}, 0xc08a5a, 0x8a5a2a, 4);
              HBox(c, {0, h * 0.55f, w, h * 0.18f}, 0xc08a5a, 0x8a5a2a, 4);
              HBox(c, {w * 0.1f, h * 0.55f, 12, h * 0.45f}, 0x8a5a2a, 0x6a3a1a, 2);
              HBox(c, {w * 0.85f, h * 0.55f, 12, h * 0.45f}, 0x8a5a2a, 0x6a3a1a, 2);
            }},
           {{30, 420, 200, 80},
            [](Canvas& c, float w, float h) {
              c.Fill(Shape::RoundRect({0, h * 0.5f, w, h * 0.5f}, 12), Paint::Solid(Hex(0x8a5a2a)));
              // One colour per flower: the loop below indexes this array, so its count and the
              // array's length must change together.
              const uint32_t colors[] = {0xff6a8a, 0xffe066, 0xc59bff, 0xff9a2a, 0xffffff};
              for (int i = 0; i < 5; ++i) {
                const Vec2 at{20.0f + 40 * i, h * 0.35f};
                for (int p = 0; p < 5; ++p) {
                  // 1.2566 radians is 72 degrees, so five petals make a full turn, the first
                  // pointing straight up. Petals of radius 7 set 9 from the centre reach under the
                  // middle disc, which is therefore painted after them.
                  const float a = static_cast<float>(p) * 1.2566f;
                  HFill(c, Shape::Circle(at + Vec2{std::sin(a), -std::cos(a)} * 9, 7), colors[i]);
                }
                HFill(c, Shape::Circle(at, 6), 0xffb400);
              }
            }},
           {{470, 170, 100, 90},
            [](Canvas& c, float w, float h) {
              // The stem starts at half the height and the cap reaches down to 0.6, so painting
              // the cap second hides the stem's top. The cap's radius is half its own height,
              // which rounds its sides fully.
              HBox(c, {w * 0.35f, h * 0.5f, w * 0.3f, h * 0.5f}, 0xfff4dc, 0xe0d0b0, 6);
              c.Fill(Shape::RoundRect({0, 0, w, h * 0.6f}, h * 0.3f), Paint::Solid(Hex(kRim)));
              c.Fill(Shape::RoundRect({3, 3, w - 6, h * 0.6f - 6}, h * 0.3f - 3), Paint::Solid(Hex(0xe0304a)));
              for (Vec2 p : {Vec2{0.3f, 0.25f}, Vec2{0.65f, 0.18f}, Vec2{0.55f, 0.42f}})
                HFill(c, Shape::Circle({w * p.x, h * p.y}, 7), 0xffffff);
            }},
           {{230, 440, 110, 70}, [](Canvas& c, float w, float h) {
              for (Vec2 p : {Vec2{0.3f, 0.6f}, Vec2{0.5f, 0.45f}, Vec2{0.72f, 0.6f}})
                HDisc(c, {w * p.x, h * p.y}, h * 0.42f, 0x2f9e44);
            }}}};
}

HouseSet Seaside() {
  return {
      [](Canvas& c) {
        c.Fill(Shape::RoundRect({0, 0, kW, kH}, 24),
               Paint::Linear({0, 0}, Hex(0xffb0a0), {0, kH * 0.45f}, Hex(0xffe6b0)));
        c.Fill(Shape::RoundRect({0, kH * 0.45f, kW, kH * 0.25f}, 4),
               Paint::Linear({0, kH * 0.45f}, Hex(0x3a8fe0), {0, kH * 0.7f}, Hex(0x7ad0ff)));
        // The sand starts at about 354, while the sea runs to 364. The overlap hides the sea's
        // lower edge and leaves no gap between them.
        c.Fill(Shape::RoundRect({0, kH * 0.68f, kW, kH * 0.32f}, 24),
               Paint::Linear({0, kH * 0.68f}, Hex(0xffe6a0), {0, kH}, Hex(0xe0b060)));
      },
      {{{240, 40, 130, 130}, HSun()},
       {{40, 50, 160, 80}, HCloud()},
       {{440, 60, 130, 290},
        [](Canvas& c, float w, float h) {
          // HBox cannot taper, so the tower is a dark polygon with a slightly smaller white one on
          // top, which leaves the rim. The stripes follow, and the lamp room last, covering the
          // tower's top edge.
          c.Fill(Shape::Polygon({{w * 0.25f, h}, {w * 0.35f, h * 0.15f}, {w * 0.65f, h * 0.15f}, {w * 0.75f, h}}, 4),
                 Paint::Solid(Hex(kRim)));
          c.Fill(Shape::Polygon(
                     {{w * 0.29f, h - 3}, {w * 0.38f, h * 0.17f}, {w * 0.62f, h * 0.17f}, {w * 0.71f, h - 3}}, 3),
                 Paint::Solid(Hex(0xffffff)));
          for (float t : {0.35f, 0.6f, 0.85f})
            HFill(c, Shape::RoundRect({w * 0.3f, h * t, w * 0.4f, h * 0.09f}, 2), 0xe0304a);
          HBox(c, {w * 0.28f, 0, w * 0.44f, h * 0.17f}, 0xfff6a0, 0xffb400, 6);
        }},
       {{60, 190, 200, 60},
        [](Canvas& c, float w, float h) {
          c.Fill(Shape::Polygon({{0, h * 0.4f}, {w, h * 0.4f}, {w * 0.85f, h}, {w * 0.15f, h}}, 4),
                 Paint::Solid(Hex(0xd0402a)));
          c.Fill(Shape::Line({w * 0.5f, h * 0.4f}, {w * 0.5f, -h}, 4), Paint::Solid(Hex(kRim)));
          HFill(c, Shape::Polygon({{w * 0.52f, 0}, {w * 0.8f, h * 0.35f}, {w * 0.52f, h * 0.35f}}), 0xffffff);
        }},
       {{280, 210, 150, 60},
        [](Canvas& c, float w, float h) {
          for (float x = 0; x < w; x += 36)
            c.Fill(ArtKit::Arc({x + 18, h}, 18, 6, 180, 360), Paint::Solid(Hex(0xffffff)));
        }},
       {{20, 230, 150, 250},
        [](Canvas& c, float w, float h) {
          c.Fill(Shape::Polygon({{w * 0.45f, h}, {w * 0.5f, h * 0.2f}, {w * 0.6f, h * 0.2f}, {w * 0.62f, h}}, 6),
                 Paint::Solid(Hex(0xa06a3a)));
          // Fronds fan out from the trunk's top by angle: the sine spreads them sideways, and the
          // shrinking cosine lets the outer ones droop. At a height of 250 the fronds start at 50;
          // those at 0.5 end at about 58 and those at 1.2 at about 71.
          for (float a : {-1.2f, -0.5f, 0.5f, 1.2f}) {
            c.Fill(
                Shape::Line(
                    {w * 0.55f, h * 0.2f},
                    {w * 0.55f + std::sin(a) * w * 0.5f, h * 0.2f + std::cos(std::abs(a)) * -h * 0.1f + h * 0.12f}, 18),
                Paint::Solid(Hex(0x2f9e44)));
          }
        }},
       {{190, 300, 140, 160},
        [](Canvas& c, float w, float h) {
          // The pole goes first, so the canopy, whose lower edge is at 0.32 of the height, hides
          // its top at 0.2.
          c.Fill(Shape::Line({w * 0.5f, h * 0.2f}, {w * 0.6f, h}, 5), Paint::Solid(Hex(kRim)));
          c.Fill(Shape::Polygon({{0, h * 0.32f}, {w * 0.5f, 0}, {w, h * 0.32f}}, 8), Paint::Solid(Hex(kRim)));
          c.Fill(Shape::Polygon({{5, h * 0.3f}, {w * 0.5f, 4}, {w - 5, h * 0.3f}}, 6),
                 Paint::Linear({0, 0}, Hex(0xff6a8a), {w, 0}, Hex(0xffe066)));
        }},
       {{340, 370, 150, 120},
        [](Canvas& c, float w, float h) {
          HBox(c, {0, h * 0.5f, w, h * 0.5f}, 0xffd88a, 0xd0a050, 4);
          HBox(c, {w * 0.2f, h * 0.15f, w * 0.6f, h * 0.4f}, 0xffd88a, 0xd0a050, 4);
          for (float x : {0.1f, 0.4f, 0.7f}) HBox(c, {w * x, h * 0.38f, w * 0.2f, h * 0.16f}, 0xffd88a, 0xd0a050, 2);
          c.Fill(Shape::Line({w * 0.5f, h * 0.15f}, {w * 0.5f, 0}, 3), Paint::Solid(Hex(kRim)));
          HFill(c, Shape::Polygon({{w * 0.5f, 0}, {w * 0.7f, h * 0.05f}, {w * 0.5f, h * 0.1f}}), 0xe0304a);
        }},
       {{500, 420, 80, 70},
        [](Canvas& c, float w, float h) {
          // Dark outline, inset pink body, then ribs that fan out from a point near the foot. The
          // ribs must come last or the body would cover them.
          c.Fill(Shape::Polygon({{w / 2, h}, {0, h * 0.3f}, {w * 0.3f, 0}, {w * 0.7f, 0}, {w, h * 0.3f}}, 8),
                 Paint::Solid(Hex(kRim)));
          c.Fill(Shape::Polygon({{w / 2, h - 5}, {5, h * 0.3f}, {w * 0.32f, 4}, {w * 0.68f, 4}, {w - 5, h * 0.3f}}, 6),
                 Paint::Solid(Hex(0xffb3c8)));
          for (float x : {0.35f, 0.5f, 0.65f})
            c.Fill(Shape::Line({w / 2, h - 8}, {w * x, 6}, 2), Paint::Solid(Hex(0xd8708a)));
        }},
       {{60, 440, 110, 70}, [](Canvas& c, float w, float h) {
          HDisc(c, {w / 2, h * 0.6f}, h * 0.38f, 0xff5a3a);
          // The sign mirrors a claw and an eye about the middle: at a width of 110 the eyes sit at
          // 47 and 63.
          for (float s : {-1.0f, 1.0f}) {
            HDisc(c, {w / 2 + s * w * 0.4f, h * 0.3f}, h * 0.18f, 0xff5a3a);
            HFill(c, Shape::Circle({w / 2 + s * 8, h * 0.48f}, 4), kRim);
          }
        }}}};
}

HouseSet Kitchen() {
  return {[](Canvas& c) {
            c.Fill(Shape::RoundRect({0, 0, kW, kH}, 24), Paint::Solid(Hex(0xe8f6f0)));
            for (float y = 20; y < kH * 0.7f; y += 40) {
              // Every other row is shifted by half a tile. The rows are at y = 20, 60, 100;
              // dividing by 40 and truncating gives 0, 1, 2, so they start at x = 0, 20, 0. A tile
              // is 36 in a cell of 40, which leaves joints 4 wide.
              for (float x = (static_cast<int>(y / 40) % 2) * 20.0f; x < kW; x += 40)
                HFill(c, Shape::RoundRect({x + 2, y + 2, 36, 36}, 4), 0xd0ece4);
            }
            // Painted after the tiles, since the lowest row reaches 378 and the floor, starting at
            // about 374, trims it.
            c.Fill(Shape::RoundRect({0, kH * 0.72f, kW, kH * 0.28f}, 24),
                   Paint::Linear({0, kH * 0.72f}, Hex(0xe0c8a0), {0, kH}, Hex(0xb09060)));
          },
          {{{220, 40, 160, 130}, HWindow(0xffffff, 0x8ed0ff)},
           {{30, 40, 170, 110},
            [](Canvas& c, float w, float h) {
              HBox(c, {0, 0, w, h}, 0xffd36b, 0xe0a040, 6);
              HFill(c, Shape::RoundRect({w / 2 - 2, 6, 4, h - 12}, 2), kRim);
              for (float x : {0.4f, 0.6f}) HFill(c, Shape::Circle({w * x, h / 2}, 6), kRim);
            }},
           {{420, 40, 110, 110}, HClock(0x6fe3d6)},
           {{420, 170, 150, 300},
            [](Canvas& c, float w, float h) {
              HBox(c, {0, 0, w, h}, 0xffffff, 0xd8dce8, 16);
              // The seam between the two doors. The handles below keep clear of it: one ends at
              // 0.3 of the height, the other starts at 0.55.
              HFill(c, Shape::RoundRect({6, h * 0.38f, w - 12, 4}, 2), 0xa0a8b8);
              for (float y : {0.15f, 0.55f}) HFill(c, Shape::RoundRect({w * 0.8f, h * y, 8, h * 0.15f}, 4), 0x8a90a0);
              HDisc(c, {w * 0.3f, h * 0.2f}, 14, 0xff6a8a);
            }},
           {{30, 240, 220, 230},
            [](Canvas& c, float w, float h) {
              HBox(c, {0, h * 0.2f, w, h * 0.8f}, 0xf0f4ff, 0xc8d0e0, 10);
              HBox(c, {w * 0.12f, h * 0.45f, w * 0.76f, h * 0.45f}, 0x4a4a5a, 0x1a1a24, 8);
              for (float x : {0.25f, 0.5f, 0.75f}) HDisc(c, {w * x, h * 0.3f}, 12, 0xff9a2a);
              HFill(c, Shape::RoundRect({0, h * 0.18f, w, 10}, 4), 0x8a90a0);
            }},
           {{260, 300, 140, 170},
            [](Canvas& c, float w, float h) {
              HBox(c, {0, 0, w, h}, 0xff9ed2, 0xc8437e, 8);
              HFill(c, Shape::RoundRect({w / 2 - 2, 8, 4, h - 16}, 2), 0x8a2a5a);
              for (float x : {0.4f, 0.6f}) HFill(c, Shape::RoundRect({w * x - 3, h * 0.4f, 6, 24}, 3), 0xffffff);
            }},
           {{50, 170, 130, 70},
            [](Canvas& c, float w, float h) {
              // The body leaves a tenth of the width free at each side for the handles, which
              // overlap it slightly so that they look attached.
              HBox(c, {w * 0.1f, h * 0.25f, w * 0.8f, h * 0.75f}, 0xa0a8b8, 0x6a7080, 14);
              HFill(c, Shape::RoundRect({0, h * 0.4f, w * 0.15f, 10}, 4), kRim);
              HFill(c, Shape::RoundRect({w * 0.85f, h * 0.4f, w * 0.15f, 10}, 4), kRim);
              for (float x : {0.35f, 0.55f})
                HFill(c, Shape::Line({w * x, h * 0.2f}, {w * x + 8, 0}, 4), 0xffffff, 0.7f);
            }},
           {{290, 220, 90, 80},
            [](Canvas& c, float w, float h) {
              HDisc(c, {w * 0.45f, h * 0.6f}, h * 0.4f, 0x3ab08a);
              HFill(c, Shape::Line({w * 0.8f, h * 0.55f}, {w, h * 0.3f}, 8), 0x1b8f86);
              HFill(c, Shape::RoundRect({w * 0.3f, h * 0.08f, w * 0.3f, 10}, 4), kRim);
            }},
           {{200, 180, 90, 110}, HPlant(0x7ad0ff)},
           {{440, 420, 140, 90}, [](Canvas& c, float w, float h) {
              HBox(c, {0, h * 0.35f, w, h * 0.65f}, 0xfff0f4, 0xffc8d8, 12);
              // The icing starts above the cake's top edge, at 0.3 of the height against 0.35, and
              // goes on after it to cover that edge and its rim.
              c.Fill(Shape::RoundRect({0, h * 0.3f, w, h * 0.22f}, 10), Paint::Solid(Hex(0xff6a9a)));
              HFill(c, Shape::Circle({w / 2, h * 0.2f}, 12), 0xe0304a);
              HFill(c, Shape::Line({w / 2, h * 0.1f}, {w / 2 + 6, 0}, 3), 0x2f9e44);
            }}}};
}

HouseSet TreeHouse() {
  return {[](Canvas& c) {
            c.Fill(Shape::RoundRect({0, 0, kW, kH}, 24),
                   Paint::Linear({0, 0}, Hex(0x5a8ad8), {0, kH * 0.7f}, Hex(0xb0e0ff)));
            c.Fill(Shape::RoundRect({0, kH * 0.75f, kW, kH * 0.25f}, 24),
                   Paint::Linear({0, kH * 0.75f}, Hex(0x8ee07a), {0, kH}, Hex(0x3a9a3a)));
          },
          {{{30, 30, 150, 80}, HCloud()},
           {{240, 140, 120, 370},
            [](Canvas& c, float w, float h) {
              // The trunk reaches from 140 to 510 in the picture, behind the crown, the platform
              // and the house, which come later in the list.
              c.Fill(Shape::Polygon({{w * 0.2f, h}, {w * 0.3f, 0}, {w * 0.7f, 0}, {w * 0.8f, h}}, 10),
                     Paint::Solid(Hex(kRim)));
              c.Fill(Shape::Polygon({{w * 0.24f, h - 3}, {w * 0.33f, 3}, {w * 0.67f, 3}, {w * 0.76f, h - 3}}, 8),
                     Paint::Linear({0, 0}, Hex(0xb07a4a), {w, 0}, Hex(0x6a3a1a)));
            }},
           {{60, 20, 480, 200},
            [](Canvas& c, float w, float h) {
              for (Vec2 p : {Vec2{0.2f, 0.6f}, Vec2{0.4f, 0.4f}, Vec2{0.6f, 0.4f}, Vec2{0.8f, 0.6f}, Vec2{0.5f, 0.7f}})
                HDisc(c, {w * p.x, h * p.y}, h * 0.38f, 0x3aae4a);
            }},
           {{150, 230, 300, 40},
            [](Canvas& c, float w, float h) {
              HBox(c, {0, 0, w, h}, 0xc08a5a, 0x8a5a2a, 6);
            }},
           {{180, 120, 240, 115},
            [](Canvas& c, float w, float h) {
              // The walls leave the top fifth of the sprite empty for the roof, which is the next
              // piece. In the picture the walls start at 143 and the roof ends at 150, so they
              // overlap by 7; moving either piece alone can open a gap.
              HBox(c, {0, h * 0.2f, w, h * 0.8f}, 0xffd88a, 0xd0a050, 6);
              HBox(c, {w * 0.4f, h * 0.45f, w * 0.2f, h * 0.55f}, 0x8a5a2a, 0x6a3a1a, 4);
              HWindow(0xffffff, 0x8ed0ff)(c, w * 0.25f, h * 0.4f);
            }},
           {{160, 70, 280, 80},
            [](Canvas& c, float w, float h) {
              c.Fill(Shape::Polygon({{0, h}, {w / 2, 0}, {w, h}}, 6), Paint::Solid(Hex(kRim)));
              c.Fill(Shape::Polygon({{8, h - 3}, {w / 2, 5}, {w - 8, h - 3}}, 5),
                     Paint::Linear({0, 0}, Hex(0xff7a5a), {0, h}, Hex(0xc0402a)));
            }},
           {{380, 270, 70, 230},
            [](Canvas& c, float w, float h) {
              HBox(c, {0, 0, 10, h}, 0xc08a5a, 0x8a5a2a, 3);
              HBox(c, {w - 10, 0, 10, h}, 0xc08a5a, 0x8a5a2a, 3);
              // Rungs go on after the rails and span the full width. At a height of 230 they start
              // at 20, 56 and on to 200, and the sixth ends at 210.
              for (float y = 20; y < h; y += 36) HBox(c, {0, y, w, 10}, 0xc08a5a, 0x8a5a2a, 3);
            }},
           {{100, 270, 90, 180},
            [](Canvas& c, float w, float h) {
              // The ropes run down to 0.85 of the height and the seat starts at 0.82, so the seat,
              // painted second, covers their ends.
              for (float x : {0.2f, 0.8f})
                c.Fill(Shape::Line({w * x, 0}, {w * x, h * 0.85f}, 4), Paint::Solid(Hex(0xe0c8a0)));
              HBox(c, {0, h * 0.82f, w, h * 0.18f}, 0xff6a6a, 0xc0303a, 6);
            }},
           {{470, 160, 90, 140}, HBirdhouse(0xffd54a)},
           {{470, 380, 110, 130}, [](Canvas& c, float w, float h) {
              c.Fill(Shape::Line({w / 2, 0}, {w / 2, h * 0.2f}, 4), Paint::Solid(Hex(kRim)));
              HBox(c, {w * 0.2f, h * 0.2f, w * 0.6f, h * 0.7f}, 0xfff6a0, 0xffb400, 14);
              // The glow goes over the lantern's body but before the small white core, so the core
              // stays pure white.
              c.Glow(Shape::Circle({w / 2, h * 0.55f}, w * 0.2f), 10, Hex(0xffe066, 0.9f));
              HFill(c, Shape::Circle({w / 2, h * 0.55f}, w * 0.12f), 0xffffff);
            }}}};
}

const std::vector<HouseSet>& HouseSets() {
  // Built once, on the first call, and kept until the program ends; C++ makes this initialisation
  // safe when threads race to it. References into the table therefore stay valid, which Paint
  // relies on. The order sets the set numbers, from 0 for Bedroom to 4 for TreeHouse, and there
  // must be at least kSets entries.
  static const std::vector<HouseSet> sets = {Bedroom(), Garden(), Seaside(), Kitchen(), TreeHouse()};
  return sets;
}

}  // namespace

// Numbers count from 0 and are padded to two digits: set 0, piece 3 gives "Housing00_Icon_03".
// Paint registers its sprites through this same function, so a lookup by name matches as long as
// both use it.
std::string HousingArt::PieceName(int set, int piece) { return fmt::format("Housing{:02}_Icon_{:02}", set, piece); }

std::string HousingArt::BackdropName(int set) { return fmt::format("Housing{:02}_BG", set); }

Rect HousingArt::PiecePlace(int set, int piece) {
  // Both lookups are checked: a number past the end throws std::out_of_range, and so does a
  // negative one, because the cast turns it into a huge index. Set 0, piece 0 gives {60, 60, 150,
  // 150}.
  return HouseSets().at(static_cast<size_t>(set)).pieces.at(static_cast<size_t>(piece)).place;
}

void HousingArt::Paint(SpriteAtlas& atlas) {
  for (int s = 0; s < kSets; ++s) {
    // Unlike PiecePlace, this indexes without checks, so the table must match kSets and kPieces.
    // Both references point into the static table, so nothing is copied.
    const HouseSet& set = HouseSets()[static_cast<size_t>(s)];
    atlas.Add(BackdropName(s), ArtKit::Painted(atlas, {kWidth, kHeight}, set.backdrop));
    for (int p = 0; p < kPieces; ++p) {
      const HousePiece& piece = set.pieces[static_cast<size_t>(p)];
      // The sprite gets the size of its place, and the painter is given those same numbers, so its
      // fractions fill the sprite. The lambda adapts a painter that takes a size to one that takes
      // only a canvas; capturing the piece by reference is sound because the table outlives the
      // call.
      atlas.Add(PieceName(s, p), ArtKit::Painted(atlas, {piece.place.w, piece.place.h}, [&piece](Canvas& c) {
                  piece.paint(c, piece.place.w, piece.place.h);
                }));
    }
  }
}
