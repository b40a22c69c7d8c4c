/*
 * Draws the demonstration scene's sprites with vector shapes and synthesises its two short sounds,
 * so neither needs a file. Paint hands each finished image to the atlas under the name the scene's
 * sprites use, and AddSounds registers clips that DemoBoard later looks up by name.
 */
#include "scenes/DemoArt.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipSynth.h"
#include "engine/video/Canvas.h"
#include "engine/video/Image.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "engine/video/SpriteAtlas.h"

using namespace engine;

namespace {

// An image of `w` x `h` logical pixels painted by `paint` on a canvas at the atlas's scale.
template <class F>
Image PaintImage(const SpriteAtlas& atlas, float w, float h, F&& paint) {
  // Sizes are rounded up so that a fractional scale cuts nothing off: 72 units at 1.3 make 93.6,
  // hence 94 pixels. The canvas gets the same scale, which lets the painters work in logical
  // units.
  float s = atlas.PaintScale();
  Image image(static_cast<int>(std::ceil(w * s)), static_cast<int>(std::ceil(h * s)));
  Canvas canvas(image, s);
  paint(canvas);
  return image;
}

}  // namespace

void DemoArt::Paint(SpriteAtlas& atlas) {
  atlas.Add("white", PaintImage(atlas, 8, 8, [](Canvas& c) { c.Clear(Color::White()); }));
  atlas.Add("bg", PaintImage(atlas, 72, 128, [](Canvas& c) {
              c.Fill(Shape::RoundRect({0, 0, 72, 128}, 0),
                     Paint::Linear({0, 0}, Color::FromHex(0x1b2a4a), {0, 128}, Color::FromHex(0x0c1226)));
            }));
  // The disc's radius of 15 matches the collider DemoBoard gives a ball; the other 5 units on each
  // side leave room for the shadow.
  atlas.Add("ball", PaintImage(atlas, 40, 40, [](Canvas& c) {
              c.Glow(Shape::Circle({20, 20}, 15), 4, Color(0, 0, 0, 0.35f), {0, 2});
              c.Fill(Shape::Circle({20, 20}, 15),
                     Paint::Radial({15, 14}, 18, Color::FromHex(0xfff6c8), Color::FromHex(0xf2a81d)));
              c.Stroke(Shape::Circle({20, 20}, 15), 2, Paint::Solid(Color::FromHex(0xb36b00)));
            }));
  // The slice border of 10 takes in the whole rounded corner (inset 1 + radius 8 = 9), so
  // stretching a wall leaves its corners round.
  atlas.Add("wall", PaintImage(atlas, 32, 32, [](Canvas& c) {
              c.Fill(Shape::RoundRect({1, 1, 30, 30}, 8),
                     Paint::Linear({0, 0}, Color::FromHex(0x6ad1ff), {0, 32}, Color::FromHex(0x2c7fd6)));
              c.Stroke(Shape::RoundRect({1, 1, 30, 30}, 8), 2, Paint::Solid(Color::FromHex(0xd8f3ff)));
            }),
            {0.5f, 0.5f}, 10);
  // Same rule as the wall: 4 + 18 = 22 fits within the border of 24.
  atlas.Add("button", PaintImage(atlas, 64, 64, [](Canvas& c) {
              c.Glow(Shape::RoundRect({4, 6, 56, 52}, 18), 5, Color(0, 0, 0, 0.4f), {0, 3});
              c.Fill(Shape::RoundRect({4, 4, 56, 52}, 18),
                     Paint::Linear({0, 4}, Color::FromHex(0x7be36b), {0, 56}, Color::FromHex(0x2f9e44)));
              c.Stroke(Shape::RoundRect({4, 4, 56, 52}, 18), 3, Paint::Solid(Color::FromHex(0xe9ffe0)));
            }),
            {0.5f, 0.5f}, 24);
}

void DemoArt::AddSounds(AudioBackend& audio) {
  ClipSynth::Signal tap = ClipSynth::Tone(ClipSynth::Wave::Sine, 880, 660, 0.08);
  ClipSynth::ExpDecay(tap, 0.02);
  // The decay has to be applied before this, since the move gives the samples away.
  audio.AddClip(ClipSynth::ToClip("tap", std::move(tap)));
  ClipSynth::Signal bounce = ClipSynth::Tone(ClipSynth::Wave::Triangle, 520, 300, 0.06);
  ClipSynth::ExpDecay(bounce, 0.015);
  ClipSynth::Gain(bounce, 0.5f);
  audio.AddClip(ClipSynth::ToClip("bounce", std::move(bounce)));
}
