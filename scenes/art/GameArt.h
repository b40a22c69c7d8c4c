#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace engine {
class GlyphAtlas;
class SpriteAtlas;
}  // namespace engine

// All of the game's art for one window: the HUD's, the field's and the balls' sprites in the sprite
// atlas, and the text's glyphs, both rasterised for the window's pixels so that neither is stretched.
// The painted sprite atlas can be kept in a cache file: a start at the same scale with the same art
// code takes it from there instead of painting it again.
class GameArt {
 public:
  // A new paint scale waits this long (real seconds) without changing before the art is painted for
  // it, so that dragging a window's edge does not repaint at every step of the drag.
  static constexpr double kSettleSeconds = 0.2;
  // The cache file's name in the user's cache folder.
  static constexpr const char* kCacheFileName = "sprites.atlas";

  // Paints and packs every sprite at `scale` output pixels per logical pixel, and sets the glyphs to
  // rasterise at it; nothing happens when both atlases are already painted at that scale. Throws
  // std::runtime_error when the sprites do not fit a page.
  static void PaintAt(float scale, engine::SpriteAtlas& sprites, engine::GlyphAtlas& glyphs);
  // The sprites alone (no window nor glyphs needed, so this may run beside the window's start): taken
  // from `keptIn` when it holds them for this art and scale, else painted and written there (an
  // empty path keeps nothing). Nothing happens when the atlas is already painted at `scale`.
  // `ready`, when given, is called as soon as the atlas may be drawn from, before the file is written
  // (from the atlas, which must stay as it is until this returns).
  static void PaintSprites(float scale, engine::SpriteAtlas& sprites, const std::filesystem::path& keptIn = {},
                           const std::function<void()>& ready = {});
  // For a thread of its own beside the window's start: takes the kept sprites at once (see TakeKept),
  // then, once the window's `scale` comes, keeps them or paints them for it. `ready` is given the
  // atlas (or what went wrong) as soon as it may be drawn from, before painted sprites are written
  // to `keptIn`.
  static void PaintBesideWindow(std::future<float> scale, engine::SpriteAtlas& sprites, std::filesystem::path keptIn,
                                std::promise<void>& ready);
  // Takes the sprites kept in `keptIn` at whatever scale they were painted (the last window's, most
  // likely this one's too), so they can be read before the window opens; false when there are none
  // for this art.
  static bool TakeKept(engine::SpriteAtlas& sprites, const std::filesystem::path& keptIn);
  // What a kept atlas must have been painted by: the art code's version (its scale is in the file).
  static std::string CacheKey();

  // Paints the art at the window's first scale, keeping the sprites in `keptIn` (empty: nowhere).
  // `beingKept` is the write of sprites painted before (PaintBesideWindow's): the atlas is not
  // painted again until it is done. The end of each later write comes back through `completions`.
  GameArt(float scale, engine::SpriteAtlas& sprites, engine::GlyphAtlas& glyphs, engine::MainThreadQueue& completions,
          std::filesystem::path keptIn = {}, std::future<void> beingKept = {});
  // Once a frame: the window's paint scale now, and the real time (seconds). A window that changed
  // size (F11, a resize) gets its art painted again once its size has settled and the write of the
  // sprites painted before it has come back.
  void Follow(float scale, double realSeconds);

 private:
  // Paints the sprites at `scale` unless the atlas has them at it already or `keptIn` holds them;
  // true when they were painted (and so are worth keeping).
  static bool PaintUnlessKept(float scale, engine::SpriteAtlas& sprites, const std::filesystem::path& keptIn);
  static void Keep(const std::vector<uint8_t>& payload, const std::filesystem::path& keptIn);
  // Paints the art at `scale`; sprites painted are written to keptIn_ on a worker of their own.
  void PaintNow(float scale);

  engine::SpriteAtlas& sprites_;
  engine::GlyphAtlas& glyphs_;
  std::filesystem::path keptIn_;
  float waiting_ = 0;          // the scale waiting to settle
  double since_ = 0;           // when it came
  bool started_ = false;       // painted for the window's first scale
  std::future<void> keeping_;  // the write of the sprites painted last (waited for when the art goes)
  bool writing_ = false;       // that write has not come back yet
  engine::MainThreadQueue& completions_;
  engine::MainThreadQueue::Owner written_;  // the writes' completions, dropped once the art is gone
};
