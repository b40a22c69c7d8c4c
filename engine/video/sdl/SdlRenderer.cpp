/*
 * Opens the window and its SDL renderer, keeps the atlas pages as textures and turns each DrawList
 * into SDL geometry. A frame is drawn either straight to the window, through an off-screen scene
 * and a bent grid when shock waves are present, or into a kept picture of which just the changed
 * parts are redrawn. Both ways place the vertices first and then draw the batches from them,
 * sharing vertices_ and flipHeight_. Render uploads the atlases before drawing and keeps the list
 * afterwards, for the next comparison and for screenshots.
 */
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

// Appends the vertex halfway between a and b and returns its index. Swapping a and b gives the
// same result, so two triangles that cut a shared edge meet without a gap.
int Midpoint(std::vector<SDL_Vertex>& v, int a, int b) {
  // Copies, because push_back may move the vertices while the new one is added.
  SDL_Vertex p = v[static_cast<size_t>(a)], q = v[static_cast<size_t>(b)];
  auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
  v.push_back(
      {{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f},
       {mix(p.color.r, q.color.r), mix(p.color.g, q.color.g), mix(p.color.b, q.color.b), mix(p.color.a, q.color.a)},
       {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f}});
  return static_cast<int>(v.size() - 1);
}

// Writes the triangle to out, cut into pieces within the span limit. Each cut halves both extents:
// 600 px goes to 300, 150 and then 75, which makes 64 pieces after three cuts.
void SplitTriangle(std::vector<SDL_Vertex>& v, std::vector<int>& out, int a, int b, int c, int depth) {
  const SDL_FPoint pa = v[static_cast<size_t>(a)].position, pb = v[static_cast<size_t>(b)].position,
                   pc = v[static_cast<size_t>(c)].position;
  float w = std::max({pa.x, pb.x, pc.x}) - std::min({pa.x, pb.x, pc.x});
  float h = std::max({pa.y, pb.y, pc.y}) - std::min({pa.y, pb.y, pc.y});
  // The depth limit caps one triangle at 4096 pieces, however large it is.
  if ((w <= kMaxSoftwareSpan && h <= kMaxSoftwareSpan) || depth >= 6) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  // The three midpoints give one piece at each corner and a fourth in the middle, all with the
  // winding of the original.
  int ab = Midpoint(v, a, b), bc = Midpoint(v, b, c), ca = Midpoint(v, c, a);
  SplitTriangle(v, out, a, ab, ca, depth + 1);
  SplitTriangle(v, out, ab, b, bc, depth + 1);
  SplitTriangle(v, out, ca, bc, c, depth + 1);
  SplitTriangle(v, out, ab, bc, ca, depth + 1);
}

// The grid DrawWarped bends: 37 x 65 points, 4608 triangles.
constexpr int kGridColumns = 36;
constexpr int kGridRows = 64;

