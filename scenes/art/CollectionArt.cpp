/*
 * Paints the costume parts a ball can wear, and the cards, frame, icon and stage that go with
 * them. CollectionArt::Paint first adds the single pictures with painters of their own, then walks
 * a table that joins each group of parts to its name, count, canvas size and painter. A painter
 * gets the variant's number and draws in absolute pixels, so its coordinates and the size in the
 * table belong together. Dark rims come from laying a smaller coloured shape over a larger dark
 * one, which makes the order of the fills matter.
 */
#include "scenes/art/CollectionArt.h"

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

Paint Solid(uint32_t rgb, float alpha = 1) { return Paint::Solid(Hex(rgb, alpha)); }
// Both ends have x = 0, so the colour changes with height alone. `top` and `bottom` are canvas
// heights, not relative to the shape, and have to be changed along with it when it moves.
Paint Down(float top, uint32_t from, float bottom, uint32_t to) {
  return Paint::Linear({0, top}, Hex(from), {0, bottom}, Hex(to));
}
// Filled under the coloured shapes; how far the upper shape is inset decides the rim's thickness.
constexpr uint32_t kOutline = 0x2a1a3a;

// Ears, 80 square, one ear standing on the bottom edge: cat, bunny, bear, horn, antenna, leaf.
void Ear(Canvas& c, int kind) {
  // The last variant is the default case, here and in Head, Body and Acc. Raising a group's count
  // without adding a case repeats that last picture under a new name.
  switch (kind) {
    case 0:
      c.Fill(Shape::Polygon({{14, 76}, {40, 8}, {68, 76}}, 6), Solid(kOutline));
      c.Fill(Shape::Polygon({{20, 72}, {40, 16}, {62, 72}}, 5), Down(16, 0xffb070, 72, 0xe07a2a));
      c.Fill(Shape::Polygon({{30, 70}, {40, 34}, {52, 70}}, 4), Solid(0xffc2d0));
      break;
    case 1:
      c.Fill(Shape::RoundRect({24, 2, 32, 78}, 16), Solid(kOutline));
      // Inset by 3 on all sides, with the corner radius also 3 smaller (13 against 16), so that
      // the rim stays even round the curve. Resizing the ear means changing both rectangles.
      c.Fill(Shape::RoundRect({27, 5, 26, 72}, 13), Solid(0xfdf6ff));
      c.Fill(Shape::RoundRect({34, 14, 12, 56}, 6), Solid(0xffb3c8));
      break;
    case 2:
      c.Fill(Shape::Circle({40, 46}, 28), Solid(kOutline));
      c.Fill(Shape::Circle({40, 46}, 25), Down(20, 0xc08a5a, 72, 0x7a4e2a));
      c.Fill(Shape::Circle({40, 48}, 13), Solid(0xf0c8a0));
      break;
    case 3:
      // The point {48, 40} lies left of the straight line from the tip to the base, and this dent
      // makes the horn look bent.
      c.Fill(Shape::Polygon({{20, 78}, {52, 6}, {48, 40}, {62, 78}}, 4), Solid(kOutline));
      c.Fill(Shape::Polygon({{25, 74}, {50, 16}, {45, 42}, {57, 74}}, 3), Down(16, 0xff6a6a, 74, 0xb0202a));
      break;
    case 4:
      c.Fill(Shape::Line({40, 78}, {46, 24}, 5), Solid(kOutline));
      // Painted after the stalk, so the ball covers the stalk's upper end.
      c.Fill(Shape::Circle({46, 20}, 13), Solid(kOutline));
      c.Fill(Shape::Circle({46, 20}, 10), Paint::Radial({42, 16}, 12, Hex(0xfff6a0), Hex(0xffc400)));
      break;
    default:
      c.Fill(Shape::Polygon({{40, 78}, {14, 40}, {40, 4}, {66, 40}}, 10), Solid(kOutline));
      c.Fill(Shape::Polygon({{40, 74}, {19, 40}, {40, 10}, {61, 40}}, 8), Down(10, 0x9ae07a, 74, 0x3a9a3a));
      c.Fill(Shape::Line({40, 70}, {40, 18}, 3), Solid(0x2f7a2a));
      break;
  }
}

