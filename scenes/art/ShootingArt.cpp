#include "scenes/art/ShootingArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/video/Canvas.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/art/ArtKit.h"

using namespace engine;

namespace {

const Color kShotWhite = Color::White();
constexpr uint32_t kShotSteel = 0x5b6b9a, kSteelDark = 0x27305a, kSteelLight = 0xb9c6ff;

// The turret: a dome on a wide plinth, steel blue with a gold band and rivets.
void CannonBase(Canvas& c) {
  c.Glow(Shape::RoundRect({6, 40, 128, 36}, 14), 4, Color(0, 0, 0, 0.45f), {0, 3});
  c.Fill(Shape::RoundRect({6, 40, 128, 36}, 14), Paint::Solid(Hex(kSteelDark)));
  c.Fill(Shape::RoundRect({6, 38, 128, 32}, 14), Paint::Linear({0, 38}, Hex(0x7c8cc4), {0, 70}, Hex(0x3a4577)));
  c.Fill(Shape::Circle({70, 44}, 40), Paint::Solid(Hex(kSteelDark)));
  c.Fill(Shape::Circle({70, 41}, 38), Paint::Radial({58, 26}, 52, Hex(kSteelLight), Hex(kShotSteel)));
  c.Fill(Shape::RoundRect({14, 50, 112, 8}, 4), Paint::Solid(Hex(0xffc34d)));
  for (float x : {24.0f, 46.0f, 94.0f, 116.0f}) c.Fill(Shape::Circle({x, 64}, 3), Paint::Solid(Hex(0xdfe6ff)));
  ArtKit::Gloss(c, 44, 8, 52, 16, 8, 0.7f);
}

// The barrel, muzzle up: a tapered tube with rings, the pivot at its foot.
void CannonBarrel(Canvas& c) {
  std::vector<Vec2> tube{{10, 100}, {14, 14}, {38, 14}, {42, 100}};
  c.Glow(Shape::Polygon(tube, 4), 3, Color(0, 0, 0, 0.4f));
  c.Fill(Shape::Polygon(tube, 4), Paint::Solid(Hex(kSteelDark)));
  std::vector<Vec2> face{{13, 98}, {17, 16}, {35, 16}, {39, 98}};
  c.Fill(Shape::Polygon(face, 3), Paint::Linear({13, 0}, Hex(0x8e9ddb), {39, 0}, Hex(0x404c83)));
  c.Fill(Shape::RoundRect({8, 4, 36, 18}, 6), Paint::Solid(Hex(kSteelDark)));
  c.Fill(Shape::RoundRect({9, 5, 34, 14}, 5), Paint::Linear({0, 5}, Hex(0xffe08a), {0, 19}, Hex(0xf29a1f)));
  for (float y : {44.0f, 70.0f}) c.Fill(Shape::RoundRect({12, y, 28, 6}, 3), Paint::Solid(Hex(0xffc34d)));
  c.Fill(Shape::RoundRect({18, 24, 5, 64}, 2.5f), Paint::Solid(Color(1, 1, 1, 0.35f)));
}

// A star of fire at the muzzle.
void MuzzleFlash(Canvas& c) {
  c.Glow(Shape::Circle({32, 32}, 16), 10, Hex(0xffb347, 0.8f));
  c.Fill(ArtKit::Star({32, 32}, 30, 12, 8, 2), Paint::Radial({32, 32}, 30, Hex(0xfffbe0), Hex(0xff8a1f, 0.9f)));
  c.Fill(Shape::Circle({32, 32}, 9), Paint::Solid(kShotWhite));
}

// The lamp on the turret: lit green while it fires; the stop tints it red.
void Lamp(Canvas& c) {
  c.Glow(Shape::Circle({12, 12}, 8), 3, Color(1, 1, 1, 0.6f));
  c.Fill(Shape::Circle({12, 12}, 8), Paint::Radial({9, 9}, 10, kShotWhite, Color(0.85f, 0.85f, 0.85f)));
}

// An upgrade button: a rounded candy face, bright when it can be bought, grey when not.
void ButtonFace(Canvas& c, uint32_t top, uint32_t bottom, uint32_t lip) {
  const Rect r{4, 4, 152, 108};
  c.Glow(Shape::RoundRect(r, 22), 4, Color(0, 0, 0, 0.45f), {0, 3});
  c.Fill(Shape::RoundRect(r, 22), Paint::Solid(Hex(lip)));
  c.Fill(Shape::RoundRect({r.x, r.y, r.w, r.h - 7}, 22),
         Paint::Linear({0, r.y}, Hex(top), {0, r.y + r.h}, Hex(bottom)));
  c.Stroke(Shape::RoundRect({r.x + 2, r.y + 2, r.w - 4, r.h - 11}, 20), 2.5f, Paint::Solid(Color(1, 1, 1, 0.55f)));
  ArtKit::Gloss(c, r.x + 10, r.y + 6, r.w - 20, 26, 14, 0.6f);
}

void Badge(Canvas& c, uint32_t color) {
  c.Glow(Shape::Circle({28, 28}, 24), 3, Color(0, 0, 0, 0.35f), {0, 2});
  c.Fill(Shape::Circle({28, 28}, 24), Paint::Solid(kShotWhite));
  c.Fill(Shape::Circle({28, 28}, 21), Paint::Solid(Hex(color)));
}

void IconPlus(Canvas& c) {
  Badge(c, 0x3fbf5f);
  c.Fill(Shape::Circle({22, 30}, 9), Paint::Radial({19, 27}, 10, kShotWhite, Hex(0xcfe9ff)));
  c.Fill(Shape::Line({38, 18}, {38, 34}, 5), Paint::Solid(kShotWhite));
  c.Fill(Shape::Line({30, 26}, {46, 26}, 5), Paint::Solid(kShotWhite));
}

void IconAttack(Canvas& c) {
  Badge(c, 0xe5375f);
  // A fist of a ball with burst lines: more damage.
  c.Fill(ArtKit::Star({28, 28}, 17, 8, 6, 1), Paint::Solid(Hex(0xffe066)));
  c.Fill(Shape::Circle({28, 28}, 7), Paint::Solid(kShotWhite));
}

void IconFire(Canvas& c) {
  Badge(c, 0xf28a1f);
  // Three balls in a row: a faster fire.
  for (int i = 0; i < 3; ++i) {
    const float y = 40 - 11.0f * static_cast<float>(i);
    c.Fill(Shape::Circle({28, y}, 5.5f - static_cast<float>(i)), Paint::Solid(Color(1, 1, 1, 1 - 0.25f * i)));
  }
  c.Fill(Shape::Line({17, 14}, {17, 40}, 3), Paint::Solid(Color(1, 1, 1, 0.6f)));
  c.Fill(Shape::Line({39, 14}, {39, 40}, 3), Paint::Solid(Color(1, 1, 1, 0.6f)));
}

void IconSpeed(Canvas& c) {
  Badge(c, 0x3f7cf2);
  // A ball with speed streaks: faster balls.
  for (float y : {22.0f, 28.0f, 34.0f}) c.Fill(Shape::Line({12, y}, {28, y}, 3), Paint::Solid(Color(1, 1, 1, 0.7f)));
  c.Fill(Shape::Circle({36, 28}, 9), Paint::Radial({33, 25}, 10, kShotWhite, Hex(0xcfe9ff)));
}

// The money of the shooting game: a cut green gem.
void MoneyGem(Canvas& c) {
  std::vector<Vec2> gem{{8, 16}, {16, 6}, {32, 6}, {40, 16}, {24, 42}};
  c.Glow(Shape::Polygon(gem, 2), 3, Hex(0x3fe08a, 0.6f));
  c.Fill(Shape::Polygon(gem, 2), Paint::Linear({0, 6}, Hex(0x9dffcb), {0, 42}, Hex(0x16a35a)));
  c.Fill(Shape::Polygon({{8, 16}, {40, 16}, {24, 42}}, 1), Paint::Solid(Hex(0x22c46c, 0.85f)));
  c.Fill(Shape::Polygon({{16, 6}, {24, 16}, {32, 6}}, 1), Paint::Solid(Color(1, 1, 1, 0.45f)));
}

// The shooting field behind its window: a deep night blue with faint cells and a rim of light.
void FieldWindow(Canvas& c) {
  const Rect r{2, 2, 124, 124};
  c.Fill(Shape::RoundRect(r, 18), Paint::Linear({0, 2}, Hex(0x1b2250), {0, 126}, Hex(0x0d1330)));
  for (float x = 18; x < 120; x += 16) c.Fill(Shape::Line({x, 4}, {x, 124}, 1), Paint::Solid(Hex(0x9fb4ff, 0.06f)));
  c.Stroke(Shape::RoundRect(r, 18), 3, Paint::Solid(Hex(0x6f86ff, 0.7f)));
}

// The top of the window, where the rows come in: a striped steel rail.
void TopRail(Canvas& c) {
  c.Fill(Shape::RoundRect({2, 2, 124, 24}, 10), Paint::Linear({0, 2}, Hex(0x8e9ddb), {0, 26}, Hex(0x2f3868)));
  for (float x = -8; x < 128; x += 20) {
    c.Fill(Shape::Polygon({{x, 22}, {x + 10, 6}, {x + 16, 6}, {x + 6, 22}}), Paint::Solid(Hex(0xffc34d, 0.8f)));
  }
  c.Stroke(Shape::RoundRect({2, 2, 124, 24}, 10), 2, Paint::Solid(Hex(0xdfe6ff, 0.8f)));
}

}  // namespace

