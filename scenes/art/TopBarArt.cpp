/*
 * Draws the top-bar sprites in code and hands them to the atlas by name. Layers are painted back
 * to front, so the order of the calls decides what covers what: a glow or dark base, then the
 * gradient face, then the light touches. StarFace draws both star sprites; the lit one gets a halo
 * painted before it and the empty slot gets darker colours and no glint.
 */
#include "scenes/art/TopBarArt.h"

#include "engine/video/Canvas.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/art/ArtKit.h"

using namespace engine;

namespace {

// A plump five-pointed star with a dark rim, a warm gradient and a glint.
void StarFace(Canvas& c, uint32_t top, uint32_t bottom, uint32_t rim, float gloss) {
  c.Glow(ArtKit::Star({32, 35}, 27, 13, 5, 3), 2.5f, Color(0, 0, 0, 0.35f));
  c.Fill(ArtKit::Star({32, 33}, 27, 13, 5, 3), engine::Paint::Solid(Hex(rim)));
  // Radius 23 inside the rim's 27 leaves the dark edge visible. The gradient runs from 33 - 23 =
  // 10 to 33 + 23 = 56, the full reach of this star.
  c.Fill(ArtKit::Star({32, 33}, 23, 11, 5, 2), engine::Paint::Linear({0, 10}, Hex(top), {0, 56}, Hex(bottom)));
  if (gloss > 0) c.Fill(Shape::Circle({25, 24}, 4.5f), engine::Paint::Solid(Color(1, 1, 1, gloss)));
}

}  // namespace

void TopBarArt::Paint(SpriteAtlas& atlas) {
  atlas.Add("ig_star", ArtKit::Painted(atlas, {64, 64}, [](Canvas& c) {
              c.Glow(ArtKit::Star({32, 33}, 28, 14, 5, 3), 5, Hex(0xffe27a, 0.55f));
              StarFace(c, 0xfff4a8, 0xffa81e, 0xb05a00, 0.8f);
            }));
  atlas.Add("ig_star_slot",
            ArtKit::Painted(atlas, {64, 64}, [](Canvas& c) { StarFace(c, 0x31437e, 0x1d2a57, 0x0d1430, 0); }));
  // The trough the score fills: a dark inset pill.
  atlas.Add(
      "ig_bar_bg",
      ArtKit::Painted(atlas, {64, 32},
                      [](Canvas& c) {
                        // Inside this member function a bare Paint would name the function itself,
                        // so the engine's type has to be qualified here.
                        c.Fill(Shape::RoundRect({1, 2, 62, 28}, 14), engine::Paint::Solid(Hex(0x0b1230)));
                        c.Fill(Shape::RoundRect({3, 4, 58, 24}, 12),
                               engine::Paint::Linear({0, 4}, Hex(0x141d45), {0, 28}, Hex(0x22306a)));
                        c.Stroke(Shape::RoundRect({1, 2, 62, 28}, 14), 2, engine::Paint::Solid(Hex(0x5d7fe0, 0.7f)));
                      }),
      {0.5f, 0.5f}, 15);
  // The fill: candy orange to gold with a light top band; its left pivot lets the bar grow rightwards.
  atlas.Add(
      "ig_bar_fill",
      ArtKit::Painted(atlas, {48, 24},
                      [](Canvas& c) {
                        // The pill fills the whole 48 px width with no margin, so the left pivot
                        // lies exactly on its visible end.
                        c.Fill(Shape::RoundRect({0, 0, 48, 24}, 11),
                               engine::Paint::Linear({0, 0}, Hex(0xffe45c), {0, 24}, Hex(0xff8a1e)));
                        c.Fill(Shape::RoundRect({4, 3, 40, 7}, 3.5f), engine::Paint::Solid(Color(1, 1, 1, 0.45f)));
                      }),
      {0.0f, 0.5f}, 11);
  atlas.Add("ig_bar_glow",
            ArtKit::Painted(atlas, {96, 56},
                            [](Canvas& c) {
                              // The shape stays 14 px inside the picture on all four sides, which
                              // leaves the glow room to fade out.
                              c.Glow(Shape::RoundRect({14, 14, 68, 28}, 14), 7, Hex(0xfff1a0, 0.9f));
                            }),
            {0.5f, 0.5f}, 27);
  // The plaque behind a mode's name.
  atlas.Add(
      "ig_plaque",
      ArtKit::Painted(atlas, {96, 48},
                      [](Canvas& c) {
                        c.Fill(Shape::RoundRect({2, 4, 92, 42}, 20), engine::Paint::Solid(Hex(0x0d1433)));
                        // The face ends at y 42 and the base at 46, leaving a 4 px dark lip below.
                        c.Fill(Shape::RoundRect({2, 2, 92, 40}, 20),
                               engine::Paint::Linear({0, 2}, Hex(0x6b5cff), {0, 42}, Hex(0x3b2fb8)));
                        c.Fill(Shape::RoundRect({8, 5, 80, 13}, 6.5f), engine::Paint::Solid(Color(1, 1, 1, 0.2f)));
                      }),
      {0.5f, 0.5f}, 22);
}
