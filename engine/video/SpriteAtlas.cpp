/*
 * Sprites wait as entries until Build packs them into one page, sorted tallest first; after that
 * they live on as page pixels, with their frames and names beside them. Whatever adds or packs
 * first calls TakeBackFromPage, which turns the packed form back into entries so that old and new
 * sprites are packed together. The page, the frames and the version change together, and only once
 * a layout has succeeded.
 */
#include "engine/video/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <numeric>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/video/ShelfPacker.h"

namespace engine {

namespace {

// Shared by all atlases and raised before use, so built versions start at 1 and 0 means never
// built.
std::atomic<uint64_t> versionCounter{0};

// Gives fully transparent pixels the average colour of their visible neighbours, so that filtering
// across an anti-aliased edge fades the sprite's own colour out instead of darkening it.
void BleedColorIntoTransparent(Image& image) {
  Image source = image;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (source.At(x, y)[3] != 0) continue;
      int sum[3] = {0, 0, 0}, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= image.Width() || ny >= image.Height()) continue;
          const uint8_t* p = source.At(nx, ny);
          if (p[3] == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
          ++n;
        }
      }
      // With no visible neighbour the pixel keeps its colour, so the bleed reaches one pixel out.
      // Alpha stays 0 either way.
      if (n == 0) continue;
      uint8_t* out = image.At(x, y);
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sum[c] / n);
    }
  }
}

}  // namespace

// Zero, negative and NaN scales become 1, because Add divides by the scale.
void SpriteAtlas::SetPaintScale(float scale) { paintScale_ = scale > 0 ? scale : 1; }

void SpriteAtlas::Add(const std::string& name, const Image& image, Vec2 pivot, int border) {
  // This must come before the new entry: once entries_ holds something, TakeBackFromPage does
  // nothing, and the next Build would drop the sprites already packed.
  TakeBackFromPage();
  // A 60x30 image at paint scale 2 gets a logical size of 30x15.
  Entry entry{name, image, {image.Width() / paintScale_, image.Height() / paintScale_}, pivot, border};
  BleedColorIntoTransparent(entry.image);
  Put(std::move(entry));
}

void SpriteAtlas::Put(Entry entry) {
  if (auto it = entryIndex_.find(entry.name); it != entryIndex_.end()) {
    // A replaced sprite keeps its index, and so its place in Names().
    entries_[it->second] = std::move(entry);
  } else {
    entryIndex_.emplace(entry.name, entries_.size());
    entries_.push_back(std::move(entry));
  }
}

void SpriteAtlas::AddPainted(std::span<const Painter> painters) {
  std::vector<SpriteAtlas> parts(painters.size());
  for (SpriteAtlas& part : parts) part.SetPaintScale(paintScale_);
  // A few workers (this thread one of them) take the painters in turn, each painting into its own part.
  std::atomic<size_t> next{0};
  // One slot for each painter, so threads never write to the same one. The first failure in the
  // painters' order is the one rethrown, whichever happened first.
  std::vector<std::exception_ptr> failed(painters.size());
  auto work = [&] {
    // The atomic increment hands out each index once, and a painter that throws does not stop the
    // rest from running.
    for (size_t i = next++; i < painters.size(); i = next++) {
      try {
        painters[i](parts[i]);
      } catch (...) {
        failed[i] = std::current_exception();
      }
    }
  };
  // hardware_concurrency() may return 0, hence the floor of 1. This thread is one of the workers,
  // so the loop below starts at 1.
  const size_t workers = std::min<size_t>(painters.size(), std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < workers; ++i) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& e : failed) {
    if (e) std::rethrow_exception(e);
  }
  TakeBackFromPage();
  for (SpriteAtlas& part : parts) {
    // Put rather than Add: these images already have their size and their bled edges. They are
    // taken from the part's entries, which Build() would empty, so a painter must leave its part
    // unbuilt.
    for (Entry& entry : part.entries_) Put(std::move(entry));
  }
}

void SpriteAtlas::Clear() {
  entries_.clear();
  entryIndex_.clear();
  frames_.clear();
  names_.clear();
}

