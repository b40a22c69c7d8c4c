#pragma once
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/LogicalScreen.h"
#include "engine/video/DrawList.h"
#include "engine/video/SpriteAtlas.h"
#include "engine/video/sdl/SdlRenderer.h"

// What the frame benchmarks share: the software renderer in a window of the logical screen's size,
// and the reference a frame is measured against, its very triangles cut from one sprite.
class SoftwareFrame {
 public:
  // The dummy driver unless another is asked for: SDL_VIDEODRIVER=x11 on a display (Xvfb), with
  // SDL_RENDER_DRIVER=opengl or software.
  static std::unique_ptr<engine::SdlRenderer> Renderer() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::SdlRendererOptions options;
    options.software = true;
    options.vsync = false;
    auto renderer = std::make_unique<engine::SdlRenderer>(options);
    // These benchmarks weigh a whole frame's drawing (BM_WindowCostRatio weighs what the window draws
    // again frame by frame).
    renderer->SetDrawChangesOnly(false);
    // The dummy display is smaller than the screen; its windows take any size they are given.
    SDL_SetWindowSize(renderer->Window(), engine::LogicalScreen::kWidth, engine::LogicalScreen::kHeight);
    return renderer;
  }
  // Whether the renderer draws the whole logical screen.
  static bool FullSize(engine::SdlRenderer& renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(renderer.Window()), &w, &h);
    return w == engine::LogicalScreen::kWidth && h == engine::LogicalScreen::kHeight;
  }
  // The same triangles over the same pixels as `frame`, every one cut from sprite `sprite`, in one
  // batch: the texture coordinates of either page are mapped into the sprite's frame.
  static void Reference(const engine::DrawList& frame, const engine::SpriteAtlas& sprites, const char* sprite,
                        engine::DrawList& reference) {
    const engine::Rect& uv = sprites.Find(sprite)->uv;
    std::vector<engine::DrawVertex> vertices = frame.Vertices();
    for (engine::DrawVertex& v : vertices) {
      v.uv = {uv.x + v.uv.x * uv.w, uv.y + v.uv.y * uv.h};
      v.color = engine::Color::White();
    }
    reference.Clear();
    reference.AddTriangles(engine::DrawTexture::Sprites, vertices, frame.Indices());
  }
};
