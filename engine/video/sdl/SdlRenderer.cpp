#include "engine/video/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Triangles wider or taller than this many pixels are cut in four (see DrawScene).
constexpr float kMaxSoftwareSpan = 128;

int Midpoint(std::vector<SDL_Vertex>& v, int a, int b) {
  SDL_Vertex p = v[static_cast<size_t>(a)], q = v[static_cast<size_t>(b)];
  auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
  v.push_back(
      {{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f},
       {mix(p.color.r, q.color.r), mix(p.color.g, q.color.g), mix(p.color.b, q.color.b), mix(p.color.a, q.color.a)},
       {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f}});
  return static_cast<int>(v.size() - 1);
}

void SplitTriangle(std::vector<SDL_Vertex>& v, std::vector<int>& out, int a, int b, int c, int depth) {
  const SDL_FPoint pa = v[static_cast<size_t>(a)].position, pb = v[static_cast<size_t>(b)].position,
                   pc = v[static_cast<size_t>(c)].position;
  float w = std::max({pa.x, pb.x, pc.x}) - std::min({pa.x, pb.x, pc.x});
  float h = std::max({pa.y, pb.y, pc.y}) - std::min({pa.y, pb.y, pc.y});
  if ((w <= kMaxSoftwareSpan && h <= kMaxSoftwareSpan) || depth >= 6) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  int ab = Midpoint(v, a, b), bc = Midpoint(v, b, c), ca = Midpoint(v, c, a);
  SplitTriangle(v, out, a, ab, ca, depth + 1);
  SplitTriangle(v, out, ab, b, bc, depth + 1);
  SplitTriangle(v, out, ca, bc, c, depth + 1);
  SplitTriangle(v, out, ab, bc, ca, depth + 1);
}

constexpr int kGridColumns = 36;
constexpr int kGridRows = 64;

SDL_Color ToSdl(const Color& c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

SdlRenderer::SdlRenderer(const SdlRendererOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("SdlRenderer: no video: ") + SDL_GetError());
  }
  // The place of the last run when a display still shows it (shrunk to fit that display), else
  // centred on the primary display, shrunk to fit it and kept portrait.
  std::vector<SDL_Rect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && usable.w > 0 && usable.h > 0) displays.push_back(usable);
  }
  const std::optional<int> shown = options.placement ? options.placement->DisplayShowing(displays) : std::nullopt;
  int x = SDL_WINDOWPOS_CENTERED_DISPLAY(0), y = SDL_WINDOWPOS_CENTERED_DISPLAY(0);
  int width = std::max(options.windowWidth, 1), height = std::max(options.windowHeight, 1);
  bool fullscreen = options.fullscreen;
  if (shown) {
    const SDL_Rect& on = displays[static_cast<size_t>(*shown)];
    width = std::min(options.placement->width, on.w);
    height = std::min(options.placement->height, on.h);
    x = std::clamp(options.placement->x, on.x, on.x + on.w - width);
    y = std::clamp(options.placement->y, on.y, on.y + on.h - height);
    fullscreen = fullscreen || options.placement->fullscreen;
  } else {
    if (options.placement) Log::Debug("SdlRenderer: the window's last place is on no display now: it opens centred");
    if (!displays.empty()) {
      const SDL_Rect& usable = displays.front();
      float fit = std::min({1.0f, usable.h * 0.9f / height, usable.w * 0.9f / width});
      width = std::max(1, static_cast<int>(width * fit));
      height = std::max(1, static_cast<int>(height * fit));
      x = usable.x + (usable.w - width) / 2;
      y = usable.y + (usable.h - height) / 2;
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // An accelerated renderer wants an OpenGL window; asked for on another one, SDL destroys the window
  // it was given and opens a new one, which flashes on the desktop and changes the window's id under
  // anything that found it by its title. Without OpenGL the plain window serves the software renderer.
  // SDL's software renderer draws into the window's surface, which SDL would put on the screen through
  // an OpenGL texture, loading a GL driver for it (most of a start's time on a machine drawing GL in
  // software); it goes to the window straight (X11 shared memory) unless the hint says otherwise.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = options.software || (driver && std::string_view(driver) == "software");
  if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (!software) window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
  if (!window_) window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
  if (window_ && options.windowOpened) {
    int pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSizeInPixels(window_, &pixelsWide, &pixelsHigh);
    options.windowOpened(ViewportOf(pixelsWide, pixelsHigh).scale);
  }
  Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE | (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
  if (!renderer_) {
    std::string error = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("SdlRenderer: cannot open a window: " + error);
  }
  SDL_RenderSetLogicalSize(renderer_, LogicalScreen::kWidth, LogicalScreen::kHeight);
  windowed_ = {x, y, width, height};
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  softwareRaster_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  Log::Debug(std::string("SdlRenderer: ") + info.name + " renderer, paint scale " + std::to_string(PaintScale()));
}

SdlRenderer::~SdlRenderer() {
  ForgetTextures(true);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlRenderer::Viewport SdlRenderer::OutputViewport() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return ViewportOf(w, h);
}

SdlRenderer::Viewport SdlRenderer::ViewportOf(int w, int h) {
  float scale = std::min(float(w) / LogicalScreen::kWidth, float(h) / LogicalScreen::kHeight);
  if (scale <= 0) scale = 1;
  int vw = std::max(1, static_cast<int>(std::lround(LogicalScreen::kWidth * scale)));
  int vh = std::max(1, static_cast<int>(std::lround(LogicalScreen::kHeight * scale)));
  return {vw, vh, scale, (w - LogicalScreen::kWidth * scale) / 2, (h - LogicalScreen::kHeight * scale) / 2};
}

float SdlRenderer::PaintScale() const { return OutputViewport().scale; }

bool SdlRenderer::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

SDL_Rect SdlRenderer::WindowedRect() const {
  // SDL gives the position of the window's inside, and a window manager places a new window's
  // frame where it is asked to: the frame's corner is kept, so that the window opens where it was.
  SDL_Rect r;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.w, &r.h);
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
    r.x -= left;
    r.y -= top;
  }
  return r;
}

