// Frame cost of the SDL renderer on the software backend (offscreen, 720x1280 window): N sprite quads
// spread over the screen, with and without a shock wave, and the cost of laying out cached labels.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/video/Canvas.h"
#include "engine/video/sdl/SdlRenderer.h"

using namespace engine;

namespace {

struct Scene {
  Scene() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlRendererOptions options;
    options.software = true;
    options.vsync = false;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    renderer = std::make_unique<SdlRenderer>(options);
    Image brick(64, 64);
    Canvas(brick).Fill(Shape::RoundRect({2, 2, 60, 60}, 10), Paint::Solid(Color::FromHex(0xe05050)));
    sprites.Add("brick", brick);
    sprites.Build();
  }
  void Fill(int quads, bool wave) {
    list.Clear();
    Random::Seed(1);
    const SpriteFrame* frame = sprites.Find("brick");
    for (int i = 0; i < quads; ++i) {
      Vec2 c{Random::Range(-330.0f, 330.0f), Random::Range(-610.0f, 610.0f)};
      const Vec2 corners[4] = {c + Vec2(-30, -30), c + Vec2(30, -30), c + Vec2(30, 30), c + Vec2(-30, 30)};
      list.AddQuad(DrawTexture::Sprites, corners, frame->uv, Color::White());
    }
    if (wave) list.AddShockWave({{0, 0}, 250, 80, 0.5f});
  }

  std::unique_ptr<SdlRenderer> renderer;
  SpriteAtlas sprites;
  GlyphAtlas glyphs{512};
  DrawList list;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_SoftwareFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  scene.Fill(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) scene.renderer->Render(scene.list, scene.sprites, scene.glyphs);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SoftwareFrame)->ArgsProduct({{0, 200, 1000}, {0, 1}})->Unit(benchmark::kMillisecond);

// 200 labels a frame, as the playfield's brick numbers: all cache hits after the first frame.
void BM_CachedLabels(benchmark::State& state) {
  GlyphAtlas& glyphs = TheScene().glyphs;
  std::string labels[200];
  for (int i = 0; i < 200; ++i) labels[i] = std::to_string(i * 7);
  for (auto _ : state) {
    for (const std::string& label : labels) {
      benchmark::DoNotOptimize(glyphs.Layout(label, 30, true, 3, TextAlign::Center, 0).glyphs.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_CachedLabels);

}  // namespace
