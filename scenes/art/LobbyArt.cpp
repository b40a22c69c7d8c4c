#include "scenes/art/LobbyArt.h"

#include "engine/video/Canvas.h"
#include "engine/video/Image.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/art/ArtKit.h"

using namespace engine;

namespace {

// A chapter row's background: a rounded card in `top` to `bottom` with a darker rim.
Image RowCard(const SpriteAtlas& atlas, uint32_t top, uint32_t bottom, uint32_t rim) {
  return ArtKit::Painted(atlas, {96, 96}, [=](Canvas& c) {
    c.Fill(Shape::RoundRect({4, 4, 88, 88}, 24), Paint::Linear({0, 4}, Hex(top), {0, 92}, Hex(bottom)));
    c.Stroke(Shape::RoundRect({4, 4, 88, 88}, 24), 3, Paint::Solid(Hex(rim)));
  });
}

// A stage button's face: a rounded tile, or with `boss` a tile with two horns.
Image StageFace(const SpriteAtlas& atlas, bool boss, uint32_t top, uint32_t bottom, uint32_t rim) {
  return ArtKit::Painted(atlas, {100, 76}, [=](Canvas& c) {
    if (boss) {
      for (float x : {18.0f, 82.0f}) c.Fill(Shape::Circle({x, 12}, 10), Paint::Solid(Hex(rim)));
    }
    c.Fill(Shape::RoundRect({4, 8, 92, 64}, 16), Paint::Solid(Hex(rim)));
    c.Fill(Shape::RoundRect({8, 11, 84, 57}, 13), Paint::Linear({0, 11}, Hex(top), {0, 68}, Hex(bottom)));
    ArtKit::Gloss(c, 12, 14, 76, 18, 9, 0.35f);
  });
}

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
  atlas.Add("Btn_Gray", RowCard(atlas, 0xc9cfdf, 0xa3abc2, 0x7d86a3), {0.5f, 0.5f}, 30);
  atlas.Add("Btn_Brown", RowCard(atlas, 0xf3d3a3, 0xd9a86a, 0x9c6a32), {0.5f, 0.5f}, 30);
  atlas.Add("Btn_White", RowCard(atlas, 0xffffff, 0xeef2ff, 0xffc640), {0.5f, 0.5f}, 30);
  // Stage faces: locked, open, current; the boss stages' with horns.
  struct Face {
    const char* name;
    uint32_t top, bottom, rim;
  };
  const Face faces[] = {{"lb_stage_locked", 0x8d97b8, 0x6b7596, 0x4a5273},
                        {"lb_stage_open", 0x7fd2ff, 0x3a8fe0, 0x1f4f9a},
                        {"lb_stage_current", 0xffd36b, 0xff9f2e, 0xb0600a}};
  const Face bossFaces[] = {{"lb_boss_locked", 0x9a8db8, 0x75699a, 0x4d4373},
                            {"lb_boss_open", 0xff8fb1, 0xd84a78, 0x8a1f44},
                            {"lb_boss_current", 0xffb36b, 0xff5a2e, 0xa0300a}};
  for (const Face& f : faces) atlas.Add(f.name, StageFace(atlas, false, f.top, f.bottom, f.rim));
  for (const Face& f : bossFaces) atlas.Add(f.name, StageFace(atlas, true, f.top, f.bottom, f.rim));
  atlas.Add("lb_lock_small", ArtKit::Painted(atlas, {32, 32}, [](Canvas& c) {
              c.Stroke(Shape::RoundRect({10, 3, 12, 18}, 6), 3, Paint::Solid(Hex(0xe8ecff)));
              c.Fill(Shape::RoundRect({5, 13, 22, 17}, 4), Paint::Solid(Hex(0xe8ecff)));
            }));
  atlas.Add("lb_lock_boss", ArtKit::Painted(atlas, {32, 32}, [](Canvas& c) {
              c.Stroke(Shape::RoundRect({10, 3, 12, 18}, 6), 3, Paint::Solid(Hex(0xffb3c8)));
              c.Fill(Shape::RoundRect({5, 13, 22, 17}, 4), Paint::Solid(Hex(0xff5a7a)));
            }));
  // The boss stage's mark: a little crowned face.
  atlas.Add("lb_boss_mark", ArtKit::Painted(atlas, {36, 36}, [](Canvas& c) {
              c.Fill(Shape::Circle({18, 21}, 13), Paint::Solid(Hex(0x8a1f44)));
              c.Fill(Shape::Circle({18, 21}, 11), Paint::Solid(Hex(0xff8fb1)));
              c.Fill(ArtKit::Star({18, 7}, 8, 4, 3, 1), Paint::Solid(Hex(0xffe066)));
              for (float x : {14.0f, 22.0f}) c.Fill(Shape::Circle({x, 20}, 2), Paint::Solid(Hex(0x2b1030)));
            }));
  // A padlock on a mode that is not open yet.
  atlas.Add(
      "lb_lock", ArtKit::Painted(atlas, {72, 72}, [](Canvas& c) {
        c.Stroke(Shape::RoundRect({22, 8, 28, 40}, 14), 7, Paint::Solid(Hex(0xc9d2ec)));
        c.Fill(Shape::RoundRect({12, 30, 48, 36}, 8), Paint::Linear({0, 30}, Hex(0xffe066), {0, 66}, Hex(0xd99a1e)));
        c.Fill(Shape::Circle({36, 46}, 5), Paint::Solid(Hex(0x5a3a00)));
      }));
  // A housing piece: a jigsaw piece with a little house on it, the sign of a chapter's reward until
  // the housing sets bring their own pictures.
  atlas.Add("lb_piece", ArtKit::Painted(atlas, {96, 96}, [](Canvas& c) {
              const engine::Paint body = engine::Paint::Linear({0, 14}, Hex(0x8fe07a), {0, 90}, Hex(0x3a9a3a));
              const engine::Paint rim = engine::Paint::Solid(Hex(0x1f5a22));
              c.Fill(Shape::RoundRect({10, 18, 68, 68}, 10), rim);
              c.Fill(Shape::Circle({44, 14}, 12), rim);
              c.Fill(Shape::Circle({82, 52}, 12), rim);
              c.Fill(Shape::RoundRect({13, 21, 62, 62}, 8), body);
              c.Fill(Shape::Circle({44, 14}, 9), body);
              c.Fill(Shape::Circle({82, 52}, 9), body);
              c.Fill(Shape::Polygon({{26, 52}, {44, 36}, {62, 52}}), Paint::Solid(Hex(0xff6a4a)));
              c.Fill(Shape::RoundRect({30, 52, 28, 22}, 2), Paint::Solid(Hex(0xfff4dc)));
              c.Fill(Shape::RoundRect({40, 60, 8, 14}, 2), Paint::Solid(Hex(0x8a5a2a)));
            }));
  // A new sign: a red badge with an exclamation mark.
  atlas.Add("lb_new", ArtKit::Painted(atlas, {48, 48}, [](Canvas& c) {
              c.Fill(Shape::Circle({24, 24}, 21), Paint::Solid(Color::White()));
              c.Fill(Shape::Circle({24, 24}, 18), Paint::Linear({0, 6}, Hex(0xff6a6a), {0, 42}, Hex(0xd0202a)));
              c.Fill(Shape::RoundRect({21, 11, 6, 17}, 3), Paint::Solid(Color::White()));
              c.Fill(Shape::Circle({24, 34}, 3.5f), Paint::Solid(Color::White()));
            }));
}