void ShootingArt::Paint(SpriteAtlas& atlas) {
  ArtKit::AddAll(atlas,
                 {
                     {"sh_cannon_base", {140, 80}, 0, CannonBase},
                     {"sh_muzzle", {64, 64}, 0, MuzzleFlash},
                     {"sh_lamp", {24, 24}, 0, Lamp},
                     {"sh_btn_on", {160, 116}, 30, [](Canvas& c) { ButtonFace(c, 0xffd966, 0xf29a1f, 0xa85a00); }},
                     {"sh_btn_off", {160, 116}, 30, [](Canvas& c) { ButtonFace(c, 0x9aa3c2, 0x5d6690, 0x363d5e); }},
                     {"sh_icon_plus", {56, 56}, 0, IconPlus},
                     {"sh_icon_attack", {56, 56}, 0, IconAttack},
                     {"sh_icon_fire", {56, 56}, 0, IconFire},
                     {"sh_icon_speed", {56, 56}, 0, IconSpeed},
                     {"sh_money", {48, 48}, 0, MoneyGem},
                     {"sh_window", {128, 128}, 24, FieldWindow},
                     {"sh_rail", {128, 28}, 12, TopRail},
                     {"sh_cannon_barrel", {52, 104}, 0, CannonBarrel},
                 });
}
