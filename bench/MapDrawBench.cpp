// The draw list of a long scrolled map: 1000 stage buttons (a sliced body, an icon and a number
// each) in a clipping scroll window, scrolled so that nine are on the screen, against a scene that
// holds only those nine buttons. The map is drawn twice, with each button's DrawBounds (the drawer
// passes over the buttons out of sight unread) and without (it looks at every widget); the three are
// turned into a draw list by SceneDrawer in turn, and both maps must give the same list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/DrawBounds.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Sprite.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/Image.h"
#include "engine/video/SpriteAtlas.h"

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
