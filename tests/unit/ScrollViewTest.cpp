/*
 * Feeds pointer events to a scroll list and a slider and checks where the content, the buttons and
 * the thumb end up. The list fixture builds its scene on load, and Pointer gives an event a frame
 * of its own, so drags advance step by step. The list tests cover clicks against drags, coasting,
 * springing back and centring, with 0 to 300 as the resting range of the content. The slider test
 * builds its own world and checks values, clamping and steps.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UICollider.h"

using namespace engine;

namespace {

struct ScrollViewTest : ::testing::Test {
  World world;
  ScrollView* view = nullptr;
  Node* items[5] = {};
  int clicks = 0;

  // A 200x200 clipped list holding five 100-tall buttons stacked downwards from the top.
  void SetUp() override {
    // The builder runs inside LoadSceneNow and fills view and items, which are null until then.
    world.RegisterScene(0, "Levels", [this](Scene& s) {
      Node* list = s.CreateNode("List");
      auto* panel = list->AddComponent<Panel>();
      panel->clipping = true;
      panel->clipRect = {-100, -100, 200, 200};
      list->AddComponent<UICollider>()->size = {200, 200};
      view = list->AddComponent<ScrollView>();
      view->content = s.CreateNode("Content", list);
      for (int i = 0; i < 5; ++i) {
        items[i] = s.CreateNode("Level" + std::to_string(i), view->content);
        // Centres lie at 50, -50, -150, -250 and -350. The five buttons are 500 tall and the
        // window 200, so the content can rest from 0 to 500 - 200 = 300.
        items[i]->SetLocalPosition({0, 50.0f - 100.0f * i});
        items[i]->AddComponent<Sprite>()->SetSize({200, 100});
        items[i]->AddComponent<UICollider>();
        items[i]->AddComponent<DragScrollView>();
        items[i]->AddComponent<Button>()->onClick.push_back([this] { ++clicks; });
      }
    });
    world.LoadSceneNow(0);
    world.Frame(1.0 / 60);
  }
  void Pointer(PointerEvent::Type type, Vec2 at) {
    world.input().PushPointer(type, at);
    world.Frame(1.0 / 60);
  }
  // The value grows as the list is scrolled towards its last items.
  float ContentY() const { return view->content->localPosition().y; }
};

TEST_F(ScrollViewTest, ScrollingOverAButtonDoesNotClickIt) {
  Pointer(PointerEvent::Type::Down, {0, 50});
  // Five moves of 30 carry the finger from 50 to 200, and the content follows by the same 150.
  for (int i = 1; i <= 5; ++i) Pointer(PointerEvent::Type::Move, {0, 50.0f + 30 * i});
  EXPECT_NEAR(ContentY(), 150, 1e-3);
  Pointer(PointerEvent::Type::Up, {0, 200});
  EXPECT_EQ(clicks, 0);
  world.RunFor(1.0);
  EXPECT_GT(ContentY(), 150) << "a flick keeps coasting after release";
  // The bottom of the list is at 300; the extra 0.5 allows for a spring that has not fully
  // settled.
  EXPECT_LE(ContentY(), 300.5f) << "and stops inside the list";

  // A press and release on one spot does click, so the missing click above was due to the drag.
  Pointer(PointerEvent::Type::Down, {0, 50});
  Pointer(PointerEvent::Type::Up, {0, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, SpringsBackInsideItsBoundsAfterAnOverDrag) {
  Pointer(PointerEvent::Type::Down, {0, 0});
  Pointer(PointerEvent::Type::Move, {0, -80});
  Pointer(PointerEvent::Type::Move, {0, -160});  // past the top: the content lags behind the finger
  // The content stands 40 short of the finger's 160.
  EXPECT_NEAR(ContentY(), -120, 1e-3);
  EXPECT_NE(view->ConstrainOffset(), Vec2{});
  Pointer(PointerEvent::Type::Up, {0, -160});
  world.RunFor(1.5);
  EXPECT_NEAR(ContentY(), 0, 0.01f);
  EXPECT_EQ(view->ConstrainOffset(), Vec2{});
}

TEST_F(ScrollViewTest, CenterOnBringsAChildToTheMiddleAndReportsOnce) {
  int finished = 0;
  view->onCenterFinished.push_back([&] { ++finished; });
  world.clock().timeScale = 0;  // menus scroll while the game is paused
  view->CenterOn(items[2]);
  world.RunFor(2.0);
  // Item 2 lies at -150 in the content, so the content has to rise by 150, well inside its range.
  EXPECT_NEAR(items[2]->position().y, 0, 0.01f);
  EXPECT_EQ(finished, 1);
  view->CenterOn(items[4]);  // the last one can only come as far as the bottom edge allows
  world.RunFor(2.0);
  // Centring item 4 would need an offset of 350, but the range ends at 300, so it stops at y =
  // -50. The finish is still reported.
  EXPECT_NEAR(ContentY(), 300, 0.01f);
  EXPECT_EQ(finished, 2);
}

TEST(Slider, ValueFollowsTheDragAndSnapsToSteps) {
  World world;
  Slider* slider = nullptr;
  Node* thumb = nullptr;
  world.RegisterScene(0, "Settings", [&](Scene& s) {
    Node* bar = s.CreateNode("Volume");
    bar->SetLocalPosition({100, 0});
    bar->AddComponent<UICollider>()->size = {200, 40};
    slider = bar->AddComponent<Slider>();
    thumb = s.CreateNode("Thumb", bar);
    slider->thumb = thumb;
  });
  world.LoadSceneNow(0);
  std::vector<float> changes;
  slider->onChange.push_back([&](float v) { changes.push_back(v); });
  world.input().PushPointer(PointerEvent::Type::Down, {50, 0});
  world.Frame(1.0 / 60);
  // The bar is 200 wide around x = 100 and spans 0 to 200, so a press at 50 gives 50 / 200 = 0.25.
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  world.input().PushPointer(PointerEvent::Type::Move, {150, 10});
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // The thumb's position is relative to the bar: 150 - 100 = 50.
  EXPECT_FLOAT_EQ(thumb->localPosition().x, 50);
  world.input().PushPointer(PointerEvent::Type::Move, {400, 0});  // past the end: clamped
  world.input().PushPointer(PointerEvent::Type::Up, {400, 0});
  world.Frame(1.0 / 60);
  // The move to 400 is reported once as 1.0, and the release at the same place adds no further
  // change.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));

  // Five steps are five stops, 0, 0.25, 0.5, 0.75 and 1, and 0.3 is nearest to 0.25.
  slider->steps = 5;
  slider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

}  // namespace