// Values outside 0..1 are clamped, and adding a half rounds to the nearest step: 0.5 becomes 128.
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
  // Displays that cannot be asked are left out, so an index into this list need not be SDL's
  // display number. The index from DisplayShowing refers to this list.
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
    // The size was cut to the display first, so the upper bound is never below the lower one. A
    // 400 px wide window kept at x = 1800 on a 1920 px display at 0 opens at 1520.
    x = std::clamp(options.placement->x, on.x, on.x + on.w - width);
    y = std::clamp(options.placement->y, on.y, on.y + on.h - height);
    fullscreen = fullscreen || options.placement->fullscreen;
  } else {
    if (options.placement) Log::Debug("SdlRenderer: the window's last place is on no display now: it opens centred");
    if (!displays.empty()) {
      const SDL_Rect& usable = displays.front();
      // At most 1, so the window is never enlarged, and one factor for both sides keeps its shape.
      // A 1080x1920 window on a usable 1920x1040 gets 0.4875 and opens at about 526x936.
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
  // Set before the window exists and at default priority, so that a value from the environment
  // still wins.
  if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (!software) window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
  // Reached for the software renderer, and also when no OpenGL window could be made.
  if (!window_) window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
  // The renderer does not exist yet, so the scale comes from the window's own pixel size instead
  // of PaintScale(), which asks the renderer.
  if (window_ && options.windowOpened) {
    int pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSizeInPixels(window_, &pixelsWide, &pixelsHigh);
    options.windowOpened(ViewportOf(pixelsWide, pixelsHigh).scale);
  }
  Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE | (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
  // The destructor does not run when a constructor throws, so the window and the video subsystem
  // are closed here. The error text is copied first, as later SDL calls may replace it.
  if (!renderer_) {
    std::string error = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("SdlRenderer: cannot open a window: " + error);
  }
  // From here on, drawing to the window is in logical pixels; SDL scales and centres it.
  SDL_RenderSetLogicalSize(renderer_, LogicalScreen::kWidth, LogicalScreen::kHeight);
  // Gives Placement() a windowed place to report when the window starts in fullscreen.
  windowed_ = {x, y, width, height};
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  // Taken from the renderer SDL made, not from the flags asked for.
  softwareRaster_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // With these renderers the kept pictures are drawn mirrored top to bottom; DrawKept turns them
  // back when it copies to the window, and Screenshot when it reads the pixels.
  keepsUpsideDown_ = std::string_view(info.name).starts_with("opengl");
  Log::Debug(std::string("SdlRenderer: ") + info.name + " renderer, paint scale " + std::to_string(PaintScale()));
}

SdlRenderer::~SdlRenderer() {
  // Textures belong to the renderer and must go before it, as destroying it frees them too.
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

SdlRenderer::Letterbox SdlRenderer::OutputLetterbox() const {
  // As SDL's logical size works it out (SDL_render.c, UpdateLogicalSize), so that the kept picture
  // lands on the very pixels a frame drawn straight into the window covers.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Also the answer for an output without area: at least one pixel each way, at scale 1.
  Letterbox box{{0, 0, std::max(w, 1), std::max(h, 1)}, 1};
  if (w <= 0 || h <= 0) return box;
  const float want = float(LogicalScreen::kWidth) / LogicalScreen::kHeight, real = float(w) / float(h);
  if (std::fabs(want - real) < 0.0001f) {
    box.scale = float(w) / LogicalScreen::kWidth;
  } else if (want > real) {
    // The output is narrower than the logical screen's shape: full width, with bars above and
    // below.
    box.scale = float(w) / LogicalScreen::kWidth;
    box.pixels.h = static_cast<int>(std::floor(LogicalScreen::kHeight * box.scale));
    box.pixels.y = (h - box.pixels.h) / 2;
  } else {
    // The output is wider: full height, with bars at the sides.
    box.scale = float(h) / LogicalScreen::kHeight;
    box.pixels.w = static_cast<int>(std::floor(LogicalScreen::kWidth * box.scale));
    box.pixels.x = (w - box.pixels.w) / 2;
  }
  return box;
}

// Fits the logical screen into w x h by the smaller of the two ratios and halves what is left over
// into offsets. It needs no renderer, so the constructor can call it early.
SdlRenderer::Viewport SdlRenderer::ViewportOf(int w, int h) {
  float scale = std::min(float(w) / LogicalScreen::kWidth, float(h) / LogicalScreen::kHeight);
  // An output without area would give scale 0, which callers could not paint at.
  if (scale <= 0) scale = 1;
  int vw = std::max(1, static_cast<int>(std::lround(LogicalScreen::kWidth * scale)));
  int vh = std::max(1, static_cast<int>(std::lround(LogicalScreen::kHeight * scale)));
  return {vw, vh, scale, (w - LogicalScreen::kWidth * scale) / 2, (h - LogicalScreen::kHeight * scale) / 2};
}

float SdlRenderer::PaintScale() const { return OutputViewport().scale; }

bool SdlRenderer::IsFullscreen() const {
  // The desktop flag is made of several bits, one shared with plain fullscreen, so the whole mask
  // is compared.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

SDL_Rect SdlRenderer::WindowedRect() const {
  // SDL gives the position of the window's inside, and a window manager places a new window's
  // frame where it is asked to: the frame's corner is kept, so that the window opens where it was.
  SDL_Rect r;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.w, &r.h);
  int top = 0, left = 0;
  // Where the border sizes are not known, the position of the inside is used as it is.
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
  // In fullscreen the window's own rectangle is the display's, so the last windowed one is
  // reported.
  SDL_Rect r = IsFullscreen() ? windowed_ : WindowedRect();
  p.x = r.x;
  p.y = r.y;
  p.width = r.w;
  p.height = r.h;
  // SDL returns a negative index on failure, which becomes display 0.
  p.display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  p.fullscreen = IsFullscreen();
  return p;
}

void SdlRenderer::ToggleFullscreen() {
  // Noted before the switch, while the windowed rectangle can still be read.
  NoteWindowed();
  SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlRenderer::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      SDL_Keycode key = event.key.keysym.sym;
      bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
      if (key != SDLK_F11 && !altEnter) return false;
      // A held key repeats, which would flip the mode back and forth; the repeats are still
      // consumed.
      if (!event.key.repeat) ToggleFullscreen();
      return true;
    }
    // Render targets have lost their contents but the textures still exist, so they are kept and
    // drawn again.
    case SDL_RENDER_TARGETS_RESET:
      ForgetTextures(false);
      return true;
    // After a device reset the textures themselves are of no use and have to be made anew.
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
      // Window events are noted here but not consumed, so the caller can still act on them.
      return false;
    default:
      return false;
  }
}

// Marks everything held on the graphics side as out of date, and with destroy also frees it.
// Clearing the pointers makes the next frame create new textures.
void SdlRenderer::ForgetTextures(bool destroy) {
  for (AtlasTexture* slot : {&sprites_, &glyphs_}) {
    if (destroy && slot->texture) SDL_DestroyTexture(slot->texture);
    if (destroy) slot->texture = nullptr;
    slot->version = 0;  // uploaded again before the next frame
  }
  for (SDL_Texture** target : {&sceneTarget_, &keptTarget_, &baseTarget_}) {
    if (destroy && *target) SDL_DestroyTexture(*target);
    if (destroy) *target = nullptr;
  }
  keptValid_ = baseValid_ = false;
}

Vec2 SdlRenderer::MouseToScreenPixels(int x, int y) {
  // Takes logical pixels with y down and turns y up: the top edge, y = 0, becomes kHeight.
  return {static_cast<float>(x), static_cast<float>(LogicalScreen::kHeight - y)};
}

Vec2 SdlRenderer::TouchToScreenPixels(float nx, float ny) {
  // A touch at (0.5, 0.25) lands at half the width and three quarters of the height, counted from
  // the bottom.
  return {nx * LogicalScreen::kWidth, (1 - ny) * LogicalScreen::kHeight};
}

// Brings one atlas texture up to date with its page. True means the texture's pixels changed,
// which forces DrawKept to draw the whole picture again.
bool SdlRenderer::Upload(AtlasTexture& slot, const Image& page, uint64_t version, int rows) {
  if (slot.version == version && slot.texture) return false;
  if (page.Empty()) return false;
  int w = 0, h = 0;
  if (slot.texture) SDL_QueryTexture(slot.texture, nullptr, nullptr, &w, &h);
  // The texture is kept as long as the page's size stays the same, so a new version costs just the
  // copying.
  if (!slot.texture || w != page.Width() || h != page.Height()) {
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page.Width(), page.Height());
    if (!slot.texture) {
      Log::Info(std::string("SdlRenderer: cannot make an atlas texture: ") + SDL_GetError());
      // The version is left alone, so the next frame tries again; meanwhile DrawBatches skips the
      // batches that need this texture.
      return false;
    }
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
  }
  const SDL_Rect band{0, 0, page.Width(), std::clamp(rows, 0, page.Height())};
  if (band.h > 0) SDL_UpdateTexture(slot.texture, &band, page.Data(), page.Pitch());
  slot.version = version;
  return true;
}

