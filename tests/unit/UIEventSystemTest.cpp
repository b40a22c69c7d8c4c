/*
 * Feeds pointer events into a world and checks which node hears them, in what order, and when a
 * press becomes a click. AddButton creates a sprite with a collider and an EventLog under its own
 * panel, Build loads these as a scene, and Pointer and Tap queue input and run frames so that it
 * is delivered. The tests then compare the logged names, covering overlap, drags, disabled or
 * destroyed nodes, the lasting scene and the Button component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/UIEventSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UICollider.h"

using namespace engine;

namespace {

// Writes down the UI events its node receives.
struct EventLog : Component {
  // Names in the order received, so a test can check the sequence as well as the count.
  std::vector<std::string> events;
  void OnPress(bool pressed) override { events.push_back(pressed ? "down" : "up"); }
  void OnClick() override { events.push_back("click"); }
  void OnDrag(Vec2) override { events.push_back("drag"); }
};

struct UIEventSystemTest : ::testing::Test {
  World world;

  void Build(World::SceneBuilder build) {
    // Registering scene 0 again and loading it gives a fresh scene, which lets a test call Build
    // several times. Pointers into the previous scene must not be used afterwards.
    world.RegisterScene(0, "Menu", std::move(build));
    world.LoadSceneNow(0);
    world.Frame(1.0 / 60);
  }
  void Pointer(PointerEvent::Type type, Vec2 at) {
    world.input().PushPointer(type, at);
    // Queued input is handled in a frame, so one runs for every event.
    world.Frame(1.0 / 60);
  }
  void Tap(Vec2 at) {
    Pointer(PointerEvent::Type::Down, at);
    Pointer(PointerEvent::Type::Up, at);
  }
  // A 100x100 button at `at` under its own panel.
  static EventLog* AddButton(Scene& s, const char* name, Vec2 at, int panelDepth, int depth) {
    Node* panel = s.CreateNode(std::string(name) + "Panel");
    panel->AddComponent<Panel>()->depth = panelDepth;
    Node* n = s.CreateNode(name, panel);
    n->SetLocalPosition(at);
    n->AddComponent<Sprite>()->depth = depth;
    n->AddComponent<UICollider>();
    // The node owns the log; the returned pointer is good only while that node exists.
    return n->AddComponent<EventLog>();
  }
};

using Events = std::vector<std::string>;

struct OverlapCase {
  int panelA, depthA, panelB, depthB;
  bool aOnTop;
};

TEST_F(UIEventSystemTest, OnlyTheTopmostOverlappingColliderReceives) {
  const OverlapCase cases[] = {
      {0, 0, 0, 1, false},                       // higher widget depth wins
      {0, 5, 0, 1, true},  {2, 0, 1, 10, true},  // panel depth beats widget depth
      {1, 9, 3, 0, false}, {0, 0, 0, 0, false},  // a full tie goes to the later one in the tree
  };
  for (const OverlapCase& c : cases) {
    EventLog *a = nullptr, *b = nullptr;
    // The builder fills a and b while Build runs, so they are set before the tap. New nodes in
    // each case also mean empty logs.
    Build([&](Scene& s) {
      a = AddButton(s, "A", {0, 0}, c.panelA, c.depthA);
      b = AddButton(s, "B", {30, 0}, c.panelB, c.depthB);
    });
    // The buttons are 100 wide and 30 apart, so this point lies on both and only the depths or the
    // tree order can decide.
    Tap({10, 0});
    EventLog* top = c.aOnTop ? a : b;
    EventLog* under = c.aOnTop ? b : a;
    EXPECT_EQ(top->events, (Events{"down", "up", "click"})) << c.panelA << c.depthA << c.panelB << c.depthB;
    EXPECT_TRUE(under->events.empty());
  }
}

TEST_F(UIEventSystemTest, ClickNeedsReleaseOverTheSameColliderWithoutADrag) {
  EventLog *a = nullptr, *b = nullptr;
  Build([&](Scene& s) {
    a = AddButton(s, "A", {0, 0}, 0, 0);
    b = AddButton(s, "B", {300, 0}, 0, 0);
  });
  // A small wobble is still a click.
  Pointer(PointerEvent::Type::Down, {0, 0});
  // This move is about 7 units long and keeps the click, while the 30 units below lose it, so the
  // threshold lies between them.
  Pointer(PointerEvent::Type::Move, {5, 5});
  Pointer(PointerEvent::Type::Up, {5, 5});
  EXPECT_EQ(a->events, (Events{"down", "drag", "up", "click"}));
  // Dragged past the threshold and back: no click.
  a->events.clear();
  Pointer(PointerEvent::Type::Down, {0, 0});
  Pointer(PointerEvent::Type::Move, {0, 30});
  // Coming back to the starting point does not restore the click: passing the threshold once is
  // remembered until release.
  Pointer(PointerEvent::Type::Move, {0, 0});
  Pointer(PointerEvent::Type::Up, {0, 0});
  EXPECT_EQ(a->events, (Events{"down", "drag", "drag", "up"}));
  // Released over another button: only the pressed one hears the release, nobody clicks.
  a->events.clear();
  // Both events are queued before a single frame, so press and release must also be handled in
  // order within one frame. With no move event between them, no drag is logged.
  world.input().PushPointer(PointerEvent::Type::Down, {0, 0});
  world.input().PushPointer(PointerEvent::Type::Up, {300, 0});
  world.Frame(1.0 / 60);
  EXPECT_EQ(a->events, (Events{"down", "up"}));
  EXPECT_TRUE(b->events.empty());
}

TEST_F(UIEventSystemTest, DisabledOrInactiveCollidersNeverReceive) {
  EventLog *under = nullptr, *top = nullptr;
  Build([&](Scene& s) {
    under = AddButton(s, "Under", {0, 0}, 0, 0);
    top = AddButton(s, "Top", {0, 0}, 1, 0);
  });
  auto* events = world.ActiveScene()->FindSystem<UIEventSystem>();
  ASSERT_NE(events, nullptr) << "enabling a collider sets up routing";

  // Top has the higher panel depth and would win the tap. Once disabled it must let the tap
  // through to the button beneath, not swallow it.
  top->GetComponent<UICollider>()->SetEnabled(false);
  Tap({0, 0});
  EXPECT_TRUE(top->events.empty());
  EXPECT_EQ(under->events, (Events{"down", "up", "click"}));

  under->events.clear();
  // The collider is switched on again so that only the inactive node can be the cause this time.
  top->GetComponent<UICollider>()->SetEnabled(true);
  top->node()->SetActive(false);
  Tap({0, 0});
  EXPECT_TRUE(top->events.empty());
  EXPECT_EQ(under->events.size(), 3u);

  // Deactivating the panel takes the button below it out as well. Top is still inactive, so
  // nothing is left at the origin; the second point never had a button.
  under->node()->parent()->SetActive(false);
  EXPECT_FALSE(events->IsPointerOverUI({0, 0}));
  EXPECT_FALSE(events->IsPointerOverUI({500, 0}));
}

TEST_F(UIEventSystemTest, PressedNodeGoneMidPressGetsNothingMore) {
  EventLog* a = nullptr;
  Build([&](Scene& s) { a = AddButton(s, "A", {0, 0}, 0, 0); });
  auto* events = world.ActiveScene()->FindSystem<UIEventSystem>();
  Pointer(PointerEvent::Type::Down, {0, 0});
  EXPECT_EQ(events->Pressed(), a->node());
  a->node()->SetActive(false);
  EXPECT_EQ(events->Pressed(), nullptr);
  // Active again before the release, yet the press is not resumed: no "up" and no click follow.
  a->node()->SetActive(true);
  Pointer(PointerEvent::Type::Up, {0, 0});
  EXPECT_EQ(a->events, (Events{"down"}));

  Pointer(PointerEvent::Type::Down, {0, 0});
  // From the end of the next frame a points to freed memory, so the remaining checks use only the
  // event system.
  world.ActiveScene()->Destroy(a->node()->parent());
  world.Frame(1.0 / 60);  // the node is freed at the end of this frame
  Pointer(PointerEvent::Type::Move, {5, 0});
  Pointer(PointerEvent::Type::Up, {5, 0});
  EXPECT_EQ(events->Pressed(), nullptr);
}

TEST_F(UIEventSystemTest, LastingSceneOverlayCoversTheActiveScene) {
  EventLog *menu = nullptr, *overlay = nullptr;
  Build([&](Scene& s) {
    menu = AddButton(s, "Menu", {0, 0}, 0, 0);
    overlay = AddButton(s, "Overlay", {0, 0}, 0, 0);
    // The parent panel is handed over, so the button moves to the lasting scene together with it.
    // Both buttons have equal depths, so depth does not favour either.
    s.world().DontDestroyOnLoad(overlay->node()->parent());
  });
  Tap({0, 0});
  EXPECT_TRUE(menu->events.empty());
  EXPECT_EQ(overlay->events, (Events{"down", "up", "click"}));
}

TEST_F(UIEventSystemTest, ButtonClicksUnlessDisabledAndShrinksWhilePressed) {
  Button* button = nullptr;
  int clicks = 0;
  Build([&](Scene& s) {
    EventLog* log = AddButton(s, "Play", {0, 0}, 0, 0);
    button = log->node()->AddComponent<Button>();
    button->onClick.push_back([&] { ++clicks; });
  });
  Pointer(PointerEvent::Type::Down, {0, 0});
  // Gives the scale change time to settle at 0.9 before it is measured; the same wait after the
  // release lets it return to 1.
  world.RunFor(0.3);
  EXPECT_NEAR(button->node()->localScale().x, 0.9f, 1e-4);
  Pointer(PointerEvent::Type::Up, {0, 0});
  world.RunFor(0.3);
  EXPECT_NEAR(button->node()->localScale().x, 1.0f, 1e-4);
  EXPECT_EQ(clicks, 1);

  // A disabled button ignores a full tap, so the count stays at 1, and its sprite takes on the
  // disabled colour.
  button->SetIsEnabled(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->GetComponent<Sprite>()->color, button->disabledColor);
}

}  // namespace