// Hats, 170 x 110, sitting on the bottom edge: crown, cap, top hat, beanie, party hat.
void Head(Canvas& c, int kind) {
  switch (kind) {
    case 0:
      c.Fill(Shape::Polygon({{20, 104}, {14, 30}, {50, 62}, {85, 12}, {120, 62}, {156, 30}, {150, 104}}, 4),
             Solid(kOutline));
      c.Fill(Shape::Polygon({{25, 99}, {21, 40}, {51, 68}, {85, 22}, {119, 68}, {149, 40}, {145, 99}}, 3),
             Down(22, 0xffe680, 99, 0xe0a000));
      // The jewels stand at the crown's two notches (50 and 120) and under its middle point (85).
      for (float x : {50.0f, 85.0f, 120.0f}) c.Fill(Shape::Circle({x, 84}, 8), Solid(0xff4a6a));
      break;
    case 1:
      c.Fill(Shape::RoundRect({26, 26, 118, 84}, 50), Solid(kOutline));
      // Dome and outline both end at y 110, so there is no dark rim along the bottom, where the
      // hat sits on the ball. The beanie does the same.
      c.Fill(Shape::RoundRect({30, 30, 110, 80}, 46), Down(30, 0x6ab0ff, 110, 0x2a60c8));
      c.Fill(Shape::RoundRect({100, 88, 68, 20}, 10), Solid(kOutline));
      c.Fill(Shape::RoundRect({103, 91, 62, 14}, 7), Solid(0x1f4a9a));
      c.Fill(Shape::Circle({85, 30}, 8), Solid(0xffffff));
      break;
    case 2:
      c.Fill(Shape::RoundRect({10, 86, 150, 22}, 10), Solid(kOutline));
      c.Fill(Shape::RoundRect({40, 4, 90, 90}, 10), Solid(kOutline));
      c.Fill(Shape::RoundRect({44, 8, 82, 84}, 8), Down(8, 0x4a4a5a, 92, 0x1a1a24));
      c.Fill(Shape::RoundRect({44, 64, 82, 16}, 2), Solid(0xe0304a));
      // The brim's colour comes last: it starts at y 89 and hides the lower edge of the tall part,
      // which reaches down to 94.
      c.Fill(Shape::RoundRect({14, 89, 142, 16}, 8), Solid(0x2a2a36));
      break;
    case 3:
      c.Fill(Shape::RoundRect({24, 34, 122, 76}, 40), Solid(kOutline));
      c.Fill(Shape::RoundRect({28, 38, 114, 72}, 36), Down(38, 0xff8aa0, 110, 0xd8405a));
      for (float x : {48.0f, 70.0f, 92.0f, 114.0f}) c.Fill(Shape::Line({x, 50}, {x, 100}, 4), Solid(0xb02a44, 0.6f));
      // The ribs run down to y 100 and the cuff starts at 88, so it has to follow them to hide
      // their ends.
      c.Fill(Shape::RoundRect({22, 88, 126, 22}, 10), Solid(0xfff0f4));
      c.Fill(Shape::Circle({85, 22}, 20), Solid(kOutline));
      c.Fill(Shape::Circle({85, 22}, 17), Solid(0xfff0f4));
      break;
    default:
      c.Fill(Shape::Polygon({{40, 108}, {85, 6}, {130, 108}}, 6), Solid(kOutline));
      c.Fill(Shape::Polygon({{46, 104}, {85, 16}, {124, 104}}, 5), Down(16, 0x8ef0c0, 104, 0x20a070));
      for (float t : {0.35f, 0.6f, 0.85f}) {
        // t is the way down from the tip (y 16) to the base (y 104), where the cone is 39 wide on
        // either side of x 85. For t = 0.6, y is 68.8 and half is 23.4, so the stripe runs from
        // 61.6 to 108.4 and ends on the slopes.
        const float y = 16 + 88 * t, half = 39 * t;
        c.Fill(Shape::Line({85 - half, y}, {85 + half, y}, 6), Solid(0xffe066));
      }
      c.Fill(Shape::Circle({85, 10}, 10), Solid(0xff6a9a));
      break;
  }
}

