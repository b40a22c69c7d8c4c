#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/LogicalScreen.h"
#include "engine/core/Vec2.h"
#include "engine/video/DrawDamage.h"
#include "engine/video/Renderer.h"
#include "engine/video/sdl/SdlRendererOptions.h"

namespace engine {

// Draws DrawLists with SDL_Renderer into a resizable, hi-DPI aware window. The 720x1280 portrait
// screen is letterboxed (black bars) at any window size. The picture is kept in a texture the size
// of the screen's pixels, and each frame draws again only the parts where its draw list differs from
// the last one's (DrawDamage), then puts the kept picture in the window: a screen where a glow pulses
// costs that glow, not every triangle. Frames with shock waves are drawn whole into a texture first
// and then through a grid whose vertices the waves push outwards.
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
  // The kept picture, or the last frame drawn again whole when there is none.
  bool Screenshot(Image& out) override;
  // Whether each frame draws only what changed (the default) or the whole picture: the two give the
  // same pixels.
  void SetDrawChangesOnly(bool only);
  // The share of the screen's pixels the last frame drew (1 when it drew the whole picture).
  float DrawnShare() const { return drawnShare_; }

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

  // Where SDL's logical size puts the screen in the output: whole pixels, and pixels per logical one.
  struct Letterbox {
    SDL_Rect pixels;
    float scale;
  };
  Letterbox OutputLetterbox() const;
  Viewport OutputViewport() const;
  // The letterboxed screen in an output of w x h pixels.
  static Viewport ViewportOf(int w, int h);
  // The window's size and the corner of its frame now.
  SDL_Rect WindowedRect() const;
  // Remembers the windowed size and position (not those of fullscreen).
  void NoteWindowed();
  // Uploads the page's first `rows` rows when its version changed (the rest is never drawn from);
  // whether it did.
  bool Upload(AtlasTexture& slot, const Image& page, uint64_t version, int rows);
  void ForgetTextures(bool destroy);
  SDL_Texture* SceneTarget(int width, int height);
  // Draws the frame into `dest` (null = the window) whose size is `k` pixels per logical pixel.
  void DrawFrame(const DrawList& list, SDL_Texture* dest, float k);
  void DrawScene(const DrawList& list, float k);
  // The list's vertices in destination pixels, `k` a logical pixel.
  void PlaceVertices(const DrawList& list, float k);
  // Draws the placed triangles from the `from`th to before the `to`th in draw order, only those
  // meeting `only` and cut to it when given (pixels).
  void DrawBatches(const DrawList& list, float k, const SDL_Rect* only, size_t from = 0, size_t to = SIZE_MAX);
  // A target texture the size of the letterboxed screen, made again when the size changed; whether it
  // is the one that was there.
  bool KeepTarget(SDL_Texture*& target, const SDL_Rect& pixels);
  // A rectangle of the screen's pixels as the kept picture holds it (upside down on OpenGL).
  SDL_Rect Flipped(SDL_Rect r) const;
  // Draws what changed since the kept picture into it and puts it in the window.
  void DrawKept(const DrawList& list, bool atlasesChanged);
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
  DrawList lastFrame_;  // the picture last drawn
  bool hasFrame_ = false;
  bool drawChangesOnly_ = true;
  SDL_Texture* keptTarget_ = nullptr;  // holds lastFrame_'s picture when keptValid_
  int keptWidth_ = 0, keptHeight_ = 0;
  bool keptValid_ = false;
  // The still part under what moves: the picture of lastFrame_'s first `baseCount_` triangles, which
  // a part drawn again starts from instead of the clear colour.
  SDL_Texture* baseTarget_ = nullptr;
  bool baseValid_ = false;
  size_t baseCount_ = 0;
  size_t lastHead_ = 0;  // the triangles the last two frames began with alike
  // SDL's OpenGL renderer draws into a texture upside down from the window (its rows from the bottom
  // up in GL's terms), and a triangle's edge that falls exactly on a row of pixel centres then takes
  // the row on its other side: the kept picture is drawn mirrored and copied back mirrored, so that
  // it has the very pixels a frame drawn into the window has. `flipHeight_` is the picture's height
  // while it is drawn so, else 0.
  bool keepsUpsideDown_ = false;
  float flipHeight_ = 0;
  float drawnShare_ = 1;
  DrawDamage damage_;
  std::vector<int> culled_;
  SDL_Rect windowed_{};  // the size and position while windowed
};

}  // namespace engine
