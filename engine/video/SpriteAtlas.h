#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/video/Image.h"
#include "engine/video/SpriteFrame.h"

namespace engine {

// All of the game's sprites, packed into one page so that a frame draws them from one texture.
// Painters add images painted at PaintScale() output pixels per logical pixel; Build() packs them with
// 2 px of padding filled from each sprite's edge pixels, so linear filtering never bleeds neighbours.
class SpriteAtlas {
 public:
  static constexpr int kMaxPageSize = 4096;
  static constexpr int kPadding = 2;

  // Output pixels per logical pixel of the images added from now on (2 on a hi-DPI screen).
  float PaintScale() const { return paintScale_; }
  void SetPaintScale(float scale);

  // Adds (or replaces) a sprite; its logical size is the image size / PaintScale(). `pivot` is in 0..1
  // from the lower-left corner; `border` is the nine-slice border in logical pixels (0 = none).
  // Takes effect at the next Build().
  void Add(const std::string& name, const Image& image, Vec2 pivot = {0.5f, 0.5f}, int border = 0);
  // Runs the painters side by side, on as many threads as there are cores, each painter adding to an
  // atlas of its own at this paint scale; then adds their sprites here in the painters' order, as if
  // they had painted here one after another (a name added twice keeps its first place and the later
  // image). What a painter throws is thrown here once every painter has stopped, and then nothing of
  // theirs is added. A painter may itself paint side by side into the atlas it is given.
  using Painter = std::function<void(SpriteAtlas&)>;
  void AddPainted(std::span<const Painter> painters);
  // Forgets every sprite (before repainting at a new paint scale); the page stays until Build().
  void Clear();
  // Packs every sprite added so far into a new page and bumps Version(); throws std::runtime_error
  // when they do not fit in kMaxPageSize x kMaxPageSize. The painted images are let go once packed:
  // a later Add cuts them out of the page again.
  void Build();
  // Takes a page packed before (kept in a file) with its sprites' frames, as if they had been added
  // at `scale` and built; bumps Version(). The frames must lie inside the page.
  void Adopt(float scale, Image page, std::vector<std::pair<std::string, SpriteFrame>> frames);

  // The sprite's frame, or null when no sprite has that name (or Build() has not run since it was added).
  const SpriteFrame* Find(std::string_view name) const;
  const Image& Page() const { return page_; }
  // The built sprites' names, in the order they were added.
  const std::vector<std::string>& Names() const { return names_; }
  // Changes whenever the page does (unique among sprite atlases), so the renderer knows when to re-upload.
  uint64_t Version() const { return version_; }

 private:
  struct Entry {
    std::string name;
    Image image;
    Vec2 size;
    Vec2 pivot;
    int border;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void Put(Entry entry);
  bool TryPack(int width, int height, const std::vector<size_t>& order);
  // Cuts the built sprites out of the page again, so that they can be packed with new ones.
  void TakeBackFromPage();
  void CopyExtruded(const Image& image, int x, int y);

  float paintScale_ = 1;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> entryIndex_;
  std::unordered_map<std::string, SpriteFrame, NameHash, std::equal_to<>> frames_;
  std::vector<std::string> names_;  // of frames_, in the order they were added
  Image page_;
  uint64_t version_ = 0;
};

}  // namespace engine