// Clothes under the chin, 190 x 90: bow tie, scarf, bell collar, beads, ruffle, tie, cape clasp, medal.
void Body(Canvas& c, int kind) {
  const uint32_t colors[8] = {0xe0304a, 0x3a8fe0, 0xff9a2a, 0x2fae5a, 0xff7ab8, 0x6b3fc0, 0x8a2ad0, 0xffc400};
  // The modulo keeps large numbers inside the table; `kind` must not be negative.
  const uint32_t color = colors[kind % 8];
  switch (kind) {
    // Kinds 0 and 5 are the same bow in different colours. The knot is painted last, over the
    // point where the two wings meet.
    case 0:
    case 5:
      c.Fill(Shape::Polygon({{40, 14}, {95, 40}, {40, 70}}, 8), Solid(kOutline));
      c.Fill(Shape::Polygon({{150, 14}, {95, 40}, {150, 70}}, 8), Solid(kOutline));
      c.Fill(Shape::Polygon({{45, 20}, {92, 40}, {45, 64}}, 6), Solid(color));
      c.Fill(Shape::Polygon({{145, 20}, {98, 40}, {145, 64}}, 6), Solid(color));
      c.Fill(Shape::Circle({95, 40}, 14), Solid(kOutline));
      c.Fill(Shape::Circle({95, 40}, 11), Paint::Solid(ArtKit::Shade(Hex(color), 0.3f)));
      break;
    case 1:
      c.Fill(Shape::RoundRect({14, 8, 162, 36}, 18), Solid(kOutline));
      c.Fill(Shape::RoundRect({18, 12, 154, 28}, 14), Solid(color));
      c.Fill(Shape::RoundRect({118, 30, 36, 56}, 12), Solid(kOutline));
      c.Fill(Shape::RoundRect({122, 34, 28, 48}, 10), Solid(color));
      // The stripes fill the band's coloured height, 12 to 40, and leave its rim alone. The last
      // one ends at x 112, short of the hanging end, which starts at 118.
      for (float x : {40.0f, 70.0f, 100.0f}) c.Fill(Shape::RoundRect({x, 12, 12, 28}, 4), Solid(0xffffff, 0.7f));
      break;
    case 2:
      c.Fill(Shape::RoundRect({14, 6, 162, 30}, 15), Solid(kOutline));
      c.Fill(Shape::RoundRect({18, 10, 154, 22}, 11), Solid(color));
      c.Fill(Shape::Circle({95, 52}, 24), Solid(kOutline));
      c.Fill(Shape::Circle({95, 52}, 21), Paint::Radial({88, 44}, 26, Hex(0xfff6a0), Hex(0xe0a000)));
      c.Fill(Shape::RoundRect({91, 56, 8, 14}, 4), Solid(kOutline));
      break;
    case 3:
      for (int i = 0; i < 9; ++i) {
        // This comes to y = 34 - 0.9 * (i - 4)^2: the middle bead hangs lowest at 34 and the end
        // beads sit at 19.6. A step of 18.25 is less than a rimmed bead's width of 20, so
        // neighbours overlap and the string has no gaps.
        const float x = 22 + 18.25f * static_cast<float>(i), y = 14 + 0.9f * (i - 4.0f) * (i - 4.0f) * -1 + 20;
        c.Fill(Shape::Circle({x, y}, 10), Solid(kOutline));
        c.Fill(Shape::Circle({x, y}, 8), Solid(i % 2 ? 0xffffff : color));
      }
      break;
    case 4:
      for (int i = 0; i < 7; ++i) {
        const float x = 26 + 23 * static_cast<float>(i);
        c.Fill(Shape::Circle({x, 30}, 18), Solid(kOutline));
        // Even discs take the colour, so both ends of the ruffle match. Discs are 36 wide with
        // their rim but 23 apart, so each new one lies over part of the one before.
        c.Fill(Shape::Circle({x, 30}, 15), Solid(i % 2 ? 0xffffff : color));
      }
      break;
    case 6:
      c.Fill(Shape::RoundRect({6, 6, 178, 24}, 12), Solid(kOutline));
      c.Fill(Shape::RoundRect({10, 9, 170, 18}, 9), Solid(color));
      c.Fill(ArtKit::Star({95, 40}, 26, 12, 5, 2), Solid(kOutline));
      c.Fill(ArtKit::Star({95, 40}, 21, 9, 5, 2), Solid(0xffe066));
      break;
    default:
      // The ribbon goes first; its point at y 44 disappears behind the medal, whose rim begins at
      // y 30.
      c.Fill(Shape::Polygon({{70, 4}, {95, 44}, {120, 4}}, 4), Solid(0x3a8fe0));
      c.Fill(Shape::Circle({95, 56}, 26), Solid(kOutline));
      c.Fill(Shape::Circle({95, 56}, 22), Paint::Radial({88, 48}, 26, Hex(0xfff6a0), Hex(0xe0a000)));
      c.Fill(ArtKit::Star({95, 56}, 14, 6), Solid(0xfff6c0));
      break;
  }
}

