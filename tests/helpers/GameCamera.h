#pragma once
#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/LogicalScreen.h"
#include "engine/scene/World.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/video/DrawList.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/Image.h"
#include "engine/video/SpriteAtlas.h"
#include "engine/video/sdl/SdlRenderer.h"
#include "scenes/art/GameArt.h"

// Takes pictures of a world the way the game draws it: the game's atlases, the scene drawer and the
// SDL renderer (software) in a 720x1280 window on SDL's x11 driver. Needs an X display (DISPLAY);
// the constructor throws std::runtime_error when SDL cannot open the window. The renderer draws only
// what changed from one picture to the next, as the game's does, unless told to draw each whole.
class GameCamera {
 public:
  explicit GameCamera(bool drawChangesOnly = true) try : renderer_(WindowOptions()) {
    renderer_.SetDrawChangesOnly(drawChangesOnly);
    FitWindow();
    GameArt::PaintAt(renderer_.PaintScale(), sprites_, glyphs_);
  } catch (...) {
    ResetHints();  // the exception goes on to the caller
  }
  ~GameCamera() { ResetHints(); }
  GameCamera(const GameCamera&) = delete;
  GameCamera& operator=(const GameCamera&) = delete;

  // The video driver SDL really opened the window with.
  std::string Driver() const { return SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : ""; }
  // The drawn screen's size in pixels.
  SDL_Point Size() const {
    SDL_Point size{};
    SDL_GetRendererOutputSize(SDL_GetRenderer(renderer_.Window()), &size.x, &size.y);
    return size;
  }

  // The share of the screen the last picture drew again (1: all of it).
  float DrawnShare() const { return renderer_.DrawnShare(); }

  bool FullSize() const {
    SDL_Point size = Size();
    return size.x == engine::LogicalScreen::kWidth && size.y == engine::LogicalScreen::kHeight;
  }

  // Draws the world's frame as the game's main loop does, presents it and reads it back.
  engine::Image Shoot(engine::World& world) {
    list_.Clear();
    list_.SetClearColor(engine::Color::Black());
    drawer_.Build(world, list_);
    renderer_.Render(list_, sprites_, glyphs_);
    engine::Image shot;
    if (!renderer_.Screenshot(shot)) return {};
    return shot;
  }

 private:
  static engine::SdlRendererOptions WindowOptions() {
    // The tests' environment names the dummy driver; these pictures need a real one. The software
    // renderer then presents through X's own frame buffer rather than an OpenGL texture, so no GL
    // driver is loaded.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    engine::SdlRendererOptions options;
    options.title = "Brick Volley screenshots";
    options.software = true;
    options.vsync = false;
    options.windowWidth = engine::LogicalScreen::kWidth;
    options.windowHeight = engine::LogicalScreen::kHeight;
    return options;
  }
  static void ResetHints() {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  // The renderer keeps a window a little smaller than the display; the pictures want one output pixel
  // per logical pixel, so the window is set to the full size and given a moment to get there.
  void FitWindow() {
    SDL_SetWindowSize(renderer_.Window(), engine::LogicalScreen::kWidth, engine::LogicalScreen::kHeight);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!FullSize() && std::chrono::steady_clock::now() < deadline) {
      SDL_PumpEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  engine::SdlRenderer renderer_;
  engine::SpriteAtlas sprites_;
  engine::GlyphAtlas glyphs_;
  engine::SceneDrawer drawer_{sprites_, glyphs_};
  engine::DrawList list_;
};
