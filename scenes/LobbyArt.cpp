#include "scenes/LobbyArt.h"

#include "engine/video/Canvas.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/ArtKit.h"

using namespace engine;

namespace {

Color Hex(uint32_t rgb, float a = 1) { return Color::FromHex(rgb, a); }

}  // namespace

void LobbyArt::Paint(SpriteAtlas& atlas) {
  // A deep blue card with a light rim, sliced so that it frames a view of any size; its clear margin
  // keeps neighbouring views apart while the sprites themselves touch.
  atlas.Add("lb_view",
            ArtKit::Painted(atlas, {96, 96},
                            [](Canvas& c) {
                              c.Fill(Shape::RoundRect({12, 12, 72, 72}, 22),
                                     Paint::Linear({0, 0}, Hex(0x25356d), {0, 96}, Hex(0x141d45)));
                              c.Stroke(Shape::RoundRect({12, 12, 72, 72}, 22), 3, Paint::Solid(Hex(0x5d7fe0, 0.8f)));
                            }),
            {0.5f, 0.5f}, 40);
  // The stage mode: a winding road of stage dots up to a flag.
  atlas.Add("lb_mode_stage", ArtKit::Painted(atlas, {160, 160}, [](Canvas& c) {
              c.Fill(Shape::Circle({80, 80}, 74), Paint::Radial({70, 60}, 90, Hex(0xffc45a), Hex(0xc26a12)));
              c.Stroke(Shape::Circle({80, 80}, 74), 5, Paint::Solid(Hex(0xffe066)));
              const Vec2 dots[] = {{44, 122}, {76, 114}, {104, 98}, {82, 80}, {54, 66}};
              for (Vec2 p : dots) c.Fill(Shape::Circle(p, 10), Paint::Solid(Color::White()));
              c.Fill(Shape::RoundRect({86, 26, 6, 46}, 3), Paint::Solid(Hex(0x3b2a1a)));
              c.Fill(Shape::RoundRect({92, 28, 34, 22}, 4), Paint::Solid(Hex(0xff5a7a)));
            }));
  // A padlock on a mode that is not open yet.
  atlas.Add(
      "lb_lock", ArtKit::Painted(atlas, {72, 72}, [](Canvas& c) {
        c.Stroke(Shape::RoundRect({22, 8, 28, 40}, 14), 7, Paint::Solid(Hex(0xc9d2ec)));
        c.Fill(Shape::RoundRect({12, 30, 48, 36}, 8), Paint::Linear({0, 30}, Hex(0xffe066), {0, 66}, Hex(0xd99a1e)));
        c.Fill(Shape::Circle({36, 46}, 5), Paint::Solid(Hex(0x5a3a00)));
      }));
}