// A little hand waving from the side, 70 square: a mitten of the costume's colour on a short arm.
void Arm(Canvas& c, int kind) {
  const uint32_t colors[4] = {0xffffff, 0xffd54a, 0xff9ed2, 0x7ad0ff};
  c.Fill(Shape::Line({6, 44}, {40, 30}, 16), Solid(kOutline));
  // The coloured arm is 5 thinner than the dark one and starts 2 further in, which leaves a rim
  // along its sides and at its open end.
  c.Fill(Shape::Line({8, 44}, {40, 30}, 11), Solid(colors[kind % 4]));
  c.Fill(Shape::Circle({46, 28}, 20), Solid(kOutline));
  c.Fill(Shape::Circle({46, 28}, 17), Paint::Radial({40, 22}, 22, Hex(0xffffff), Hex(colors[kind % 4])));
  // The thumb follows the hand so that its own dark rim separates the two where they overlap.
  c.Fill(Shape::Circle({58, 14}, 8), Solid(kOutline));
  c.Fill(Shape::Circle({58, 14}, 5.5f), Solid(colors[kind % 4]));
}

// A pin worn on the side, 70 square: flower, star, heart, ribbon bow, lollipop, music note.
void Acc(Canvas& c, int kind) {
  switch (kind) {
    case 0:
      for (int i = 0; i < 5; ++i) {
        // The step is a fifth of a full turn in radians. Sine for x and minus cosine for y start
        // at the top and go clockwise, so petal 0 lies at {35, 18}.
        const float a = static_cast<float>(i) * 1.2566f;
        c.Fill(Shape::Circle({35 + 17 * std::sin(a), 35 - 17 * std::cos(a)}, 13), Solid(kOutline));
        c.Fill(Shape::Circle({35 + 17 * std::sin(a), 35 - 17 * std::cos(a)}, 10.5f), Solid(0xff8ab8));
      }
      // Painted last, to cover the petals' inner ends.
      c.Fill(Shape::Circle({35, 35}, 10), Solid(0xffd54a));
      break;
    case 1:
      c.Fill(ArtKit::Star({35, 37}, 32, 14, 5, 3), Solid(kOutline));
      c.Fill(ArtKit::Star({35, 37}, 27, 11, 5, 3), Down(8, 0xfff6a0, 62, 0xffb400));
      break;
    case 2:
      c.Fill(Shape::Polygon({{35, 64}, {6, 32}, {12, 10}, {35, 18}, {58, 10}, {64, 32}}, 10), Solid(kOutline));
      c.Fill(Shape::Polygon({{35, 58}, {11, 32}, {16, 15}, {35, 23}, {54, 15}, {59, 32}}, 8), Solid(0xff4a6a));
      break;
    case 3:
      c.Fill(Shape::Polygon({{4, 14}, {35, 35}, {4, 58}}, 6), Solid(kOutline));
      c.Fill(Shape::Polygon({{66, 14}, {35, 35}, {66, 58}}, 6), Solid(kOutline));
      c.Fill(Shape::Polygon({{9, 20}, {33, 35}, {9, 52}}, 4), Solid(0xb070ff));
      c.Fill(Shape::Polygon({{61, 20}, {37, 35}, {61, 52}}, 4), Solid(0xb070ff));
      c.Fill(Shape::Circle({35, 35}, 9), Solid(0x6b3fc0));
      break;
    case 4:
      // The stick reaches up to y 36, inside the sweet, which is painted over it.
      c.Fill(Shape::Line({35, 66}, {35, 36}, 6), Solid(0xf4f4f4));
      c.Fill(Shape::Circle({35, 26}, 22), Solid(kOutline));
      c.Fill(Shape::Circle({35, 26}, 19), Solid(0x6fe3d6));
      c.Stroke(Shape::Circle({35, 26}, 11), 5, Solid(0xffffff));
      break;
    default:
      // The note is made of the outline colour alone, so its three shapes merge into one and need
      // no second layer.
      c.Fill(Shape::Circle({22, 54}, 12), Solid(kOutline));
      c.Fill(Shape::Line({32, 54}, {34, 8}, 6), Solid(kOutline));
      c.Fill(Shape::Polygon({{32, 6}, {60, 14}, {58, 28}, {34, 20}}), Solid(kOutline));
      break;
  }
}

}  // namespace

// The number has two digits, so index 3 ends in "_03". Paint names its parts through this
// function, and lookups have to do the same to match.
std::string CollectionArt::PartName(const char* kind, int index) { return fmt::format("cl_{}_{:02}", kind, index); }

