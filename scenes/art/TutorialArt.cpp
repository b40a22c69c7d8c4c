/*
 * Draws the tutorial sprites in code and adds them to the atlas: a window, a close button, a
 * pointing hand and a badge. Shapes painted later cover earlier ones, so the dark or glowing
 * layers come first and the highlights last. The hand is the one picture made of overlapping
 * parts, and it depends on outlining them all before filling any.
 */
#include "scenes/art/TutorialArt.h"

#include <array>

#include "engine/video/Canvas.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/art/ArtKit.h"

using namespace engine;

namespace {}  // namespace

void TutorialArt::Paint(SpriteAtlas& atlas) {
  // A little field seen through a window: navy with faint cell lines and an inset rim.
  atlas.Add(
      "ig_tuto_window",
      ArtKit::Painted(atlas, {96, 96},
                      [](Canvas& c) {
                        c.Fill(Shape::RoundRect({2, 2, 92, 92}, 22), engine::Paint::Solid(Hex(0x0f1836)));
                        // Inset by 3 px on each side, with the corner radius cut by the same 3 (22
                        // to 19), so the border keeps an even width round the corners.
                        c.Fill(Shape::RoundRect({5, 5, 86, 86}, 19),
                               engine::Paint::Linear({0, 5}, Hex(0x2a3f78), {0, 91}, Hex(0x18244a)));
                        c.Stroke(Shape::RoundRect({2, 2, 92, 92}, 22), 3, engine::Paint::Solid(Hex(0x9fb4ff, 0.9f)));
                      }),
      {0.5f, 0.5f}, 30);
  atlas.Add("ig_tuto_close", ArtKit::Painted(atlas, {72, 72}, [](Canvas& c) {
              c.Glow(Shape::Circle({36, 38}, 28), 3, Color(0, 0, 0, 0.4f));
              c.Fill(Shape::Circle({36, 38}, 28), engine::Paint::Solid(Hex(0x9a1f3d)));
              // The face sits 3 px above the dark disc of the same size, which leaves a crescent
              // below it as the button's thickness.
              c.Fill(Shape::Circle({36, 35}, 28), engine::Paint::Linear({0, 8}, Hex(0xff8fa8), {0, 62}, Hex(0xe5375f)));
              c.Stroke(Shape::Circle({36, 35}, 28), 3, engine::Paint::Solid(Color::White()));
              engine::Paint white = engine::Paint::Solid(Color::White());
              // Both strokes of the cross pass through (36, 35), the centre of the face and not of
              // the disc under it; move them together with the face.
              c.Fill(Shape::Line({26, 25}, {46, 45}, 7), white);
              c.Fill(Shape::Line({46, 25}, {26, 45}, 7), white);
            }));
  // A hand pointing up with its index finger (the tip at the top centre), the thumb out to the left and
  // the other fingers folded on the right: it shows where to press and drag.
  atlas.Add(
      "ig_tuto_hand",
      ArtKit::Painted(atlas, {64, 80},
                      [](Canvas& c) {
                        // The gradient spans the full 80 px of the picture and not each part, so
                        // overlapping parts have the same colour at the same height and no seam
                        // shows.
                        engine::Paint skin = engine::Paint::Linear({0, 0}, Hex(0xfff1e0), {0, 80}, Hex(0xffc89a));
                        engine::Paint rim = engine::Paint::Solid(Hex(0x8a4a22));
                        std::array<Shape, 6> parts{Shape::RoundRect({25, 4, 14, 44}, 7),      // index finger
                                                   Shape::Line({20, 60}, {9, 44}, 13),        // thumb
                                                   Shape::RoundRect({16, 38, 40, 38}, 14),    // palm
                                                   Shape::RoundRect({37, 34, 13, 18}, 6.5f),  // folded fingers
                                                   Shape::RoundRect({43, 38, 13, 18}, 6.5f),
                                                   Shape::RoundRect({47, 44, 11, 16}, 5.5f)};
                        // Index 2 is the palm, so reordering the array moves the shadow to another
                        // part.
                        c.Glow(parts[2], 3, Color(0, 0, 0, 0.35f), {0, 2});
                        // All outlines go down before the first fill. The fills then hide the
                        // lines where parts overlap, and only the outer contour of the hand
                        // remains; stroking and filling part by part would leave lines across the
                        // palm.
                        for (const Shape& s : parts) c.Stroke(s, 3, rim);
                        for (const Shape& s : parts) c.Fill(s, skin);
                        for (float y : {45.0f, 50.0f}) {
                          c.Fill(Shape::Line({41, y}, {53, y + 4}, 1.5f), engine::Paint::Solid(Hex(0xd98a5a, 0.8f)));
                        }
                        c.Fill(Shape::RoundRect({28, 7, 8, 8}, 4), engine::Paint::Solid(Color(1, 1, 1, 0.7f)));
                      }),
      {0.5f, 1.0f});
  atlas.Add(
      "ig_tuto_badge",
      ArtKit::Painted(atlas, {96, 40},
                      [](Canvas& c) {
                        c.Glow(Shape::RoundRect({4, 6, 88, 30}, 15), 3, Hex(0xffb347, 0.7f));
                        // Radius 15 is half the height of 30, so the ends are full half circles.
                        c.Fill(Shape::RoundRect({4, 4, 88, 30}, 15),
                               engine::Paint::Linear({0, 4}, Hex(0xffe08a), {0, 34}, Hex(0xff7a2a)));
                        c.Stroke(Shape::RoundRect({4, 4, 88, 30}, 15), 2.5f, engine::Paint::Solid(Color::White()));
                      }),
      {0.5f, 0.5f}, 18);
}
