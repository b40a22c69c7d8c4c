/*
 * Checks which parts of the screen must be drawn again when one frame's draw list follows another.
 * Frames are built from flat quads, handed in pairs to a DrawDamage, and its answer is probed with
 * points: some must lie in a damage rectangle, others must not. Probing points leaves the exact
 * shape and number of the rectangles free. Cases where no partial answer is expected look only at
 * the Whole and None flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/video/DrawDamage.h"

using namespace engine;

namespace {

// A frame of flat quads, each a rectangle in world units.
DrawList Frame(const std::vector<Rect>& quads, Color color = Color::White()) {
  // The corners run round the rectangle in order, and the list order is the drawing order, so a
  // later quad lies over an earlier one.
  DrawList list;
  for (const Rect& r : quads) {
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    list.AddQuad(DrawTexture::None, corners, {}, color);
  }
  return list;
}

// Tests the union: one rectangle holding the point is enough, and an empty list covers nothing.
bool Covers(const std::vector<Rect>& rects, Vec2 p) {
  for (const Rect& r : rects) {
    if (r.Contains(p)) return true;
  }
  return false;
}

}  // namespace

TEST(DrawDamage, FindsTheChangedPartsOnly) {
  const Rect backdrop{-360, -640, 720, 1280}, glow{-100, 300, 40, 40}, number{200, -500, 30, 30};
  struct Case {
    std::string name;
    DrawList shown, next;
    std::vector<Vec2> redrawn, left;  // points that must be drawn again, points that must not
  };
  // Points inside a changed quad count even where its pixels look alike. In the last case the glow
  // grows from 40 to 41 units high, yet (-80, 320), deep inside it, must be redrawn. There (0, 0)
  // lies between the two changes, so one box round both would fail.
  const std::vector<Case> cases = {
      {"a quad moved",
       Frame({backdrop, glow, number}),
       Frame({backdrop, {-90, 300, 40, 40}, number}),
       {{-80, 320}, {-55, 320}},
       {{0, 0}, {215, -485}, {-300, -600}}},
      {"a quad came", Frame({backdrop, number}), Frame({backdrop, glow, number}), {{-80, 320}}, {{0, 0}, {215, -485}}},
      {"a quad went", Frame({backdrop, glow, number}), Frame({backdrop, number}), {{-80, 320}}, {{0, 0}, {215, -485}}},
      {"a quad came under another that stays",
       Frame({backdrop, number}),
       Frame({backdrop, {190, -510, 50, 50}, number}),
       {{215, -485}, {195, -505}},
       {{0, 0}}},
      {"two far apart changed",
       Frame({backdrop, glow, number}),
       Frame({backdrop, {-100, 300, 40, 41}, {200, -500, 31, 30}}),
       {{-80, 320}, {215, -485}},
       {{0, 0}, {300, 500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawDamage damage;
    damage.Compare(c.shown, c.next);
    ASSERT_FALSE(damage.Whole());
    ASSERT_FALSE(damage.None());
    for (Vec2 p : c.redrawn) EXPECT_TRUE(Covers(damage.Rects(), p)) << p.x << "," << p.y;
    for (Vec2 p : c.left) EXPECT_FALSE(Covers(damage.Rects(), p)) << p.x << "," << p.y;
  }
}

TEST(DrawDamage, TheSameFrameIsNothingAndANewCameraOrWaveIsTheWholeScreen) {
  const DrawList a = Frame({{-100, -100, 50, 50}, {0, 0, 10, 10}});
  DrawDamage damage;
  damage.Compare(a, a);
  EXPECT_TRUE(damage.None());
  EXPECT_EQ(damage.Head(), 4u);  // two quads, two triangles each
  DrawList shaken = a;
  shaken.SetCamera({3, 0});
  damage.Compare(a, shaken);
  EXPECT_TRUE(damage.Whole());
  DrawList rippled = a;
  rippled.AddShockWave(ShockWave{{0, 0}, 40, 60, 0.5f});
  // Comparing the list with itself shows that a wave alone forces the whole screen, without any
  // difference between the frames.
  damage.Compare(rippled, rippled);
  EXPECT_TRUE(damage.Whole());
}

TEST(DrawDamage, ACutQuadOnlyCountsWhereItsClipLetsItDraw) {
  DrawList shown, next;
  for (DrawList* list : {&shown, &next}) {
    list->PushClip({-360, 0, 720, 200});
    // Both quads reach from y -600 to 600 but the clip keeps only 0 to 200. So (-250, 100) is
    // damage from the old place, while (-250, -300), inside the same quad, is not.
    const float x = list == &shown ? -300.0f : 100.0f;
    const Vec2 corners[4] = {{x, -600}, {x + 100, -600}, {x + 100, 600}, {x, 600}};
    list->AddQuad(DrawTexture::None, corners, {}, Color::White());
    list->PopClip();
  }
  DrawDamage damage;
  damage.Compare(shown, next);
  ASSERT_FALSE(damage.Whole());
  EXPECT_TRUE(Covers(damage.Rects(), {-250, 100}));
  EXPECT_TRUE(Covers(damage.Rects(), {150, 100}));
  EXPECT_FALSE(Covers(damage.Rects(), {-250, -300}));
  EXPECT_FALSE(Covers(damage.Rects(), {150, 500}));
}
