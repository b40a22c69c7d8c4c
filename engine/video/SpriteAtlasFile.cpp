#include "engine/video/SpriteAtlasFile.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/CacheFile.h"
#include "engine/video/SpriteAtlas.h"

namespace engine {

namespace {

bool Inside(const Rect& uv) {
  return uv.x >= 0 && uv.y >= 0 && uv.w >= 0 && uv.h >= 0 && uv.x + uv.w <= 1.0001f && uv.y + uv.h <= 1.0001f;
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
  bool sane = width > 0 && height > 0 && width <= SpriteAtlas::kMaxPageSize && height <= SpriteAtlas::kMaxPageSize &&
              count <= payload->size();
  std::vector<std::pair<std::string, SpriteFrame>> frames;
  for (uint32_t i = 0; sane && i < count; ++i) {
    std::string name;
    SpriteFrame f;
    int32_t border = 0;
    sane = r.GetString(name) && r.Get(f.uv) && r.Get(f.size) && r.Get(f.pivot) && r.Get(border) && Inside(f.uv);
    f.border = border;
    frames.emplace_back(std::move(name), f);
  }
  Image page;
  if (sane) {
    page = Image(width, height);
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