void SdlRenderer::NoteWindowed() {
  if (!IsFullscreen()) windowed_ = WindowedRect();
}

WindowPlacement SdlRenderer::Placement() const {
  WindowPlacement p;
  SDL_Rect r = IsFullscreen() ? windowed_ : WindowedRect();
  p.x = r.x;
  p.y = r.y;
  p.width = r.w;
  p.height = r.h;
  p.display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  p.fullscreen = IsFullscreen();
  return p;
}

void SdlRenderer::ToggleFullscreen() {
  NoteWindowed();
  SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlRenderer::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      SDL_Keycode key = event.key.keysym.sym;
      bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
      if (key != SDLK_F11 && !altEnter) return false;
      if (!event.key.repeat) ToggleFullscreen();
      return true;
    }
    case SDL_RENDER_TARGETS_RESET:
      ForgetTextures(false);
      return true;
    case SDL_RENDER_DEVICE_RESET:
      ForgetTextures(true);
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        NoteWindowed();
      }
      // A new size means a new scene target size; the next frame makes it.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && sceneTarget_) {
        SDL_DestroyTexture(sceneTarget_);
        sceneTarget_ = nullptr;
      }
      return false;
    default:
      return false;
  }
}

void SdlRenderer::ForgetTextures(bool destroy) {
  for (AtlasTexture* slot : {&sprites_, &glyphs_}) {
    if (destroy && slot->texture) SDL_DestroyTexture(slot->texture);
    if (destroy) slot->texture = nullptr;
    slot->version = 0;  // uploaded again before the next frame
  }
  if (destroy && sceneTarget_) SDL_DestroyTexture(sceneTarget_);
  if (destroy) sceneTarget_ = nullptr;
}

Vec2 SdlRenderer::MouseToScreenPixels(int x, int y) {
  return {static_cast<float>(x), static_cast<float>(LogicalScreen::kHeight - y)};
}

Vec2 SdlRenderer::TouchToScreenPixels(float nx, float ny) {
  return {nx * LogicalScreen::kWidth, (1 - ny) * LogicalScreen::kHeight};
}