void SpriteAtlas::TakeBackFromPage() {
  // Entries still waiting mean the page was already cut up or the sprites are new; no names mean
  // there is nothing to cut.
  if (!entries_.empty() || names_.empty()) return;
  const float w = float(page_.Width()), h = float(page_.Height());
  for (const std::string& name : names_) {
    const SpriteFrame& f = frames_.at(name);
    // Undoes the division in TryPack: x = 130 on a 512 px page is kept as 0.25390625 and comes
    // back as 130. Rounding absorbs any float error.
    const int x = static_cast<int>(std::lround(f.uv.x * w)), y = static_cast<int>(std::lround(f.uv.y * h));
    Image image(static_cast<int>(std::lround(f.uv.w * w)), static_cast<int>(std::lround(f.uv.h * h)));
    for (int row = 0; row < image.Height(); ++row) std::copy_n(page_.At(x, y + row), image.Pitch(), image.At(0, row));
    entryIndex_.emplace(name, entries_.size());
    entries_.push_back({name, std::move(image), f.size, f.pivot, f.border});
  }
}

void SpriteAtlas::Adopt(float scale, Image page, std::vector<std::pair<std::string, SpriteFrame>> frames) {
  Clear();
  entries_.clear();
  entryIndex_.clear();
  SetPaintScale(scale);
  page_ = std::move(page);
  for (auto& [name, frame] : frames) {
    // For a name given twice the first frame wins and the name is listed once, which keeps names_
    // and frames_ in step.
    if (frames_.emplace(name, frame).second) names_.push_back(std::move(name));
  }
  version_ = ++versionCounter;
}

void SpriteAtlas::Build() {
  TakeBackFromPage();
  // Tallest first keeps the shelves full.
  std::vector<size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // A stable sort leaves equal heights in the order they were added, so the same sprites give the
  // same layout.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return entries_[a].image.Height() > entries_[b].image.Height(); });
  // The smallest power-of-two page that holds everything: 256x256, 512x256, 512x512, ...
  for (int w = 256, h = 256; w <= kMaxPageSize; (h < w ? h : w) *= 2) {
    if (TryPack(w, h, order)) {
      version_ = ++versionCounter;
      Log::Debug("SpriteAtlas: " + std::to_string(entries_.size()) + " sprites in a " + std::to_string(w) + "x" +
                 std::to_string(h) + " page");
      names_.clear();
      // Names follow the entries, not the packing order, so a later TakeBackFromPage restores the
      // order of adding.
      for (const Entry& e : entries_) names_.push_back(e.name);
      entries_.clear();
      entryIndex_.clear();
      return;
    }
  }
  // The entries, the old page and its frames are still as they were when this is thrown.
  throw std::runtime_error("SpriteAtlas: the sprites do not fit in one page");
}

bool SpriteAtlas::TryPack(int width, int height, const std::vector<size_t>& order) {
  ShelfPacker packer;
  packer.Reset(width, height);
  std::vector<std::pair<int, int>> spots(entries_.size());
  for (size_t i : order) {
    const Image& image = entries_[i].image;
    // Padding goes on both sides, so a 60x30 sprite asks for 64x34.
    if (!packer.Insert(image.Width() + kPadding * 2, image.Height() + kPadding * 2, spots[i].first, spots[i].second)) {
      return false;
    }
  }
  // Nothing of the old page is touched until every sprite has a spot, so a failed size costs
  // nothing.
  page_ = Image(width, height);
  frames_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    int x = spots[i].first + kPadding, y = spots[i].second + kPadding;
    CopyExtruded(e.image, x, y);
    Rect uv{float(x) / width, float(y) / height, float(e.image.Width()) / width, float(e.image.Height()) / height};
    frames_[e.name] = SpriteFrame{uv, e.size, e.pivot, e.border};
  }
  return true;
}

void SpriteAtlas::CopyExtruded(const Image& image, int x, int y) {
  // An empty image has no edge pixel to repeat, and the clamps below would get an upper bound of
  // -1.
  if (image.Empty()) return;
  page_.Blit(image, x, y);
  // Padding repeats the nearest edge pixel, corners included.
  for (int py = -kPadding; py < image.Height() + kPadding; ++py) {
    int sy = std::clamp(py, 0, image.Height() - 1);
    for (int px = -kPadding; px < image.Width() + kPadding; ++px) {
      if (px >= 0 && px < image.Width() && py >= 0 && py < image.Height()) continue;
      int sx = std::clamp(px, 0, image.Width() - 1);
      std::copy_n(image.At(sx, sy), 4, page_.At(x + px, y + py));
    }
  }
}

// The pointer holds until the frames are next replaced or cleared, by Build, Adopt or Clear.
const SpriteFrame* SpriteAtlas::Find(std::string_view name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : &it->second;
}

}  // namespace engine
