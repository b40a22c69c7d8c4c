// The draw list of a long scrolled map: 1000 stage buttons (a sliced body, an icon and a number
// each) in a clipping scroll window, scrolled so that nine are on the screen, against a scene that
// holds only those nine buttons. The map is drawn twice, with each button's DrawBounds (the drawer
// passes over the buttons out of sight unread) and without (it looks at every widget); the three are
// turned into a draw list by SceneDrawer in turn, and both maps must give the same list.
//
// The lobby's stage map itself: a frame of its page of 200 stage buttons (each a face, a glow, stars,
// a lock and a number, ten chapter rows with their titles and star bars) drawn on the software
// renderer at 720x1280, against the same quads cut from one sprite with no labels; and the
// allocations of a frame while a finger drags the map's rows, counted by the program's own
// operator new (AllocationCount) once the page is built.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "bench/Durations.h"
#include "bench/ReferenceCheck.h"
#include "bench/SoftwareFrame.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/DrawBounds.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/Image.h"
#include "engine/video/SpriteAtlas.h"
#include "lobby/LobbyManager.h"
#include "lobby/StagePupControl.h"
#include "scenes/LobbyScene.h"
#include "scenes/art/GameArt.h"
#include "tests/helpers/GameHarness.h"

using namespace engine;

namespace {

constexpr float kPitch = 140;  // between buttons, up the map
constexpr int kFirstShown = 500;
constexpr int kShown = 9;

// A world whose scene holds buttons `first` to `last` of the map, scrolled to button kFirstShown.
struct MapScene {
  MapScene(int first, int last, bool bounded) {
    world.RegisterScene(0, "map", [first, last, bounded](Scene& scene) {
      Node* window = scene.CreateNode("Window");
      auto* clip = window->AddComponent<Panel>();
      clip->clipping = true;
      clip->clipRect = {-360, -630, 720, 1260};
      Node* content = scene.CreateNode("Content", window);
      content->SetLocalPosition({0, -kPitch * kFirstShown - 560});
      for (int i = first; i <= last; ++i) {
        Node* button = scene.CreateNode("Stage" + std::to_string(i + 1), content);
        button->SetLocalPosition({(i % 3 - 1) * 200.0f, kPitch * i});
        if (bounded) button->AddComponent<DrawBounds>()->rect = {-90, -60, 180, 120};
        auto* body = button->AddComponent<Sprite>();
        body->spriteName = "button";
        body->type = Sprite::Type::Sliced;
        body->SetSize({180, 120});
        Node* icon = scene.CreateNode("Icon", button);
        icon->SetLocalPosition({0, 20});
        auto* star = icon->AddComponent<Sprite>();
        star->spriteName = "star";
        star->SetSize({40, 40});
        star->depth = 1;
        Node* number = scene.CreateNode("Number", button);
        number->SetLocalPosition({0, -25});
        auto* label = number->AddComponent<Label>();
        label->SetText(std::to_string(i + 1));
        label->fontSize = 32;
        label->depth = 2;
      }
    });
    world.LoadSceneNow(0);
  }
  World world;
};

void BM_MapDrawListVsShown(benchmark::State& state) {
  Log::SetQuiet(true);
  SpriteAtlas sprites;
  sprites.Add("button", Image(48, 48, 0xff3080e0));
  sprites.Add("star", Image(16, 16, 0xff30e0e0));
  sprites.Build();
  GlyphAtlas glyphs{512};
  SceneDrawer drawer(sprites, glyphs);
  MapScene map(0, 999, true);
  MapScene walked(0, 999, false);
  MapScene shown(kFirstShown, kFirstShown + kShown - 1, false);
  DrawList a, b, c;
  using Clock = std::chrono::steady_clock;
  double mapSeconds = 0, shownSeconds = 0, walkedSeconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    a.Clear();
    drawer.Build(map.world, a);
    auto t1 = Clock::now();
    b.Clear();
    drawer.Build(shown.world, b);
    auto t2 = Clock::now();
    c.Clear();
    drawer.Build(walked.world, c);
    auto t3 = Clock::now();
    mapSeconds += std::chrono::duration<double>(t1 - t0).count();
    shownSeconds += std::chrono::duration<double>(t2 - t1).count();
    walkedSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  const bool same = a.Vertices() == c.Vertices() && a.Indices() == c.Indices();
  if (!same) state.SkipWithError("the map drawn with DrawBounds differs from the map walked widget by widget");
  const double n = static_cast<double>(state.iterations());
  state.counters["map_us"] = mapSeconds / n * 1e6;
  state.counters["shown_us"] = shownSeconds / n * 1e6;
  state.counters["ratio"] = mapSeconds / shownSeconds;
  state.counters["walked_us"] = walkedSeconds / n * 1e6;
  state.counters["ratio_walked"] = walkedSeconds / shownSeconds;
  state.counters["map_quads"] = static_cast<double>(a.Vertices().size() / 4);
  state.counters["shown_quads"] = static_cast<double>(b.Vertices().size() / 4);
}
BENCHMARK(BM_MapDrawListVsShown)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The lobby with its stage map open on page 1 (a fresh player), and the software renderer.
struct MapPage : GameHarness {
  MapPage() {
    Log::SetQuiet(true);
    renderer = SoftwareFrame::Renderer();
    GameArt::PaintAt(1, sprites, glyphs);
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    RunFor(0.1);
    Tap(world.ActiveScene()->Find(LobbyScene::kMapButton)->position());
    RunFor(1);
  }
  bool Ready() const {
    return SoftwareFrame::FullSize(*renderer) && LobbyManager::instance && LobbyManager::instance->stagePup->IsOpen();
  }
  void BuildGame() {
    game.Clear();
    drawer.Build(world, game);
  }
  // Every triangle of the game's frame over the same pixels, cut from one sprite and in one batch.
  void BuildReference() { SoftwareFrame::Reference(game, sprites, "ig_white", reference); }
  Vec2 RowsMiddle() const { return LobbyManager::instance->stagePup->myPanel->node()->position(); }

