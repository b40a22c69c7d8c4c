#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/LogicalScreen.h"
#include "engine/core/Vec2.h"
#include "engine/video/Renderer.h"
#include "engine/video/sdl/SdlRendererOptions.h"

namespace engine {

// Draws DrawLists with SDL_Renderer into a resizable, hi-DPI aware window. The 720x1280 portrait
// screen is letterboxed (black bars) at any window size. Frames with shock waves are drawn into a
// texture first and then through a grid whose vertices the waves push outwards.
class SdlRenderer final : public Renderer {
 public:
  // Starts SDL's video subsystem (stopped again in the destructor) and opens the window; throws
  // std::runtime_error when SDL cannot.
  explicit SdlRenderer(const SdlRendererOptions& options = {});
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Render(const DrawList& list, const SpriteAtlas& sprites, const GlyphAtlas& glyphs) override;
  // False while the window is hidden or minimised.
  bool WantsDrawList() const override;
  bool Screenshot(Image& out) override;

  // Output pixels per logical pixel of the letterboxed screen right now; atlases should paint at it.
  float PaintScale() const;
  void ToggleFullscreen();
  bool IsFullscreen() const;
  // Handles the renderer's own events (F11 / Alt+Enter, lost textures, resizes); true when consumed.
  bool HandleEvent(const SDL_Event& event);

  // A mouse position as SDL's events give it to logical pixels from the bottom-left corner of the
  // screen (0..720 x 0..1280; outside on the bars). With a logical size set, SDL has already taken
  // the window's hi-DPI scale, letterbox offset and scale out of mouse events: they come in logical
  // pixels from the top-left corner.
  static Vec2 MouseToScreenPixels(int x, int y);
  // The same for a touch position: SDL gives it as 0..1 of the letterboxed screen (clamped to its
  // edges), not of the window, once a logical size is set.
  static Vec2 TouchToScreenPixels(float nx, float ny);

  SDL_Window* Window() const { return window_; }
  // Where the window stands now, with its size and position while windowed even when fullscreen.
  WindowPlacement Placement() const;

 private:
  struct AtlasTexture {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
  };
  struct Viewport {
    int width, height;  // output pixels
    float scale;        // output pixels per logical pixel
    float x, y;         // the screen's top-left corner in output pixels
  };

  Viewport OutputViewport() const;
  // The letterboxed screen in an output of w x h pixels.
  static Viewport ViewportOf(int w, int h);
  // The window's size and the corner of its frame now.
  SDL_Rect WindowedRect() const;
  // Remembers the windowed size and position (not those of fullscreen).
  void NoteWindowed();
  // Uploads the page's first `rows` rows when its version changed (the rest is never drawn from).
  void Upload(AtlasTexture& slot, const Image& page, uint64_t version, int rows);
  void ForgetTextures(bool destroy);
  SDL_Texture* SceneTarget(int width, int height);
  // Draws the frame into `dest` (null = the window) whose size is `k` pixels per logical pixel.
  void DrawFrame(const DrawList& list, SDL_Texture* dest, float k);
  void DrawScene(const DrawList& list, float k);
  void DrawWarped(const DrawList& list, float k);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  AtlasTexture sprites_, glyphs_;
  SDL_Texture* sceneTarget_ = nullptr;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> splitIndices_;
  bool softwareRaster_ = false;  // SDL's own rasterizer, which needs big triangles cut (see DrawScene)
  std::vector<SDL_Vertex> gridVertices_;
  std::vector<int> gridIndices_;
  DrawList lastFrame_;  // kept for Screenshot, which draws it again off screen
  bool hasFrame_ = false;
  SDL_Rect windowed_{};  // the size and position while windowed
};

}  // namespace engine
