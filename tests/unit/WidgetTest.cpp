/*
 * Checks the corners, fading, clipping, draw order and sizing of widgets on small node trees. The
 * fixture gives each test a fresh world whose one scene starts empty, since its builder does
 * nothing. Each test then creates its nodes under the parents it needs and compares the results
 * with values worked out by hand, without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

void ExpectNear(Vec2 a, Vec2 b) {
  // Rotation in floats leaves small errors, so corners are compared within 0.001.
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

struct WidgetTest : ::testing::Test {
  World world;
  Scene* scene = nullptr;
  void SetUp() override {
    world.RegisterScene(0, "Screen", [](Scene&) {});
    world.LoadSceneNow(0);
    scene = world.ActiveScene();
  }
};

TEST_F(WidgetTest, CornersFollowPivotRotationAndScale) {
  Node* n = scene->CreateNode("Bar");
  n->SetLocalPosition({10, 20});
  n->SetLocalRotation(90);
  n->SetLocalScale({2, 2});
  auto* w = n->AddComponent<Sprite>();
  w->width = 40;
  w->height = 10;
  w->pivot = {0, 0};
  // The corners run from the pivot corner along the width, then the height. The height of 10
  // doubles to 20 and turns to point left, so c[3] lies at x = 10 - 20 = -10.
  auto c = w->WorldCorners();
  ExpectNear(c[0], {10, 20});
  ExpectNear(c[1], {10, 100});  // the 40 wide edge now points up, doubled
  ExpectNear(c[2], {-10, 100});
  ExpectNear(c[3], {-10, 20});
}

TEST_F(WidgetTest, PanelAlphaMultipliesIntoEveryDescendant) {
  Node* outer = scene->CreateNode("Outer");
  outer->AddComponent<Panel>()->alpha = 0.5f;
  Node* inner = scene->CreateNode("Inner", outer);
  inner->AddComponent<Panel>()->alpha = 0.5f;
  // Group has neither panel nor widget and must let the alpha of both panels through: 0.5 x 0.5 =
  // 0.25 reaches the leaf.
  Node* leaf = scene->CreateNode("Leaf", scene->CreateNode("Group", inner));
  auto* w = leaf->AddComponent<Sprite>();
  w->color = Color(1, 0.5f, 0, 0.8f);
  w->alpha = 0.5f;
  Color c = w->FinalColor();
  EXPECT_FLOAT_EQ(c.a, 0.8f * 0.5f * 0.25f);
  // Only alpha is faded; green stays as it was set.
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(scene->CreateNode("Bare")->AddComponent<Sprite>()->FinalColor().a, 1);
}

// A widget fades the widgets below it (a fading banner takes its strips with it), up to their panel.
TEST_F(WidgetTest, AWidgetsAlphaCarriesDownToTheWidgetsBelowItUpToTheirPanel) {
  Node* banner = scene->CreateNode("Banner");
  banner->AddComponent<Sprite>()->alpha = 0.5f;
  Node* strip = scene->CreateNode("Strip", scene->CreateNode("Holder", banner));
  auto* stripSprite = strip->AddComponent<Sprite>();
  stripSprite->alpha = 0.5f;
  EXPECT_FLOAT_EQ(stripSprite->FinalColor().a, 0.25f);
  Node* layer = scene->CreateNode("Layer", strip);
  // Were the strip's 0.25 carried past this panel, Beyond would come out at 0.2 instead of 0.8.
  layer->AddComponent<Panel>()->alpha = 0.8f;
  auto* beyond = scene->CreateNode("Beyond", layer)->AddComponent<Sprite>();
  EXPECT_FLOAT_EQ(beyond->FinalColor().a, 0.8f);  // the panel stops it; only panel alpha carries on
}

TEST_F(WidgetTest, ClipPanelIsTheNearestClippingAncestor) {
  Node* list = scene->CreateNode("List");
  list->SetLocalPosition({100, 0});
  list->SetLocalScale({2, 2});
  auto* clip = list->AddComponent<Panel>();
  clip->clipping = true;
  clip->clipRect = {-50, -25, 100, 50};
  clip->softness = {4, 4};
  Node* row = scene->CreateNode("Row", list);
  row->AddComponent<Panel>()->depth = 3;  // not clipping: passed over
  auto* w = scene->CreateNode("Icon", row)->AddComponent<Sprite>();
  EXPECT_EQ(w->ClipPanel(), clip);
  // The rectangle is scaled by 2, then moved by 100: x is 100 - 2 x 50 = 0, y is -2 x 25 = -50,
  // and the size doubles to 200 by 100.
  EXPECT_EQ(clip->WorldClipRect(), (Rect{0, -50, 200, 100}));
  ExpectNear(clip->WorldSoftness(), {8, 8});
  EXPECT_TRUE(clip->IsVisible({150, 40}));
  EXPECT_FALSE(clip->IsVisible({-10, 0}));
  EXPECT_EQ(scene->CreateNode("Free")->AddComponent<Sprite>()->ClipPanel(), nullptr);
}

TEST_F(WidgetTest, DrawOrderRanksPanelThenDepthThenTree) {
  Node* back = scene->CreateNode("Back");
  back->AddComponent<Panel>()->depth = 1;
  Node* front = scene->CreateNode("Front");
  front->AddComponent<Panel>()->depth = 2;
  auto* deep = scene->CreateNode("Deep", back)->AddComponent<Sprite>();
  deep->depth = 50;
  auto* shallow = scene->CreateNode("Shallow", front)->AddComponent<Sprite>();
  auto* later = scene->CreateNode("Later", front)->AddComponent<Sprite>();
  // Panel depth ranks first, so even depth 50 in panel 1 stays below panel 2. Shallow and Later
  // tie on depth, and the one created later ranks higher.
  EXPECT_LT(deep->Order(), shallow->Order());
  EXPECT_LT(shallow->Order(), later->Order());
  shallow->depth = 1;
  EXPECT_GT(shallow->Order(), later->Order());
}

TEST_F(WidgetTest, PixelPerfectTakesTheArtSizeExceptForSlicedSprites) {
  auto* icon = scene->CreateNode("Icon")->AddComponent<Sprite>();
  icon->MakePixelPerfect({63.6f, 32});
  EXPECT_EQ(icon->Size(), Vec2(64, 32));
  auto* frame = scene->CreateNode("Frame")->AddComponent<Sprite>();
  frame->type = Sprite::Type::Sliced;
  frame->SetSize({300.4f, 120});
  // A sliced sprite ignores the 32 by 32 art and only rounds its own size, 300.4 to 300.
  frame->MakePixelPerfect({32, 32});
  EXPECT_EQ(frame->Size(), Vec2(300, 120));
}

}  // namespace
