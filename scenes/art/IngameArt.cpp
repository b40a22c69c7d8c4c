/*
 * Draws the pictures of the in-game HUD in code instead of loading them. IngameArt::Paint hands a
 * list of painter functions to the atlas, and the ones defined here go through their sprites one
 * by one: a lambda draws shapes on a canvas of a given size, ArtKit::Painted turns that into an
 * image, and the atlas stores it under a name. After the image may come a pivot and a slice
 * border, which lets a frame stretch while its corners keep their shape. The painters share no
 * state but the atlas, and inside a lambda the order of calls is the stacking order, with later
 * shapes covering earlier ones.
 */
#include "scenes/art/IngameArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/video/Canvas.h"
#include "engine/video/Image.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/ShootingArt.h"
#include "scenes/art/TopBarArt.h"
#include "scenes/art/TutorialArt.h"

using namespace engine;

namespace {

// A glossy rounded button face in a colour pair (light on top), with a darker rim and a soft shadow.
void ButtonFace(Canvas& c, Rect r, float radius, uint32_t top, uint32_t bottom, uint32_t rim) {
  // The shadow has to come first, because the rim and the face are laid over it and leave only its
  // lower edge in view.
  c.Glow(Shape::RoundRect({r.x, r.y + 4, r.w, r.h}, radius), 4, Color(0, 0, 0, 0.35f));
  // The rim shows as a lip under the face. For the rect {4, 4, 88, 86} the rim spans y 8 to 92 and
  // the face y 4 to 86, so 6 px of rim stay visible at the bottom and none at the top.
  c.Fill(Shape::RoundRect({r.x, r.y + 4, r.w, r.h - 2}, radius), Paint::Solid(Hex(rim)));
  // The gradient runs over the full r.h while the face is 4 px shorter, so the face stops just
  // short of the pure bottom colour.
  c.Fill(Shape::RoundRect({r.x, r.y, r.w, r.h - 4}, radius),
         Paint::Linear({0, r.y}, Hex(top), {0, r.y + r.h}, Hex(bottom)));
  // The gloss covers 38% of the face's height, inset 6 px from each side. With r.h = 86 that is 82
  // * 0.38, about 31 px. Its smaller radius keeps its corners inside those of the face.
  c.Fill(Shape::RoundRect({r.x + 6, r.y + 4, r.w - 12, (r.h - 4) * 0.38f}, radius * 0.7f),
         Paint::Solid(Color(1, 1, 1, 0.22f)));
}

// A title ribbon: a band in a colour pair (light on top) over two folded ends in `fold`.
Image Ribbon(const SpriteAtlas& atlas, uint32_t fold, uint32_t top, uint32_t bottom) {
  // The colours are captured by value, so the lambda holds its own copies of the three arguments.
  return ArtKit::Painted(atlas, {128, 72}, [=](Canvas& c) {
    // The point at x = 10 cuts a notch into the outer edge of the fold, and the point at x = 118
    // below mirrors it on a canvas 128 wide.
    c.Fill(Shape::Polygon({{0, 14}, {22, 14}, {22, 62}, {0, 62}, {10, 38}}), Paint::Solid(Hex(fold)));
    c.Fill(Shape::Polygon({{128, 14}, {106, 14}, {106, 62}, {128, 62}, {118, 38}}), Paint::Solid(Hex(fold)));
    // Drawn last so that it hides the inner ends of the folds: the band starts at x = 14 while the
    // left fold reaches x = 22. Its rounded corners end at x = 24, inside the slice border of 30
    // that both ribbons use, so only plain band is stretched sideways.
    c.Fill(Shape::RoundRect({14, 4, 100, 52}, 10), Paint::Linear({0, 4}, Hex(top), {0, 56}, Hex(bottom)));
  });
}

// The sprites with a fourth argument are sliced. Twice that border must stay below the image's
// width and height, or no middle is left to stretch; ig_floor comes close, with 16 - 2 * 7 = 2
// rows. When a corner radius or an inset changes, the border has to be checked with it.
void PaintBars(SpriteAtlas& atlas) {
  atlas.Add("ig_topbar",
            ArtKit::Painted(atlas, {96, 96},
                            [](Canvas& c) {
                              // The rect starts 30 px above the canvas, exactly its corner radius,
                              // so the upper corners are cut off. The bar gets a straight top
                              // edge, and only its lower corners, ending at y = 90, look round.
                              c.Fill(Shape::RoundRect({0, -30, 96, 120}, 30),
                                     Paint::Linear({0, 0}, Hex(0x2b3f7a), {0, 96}, Hex(0x17224a)));
                              // The light line spans y 86 to 92 and so straddles the bar's lower
                              // edge at y = 90.
                              c.Fill(Shape::RoundRect({0, 86, 96, 6}, 3), Paint::Solid(Hex(0x5d7fe0, 0.8f)));
                            }),
            {0.5f, 0.5f}, 34);
  atlas.Add(
      "ig_bottombar",
      ArtKit::Painted(
          atlas, {96, 96},
          [](Canvas& c) {
            // The top bar's trick upside down: the rect runs from y 6 to 126, so its lower corners
            // begin at y = 96, just off the canvas, and only the upper ones show.
            c.Fill(Shape::RoundRect({0, 6, 96, 120}, 30), Paint::Linear({0, 0}, Hex(0x1f2d5c), {0, 96}, Hex(0x0f1633)));
            c.Fill(Shape::RoundRect({0, 4, 96, 5}, 2.5f), Paint::Solid(Hex(0x5d7fe0, 0.8f)));
          }),
      {0.5f, 0.5f}, 34);
  atlas.Add(
      "ig_banner",
      ArtKit::Painted(
          atlas, {96, 64},
          [](Canvas& c) {
            // A radius of 0 gives square corners, so the colour fills the canvas right to its
            // edges.
            c.Fill(Shape::RoundRect({0, 0, 96, 64}, 0), Paint::Linear({0, 0}, Hex(0xffb347), {96, 64}, Hex(0xff6f91)));
            // A soft gloss along the top: the banner is stretched, so it carries no diagonal detail.
            c.Fill(Shape::RoundRect({0, 0, 96, 22}, 0),
                   Paint::Linear({0, 0}, Color(1, 1, 1, 0.28f), {0, 22}, Color(1, 1, 1, 0)));
          }),
      {0.5f, 0.5f}, 20);
  atlas.Add("ig_floor",
            ArtKit::Painted(atlas, {64, 16},
                            [](Canvas& c) {
                              // The glow needs the clear margin around the 6 px core. The core's
                              // round ends lie between x 4 and 7 and so fit within the slice
                              // border of 7, which keeps them from being stretched.
                              c.Glow(Shape::RoundRect({4, 5, 56, 6}, 3), 3, Hex(0x7fe3ff, 0.8f));
                              c.Fill(Shape::RoundRect({4, 5, 56, 6}, 3), Paint::Solid(Hex(0xe8fbff)));
                            }),
            {0.5f, 0.5f}, 7);
  // Clearing the canvas sets every pixel, so the picture has no soft or transparent edge of its
  // own.
  atlas.Add("ig_white", ArtKit::Painted(atlas, {8, 8}, [](Canvas& c) { c.Clear(Color::White()); }));
  // The field behind the bricks: deep navy, a little lighter towards the top, with faint cell lines.
  atlas.Add("ig_field_bg", ArtKit::Painted(atlas, {74, 74}, [](Canvas& c) {
              // This tile is one flat navy. The lightening towards the top is in a sprite of its
              // own, ig_field_glow, which has to be drawn over the tiles.
              c.Fill(Shape::RoundRect({0, 0, 74, 74}, 0), Paint::Solid(Hex(0x1b2a4a)));
              // The outline sits 1 px inside the tile, so tiles laid edge to edge show two
              // outlines about 2 px apart, with rounded corners where four cells meet.
              c.Stroke(Shape::RoundRect({1, 1, 72, 72}, 10), 1.5f, Paint::Solid(Hex(0x26386a, 0.9f)));
            }));
  // A blue veil that goes from 35% alpha at the top to none at the bottom. Both ends use the same
  // blue, so it fades without a shift in hue.
  atlas.Add("ig_field_glow", ArtKit::Painted(atlas, {64, 128}, [](Canvas& c) {
              c.Fill(Shape::RoundRect({0, 0, 64, 128}, 0),
                     Paint::Linear({0, 0}, Hex(0x3a5bb0, 0.35f), {0, 128}, Hex(0x3a5bb0, 0)));
            }));
  // The aim slider: a slim rail and a round knob.
  atlas.Add("slider_bar",
            ArtKit::Painted(atlas, {64, 24},
                            [](Canvas& c) {
                              // The rail's height of 10 is twice its radius, which makes its ends
                              // half circles. They end at x = 7, inside the slice border of 10, so
                              // the rail can grow longer without distorting them.
                              c.Fill(Shape::RoundRect({2, 7, 60, 10}, 5), Paint::Solid(Hex(0x0c1430, 0.9f)));
                              c.Stroke(Shape::RoundRect({2, 7, 60, 10}, 5), 2, Paint::Solid(Hex(0x5d7fe0, 0.9f)));
                            }),
            {0.5f, 0.5f}, 10);
  // The knob has no slice border because stretching would spoil the circle. It and slider_bar are
  // stored without the ig_ prefix, so code that looks them up must use the names as written.
  atlas.Add("slider_thumb", ArtKit::Painted(atlas, {64, 64}, [](Canvas& c) {
              c.Glow(Shape::Circle({32, 33}, 20), 5, Color(0, 0, 0, 0.4f), {0, 2});
              // The centre of the gradient lies up and to the left of the circle's own centre,
              // which puts the bright spot there and makes the disc look like a ball lit from
              // above. The coins, the bomb, the character and the balls are shaded the same way.
              c.Fill(Shape::Circle({32, 32}, 20), Paint::Radial({26, 24}, 28, Hex(0xffffff), Hex(0x9fc2ff)));
              c.Stroke(Shape::Circle({32, 32}, 20), 3, Paint::Solid(Hex(0x3a5bb0)));
              c.Fill(Shape::Line({25, 32}, {39, 32}, 3), Paint::Solid(Hex(0x3a5bb0)));
            }));
}

// The green, blue and orange buttons, and ig_btn_grey further down, share one rect, radius and
// border, so one can replace another without a jump in layout. Their corners end at 4 + 26 = 30
// px, inside the border of 36; a larger radius needs a larger border.
void PaintButtons(SpriteAtlas& atlas) {
  atlas.Add("ig_btn_green",
            ArtKit::Painted(atlas, {96, 96},
                            [](Canvas& c) {
                              ButtonFace(c, {4, 4, 88, 86}, 26, 0x8cf07a, 0x34b24a, 0x1f7a32);
                            }),
            {0.5f, 0.5f}, 36);
  atlas.Add("ig_btn_blue",
            ArtKit::Painted(atlas, {96, 96},
                            [](Canvas& c) {
                              ButtonFace(c, {4, 4, 88, 86}, 26, 0x7fd2ff, 0x2f86e0, 0x1c4f9a);
                            }),
            {0.5f, 0.5f}, 36);
  atlas.Add("ig_btn_orange",
            ArtKit::Painted(atlas, {96, 96},
                            [](Canvas& c) {
                              ButtonFace(c, {4, 4, 88, 86}, 26, 0xffd36b, 0xff8a2a, 0xb8520e);
                            }),
            {0.5f, 0.5f}, 36);
  // The focus ring of the keys and the pad: a bright rounded frame with a soft glow.
  atlas.Add("ig_focus",
            ArtKit::Painted(atlas, {96, 96},
                            [](Canvas& c) {
                              // The three frames are concentric: inset plus radius is 34 each time
                              // (4 + 30, 8 + 26, 11 + 23). Change one without the other and the
                              // bands get uneven at the corners. The 34 also stays within the
                              // border of 36.
                              c.Stroke(Shape::RoundRect({4, 4, 88, 88}, 30), 8, Paint::Solid(Hex(0xfff07a, 0.35f)));
                              c.Stroke(Shape::RoundRect({8, 8, 80, 80}, 26), 6, Paint::Solid(Hex(0xffe03a)));
                              c.Stroke(Shape::RoundRect({11, 11, 74, 74}, 23), 2, Paint::Solid(Color::White()));
                            }),
            {0.5f, 0.5f}, 36);
  // ig_slot_off repeats this circle and outline in grey, without the shadow, so switching between
  // the two doesn't move the slot's edge.
  atlas.Add("ig_slot", ArtKit::Painted(atlas, {120, 120}, [](Canvas& c) {
              c.Glow(Shape::Circle({60, 62}, 50), 4, Color(0, 0, 0, 0.4f));
              c.Fill(Shape::Circle({60, 60}, 50), Paint::Linear({0, 10}, Hex(0x3a4f8f), {0, 110}, Hex(0x22305e)));
              c.Stroke(Shape::Circle({60, 60}, 50), 4, Paint::Solid(Hex(0x7f9cff)));
            }));
  atlas.Add("ig_btn_pause", ArtKit::Painted(atlas, {84, 84}, [](Canvas& c) {
              // Unlike the other buttons this one has no slice border, since the bars drawn on it
              // would be stretched along with the face.
              ButtonFace(c, {4, 4, 76, 74}, 22, 0x7fd2ff, 0x2f86e0, 0x1c4f9a);
              // The bars span x 29 to 38 and 46 to 55, which centres the pair on x = 42, the
              // middle of the canvas.
              c.Fill(Shape::RoundRect({29, 22, 9, 32}, 4), Paint::Solid(Color::White()));
              c.Fill(Shape::RoundRect({46, 22, 9, 32}, 4), Paint::Solid(Color::White()));
            }));
  atlas.Add("ig_card",
            ArtKit::Painted(atlas, {128, 128},
                            [](Canvas& c) {
                              // The card's corners end 8 + 34 = 42 px in, so the border of 46
                              // takes in the whole curve and the outline.
                              c.Glow(Shape::RoundRect({8, 10, 112, 112}, 34), 6, Color(0, 0, 0, 0.5f));
                              c.Fill(Shape::RoundRect({8, 8, 112, 112}, 34),
                                     Paint::Linear({0, 8}, Hex(0xfdfcff), {0, 120}, Hex(0xdfe6ff)));
                              c.Stroke(Shape::RoundRect({8, 8, 112, 112}, 34), 5, Paint::Solid(Hex(0x5d7fe0)));
                            }),
            {0.5f, 0.5f}, 46);
  atlas.Add("ig_ribbon", Ribbon(atlas, 0xc2406a, 0xff8fb1, 0xe8557f), {0.5f, 0.5f}, 30);
}

void PaintIcons(SpriteAtlas& atlas) {
  atlas.Add("ig_coin", ArtKit::Painted(atlas, {48, 48}, [](Canvas& c) {
              c.Glow(Shape::Circle({24, 25}, 19), 2, Color(0, 0, 0, 0.35f));
              c.Fill(Shape::Circle({24, 24}, 19), Paint::Radial({18, 17}, 26, Hex(0xfff3a0), Hex(0xf2a81d)));
              c.Stroke(Shape::Circle({24, 24}, 19), 2.5f, Paint::Solid(Hex(0xb36b00)));
              c.Stroke(Shape::Circle({24, 24}, 12), 2, Paint::Solid(Hex(0xd98a10)));
              c.Fill(ArtKit::Star({24, 24.5f}, 7, 3), Paint::Solid(Hex(0xfff8d0)));
            }));
  atlas.Add("ig_icon_double", ArtKit::Painted(atlas, {72, 72}, [](Canvas& c) {
              // The coins overlap, their centres being about 22 px apart with a radius of 15. The
              // upper right one comes second and lies on top, and its own shadow falls on the
              // first.
              for (Vec2 p : {Vec2{26, 40}, Vec2{46, 32}}) {
                c.Glow(Shape::Circle(p, 15), 2, Color(0, 0, 0, 0.3f));
                c.Fill(Shape::Circle(p, 15), Paint::Radial({p.x - 5, p.y - 6}, 20, Hex(0xfffbe0), Hex(0xffc640)));
                c.Stroke(Shape::Circle(p, 15), 2, Paint::Solid(Hex(0xc07a00)));
              }
            }));
  atlas.Add("ig_icon_bomb", ArtKit::Painted(atlas, {72, 72}, [](Canvas& c) {
              // The outline is drawn before the fill of the same line, so the fill covers its
              // inner part and just a thin dark edge remains.
              c.Stroke(Shape::Line({44, 22}, {54, 12}, 4), 1, Paint::Solid(Hex(0x8a6a3a)));
              c.Fill(Shape::Line({44, 22}, {54, 12}, 4), Paint::Solid(Hex(0xc9a36a)));
              c.Fill(ArtKit::Star({56, 10}, 8, 3.5f), Paint::Solid(Hex(0xffd54a)));
              c.Fill(Shape::Circle({34, 42}, 20), Paint::Radial({27, 35}, 28, Hex(0x6b7aa0), Hex(0x1b2233)));
              c.Fill(Shape::Circle({27, 34}, 5), Paint::Solid(Color(1, 1, 1, 0.5f)));
            }));
  atlas.Add("ig_icon_undo", ArtKit::Painted(atlas, {72, 72}, [](Canvas& c) {
              Paint white = Paint::Solid(Hex(0xfffbe8));
              std::vector<Vec2> arc;
              // Walks 17 points along an arc from 1.1 pi (198 degrees) down to -0.2 pi (-36
              // degrees). The sine is subtracted because y grows downwards on the canvas. So i = 0
              // gives about (19, 46) at the lower left, i = 8 about (39, 22) at the top and i = 16
              // about (51, 51) at the lower right.
              for (int i = 0; i <= 16; ++i) {
                float a = static_cast<float>(std::numbers::pi) * (1.1f - 1.3f * i / 16.0f);
                arc.push_back({36 + 18 * std::cos(a), 40 - 18 * std::sin(a)});
              }
              // Starts at 1 because each segment joins a point to the one before it. Neighbouring
              // segments share an end point, which keeps the arc in one piece.
              for (size_t i = 1; i < arc.size(); ++i) c.Fill(Shape::Line(arc[i - 1], arc[i], 7), white);
              // The arrowhead sits over the arc's first point at the lower left, so the icon reads
              // as turning back anticlockwise.
              c.Fill(Shape::Polygon({{8, 34}, {26, 30}, {16, 48}}, 1.5f), white);
            }));
  // The booster bar: a slot that cannot be pressed, the stock badge and the lock.
  atlas.Add("ig_slot_off", ArtKit::Painted(atlas, {120, 120}, [](Canvas& c) {
              c.Fill(Shape::Circle({60, 60}, 50), Paint::Linear({0, 10}, Hex(0x4a4f5e), {0, 110}, Hex(0x2c2f3a)));
              c.Stroke(Shape::Circle({60, 60}, 50), 4, Paint::Solid(Hex(0x80869a)));
            }));
  atlas.Add(
      "ig_badge", ArtKit::Painted(atlas, {64, 48}, [](Canvas& c) {
        // The height of 38 is twice the radius, so the badge is a pill. It has no slice border and
        // is meant for a fixed shape.
        c.Glow(Shape::RoundRect({4, 6, 56, 38}, 19), 2, Color(0, 0, 0, 0.35f));
        c.Fill(Shape::RoundRect({4, 4, 56, 38}, 19), Paint::Linear({0, 4}, Hex(0xff7a8a), {0, 42}, Hex(0xd8304e)));
        c.Stroke(Shape::RoundRect({4, 4, 56, 38}, 19), 3, Paint::Solid(Color::White()));
      }));
  atlas.Add(
      "ig_icon_lock", ArtKit::Painted(atlas, {72, 72}, [](Canvas& c) {
        // With y growing downwards, 180 to 360 degrees is the upper half of the circle. The stroke
        // has the fill's colour and only thickens the shackle a little.
        c.Stroke(ArtKit::Arc({36, 30}, 13, 6, 180, 360), 1, Paint::Solid(Hex(0xd6dbe8)));
        c.Fill(ArtKit::Arc({36, 30}, 13, 6, 180, 360), Paint::Solid(Hex(0xd6dbe8)));
        // The body starts at y = 30, the height of the shackle's two ends, and is drawn after them
        // so that it covers where they join.
        c.Fill(Shape::RoundRect({16, 30, 40, 30}, 7), Paint::Linear({0, 30}, Hex(0xffd66a), {0, 60}, Hex(0xd79a18)));
        c.Fill(Shape::Circle({36, 43}, 4.5f), Paint::Solid(Hex(0x6a4a00)));
        c.Fill(Shape::RoundRect({34, 44, 4, 9}, 2), Paint::Solid(Hex(0x6a4a00)));
      }));
  atlas.Add("ig_icon_recall", ArtKit::Painted(atlas, {72, 72}, [](Canvas& c) {
              Paint white = Paint::Solid(Color::White());
              // The shaft ends at y = 44, inside the head that starts at y = 38, so no seam shows
              // between them.
              c.Fill(Shape::Line({36, 12}, {36, 44}, 8), white);
              c.Fill(Shape::Polygon({{20, 38}, {52, 38}, {36, 58}}, 2), white);
              c.Fill(Shape::RoundRect({14, 60, 44, 6}, 3), white);
            }));
  atlas.Add("ig_icon_music", ArtKit::Painted(atlas, {72, 72}, [](Canvas& c) {
              Paint ink = Paint::Solid(Hex(0x2b3f7a));
              c.Fill(Shape::Circle({24, 52}, 9), ink);
              c.Fill(Shape::Circle({50, 46}, 9), ink);
              // The stems end at y = 16 and y = 12, both within the slanted beam, which hides
              // their upper ends. If the beam's slant changes, these must follow.
              c.Fill(Shape::Line({31, 52}, {31, 16}, 5), ink);
              c.Fill(Shape::Line({57, 46}, {57, 12}, 5), ink);
              c.Fill(Shape::Polygon({{29, 12}, {59, 6}, {59, 18}, {29, 24}}), ink);
            }));
  atlas.Add("ig_icon_sound", ArtKit::Painted(atlas, {72, 72}, [](Canvas& c) {
              Paint ink = Paint::Solid(Hex(0x2b3f7a));
              c.Fill(Shape::Polygon({{12, 28}, {24, 28}, {38, 14}, {38, 58}, {24, 44}, {12, 44}}, 2), ink);
              // Two sound waves around (40, 36), each made of 8 short lines from -0.8 to 0.8
              // radians, about 46 degrees either way from straight right. Each line covers 0.2
              // radians, the first from -0.8 to -0.6; at radius 22 it strays only about 0.1 px
              // from a true arc.
              for (float r : {12.0f, 22.0f}) {
                for (int i = 0; i < 8; ++i) {
                  float a0 = -0.8f + 1.6f * i / 8.0f, a1 = -0.8f + 1.6f * (i + 1) / 8.0f;
                  c.Fill(Shape::Line({40 + r * std::cos(a0), 36 + r * std::sin(a0)},
                                     {40 + r * std::cos(a1), 36 + r * std::sin(a1)}, 4.5f),
                         ink);
                }
              }
            }));
  // Just the bar on a clear canvas, in the same 72 by 72 size as the music and sound icons, so it
  // can be laid over either to cross it out.
  atlas.Add("ig_icon_off", ArtKit::Painted(atlas, {72, 72}, [](Canvas& c) {
              c.Fill(Shape::Line({14, 14}, {58, 58}, 8), Paint::Solid(Hex(0xe8455f)));
            }));
}

void PaintPlayMarks(SpriteAtlas& atlas) {
  // The character that sits at the launch point: a round, cheerful blob with a leaf on top.
  atlas.Add("ig_char", ArtKit::Painted(atlas, {84, 84}, [](Canvas& c) {
              c.Fill(Shape::RoundRect({14, 72, 56, 8}, 4), Paint::Solid(Color(0, 0, 0, 0.25f)));
              // The stem and the leaf come before the body: the stem starts at y = 20 and the
              // body's top is at y = 18, so the body hides the root.
              c.Fill(Shape::Line({42, 20}, {48, 8}, 4), Paint::Solid(Hex(0x3c8a3a)));
              c.Fill(Shape::Polygon({{48, 10}, {62, 4}, {58, 16}}, 2), Paint::Solid(Hex(0x6fd06a)));
              c.Glow(Shape::Circle({42, 46}, 28), 3, Color(0, 0, 0, 0.3f), {0, 2});
              c.Fill(Shape::Circle({42, 46}, 28), Paint::Radial({33, 36}, 40, Hex(0xfff0a8), Hex(0xffa23a)));
              c.Stroke(Shape::Circle({42, 46}, 28), 2.5f, Paint::Solid(Hex(0xc0600e)));
              for (float x : {32.0f, 52.0f}) {
                c.Fill(Shape::Circle({x, 44}, 6.5f), Paint::Solid(Hex(0x2a1a10)));
                // Both highlights are shifted to the left rather than mirrored, so the light seems
                // to come from the same side as on the body.
                c.Fill(Shape::Circle({x - 2, 42}, 2.2f), Paint::Solid(Color::White()));
              }
              c.Fill(Shape::Circle({24, 54}, 5), Paint::Solid(Hex(0xff6f91, 0.55f)));
              c.Fill(Shape::Circle({60, 54}, 5), Paint::Solid(Hex(0xff6f91, 0.55f)));
              c.Fill(Shape::Polygon({{36, 55}, {48, 55}, {42, 61}}, 1.5f), Paint::Solid(Hex(0x8a2a1a)));
            }));
  // The aim arrow points up from its base (the pivot), so it turns about the launch point. Its head
  // is a slim dart, longer than wide, so that it reads as pointing one way at any angle.
  atlas.Add("ig_arrow",
            ArtKit::Painted(
                atlas, {48, 150},
                [](Canvas& c) {
                  // The trail of dots goes from the base up towards the head, at y = 136, 118,
                  // 100, 82 and 64. Meanwhile the radius falls from 5.5 to 3.9 and the alpha from
                  // 0.9 to 0.42.
                  for (int i = 0; i < 5; ++i) {
                    float y = 136 - i * 18.0f;
                    c.Fill(Shape::Circle({24, y}, 5.5f - i * 0.4f), Paint::Solid(Color(1, 1, 1, 0.9f - i * 0.12f)));
                  }
                  // The point at y = 35 cuts a notch into the tail of the dart. The sprite's pivot
                  // {0.5, 0} is the middle of the bottom edge, so pivots count y from the bottom
                  // while canvas points count it from the top.
                  const Shape head = Shape::Polygon({{24, 2}, {39, 44}, {24, 35}, {9, 44}}, 2);
                  c.Glow(head, 3, Hex(0x7fe3ff, 0.8f));
                  c.Fill(head, Paint::Linear({0, 2}, Color::White(), {0, 44}, Hex(0x9fe8ff)));
                }),
            {0.5f, 0.0f});
  atlas.Add(
      "ig_touch", ArtKit::Painted(atlas, {96, 96}, [](Canvas& c) {
        // Clear in the middle and tinted towards the rim, so what lies under the marker stays
        // visible.
        c.Fill(Shape::Circle({48, 48}, 40), Paint::Radial({48, 48}, 40, Color(1, 1, 1, 0.0f), Hex(0x7fe3ff, 0.35f)));
        c.Stroke(Shape::Circle({48, 48}, 38), 4, Paint::Solid(Hex(0xe8fbff, 0.9f)));
        c.Fill(Shape::Circle({48, 48}, 9), Paint::Solid(Color(1, 1, 1, 0.9f)));
      }));
  atlas.Add("ig_speed",
            ArtKit::Painted(atlas, {128, 96},
                            [](Canvas& c) {
                              c.Glow(Shape::RoundRect({8, 12, 112, 72}, 36), 6, Hex(0xffb347, 0.7f));
                              c.Fill(Shape::RoundRect({8, 12, 112, 72}, 36),
                                     Paint::Linear({0, 12}, Hex(0xffe08a), {0, 84}, Hex(0xff8a2a)));
                              c.Stroke(Shape::RoundRect({8, 12, 112, 72}, 36), 4, Paint::Solid(Color::White()));
                            }),
            {0.5f, 0.5f}, 40);
}

// The result panels and popups: stars, the reward bar, the gift, the mode pictures, the icons of
// their buttons and the loading spinner.
void PaintResults(SpriteAtlas& atlas) {
  atlas.Add("ig_star", ArtKit::Painted(atlas, {128, 128}, [](Canvas& c) {
              c.Glow(ArtKit::Star({64, 68}, 56, 26, 5, 6), 5, Color(0, 0, 0, 0.35f));
              // The dark star is larger than the bright one and 3 px lower, so it shows as a rim
              // that is thicker at the bottom.
              c.Fill(ArtKit::Star({64, 66}, 56, 26, 5, 6), Paint::Solid(Hex(0xd9820b)));
              c.Fill(ArtKit::Star({64, 63}, 52, 24, 5, 5), Paint::Radial({52, 46}, 70, Hex(0xfff6b0), Hex(0xffb21f)));
              c.Fill(Shape::Polygon({{44, 46}, {58, 30}, {62, 50}}, 3), Paint::Solid(Color(1, 1, 1, 0.55f)));
            }));
  atlas.Add(
      "ig_star_slot", ArtKit::Painted(atlas, {128, 128}, [](Canvas& c) {
        // This outer star has the same centre and size as the dark one in ig_star, so an earned
        // star placed on the slot at the same scale covers it fully.
        c.Fill(ArtKit::Star({64, 66}, 56, 26, 5, 6), Paint::Solid(Hex(0xb7c2e6)));
        c.Fill(ArtKit::Star({64, 64}, 50, 23, 5, 5), Paint::Linear({0, 20}, Hex(0x7d8cc0), {0, 110}, Hex(0x9aa7d6)));
      }));
  atlas.Add("ig_glow", ArtKit::Painted(atlas, {128, 128}, [](Canvas& c) {
              // The gradient reaches zero alpha at radius 62, the circle's own radius, so the glow
              // has no visible edge.
              c.Fill(Shape::Circle({64, 64}, 62), Paint::Radial({64, 64}, 62, Hex(0xfff3a0, 0.9f), Hex(0xfff3a0, 0)));
            }));
  atlas.Add("ig_rays", ArtKit::Painted(atlas, {256, 256}, [](Canvas& c) {
              // Twelve wedges, one every 30 degrees and 12 degrees wide: the first spans -6 to 6
              // degrees, the second 24 to 36, with gaps of 18 between. The angles are converted to
              // radians for cos and sin. Since the colour fades out at 126, the wedges' straight
              // outer edges don't show.
              for (int i = 0; i < 12; ++i) {
                float a0 = (i * 30.0f - 6) * std::numbers::pi_v<float> / 180;
                float a1 = (i * 30.0f + 6) * std::numbers::pi_v<float> / 180;
                c.Fill(Shape::Polygon({{128, 128},
                                       {128 + 126 * std::cos(a0), 128 + 126 * std::sin(a0)},
                                       {128 + 126 * std::cos(a1), 128 + 126 * std::sin(a1)}}),
                       Paint::Radial({128, 128}, 126, Hex(0xffe27a, 0.55f), Hex(0xffe27a, 0)));
              }
            }));
  atlas.Add("ig_bar_bg",
            ArtKit::Painted(atlas, {64, 40},
                            [](Canvas& c) {
                              c.Fill(Shape::RoundRect({0, 0, 64, 40}, 20), Paint::Solid(Hex(0x23305e)));
                              // The dark trough is 33 px high, which leaves room for the 30 px of
                              // ig_bar_fill at the same scale.
                              c.Fill(Shape::RoundRect({3, 4, 58, 33}, 16), Paint::Solid(Hex(0x141c3d)));
                            }),
            {0.5f, 0.5f}, 19);
  atlas.Add(
      "ig_bar_fill",
      ArtKit::Painted(
          atlas, {48, 30},
          [](Canvas& c) {
            // The pivot {0, 0.5} is the middle of the left edge, so a wider fill grows to the
            // right from a fixed start. The two borders of 14 take up 28 px; a fill narrower than
            // that has no room for both round ends at full size.
            c.Fill(Shape::RoundRect({0, 0, 48, 30}, 15), Paint::Linear({0, 0}, Hex(0xfff08a), {0, 30}, Hex(0xff9b1f)));
            c.Fill(Shape::RoundRect({6, 3, 36, 8}, 4), Paint::Solid(Color(1, 1, 1, 0.45f)));
          }),
      {0.0f, 0.5f}, 14);
  atlas.Add(
      "ig_gift", ArtKit::Painted(atlas, {96, 96}, [](Canvas& c) {
        c.Glow(Shape::RoundRect({14, 40, 68, 50}, 8), 4, Color(0, 0, 0, 0.35f));
        c.Fill(Shape::RoundRect({14, 40, 68, 50}, 8), Paint::Linear({0, 40}, Hex(0xff6f91), {0, 90}, Hex(0xd93a66)));
        c.Fill(Shape::RoundRect({8, 28, 80, 20}, 7), Paint::Linear({0, 28}, Hex(0xff9ab3), {0, 48}, Hex(0xf0507a)));
        // The band is drawn over both the lid and the box, and the knot comes last to hide where
        // the two loops meet at (48, 28).
        c.Fill(Shape::RoundRect({41, 28, 14, 62}, 3), Paint::Solid(Hex(0xffe066)));
        c.Fill(Shape::Polygon({{48, 28}, {26, 8}, {20, 24}}, 4), Paint::Solid(Hex(0xffd23d)));
        c.Fill(Shape::Polygon({{48, 28}, {70, 8}, {76, 24}}, 4), Paint::Solid(Hex(0xffd23d)));
        c.Fill(Shape::Circle({48, 27}, 7), Paint::Solid(Hex(0xffb21f)));
      }));
  atlas.Add("ig_check", ArtKit::Painted(atlas, {64, 64}, [](Canvas& c) {
              c.Glow(Shape::Circle({32, 33}, 24), 3, Color(0, 0, 0, 0.35f));
              c.Fill(Shape::Circle({32, 32}, 24), Paint::Linear({0, 8}, Hex(0x8cf07a), {0, 56}, Hex(0x2fa84a)));
              c.Stroke(Shape::Circle({32, 32}, 24), 3, Paint::Solid(Color::White()));
              // The two strokes of the tick share the point (29, 42), so they join without a gap.
              c.Fill(Shape::Line({20, 33}, {29, 42}, 6), Paint::Solid(Color::White()));
              c.Fill(Shape::Line({29, 42}, {45, 23}, 6), Paint::Solid(Color::White()));
            }));
  atlas.Add("ig_btn_grey",
            ArtKit::Painted(atlas, {96, 96},
                            [](Canvas& c) {
                              ButtonFace(c, {4, 4, 88, 86}, 26, 0xc9cfdf, 0x9199b0, 0x6b7288);
                            }),
            {0.5f, 0.5f}, 36);
  atlas.Add("ig_ribbon_blue", Ribbon(atlas, 0x3a4f8f, 0x8fa8ff, 0x5570d8), {0.5f, 0.5f}, 30);
  // The icon lambdas that use this paint capture it by value, so none of them refers back to this
  // local variable.
  Paint white = Paint::Solid(Color::White());
  atlas.Add("ig_icon_home", ArtKit::Painted(atlas, {72, 72}, [white](Canvas& c) {
              c.Fill(Shape::Polygon({{36, 10}, {64, 36}, {8, 36}}, 3), white);
              c.Fill(Shape::RoundRect({16, 32, 40, 28}, 4), white);
              // The door has the lower colour of ig_btn_orange, so on that button it looks like an
              // opening in the white house.
              c.Fill(Shape::RoundRect({30, 42, 12, 18}, 3), Paint::Solid(Hex(0xff8a2a)));
            }));
  atlas.Add("ig_icon_retry", ArtKit::Painted(atlas, {72, 72}, [white](Canvas& c) {
              // The arc covers 280 degrees and leaves its gap at the top, between 220 and 300
              // degrees. The arrowhead sits at the end at -60 degrees, about (46, 21).
              c.Fill(ArtKit::Arc({36, 38}, 20, 8, -60, 220), white);
              c.Fill(Shape::Polygon({{44, 6}, {62, 20}, {42, 30}}, 2), white);
            }));
  atlas.Add("ig_icon_next", ArtKit::Painted(atlas, {72, 72}, [white](Canvas& c) {
              c.Fill(Shape::Polygon({{18, 12}, {58, 36}, {18, 60}}, 5), white);
            }));
  atlas.Add("ig_icon_video", ArtKit::Painted(atlas, {72, 72}, [white](Canvas& c) {
              c.Fill(Shape::RoundRect({6, 20, 42, 32}, 7), white);
              c.Fill(Shape::Polygon({{50, 36}, {66, 24}, {66, 48}}, 2), white);
            }));
  atlas.Add("ig_spinner", ArtKit::Painted(atlas, {96, 96}, [](Canvas& c) {
              // Ten dots 36 degrees apart, growing from radius 4 to 8.5 and from alpha 0.15 to
              // about 0.92. As y grows downwards they run clockwise, so the sprite has to be
              // turned clockwise for the faint dots to trail behind the bright one.
              for (int i = 0; i < 10; ++i) {
                float a = i * 36.0f * std::numbers::pi_v<float> / 180;
                c.Fill(Shape::Circle({48 + 34 * std::cos(a), 48 + 34 * std::sin(a)}, 4 + i * 0.5f),
                       Paint::Solid(Color(1, 1, 1, 0.15f + i * 0.085f)));
              }
            }));
}

// The end panel's picture of each endless mode.
void PaintModes(SpriteAtlas& atlas) {
  atlas.Add(
      "ig_mode_ball100", ArtKit::Painted(atlas, {160, 160}, [](Canvas& c) {
        // The three mode pictures share this disc, ring and canvas size, so one can stand in for
        // another on the panel.
        c.Fill(Shape::Circle({80, 80}, 74), Paint::Radial({70, 60}, 90, Hex(0x5a7cff), Hex(0x2b3f9a)));
        c.Stroke(Shape::Circle({80, 80}, 74), 5, Paint::Solid(Hex(0xffe066)));
        const Vec2 balls[] = {{50, 58}, {80, 46}, {110, 58}, {62, 86}, {98, 86}, {80, 112}, {44, 100}, {116, 100}};
        for (Vec2 p : balls) {
          c.Fill(Shape::Circle(p, 13), Paint::Radial({p.x - 4, p.y - 5}, 18, Hex(0xffffff), Hex(0xffc640)));
        }
      }));
  atlas.Add("ig_mode_classic", ArtKit::Painted(atlas, {160, 160}, [](Canvas& c) {
              c.Fill(Shape::Circle({80, 80}, 74), Paint::Radial({70, 60}, 90, Hex(0x58d68d), Hex(0x1f7a4a)));
              c.Stroke(Shape::Circle({80, 80}, 74), 5, Paint::Solid(Hex(0xffe066)));
              const uint32_t colours[] = {0xff6f91, 0xffb347, 0x7fd2ff, 0xb48cff, 0xffe066, 0x8cf07a};
              for (int row = 0; row < 3; ++row) {
                // The top row has two bricks and the others three. Row 0 is shifted by 16, half
                // the step of 32, which puts its bricks at x = 50 and 82 against 34, 66 and 98
                // below, so every row is centred on x = 80.
                for (int col = 0; col < 3 - (row == 0 ? 1 : 0); ++col) {
                  float x = 34 + col * 32 + (row == 0 ? 16 : 0), y = 40 + row * 30;
                  // The modulo wraps the index over the six colours: row 2 gives 6, 7 and 8 and so
                  // takes colours 0, 1 and 2 again.
                  c.Fill(Shape::RoundRect({x, y, 28, 26}, 6), Paint::Solid(Hex(colours[(row * 3 + col) % 6])));
                }
              }
              c.Fill(Shape::Circle({80, 134}, 9), Paint::Solid(Color::White()));
            }));
  atlas.Add(
      "ig_mode_shooting", ArtKit::Painted(atlas, {160, 160}, [](Canvas& c) {
        c.Fill(Shape::Circle({80, 80}, 74), Paint::Radial({70, 60}, 90, Hex(0xff8fb1), Hex(0xb8305a)));
        c.Stroke(Shape::Circle({80, 80}, 74), 5, Paint::Solid(Hex(0xffe066)));
        // The gradient's two points differ only in x, so the shade runs across the barrel and
        // makes it look round. The ball drawn next covers the barrel's lower end.
        c.Fill(Shape::RoundRect({66, 36, 28, 64}, 10), Paint::Linear({66, 0}, Hex(0xe8ecff), {94, 0}, Hex(0x8f9ac0)));
        c.Fill(Shape::Circle({80, 112}, 26), Paint::Radial({72, 104}, 30, Hex(0x6b7aa0), Hex(0x1b2233)));
        // The shots' centres are at y = 26 and y = 10. The upper one lies over the ring, so the
        // loop must stay after the stroke.
        for (float y : {20.0f, 4.0f}) c.Fill(Shape::Circle({80, y + 6}, 6), Paint::Solid(Hex(0xffe066)));
      }));
}

}  // namespace

void IngameArt::Paint(SpriteAtlas& atlas) {
  // The painters defined above are reached only through this list, so a new group of sprites has
  // to be entered here or it never gets into the atlas. An entry must be callable with just a
  // SpriteAtlas reference, as the static Paint functions of the other art classes are.
  const SpriteAtlas::Painter painters[] = {PaintBars,        PaintButtons,       PaintIcons,
                                           PaintPlayMarks,   PaintResults,       PaintModes,
                                           TopBarArt::Paint, TutorialArt::Paint, ShootingArt::Paint};
  atlas.AddPainted(painters);
}
