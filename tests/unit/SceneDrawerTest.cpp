/*
 * Builds draw lists from small scenes and checks the vertices, indices, batches and clips that
 * come out. The tests cover drawing order, what panels do to the widgets below them, and the
 * culling of widgets and subtrees outside the view or a clip. AddSprite places a widget in the
 * active scene and drawer.Build turns the world into the list. Tests that build more than once
 * clear the list first, and they run a frame after destroying nodes so that the next case starts
 * without them.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/DrawBounds.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Sprite.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/Image.h"
#include "engine/video/SpriteAtlas.h"
#include "tests/helpers/LogCapture.h"

using namespace engine;

class SceneDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.RegisterScene(0, "t", [](Scene&) {});
    world.LoadSceneNow(0);
    atlas.Add("box", Image(10, 10, 0xffffffff));
    atlas.Build();
  }
  // The widget is 20 by 20 around its node whatever the size of the art: at x = 100 it spans 90 to
  // 110. The tests take their expected edges from this.
  Sprite* AddSprite(const char* name, int depth, Vec2 at, Node* parent = nullptr) {
    Node* n = world.ActiveScene()->CreateNode(name, parent);
    n->SetLocalPosition(at);
    auto* s = n->AddComponent<Sprite>();
    s->spriteName = "box";
    s->SetSize({20, 20});
    s->depth = depth;
    return s;
  }
  World world;
  SpriteAtlas atlas;
  GlyphAtlas glyphs;
  SceneDrawer drawer{atlas, glyphs};
  DrawList list;
};

TEST_F(SceneDrawerTest, DrawsByDepthThenTreeOrderAndSkipsWhatIsHidden) {
  AddSprite("top", 5, {100, 0});
  AddSprite("bottom", 1, {-100, 0});
  // Depth 9 would put this sprite and the next one on top, so neither can be missing merely
  // because something covers it.
  AddSprite("hidden", 9, {0, 0})->node()->SetActive(false);
  AddSprite("missing art", 9, {0, 0})->spriteName = "nothing";
  drawer.Build(world, list);
  ASSERT_EQ(list.Vertices().size(), 8u);                 // two quads
  // The left edge of "bottom" is -100 - 10 = -110. It was created second, so depth and not
  // creation order decides here. The second quad starts at vertex 4 with the left edge of "top",
  // 100 - 10 = 90.
  EXPECT_FLOAT_EQ(list.Vertices()[0].position.x, -110);  // depth 1 first
  EXPECT_FLOAT_EQ(list.Vertices()[4].position.x, 90);
  // Both quads use the sprite texture and no clip, so they can share a batch.
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_EQ(list.Batches()[0].texture, DrawTexture::Sprites);
}

TEST_F(SceneDrawerTest, PanelsClipAndFadeTheirWidgets) {
  Node* panelNode = world.ActiveScene()->CreateNode("panel");
  auto* panel = panelNode->AddComponent<Panel>();
  panel->clipping = true;
  panel->clipRect = {-50, -50, 100, 100};
  panel->alpha = 0.5f;
  AddSprite("inside", 0, {0, 0}, panelNode);
  AddSprite("free", 0, {0, 300});
  drawer.Build(world, list);
  // The texture is the same for both sprites; the clip is what splits them, as a batch carries a
  // single clip setting.
  ASSERT_EQ(list.Batches().size(), 2u);
  ASSERT_TRUE(list.Batches()[0].clip.has_value());
  EXPECT_EQ(*list.Batches()[0].clip, (Rect{-50, -50, 100, 100}));
  EXPECT_FALSE(list.Batches()[1].clip.has_value());
  // The sprite's own colour is left at its default, so the half alpha comes from the panel.
  EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.5f);
}

TEST_F(SceneDrawerTest, LabelsDrawOutlineThenFillFromTheGlyphAtlas) {
  Node* n = world.ActiveScene()->CreateNode("label");
  n->SetLocalPosition({0, 200});
  auto* label = n->AddComponent<Label>();
  label->SetText("12");
  label->outlineWidth = 2;
  label->outlineColor = Color::Black();
  label->color = Color::White();
  drawer.Build(world, list);
  // 2 digits x 2 passes x 4 vertices = 16.
  ASSERT_EQ(list.Vertices().size(), 16u);  // two digits, outline and fill
  EXPECT_EQ(list.Batches()[0].texture, DrawTexture::Glyphs);
  // The first vertex belongs to the outline and the last to the fill. Later quads cover earlier
  // ones, so the other order would hide the fill under its outline.
  EXPECT_EQ(list.Vertices()[0].color, Color::Black());
  EXPECT_EQ(list.Vertices()[15].color, Color::White());
  for (const DrawVertex& v : list.Vertices()) EXPECT_NEAR(v.position.y, 200, 40);
}

TEST_F(SceneDrawerTest, WidgetsThatCannotBeSeenAddNothing) {
  struct Case {
    const char* what;
    Vec2 at;
    float rotation;
    bool drawn;
    // The sprite's parent: moved, then turned (degrees) and scaled.
    Vec2 parentAt{};
    float parentRotation = 0;
    float parentScale = 1;
  };
  // The turned sprite has its centre 12 past the right edge of kView: its half width of 10 falls
  // short, but its half diagonal of about 14.1 reaches in. The parent cases tell world from local
  // position: 800 - 700 = 100 is on the screen. With a parent turned 90 degrees and scaled by
  // 0.25, (0, 1600) becomes (-400, 0), and the parent's -300 makes it -700, off the screen; (0,
  // -1600) ends at 400 - 300 = 100, on it.
  const Case cases[] = {
      {"on the screen", {0, 0}, 0, true},
      {"half over the right edge", {365, 0}, 0, true},
      {"in the shake margin", {360 + SceneDrawer::kViewMargin, 0}, 0, true},
      {"far right", {800, 0}, 0, false},
      {"far below", {0, -2000}, 0, false},
      {"rotated so a corner reaches in", {SceneDrawer::kView.x + SceneDrawer::kView.w + 12, 0}, 45, true},
      {"far right of a parent moved left", {800, 0}, 0, true, {-700, 0}},
      {"above a parent turned left and shrunk: far left", {0, 1600}, 0, false, {-300, 0}, 90, 0.25f},
      {"below a parent turned left and shrunk: on the screen", {0, -1600}, 0, true, {-300, 0}, 90, 0.25f},
  };
  for (const Case& c : cases) {
    Node* parent = world.ActiveScene()->CreateNode("parent");
    parent->SetLocalPosition(c.parentAt);
    parent->SetLocalRotation(c.parentRotation);
    parent->SetLocalScale({c.parentScale, c.parentScale});
    Sprite* s = AddSprite(c.what, 0, c.at, parent);
    s->node()->SetLocalRotation(c.rotation);
    list.Clear();
    drawer.Build(world, list);
    EXPECT_EQ(list.Vertices().size(), c.drawn ? 4u : 0u) << c.what;
    // Destroy takes effect at the end of a frame. Without the frame that follows, this case's
    // sprite would still be in the scene and could add its vertices to the next case.
    world.ActiveScene()->Destroy(parent);
    world.Frame(0.01);
  }
}

TEST_F(SceneDrawerTest, AClipCullsWhatLiesOutsideItAndALabelByItsText) {
  Node* panelNode = world.ActiveScene()->CreateNode("scroll window");
  auto* panel = panelNode->AddComponent<Panel>();
  panel->clipping = true;
  panel->clipRect = {-50, -50, 100, 100};
  AddSprite("in the window", 0, {0, 0}, panelNode);
  // It spans 290 to 310 in y, while the clip ends at 50, so the clip and not the screen is what
  // culls it.
  AddSprite("scrolled out of it, still on the screen", 0, {0, 300}, panelNode);
  // A label with a small rectangle whose long text spills onto the screen is still drawn.
  Node* n = world.ActiveScene()->CreateNode("label");
  n->SetLocalPosition({700, 300});
  auto* label = n->AddComponent<Label>();
  label->SetSize({10, 10});
  // Right alignment makes the text grow to the left from the label. The rectangle alone, 695 to
  // 705 in x, lies off the screen, so culling by it would lose the visible part of the line.
  label->alignment = Label::Alignment::Right;
  label->SetText("a long line of text reaching far to the left");
  Node* gone = world.ActiveScene()->CreateNode("label off the screen");
  gone->SetLocalPosition({0, 1500});
  gone->AddComponent<Label>()->SetText("never seen");
  drawer.Build(world, list);
  // Batches tell sprites from glyphs, so quads are counted by their indices: two triangles, six
  // indices a quad.
  size_t spriteIndices = 0, glyphIndices = 0;
  for (const DrawBatch& b : list.Batches())
    (b.texture == DrawTexture::Sprites ? spriteIndices : glyphIndices) += b.indexCount;
  EXPECT_EQ(spriteIndices, 6u);  // one quad
  EXPECT_GT(glyphIndices, 0u);
  // The label that is drawn sits near y = 300 and the other at 1500, so a limit of 700 separates
  // them.
  for (const DrawVertex& v : list.Vertices()) EXPECT_LT(v.position.y, 700) << "the label off the screen was drawn";
}

// A subtree with DrawBounds off the screen or outside its clip is passed over whole; on the screen,
// even partly, it draws what it would draw without them.
TEST_F(SceneDrawerTest, ASubtreeIsPassedOverByItsDrawBounds) {
  Node* window = world.ActiveScene()->CreateNode("scroll window");
  auto* panel = window->AddComponent<Panel>();
  panel->clipping = true;
  panel->clipRect = {-100, -100, 200, 200};
  struct Case {
    const char* what;
    Vec2 at;
    size_t quads;
  };
  // At y = 95 the body spans 85 to 105 and crosses the clip's top edge at 100. The mark spans 95 +
  // 15 - 5 = 105 to 115 and lies wholly outside, which leaves one quad.
  const Case cases[] = {
      {"in the window", {0, 0}, 2},
      {"half in the window: the body shows, its mark is cut off", {0, 95}, 1},
      {"scrolled out of the window", {0, 300}, 0},
      {"off the screen", {0, 3000}, 0},
  };
  for (const Case& c : cases) {
    DrawList without;
    // The same row is built first without bounds and then with them; the first list is the
    // reference for the second.
    for (bool bounded : {false, true}) {
      Node* row = world.ActiveScene()->CreateNode(c.what, window);
      row->SetLocalPosition(c.at);
      // The rectangle reaches 30 from the row's centre and the mark reaches 20, so the bounds
      // enclose both sprites. Bounds that were too small could hide a sprite that should show.
      if (bounded) row->AddComponent<DrawBounds>()->rect = {-30, -30, 60, 60};
      AddSprite("body", 0, {0, 0}, row);
      AddSprite("mark", 1, {15, 15}, row)->SetSize({10, 10});
      list.Clear();
      drawer.Build(world, list);
      if (!bounded) without = list;
      world.ActiveScene()->Destroy(row);
      world.Frame(0.01);
    }
    EXPECT_EQ(list.Vertices().size(), c.quads * 4) << c.what;
    // Equal counts could hide a moved or reordered quad, so the contents are compared too.
    EXPECT_TRUE(list.Vertices() == without.Vertices() && list.Indices() == without.Indices()) << c.what;
  }
}

// Bounds are taken at their word: a widget that reaches out of them onto the screen is hidden with
// the rest. Debug builds tell of it, once.
TEST_F(SceneDrawerTest, DrawBoundsThatHideAShownWidgetHideItAndDebugBuildsSaySo) {
  LogCapture log;
  Node* row = world.ActiveScene()->CreateNode("too small");
  row->SetLocalPosition({0, 1000});  // its bounds above the screen, a child reaching down onto it
  row->AddComponent<DrawBounds>()->rect = {-10, -10, 20, 20};
  // 1000 - 1000 puts the sprite at the centre of the screen, while the bounds span 990 to 1010 in
  // y.
  AddSprite("reaching down", 0, {0, -1000}, row);
  // Several frames show that the message is not repeated: the hidden sprite is met in all three
  // builds, yet one line is expected.
  for (int frame = 0; frame < 3; ++frame) {
    list.Clear();
    drawer.Build(world, list);
    EXPECT_EQ(list.Vertices().size(), 0u);
  }
#ifndef NDEBUG
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("too small"), std::string::npos);
#else
  EXPECT_TRUE(log.lines.empty());
#endif
}