// Returns the off-screen picture for the shock wave pass, made again when the size differs. Null
// on failure, in which case DrawFrame draws the scene without the warp.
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
  const bool spritesChanged = Upload(sprites_, sprites.Page(), sprites.Version(), sprites.Page().Height());
  // The glyph page fills from the top as text needs glyphs: only its used rows go up.
  const bool glyphsChanged = Upload(glyphs_, glyphs.Page(), glyphs.Version(), glyphs.UsedRows());
  // Shock waves bend the picture through a separate scene, so frames with them bypass the kept
  // picture.
  if (drawChangesOnly_ && list.ShockWaves().empty()) {
    DrawKept(list, spritesChanged || glyphsChanged);
  } else {
    DrawFrame(list, nullptr, 1);
    // The kept picture missed this frame, so the next DrawKept must start over.
    keptValid_ = false;
    drawnShare_ = 1;
  }
  SDL_RenderPresent(renderer_);
  // Copied after drawing, because DrawKept compares the new list with the previous one.
  lastFrame_ = list;
  hasFrame_ = true;
}

void SdlRenderer::SetDrawChangesOnly(bool only) {
  drawChangesOnly_ = only;
  keptValid_ = false;
}

SDL_Rect SdlRenderer::Flipped(SDL_Rect r) const {
  // Mirrors a rectangle the way PlaceVertices mirrors points: with a height of 1000, rows 100 to
  // 150 become 850 to 900. Outside DrawKept flipHeight_ is 0 and nothing changes.
  if (flipHeight_ > 0) r.y = static_cast<int>(flipHeight_) - r.y - r.h;
  return r;
}