void CollectionArt::Paint(SpriteAtlas& atlas) {
  // A ball's card: a light rounded tile with a soft rim, sliced.
  atlas.Add(kBallCard,
            ArtKit::Painted(atlas, {96, 96},
                            [](Canvas& c) {
                              // The rounded corner ends 4 + 22 = 26 pixels in, inside the slice
                              // border of 30, so stretching the card's middle leaves the corners
                              // round.
                              c.Fill(Shape::RoundRect({4, 4, 88, 88}, 22), Down(4, 0xffffff, 92, 0xdfe6fb));
                              c.Stroke(Shape::RoundRect({4, 4, 88, 88}, 22), 3, Solid(0x9aaad8));
                            }),
            {0.5f, 0.5f}, 30);
  // The ball in use: a thick golden frame round its card.
  atlas.Add(kInUseFrame,
            ArtKit::Painted(atlas, {96, 96},
                            [](Canvas& c) {
                              // The frame has the card's 96-pixel square and border of 30, so
                              // drawn over the same rectangle the corners of both line up.
                              c.Glow(Shape::RoundRect({6, 6, 84, 84}, 22), 4, Hex(0xffc400, 0.8f));
                              c.Stroke(Shape::RoundRect({5, 5, 86, 86}, 22), 6, Down(4, 0xffe680, 92, 0xff9a00));
                            }),
            {0.5f, 0.5f}, 30);
  atlas.Add(kInUsePill,
            ArtKit::Painted(atlas, {96, 96},
                            [](Canvas& c) {
                              c.Fill(Shape::RoundRect({4, 10, 88, 76}, 30), Solid(0xa05a00));
                              // Leaves 2 pixels of the dark shape above and 6 below, so the pill
                              // looks raised.
                              c.Fill(Shape::RoundRect({8, 12, 80, 68}, 27), Down(12, 0xffd36b, 80, 0xff9f2e));
                              ArtKit::Gloss(c, 14, 16, 68, 22, 11, 0.35f);
                            }),
            {0.5f, 0.5f}, 34);
  atlas.Add(kHouseIcon, ArtKit::Painted(atlas, {32, 32}, [](Canvas& c) {
              c.Fill(Shape::Polygon({{2, 16}, {16, 3}, {30, 16}}, 2), Solid(0xff6a4a));
              // The wall starts at y 15, one pixel above the roof's base, so no gap opens between
              // them.
              c.Fill(Shape::RoundRect({6, 15, 20, 15}, 2), Solid(0xfff4dc));
              c.Fill(Shape::RoundRect({13, 20, 6, 10}, 1), Solid(0x8a5a2a));
            }));
  // The showcase's stage: soft rays behind a round podium.
  atlas.Add(kShowcaseStage, ArtKit::Painted(atlas, {460, 460}, [](Canvas& c) {
              // The outer colour is the same one at alpha 0, so the light fades out without
              // changing hue. A name before `::` is not looked up among functions, so Paint means
              // the engine's class here, although the enclosing method has that name too.
              c.Fill(Shape::Circle({230, 210}, 200), Paint::Radial({230, 210}, 200, Hex(0xfff2b0), Hex(0xfff2b0, 0)));
              for (int i = 0; i < 12; ++i) {
                // The step is 30 degrees in radians, so twelve rays go once round. A ray spans 0.2
                // radians, about 11.5 degrees, and leaves a wider gap to the next.
                const float a = static_cast<float>(i) * 0.5236f;
                c.Fill(Shape::Polygon({{230, 210},
                                       {230 + 220 * std::cos(a - 0.1f), 210 + 220 * std::sin(a - 0.1f)},
                                       {230 + 220 * std::cos(a + 0.1f), 210 + 220 * std::sin(a + 0.1f)}}),
                       Solid(0xffe066, 0.18f));
              }
              c.Fill(Shape::RoundRect({90, 380, 280, 56}, 28), Solid(0x3a4a8a));
              // The top plate lies 6 pixels higher than the base and ends at y 418; the 18 pixels
              // of base left showing below it form the podium's side.
              c.Fill(Shape::RoundRect({96, 374, 268, 44}, 22), Down(374, 0x8ea6f0, 418, 0x5a74c8));
            }));
  // One group of parts. `paint` is called with the numbers 0 to count - 1 on a canvas of `size`
  // logical pixels.
  struct Kind {
    const char* name;
    int count;
    Vec2 size;
    void (*paint)(Canvas&, int);
  };
  // A new group needs a row here and a painter that draws for the size given in it.
  const Kind kinds[] = {{kEar, kEars, {80, 80}, Ear},
                        {kHead, kHeads, {170, 110}, Head},
                        {kBody, kBodies, {190, 90}, Body},
                        {kArm, kArms, {70, 70}, Arm},
                        {kAcc, kAccs, {70, 70}, Acc}};
  for (const Kind& kind : kinds) {
    for (int i = 0; i < kind.count; ++i) {
      // `kind` refers to an element of the local table, which outlives the loop, and `i` is
      // copied. Painted returns the finished image, so the painter has run before the sprite is
      // added.
      atlas.Add(PartName(kind.name, i), ArtKit::Painted(atlas, kind.size, [&kind, i](Canvas& c) { kind.paint(c, i); }));
    }
  }
}