void SdlRenderer::Upload(AtlasTexture& slot, const Image& page, uint64_t version, int rows) {
  if (slot.version == version && slot.texture) return;
  if (page.Empty()) return;
  int w = 0, h = 0;
  if (slot.texture) SDL_QueryTexture(slot.texture, nullptr, nullptr, &w, &h);
  if (!slot.texture || w != page.Width() || h != page.Height()) {
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page.Width(), page.Height());
    if (!slot.texture) {
      Log::Info(std::string("SdlRenderer: cannot make an atlas texture: ") + SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
  }
  const SDL_Rect band{0, 0, page.Width(), std::clamp(rows, 0, page.Height())};
  if (band.h > 0) SDL_UpdateTexture(slot.texture, &band, page.Data(), page.Pitch());
  slot.version = version;
}

SDL_Texture* SdlRenderer::SceneTarget(int width, int height) {
  if (sceneTarget_ && sceneWidth_ == width && sceneHeight_ == height) return sceneTarget_;
  if (sceneTarget_) SDL_DestroyTexture(sceneTarget_);
  sceneTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  sceneWidth_ = width;
  sceneHeight_ = height;
  if (sceneTarget_) SDL_SetTextureScaleMode(sceneTarget_, SDL_ScaleModeLinear);
  return sceneTarget_;
}

bool SdlRenderer::WantsDrawList() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void SdlRenderer::Render(const DrawList& list, const SpriteAtlas& sprites, const GlyphAtlas& glyphs) {
  Upload(sprites_, sprites.Page(), sprites.Version(), sprites.Page().Height());
  // The glyph page fills from the top as text needs glyphs: only its used rows go up.
  Upload(glyphs_, glyphs.Page(), glyphs.Version(), glyphs.UsedRows());
  DrawFrame(list, nullptr, 1);
  SDL_RenderPresent(renderer_);
  lastFrame_ = list;
  hasFrame_ = true;
}

bool SdlRenderer::Screenshot(Image& out) {
  if (!hasFrame_) return false;
  Viewport v = OutputViewport();
  SDL_Texture* shot =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, v.width, v.height);
  if (!shot) return false;
  DrawFrame(lastFrame_, shot, float(v.width) / LogicalScreen::kWidth);
  out = Image(v.width, v.height);
  SDL_SetRenderTarget(renderer_, shot);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), out.Pitch()) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(shot);
  if (!ok) Log::Info(std::string("SdlRenderer: cannot read pixels back: ") + SDL_GetError());
  return ok;
}

void SdlRenderer::DrawFrame(const DrawList& list, SDL_Texture* dest, float k) {
  SDL_Color clear = ToSdl(list.ClearColor());
  clear.a = 255;
  if (!list.ShockWaves().empty()) {
    Viewport v = OutputViewport();
    if (SDL_Texture* scene = SceneTarget(v.width, v.height)) {
      SDL_SetRenderTarget(renderer_, scene);
      SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
      SDL_RenderClear(renderer_);
      DrawScene(list, float(v.width) / LogicalScreen::kWidth);
      SDL_SetRenderTarget(renderer_, dest);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      DrawWarped(list, k);
      return;
    }
  }
  SDL_SetRenderTarget(renderer_, dest);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the letterbox bars
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_FRect screen{0, 0, LogicalScreen::kWidth * k, LogicalScreen::kHeight * k};
  SDL_RenderFillRectF(renderer_, &screen);
  DrawScene(list, k);
}