// True means the texture was already there at this size and its contents can be used. False covers
// both a new, undrawn texture and a failure; the caller tells them apart by the null pointer.
bool SdlRenderer::KeepTarget(SDL_Texture*& target, const SDL_Rect& pixels) {
  int w = 0, h = 0;
  if (target && SDL_QueryTexture(target, nullptr, nullptr, &w, &h) == 0 && w == pixels.w && h == pixels.h) return true;
  if (target) SDL_DestroyTexture(target);
  target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixels.w, pixels.h);
  if (!target) return false;
  // Copies replace what is below and go pixel for pixel, so neither blending nor filtering may
  // alter them.
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
  return false;
}

// Brings the kept picture up to date with as little drawing as it can, then copies it to the
// window. There are three cases: all of it is redrawn, just the damaged rectangles are, or nothing
// has changed and the old picture is shown again. The base holds the unchanging start of the list,
// so that damaged parts can be restored by a copy instead of redrawing those triangles.
void SdlRenderer::DrawKept(const DrawList& list, bool atlasesChanged) {
  const Letterbox box = OutputLetterbox();
  if (!KeepTarget(keptTarget_, box.pixels)) keptValid_ = false;
  if (!KeepTarget(baseTarget_, box.pixels)) baseValid_ = false;
  keptWidth_ = box.pixels.w;
  keptHeight_ = box.pixels.h;
  if (!keptTarget_ || !baseTarget_) {
    Log::Info(std::string("SdlRenderer: cannot keep the picture: ") + SDL_GetError());
    DrawFrame(list, nullptr, 1);
    keptValid_ = false;
    drawnShare_ = 1;
    return;
  }
  // Compare runs just when the kept picture could be reused. The None, Head and Rects calls below
  // rely on it, and they are reached in that case alone.
  const bool whole = !keptValid_ || atlasesChanged || (damage_.Compare(lastFrame_, list), damage_.Whole());
  drawnShare_ = whole ? 1 : 0;
  // Must be set before the vertices are placed and any rectangle is flipped, as both read it.
  flipHeight_ = keepsUpsideDown_ ? static_cast<float>(box.pixels.h) : 0;
  SDL_Color clear = ToSdl(list.ClearColor());
  if (whole) {
    baseValid_ = false;
    // A full redraw restarts the wait for a steady head before a new base is made.
    lastHead_ = 0;
    SDL_SetRenderTarget(renderer_, keptTarget_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    PlaceVertices(list, box.scale);
    DrawBatches(list, box.scale, nullptr);
  } else if (!damage_.None()) {
    PlaceVertices(list, box.scale);
    const size_t head = damage_.Head();
    // The base contains triangles that have changed since, so it can no longer be copied from.
    if (baseValid_ && head < baseCount_) baseValid_ = false;
    if (!baseValid_ && head > 0 && head == lastHead_) {
      // What the frames begin with has held still for two frames: it is drawn once as the base.
      SDL_SetRenderTarget(renderer_, baseTarget_);
      SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
      SDL_RenderClear(renderer_);
      DrawBatches(list, box.scale, nullptr, 0, head);
      baseCount_ = head;
      baseValid_ = true;
      // Drawing the base counts as a full picture; the damaged parts are added on top, so the
      // share can pass 1.
      drawnShare_ = 1;
    }
    lastHead_ = head;
    SDL_SetRenderTarget(renderer_, keptTarget_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    // The same offsets as in PlaceVertices, so that the rectangles line up with the vertices.
    const float ox = LogicalScreen::kWidth / 2.0f - list.Camera().x,
                oy = LogicalScreen::kHeight / 2.0f + list.Camera().y;
    const SDL_Rect screen{0, 0, box.pixels.w, box.pixels.h};
    for (const Rect& r : damage_.Rects()) {
      // Edges are rounded outwards so that partly covered pixels are redrawn too. World y points
      // up, so the rectangle's upper edge, r.y + r.h, gives the smaller row.
      const int x0 = static_cast<int>(std::floor((r.x + ox) * box.scale));
      const int x1 = static_cast<int>(std::ceil((r.x + r.w + ox) * box.scale));
      const int y0 = static_cast<int>(std::floor((oy - r.y - r.h) * box.scale));
      const int y1 = static_cast<int>(std::ceil((oy - r.y) * box.scale));
      SDL_Rect part = Flipped({x0, y0, x1 - x0, y1 - y0});
      // Damage outside the picture needs no drawing.
      if (!SDL_IntersectRect(&part, &screen, &part)) continue;
      drawnShare_ += float(part.w) * float(part.h) / (float(box.pixels.w) * float(box.pixels.h));
      // Set again for each rectangle, since DrawBatches ends by removing the clip.
      SDL_RenderSetClipRect(renderer_, &part);
      if (baseValid_) {
        // The base already has the clear colour and its first baseCount_ triangles, so drawing
        // goes on from there.
        SDL_RenderCopy(renderer_, baseTarget_, &part, &part);
      } else {
        // Without a base the part is wiped with the clear colour set above, and the list is drawn
        // from its start.
        SDL_RenderFillRect(renderer_, &part);
      }
      DrawBatches(list, box.scale, &part, baseValid_ ? baseCount_ : 0);
    }
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  // Back to 0, or frames drawn straight to the window would come out mirrored.
  flipHeight_ = 0;
  keptValid_ = true;
  // The kept picture on the window's pixels one for one, the bars (if the window has any) black
  // around it.
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  if (box.pixels.x > 0 || box.pixels.y > 0 || box.pixels.w < outputWidth || box.pixels.h < outputHeight) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  // With SDL's logical scale off, the target rectangle counts in real pixels. It starts at 0, 0
  // because the viewport of the logical size already skips the bars. The scale is put back
  // afterwards for straight drawing.
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_RenderSetScale(renderer_, 1, 1);
  const SDL_Rect to{0, 0, box.pixels.w, box.pixels.h};
  SDL_RenderCopyEx(renderer_, keptTarget_, nullptr, &to, 0, nullptr,
                   keepsUpsideDown_ ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  SDL_RenderSetScale(renderer_, sx, sy);
}

// Reads the kept picture when it is current; otherwise it draws the last list once more into a
// temporary texture. The result has no bars in either case.
bool SdlRenderer::Screenshot(Image& out) {
  if (!hasFrame_) return false;
  const Letterbox box = OutputLetterbox();
  SDL_Texture* shot = keptValid_ ? nullptr
                                 : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                     box.pixels.w, box.pixels.h);
  if (!keptValid_ && !shot) return false;
  // This has to be drawn before the pixels are read, and at the output's scale, as a texture
  // target does not get the logical size's scaling.
  if (shot) DrawFrame(lastFrame_, shot, box.scale);
  // The kept picture has the size it was drawn at, which may differ from the window's present
  // size.
  const int w = keptValid_ ? keptWidth_ : box.pixels.w, h = keptValid_ ? keptHeight_ : box.pixels.h;
  out = Image(w, h);
  SDL_SetRenderTarget(renderer_, shot ? shot : keptTarget_);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), out.Pitch()) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (shot) SDL_DestroyTexture(shot);
  // The temporary texture was drawn with flipHeight_ at 0 and is already the right way up.
  if (ok && !shot && keepsUpsideDown_) {
    std::vector<uint8_t> row(static_cast<size_t>(out.Pitch()));
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 trade places and row 2
    // stays.
    for (int y = 0; y < h / 2; ++y) {
      uint8_t* top = out.Data() + static_cast<size_t>(y) * out.Pitch();
      uint8_t* bottom = out.Data() + static_cast<size_t>(h - 1 - y) * out.Pitch();
      std::copy_n(top, row.size(), row.data());
      std::copy_n(bottom, row.size(), top);
      std::copy_n(row.data(), row.size(), bottom);
    }
  }
  if (!ok) Log::Info(std::string("SdlRenderer: cannot read pixels back: ") + SDL_GetError());
  return ok;
}

// Draws a complete frame into dest, or into the window when dest is null. k is destination units
// per logical pixel: 1 for the window, where SDL scales, and the output scale for a texture.
void SdlRenderer::DrawFrame(const DrawList& list, SDL_Texture* dest, float k) {
  SDL_Color clear = ToSdl(list.ClearColor());
  clear.a = 255;
  if (!list.ShockWaves().empty()) {
    Viewport v = OutputViewport();
    // The scene is drawn at the output's resolution so that the warped picture stays sharp. If the
    // texture cannot be made, the plain drawing below takes over.
    if (SDL_Texture* scene = SceneTarget(v.width, v.height)) {
      SDL_SetRenderTarget(renderer_, scene);
      SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
      SDL_RenderClear(renderer_);
      DrawScene(list, float(v.width) / LogicalScreen::kWidth);
      // The scene is finished and becomes the source, so the target has to change before it is
      // drawn from.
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
  // The clear covers the bars as well; this fills just the logical screen with the list's own
  // colour.
  SDL_FRect screen{0, 0, LogicalScreen::kWidth * k, LogicalScreen::kHeight * k};
  SDL_RenderFillRectF(renderer_, &screen);
  DrawScene(list, k);
}

void SdlRenderer::DrawScene(const DrawList& list, float k) {
  PlaceVertices(list, k);
  DrawBatches(list, k, nullptr);
}

// Fills vertices_ for DrawBatches, which must follow with the same list and k, or its clips and
// indices would not match.
void SdlRenderer::PlaceVertices(const DrawList& list, float k) {
  const Vec2 camera = list.Camera();
  // The camera's position lands in the middle of the screen.
  const float ox = LogicalScreen::kWidth / 2.0f - camera.x, oy = LogicalScreen::kHeight / 2.0f + camera.y;
  // World (y up, centred) -> destination pixels (y down, top-left origin).
  vertices_.resize(list.Vertices().size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const DrawVertex& v = list.Vertices()[i];
    const float y = (oy - v.position.y) * k;
    vertices_[i] = {{(v.position.x + ox) * k, flipHeight_ > 0 ? flipHeight_ - y : y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
  }
}

// Draws triangles from up to, but not including, to, counted across all batches in order. With
// only set, drawing stays inside that rectangle. The rectangle is already in target pixels and
// flipped if the target is.
void SdlRenderer::DrawBatches(const DrawList& list, float k, const SDL_Rect* only, size_t from, size_t to) {
  const Vec2 camera = list.Camera();
  const float ox = LogicalScreen::kWidth / 2.0f - camera.x, oy = LogicalScreen::kHeight / 2.0f + camera.y;
  // DrawList indices are never above INT_MAX, and int/unsigned int may alias.
  const int* indices = reinterpret_cast<const int*>(list.Indices().data());
  const size_t placed = list.Vertices().size();  // the software rasterizer's cuts add vertices after these
  size_t seen = 0;                               // triangles of the batches before this one
  for (const DrawBatch& batch : list.Batches()) {
    const size_t triangles = batch.indexCount / 3;
    // The batch's part of the triangles asked for.
    const size_t begin = std::max(from, seen), end = std::min(to, seen + triangles);
    seen += triangles;
    if (begin >= end) continue;
    SDL_Texture* texture = batch.texture == DrawTexture::Sprites  ? sprites_.texture
                           : batch.texture == DrawTexture::Glyphs ? glyphs_.texture
                                                                  : nullptr;
    // Without its texture the batch would show as plain coloured shapes, so it is skipped.
    if (batch.texture != DrawTexture::None && !texture) continue;
    SDL_Rect rect = only ? *only : SDL_Rect{0, 0, 0, 0};
    if (batch.clip) {
      const Rect& c = *batch.clip;
      int x0 = static_cast<int>(std::floor((c.x + ox) * k)), x1 = static_cast<int>(std::ceil((c.x + c.w + ox) * k));
      int y0 = static_cast<int>(std::floor((oy - c.y - c.h) * k)), y1 = static_cast<int>(std::ceil((oy - c.y) * k));
      // The clip's own size is tested as well, because rounding outwards can turn an empty clip
      // into one pixel: 10.5 to 10.5 becomes 10 to 11.
      if (c.w <= 0 || c.h <= 0 || x1 <= x0 || y1 <= y0) continue;
      const SDL_Rect clip = Flipped({x0, y0, x1 - x0, y1 - y0});
      if (only && !SDL_IntersectRect(only, &clip, &rect)) continue;
      if (!only) rect = clip;
    }
    // Null removes the clip that an earlier batch may have left.
    SDL_RenderSetClipRect(renderer_, only || batch.clip ? &rect : nullptr);
    // seen already includes this batch, so seen - triangles is where the batch starts.
    const int* first = indices + batch.firstIndex + 3 * (begin - (seen - triangles));
    int count = static_cast<int>(3 * (end - begin));
    if (only) {
      // Only the triangles that reach into the part drawn again.
      culled_.clear();
      const float x0 = float(rect.x), y0 = float(rect.y), x1 = float(rect.x + rect.w), y1 = float(rect.y + rect.h);
      for (int i = 0; i + 3 <= count; i += 3) {
        const SDL_FPoint a = vertices_[static_cast<size_t>(first[i])].position,
                         b = vertices_[static_cast<size_t>(first[i + 1])].position,
                         c = vertices_[static_cast<size_t>(first[i + 2])].position;
        // A test of bounding boxes: it may keep a triangle that misses the part, which the clip
        // then cuts away, but it drops none that reaches in.
        if (std::max({a.x, b.x, c.x}) < x0 || std::min({a.x, b.x, c.x}) > x1 || std::max({a.y, b.y, c.y}) < y0 ||
            std::min({a.y, b.y, c.y}) > y1) {
          continue;
        }
        culled_.insert(culled_.end(), {first[i], first[i + 1], first[i + 2]});
      }
      if (culled_.empty()) continue;
      first = culled_.data();
      count = static_cast<int>(culled_.size());
    }
    if (softwareRaster_) {
      // SDL's software rasterizer samples the wrong texels when a small part of the atlas is stretched
      // over a big triangle (the field's backdrop, the dimmed panel backdrop), so big triangles are cut
      // into pieces first; the pictures are the same, only drawn in more triangles.
      vertices_.resize(placed);
      splitIndices_.clear();
      for (int i = 0; i + 3 <= count; i += 3) {
        SplitTriangle(vertices_, splitIndices_, first[i], first[i + 1], first[i + 2], 0);
      }
      // The vertex pointer is taken after the cutting, which may have moved the array.
      SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), splitIndices_.data(),
                         static_cast<int>(splitIndices_.size()));
      continue;
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), first, count);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Draws the finished scene as a grid whose points are pushed outwards by the shock waves. A
// point's texture coordinate stays at its unmoved place, so the picture stretches with the grid.
// sceneTarget_ must already hold this frame's scene.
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
        // A ring without width would mean dividing by zero below.
        if (wave.width <= 0) continue;
        // The wave's centre goes from world coordinates to logical pixels with y down, to match p.
        Vec2 center{wave.center.x + LogicalScreen::kWidth / 2.0f - camera.x,
                    LogicalScreen::kHeight / 2.0f - (wave.center.y - camera.y)};
        Vec2 d = p - center;
        float distance = d.Magnitude();
        // A smooth bump across the ring, `width` wide at `radius`; strength 1 pushes the picture out by
        // half the ring's width at its middle.
        float t = (distance - wave.radius) / (wave.width / 2);
        // Points outside the ring do not move, and one at the very centre has no direction to move
        // in.
        if (std::abs(t) >= 1 || distance < 1e-3f) continue;
        float bump = (1 - t * t) * (1 - t * t);
        // With radius 100, width 40 and strength 1, a point at distance 110 has t = 0.5 and bump
        // 0.5625 and moves 11.25 pixels outwards. Each wave is measured from the unmoved point and
        // the shifts add up.
        moved += d / distance * (bump * wave.strength * wave.width / 2);
      }
      gridVertices_.push_back({{moved.x * k, moved.y * k},
                               {255, 255, 255, 255},
                               {p.x / LogicalScreen::kWidth, p.y / LogicalScreen::kHeight}});
    }
  }
  // The grid's size is fixed, so its indices are built once and reused.
  if (gridIndices_.empty()) {
    for (int row = 0; row < kGridRows; ++row) {
      for (int col = 0; col < kGridColumns; ++col) {
        // The cell's corners: a and b on the upper row, c and d below them. A row has 37 points,
        // so the first cell of row 1 uses 37, 38, 74 and 75.
        int a = row * (kGridColumns + 1) + col, b = a + 1, c = a + kGridColumns + 1, d = c + 1;
        for (int i : {a, b, d, a, d, c}) gridIndices_.push_back(i);
      }
    }
  }
  // The scene is a complete picture, so it replaces what is below instead of blending with it.
  SDL_SetTextureBlendMode(sceneTarget_, SDL_BLENDMODE_NONE);
  // The plain picture underneath fills any hairline seams some renderers leave between grid cells.
  SDL_FRect screen{0, 0, LogicalScreen::kWidth * k, LogicalScreen::kHeight * k};
  SDL_RenderCopyF(renderer_, sceneTarget_, nullptr, &screen);
  SDL_RenderGeometry(renderer_, sceneTarget_, gridVertices_.data(), static_cast<int>(gridVertices_.size()),
                     gridIndices_.data(), static_cast<int>(gridIndices_.size()));
}

}  // namespace engine
