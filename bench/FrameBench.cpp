// Frame cost of a full field on the software renderer at 720x1280: the in-game HUD plus 9x11 bricks
// (body, outline and an outlined bold number each) and 100 balls, built from the real widgets and
// drawn through the scene drawer, against a reference frame of the same quads from the sprite atlas
// with no labels, and against one of just the quads a player can see (one per visible sprite and
// glyph run).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/Durations.h"
#include "bench/ReferenceCheck.h"
#include "bench/SoftwareFrame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "engine/video/DrawList.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "engine/video/sdl/SdlRenderer.h"
#include "scenes/IngameHud.h"
#include "scenes/art/BallArt.h"
#include "scenes/art/GameArt.h"

using namespace engine;

namespace {

constexpr int kColumns = 9, kRows = 11, kBalls = 100;
constexpr float kCell = 74;

// A field as at turn 150: every cell of the upper board holds a brick with a three-digit number.
void BuildField(Scene& scene) {
  scene.BeginBuild();
  Node* field = scene.CreateNode("Field");
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      Node* brick = scene.CreateNode("Brick", field);
      brick->SetLocalPosition({(col - (kColumns - 1) / 2.0f) * kCell, 340 - row * kCell});
      auto* body = brick->AddComponent<Sprite>();
      body->spriteName = "Sprite_Brick_Bg";
      body->SetSize({kCell - 4, kCell - 4});
      body->color = Color::FromHex(0x40a0e0 + 0x0a0500 * ((row + col) % 8));
      auto* line = brick->AddComponent<Sprite>();
      line->spriteName = "Sprite_Brick_Line";
      line->SetSize({kCell - 4, kCell - 4});
      line->depth = 1;
      auto* number = scene.CreateNode("Number", brick)->AddComponent<Label>();
      number->SetText(std::to_string(100 + (row * kColumns + col) * 7 % 60));
      number->fontSize = 30;
      number->bold = true;
      number->outlineWidth = 3;
      number->depth = 2;
    }
  }
  for (int i = 0; i < kBalls; ++i) {
    Node* ball = scene.CreateNode("Ball", field);
    ball->SetLocalPosition({-300.0f + (i * 37) % 600, -400.0f + (i * 53) % 700});
    auto* sprite = ball->AddComponent<Sprite>();
    sprite->spriteName = BallArt::CharacterBallName(0);
    sprite->SetSize({30, 30});
    sprite->depth = 3;
  }
  scene.EndBuild();
  IngameHud::Build(scene);
}

struct Frame {
  Frame() {
    renderer = SoftwareFrame::Renderer();
    GameArt::PaintAt(1, sprites, glyphs);
    world.RegisterScene(0, "Field", BuildField);
    world.LoadSceneNow(0);
    BuildGame();
    BuildReference();
    BuildShown();
  }
  bool FullSize() const { return SoftwareFrame::FullSize(*renderer); }
  // The game's draw list: the widgets through the scene drawer.
  void BuildGame() {
    game.Clear();
    drawer.Build(world, game);
  }
  // The same triangles over the same pixels, every one cut from a brick body in the sprite atlas, in
  // one batch: the texture coordinates of either page are mapped into the brick's frame.
  void BuildReference() { SoftwareFrame::Reference(game, sprites, "Sprite_Brick_Bg", reference); }
  void DrawReference() { renderer->Render(reference, sprites, glyphs); }
  // What a player sees, drawn the least a renderer could: one brick-body quad over each sprite and
  // over each label's text (a glyph run, laid out on one line about its rectangle's centre) that is
  // on the screen, nothing else.
  void BuildShown() {
    const Rect& uv = sprites.Find("Sprite_Brick_Bg")->uv;
    shown.Clear();
    std::vector<Node*> nodes{world.ActiveScene()->Root()};
    while (!nodes.empty()) {
      Node* n = nodes.back();
      nodes.pop_back();
      if (!n->activeInHierarchy()) continue;
      for (auto& c : n->components()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        if (!w || !w->isActiveAndEnabled() || w->FinalColor().a <= 0) continue;
        auto* label = dynamic_cast<Label*>(w);
        if (label ? label->text().empty() : !dynamic_cast<Sprite*>(w)) continue;
        std::array<Vec2, 4> corners = w->WorldCorners();
        if (label) {
          Vec2 mid = label->LocalRect().Center();
          Vec2 half = glyphs
                          .Layout(label->text(), static_cast<float>(label->fontSize), label->bold, label->outlineWidth,
                                  TextAlign::Center, 0, 1)
                          .size /
                      2;
          corners = {n->TransformPoint(mid - half), n->TransformPoint({mid.x + half.x, mid.y - half.y}),
                     n->TransformPoint(mid + half), n->TransformPoint({mid.x - half.x, mid.y + half.y})};
        }
        if (std::none_of(corners.begin(), corners.end(), [](Vec2 p) { return kScreen.Contains(p); })) continue;
        shown.AddQuad(DrawTexture::Sprites, corners.data(), uv, Color::White());
      }
      for (auto& child : n->children()) nodes.push_back(child.get());
    }
  }
  static constexpr Rect kScreen{-360, -640, 720, 1280};

  std::unique_ptr<SdlRenderer> renderer;
  SpriteAtlas sprites;
  GlyphAtlas glyphs;
  SceneDrawer drawer{sprites, glyphs};
  World world;
  DrawList game, reference, shown;
};

// The two frames in turn, so that both see the same machine load; `ratio` = game / reference.
void BM_FieldFrameVsQuads(benchmark::State& state) {
  Frame frame;
  if (!frame.FullSize()) {
    state.SkipWithError("the software renderer did not get a 720x1280 window");
    return;
  }
  double drawerSeconds = 0, gameSeconds = 0, referenceSeconds = 0, shownSeconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    frame.BuildGame();
    auto t1 = std::chrono::steady_clock::now();
    frame.renderer->Render(frame.game, frame.sprites, frame.glyphs);
    auto t2 = std::chrono::steady_clock::now();
    frame.DrawReference();
    auto t3 = std::chrono::steady_clock::now();
    frame.renderer->Render(frame.shown, frame.sprites, frame.glyphs);
    shownSeconds += Seconds(std::chrono::steady_clock::now() - t3);
    drawerSeconds += Seconds(t1 - t0);
    gameSeconds += Seconds(t2 - t0);
    referenceSeconds += Seconds(t3 - t2);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = gameSeconds / n * 1e3;
  state.counters["drawer_ms"] = drawerSeconds / n * 1e3;
  state.counters["reference_ms"] = referenceSeconds / n * 1e3;
  state.counters["ratio"] = gameSeconds / referenceSeconds;
  CheckReference(state, gameSeconds / referenceSeconds);
  state.counters["shown_ms"] = shownSeconds / n * 1e3;
  state.counters["ratio_shown"] = gameSeconds / shownSeconds;
  state.counters["quads_shown"] = static_cast<double>(frame.shown.Vertices().size() / 4);
  state.counters["quads"] = static_cast<double>(frame.game.Vertices().size() / 4);
  state.counters["batches"] = static_cast<double>(frame.game.Batches().size());
}
BENCHMARK(BM_FieldFrameVsQuads)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