  std::unique_ptr<SdlRenderer> renderer;
  SpriteAtlas sprites;
  GlyphAtlas glyphs;
  SceneDrawer drawer{sprites, glyphs};
  DrawList game, reference;
};

// The two frames in turn, so that both see the same machine load; `ratio` = game / reference.
void BM_MapPageFrameVsQuads(benchmark::State& state) {
  MapPage page;
  if (!page.Ready()) {
    state.SkipWithError("no 720x1280 software window, or the map did not open");
    return;
  }
  page.BuildGame();
  page.BuildReference();
  double gameSeconds = 0, drawerSeconds = 0, referenceSeconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    page.BuildGame();
    auto t1 = std::chrono::steady_clock::now();
    page.renderer->Render(page.game, page.sprites, page.glyphs);
    auto t2 = std::chrono::steady_clock::now();
    page.renderer->Render(page.reference, page.sprites, page.glyphs);
    auto t3 = std::chrono::steady_clock::now();
    drawerSeconds += Seconds(t1 - t0);
    gameSeconds += Seconds(t2 - t0);
    referenceSeconds += Seconds(t3 - t2);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = gameSeconds / n * 1e3;
  state.counters["drawer_ms"] = drawerSeconds / n * 1e3;
  state.counters["reference_ms"] = referenceSeconds / n * 1e3;
  state.counters["ratio"] = gameSeconds / referenceSeconds;
  CheckReference(state, gameSeconds / referenceSeconds);
  state.counters["quads"] = static_cast<double>(page.game.Vertices().size() / 4);
  state.counters["batches"] = static_cast<double>(page.game.Batches().size());
}
BENCHMARK(BM_MapPageFrameVsQuads)->Unit(benchmark::kMillisecond)->MinTime(2);

// A finger down on the rows moves up and down a little every frame, each frame updated and drawn;
// `allocations_per_frame` counts what the frames allocate after the first second, split into
// queuing the move, the frame (input routing, the scroll, every Update) and the scene drawer.
void BM_MapDragAllocations(benchmark::State& state) {
  MapPage page;
  if (!page.Ready()) {
    state.SkipWithError("no 720x1280 software window, or the map did not open");
    return;
  }
  const Vec2 middle = page.RowsMiddle();
  page.Pointer(PointerEvent::Type::Down, middle);
  int frame = 0;
  long inInput = 0, inFrame = 0, inDraw = 0;  // allocations: queuing the move, the frame, drawing it
  auto dragFrame = [&] {
    const int t = frame++ % 60;  // up for half a second, down for the next
    const float y = middle.y + 4.0f * static_cast<float>(t < 30 ? t : 60 - t);
    AllocationCount::Start();
    page.world.input().PushPointer(PointerEvent::Type::Move, {middle.x, y});
    inInput += AllocationCount::Stop();
    AllocationCount::Start();
    page.world.Frame(page.kFrame);
    inFrame += AllocationCount::Stop();
    AllocationCount::Start();
    page.BuildGame();
    inDraw += AllocationCount::Stop();
  };
  for (int i = 0; i < 60; ++i) dragFrame();
  inFrame = inDraw = inInput = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    dragFrame();
    ++frames;
  }
  page.Pointer(PointerEvent::Type::Up, middle);
  const auto perFrame = [frames](long n) { return static_cast<double>(n) / static_cast<double>(frames); };
  state.counters["allocations_per_frame"] = perFrame(inInput + inFrame + inDraw);
  state.counters["in_input"] = perFrame(inInput);
  state.counters["in_frame"] = perFrame(inFrame);
  state.counters["in_drawer"] = perFrame(inDraw);
}
BENCHMARK(BM_MapDragAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