void SdlRenderer::DrawScene(const DrawList& list, float k) {
  const Vec2 camera = list.Camera();
  const float ox = LogicalScreen::kWidth / 2.0f - camera.x, oy = LogicalScreen::kHeight / 2.0f + camera.y;
  // World (y up, centred) -> destination pixels (y down, top-left origin).
  vertices_.resize(list.Vertices().size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const DrawVertex& v = list.Vertices()[i];
    vertices_[i] = {{(v.position.x + ox) * k, (oy - v.position.y) * k}, ToSdl(v.color), {v.uv.x, v.uv.y}};
  }
  // DrawList indices are never above INT_MAX, and int/unsigned int may alias.
  const int* indices = reinterpret_cast<const int*>(list.Indices().data());
  for (const DrawBatch& batch : list.Batches()) {
    if (batch.indexCount == 0) continue;
    SDL_Texture* texture = batch.texture == DrawTexture::Sprites  ? sprites_.texture
                           : batch.texture == DrawTexture::Glyphs ? glyphs_.texture
                                                                  : nullptr;
    if (batch.texture != DrawTexture::None && !texture) continue;
    if (batch.clip) {
      const Rect& c = *batch.clip;
      int x0 = static_cast<int>(std::floor((c.x + ox) * k)), x1 = static_cast<int>(std::ceil((c.x + c.w + ox) * k));
      int y0 = static_cast<int>(std::floor((oy - c.y - c.h) * k)), y1 = static_cast<int>(std::ceil((oy - c.y) * k));
      if (c.w <= 0 || c.h <= 0 || x1 <= x0 || y1 <= y0) continue;
      SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(renderer_, &rect);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (softwareRaster_) {
      // SDL's software rasterizer samples the wrong texels when a small part of the atlas is stretched
      // over a big triangle (the field's backdrop, the dimmed panel backdrop), so big triangles are cut
      // into pieces first; the pictures are the same, only drawn in more triangles.
      splitIndices_.clear();
      for (uint32_t i = 0; i < batch.indexCount; i += 3) {
        const int* t = indices + batch.firstIndex + i;
        SplitTriangle(vertices_, splitIndices_, t[0], t[1], t[2], 0);
      }
      SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), splitIndices_.data(),
                         static_cast<int>(splitIndices_.size()));
      continue;
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices + batch.firstIndex, static_cast<int>(batch.indexCount));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::DrawWarped(const DrawList& list, float k) {
  const Vec2 camera = list.Camera();
  const float cellW = float(LogicalScreen::kWidth) / kGridColumns, cellH = float(LogicalScreen::kHeight) / kGridRows;
  gridVertices_.clear();
  for (int row = 0; row <= kGridRows; ++row) {
    for (int col = 0; col <= kGridColumns; ++col) {
      Vec2 p{col * cellW, row * cellH};  // logical pixels, y down
      Vec2 moved = p;
      // The rim stays put so that the picture never pulls away from the screen's edges.
      bool edge = row == 0 || col == 0 || row == kGridRows || col == kGridColumns;
      for (const ShockWave& wave : edge ? std::span<const ShockWave>() : std::span(list.ShockWaves())) {
        if (wave.width <= 0) continue;
        Vec2 center{wave.center.x + LogicalScreen::kWidth / 2.0f - camera.x,
                    LogicalScreen::kHeight / 2.0f - (wave.center.y - camera.y)};
        Vec2 d = p - center;
        float distance = d.Magnitude();
        // A smooth bump across the ring, `width` wide at `radius`; strength 1 pushes the picture out by
        // half the ring's width at its middle.
        float t = (distance - wave.radius) / (wave.width / 2);
        if (std::abs(t) >= 1 || distance < 1e-3f) continue;
        float bump = (1 - t * t) * (1 - t * t);
        moved += d / distance * (bump * wave.strength * wave.width / 2);
      }
      gridVertices_.push_back({{moved.x * k, moved.y * k},
                               {255, 255, 255, 255},
                               {p.x / LogicalScreen::kWidth, p.y / LogicalScreen::kHeight}});
    }
  }
  if (gridIndices_.empty()) {
    for (int row = 0; row < kGridRows; ++row) {
      for (int col = 0; col < kGridColumns; ++col) {
        int a = row * (kGridColumns + 1) + col, b = a + 1, c = a + kGridColumns + 1, d = c + 1;
        for (int i : {a, b, d, a, d, c}) gridIndices_.push_back(i);
      }
    }
  }
  SDL_SetTextureBlendMode(sceneTarget_, SDL_BLENDMODE_NONE);
  // The plain picture underneath fills any hairline seams some renderers leave between grid cells.
  SDL_FRect screen{0, 0, LogicalScreen::kWidth * k, LogicalScreen::kHeight * k};
  SDL_RenderCopyF(renderer_, sceneTarget_, nullptr, &screen);
  SDL_RenderGeometry(renderer_, sceneTarget_, gridVertices_.data(), static_cast<int>(gridVertices_.size()),
                     gridIndices_.data(), static_cast<int>(gridIndices_.size()));
}

}  // namespace engine
