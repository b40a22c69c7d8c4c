/*
 * Turns a built atlas into a flat run of bytes for a cache file and back again. Payload writes the
 * scale, page size, frame count, frames and then pixels, and Load must read them in that same
 * order and with the same integer widths. Load checks the whole payload before it hands anything
 * to the atlas, so a rejected file leaves the atlas as it was.
 */
#include "engine/video/SpriteAtlasFile.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/CacheFile.h"
#include "engine/video/SpriteAtlas.h"

namespace engine {

namespace {

// No screen paints sprites at more output pixels per logical pixel than this.
constexpr float kLargestScale = 16;

// The slack above 1 allows for float rounding in x + w. NaN fails these comparisons and is
// rejected.
bool Inside(const Rect& uv) {
  return uv.x >= 0 && uv.y >= 0 && uv.w >= 0 && uv.h >= 0 && uv.x + uv.w <= 1.0001f && uv.y + uv.h <= 1.0001f;
}

// A frame the game can draw: its place on a page of `width` x `height` pixels is as large as its
// size at `scale`, its pivot inside it and its nine-slice border no wider than the sprite.
bool Drawable(const SpriteFrame& f, float scale, int width, int height) {
  constexpr float kSlack = 1.5f;  // pixels lost to rounding when the page was packed
  const bool finite =
      std::isfinite(f.size.x) && std::isfinite(f.size.y) && std::isfinite(f.pivot.x) && std::isfinite(f.pivot.y);
  // A sprite with uv.w 0.1171875 on a 512 px page covers 60 px, which agrees with a logical width
  // of 30 at scale 2.
  return finite && Inside(f.uv) && f.size.x >= 0 && f.size.y >= 0 &&
         std::abs(f.uv.w * static_cast<float>(width) - f.size.x * scale) <= kSlack &&
         std::abs(f.uv.h * static_cast<float>(height) - f.size.y * scale) <= kSlack && f.pivot.x >= 0 &&
         f.pivot.x <= 1 && f.pivot.y >= 0 && f.pivot.y <= 1 && f.border >= 0 &&
         static_cast<float>(f.border) <= std::min(f.size.x, f.size.y);
}

}  // namespace

bool SpriteAtlasFile::Save(const SpriteAtlas& atlas, const std::filesystem::path& file, std::string_view key) {
  return CacheFile::Write(file, key, Payload(atlas));
}

std::vector<uint8_t> SpriteAtlasFile::Payload(const SpriteAtlas& atlas) {
  CacheFile::Writer w;
  const Image& page = atlas.Page();
  w.Put(atlas.PaintScale());
  w.Put(static_cast<int32_t>(page.Width()));
  w.Put(static_cast<int32_t>(page.Height()));
  w.Put(static_cast<uint32_t>(atlas.Names().size()));
  for (const std::string& name : atlas.Names()) {
    // Each listed name has a frame, since the atlas fills both together, so Find is not null here.
    const SpriteFrame& f = *atlas.Find(name);
    w.PutString(name);
    w.Put(f.uv);
    w.Put(f.size);
    w.Put(f.pivot);
    w.Put(static_cast<int32_t>(f.border));
  }
  w.PutBytes(page.Data(), static_cast<size_t>(page.Pitch()) * static_cast<size_t>(page.Height()));
  return std::move(w.bytes);
}

bool SpriteAtlasFile::Load(SpriteAtlas& atlas, const std::filesystem::path& file, std::string_view key) {
  std::string problem;
  std::optional<std::vector<uint8_t>> payload = CacheFile::Read(file, key, problem);
  if (!payload) {
    // An empty problem means there is nothing to report, so the load fails quietly.
    if (!problem.empty())
      Log::Debug("SpriteAtlas: the kept atlas " + file.string() + " is " + problem + ": painting it");
    return false;
  }
  CacheFile::Reader r(*payload);
  float scale = 0;
  int32_t width = 0, height = 0;
  uint32_t count = 0;
  r.Get(scale);
  r.Get(width);
  r.Get(height);
  r.Get(count);
  // The page size is bounded before any image is allocated from it. A frame takes more than one
  // byte, so a count above the payload's size cannot be true.
  bool sane = std::isfinite(scale) && scale > 0 && scale <= kLargestScale && width > 0 && height > 0 &&
              width <= SpriteAtlas::kMaxPageSize && height <= SpriteAtlas::kMaxPageSize && count <= payload->size();
  std::vector<std::pair<std::string, SpriteFrame>> frames;
  for (uint32_t i = 0; sane && i < count; ++i) {
    std::string name;
    SpriteFrame f;
    int32_t border = 0;
    sane = r.GetString(name) && r.Get(f.uv) && r.Get(f.size) && r.Get(f.pivot) && r.Get(border);
    f.border = border;
    // The first bad frame ends the loop; the frames gathered so far are dropped with the rest.
    sane = sane && Drawable(f, scale, width, height);
    frames.emplace_back(std::move(name), f);
  }
  Image page;
  if (sane) {
    page = Image(width, height);
    // The pixels must end exactly where the payload does; bytes left over mean that it was not
    // written in this layout.
    sane = r.GetBytes(page.Data(), static_cast<size_t>(page.Pitch()) * static_cast<size_t>(height)) && r.AtEnd();
  }
  if (!sane) {
    Log::Debug("SpriteAtlas: the kept atlas " + file.string() + " does not hold a page: painting it");
    return false;
  }
  atlas.Adopt(scale, std::move(page), std::move(frames));
  return true;
}

}  // namespace engine
