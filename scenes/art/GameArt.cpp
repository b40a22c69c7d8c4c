#include "scenes/art/GameArt.h"

#include <fmt/format.h>

#include <cstdint>
#include <future>
#include <vector>

#include "ArtVersion.h"
#include "engine/core/Log.h"
#include "engine/platform/CacheFile.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "engine/video/SpriteAtlasFile.h"
#include "scenes/art/BallArt.h"
#include "scenes/art/CollectionArt.h"
#include "scenes/art/FieldArt.h"
#include "scenes/art/HousingArt.h"
#include "scenes/art/IngameArt.h"
#include "scenes/art/LobbyArt.h"

void GameArt::PaintAt(float scale, engine::SpriteAtlas& sprites, engine::GlyphAtlas& glyphs) {
  glyphs.SetPaintScale(scale);  // a new scale rasterises the glyphs again as they are drawn
  PaintSprites(scale, sprites);
}

void GameArt::PaintSprites(float scale, engine::SpriteAtlas& sprites, const std::filesystem::path& keptIn,
                           const std::function<void()>& ready) {
  auto done = [&] {
    if (ready) ready();
  };
  if (!PaintUnlessKept(scale, sprites, keptIn) || keptIn.empty()) return done();
  done();
  Keep(engine::SpriteAtlasFile::Payload(sprites), keptIn);
}

bool GameArt::PaintUnlessKept(float scale, engine::SpriteAtlas& sprites, const std::filesystem::path& keptIn) {
  if (sprites.Version() != 0 && sprites.PaintScale() == scale) return false;
  if (!keptIn.empty() && TakeKept(sprites, keptIn) && sprites.PaintScale() == scale) return false;
  sprites.Clear();
  sprites.SetPaintScale(scale);
  // The painters make pictures of their own from nothing but the scale, side by side.
  const engine::SpriteAtlas::Painter painters[] = {IngameArt::Paint, FieldArt::Paint,      BallArt::Paint,
                                                   LobbyArt::Paint,  CollectionArt::Paint, HousingArt::Paint};
  sprites.AddPainted(painters);
  sprites.Build();
  return true;
}

void GameArt::Keep(const std::vector<uint8_t>& payload, const std::filesystem::path& keptIn) {
  if (!engine::CacheFile::Write(keptIn, CacheKey(), payload)) {
    engine::Log::Debug("GameArt: cannot keep the painted sprites in " + keptIn.string());
  }
}

void GameArt::PaintBesideWindow(std::future<float> scale, engine::SpriteAtlas& sprites, std::filesystem::path keptIn,
                                std::promise<void>& ready) {
  bool handed = false;
  try {
    if (!keptIn.empty()) TakeKept(sprites, keptIn);
    PaintSprites(scale.get(), sprites, keptIn, [&] {
      handed = true;
      ready.set_value();
    });
  } catch (...) {
    if (!handed) ready.set_exception(std::current_exception());
  }
}

bool GameArt::TakeKept(engine::SpriteAtlas& sprites, const std::filesystem::path& keptIn) {
  return engine::SpriteAtlasFile::Load(sprites, keptIn, CacheKey());
}

std::string GameArt::CacheKey() { return fmt::format("art {}", BV_ART_VERSION); }

GameArt::GameArt(float scale, engine::SpriteAtlas& sprites, engine::GlyphAtlas& glyphs,
                 engine::MainThreadQueue& completions, std::filesystem::path keptIn, std::future<void> beingKept)
    : sprites_(sprites),
      glyphs_(glyphs),
      keptIn_(std::move(keptIn)),
      waiting_(scale),
      keeping_(std::move(beingKept)),
      completions_(completions) {
  PaintNow(scale);
  started_ = true;
}

void GameArt::Follow(float scale, double realSeconds) {
  if (scale != waiting_) {
    waiting_ = scale;
    since_ = realSeconds;
  }
  if (realSeconds - since_ >= kSettleSeconds && !writing_) PaintNow(scale);
}

void GameArt::PaintNow(float scale) {
  glyphs_.SetPaintScale(scale);
  if (sprites_.Version() != 0 && sprites_.PaintScale() == scale) return;
  // The atlas is not changed under a write still going (there is one after each settled resize, done
  // long before the next one settles).
  if (keeping_.valid()) keeping_.get();
  // After the start the kept file holds the scale painted last, this window's before: it is not
  // read again for another.
  if (!PaintUnlessKept(scale, sprites_, started_ ? std::filesystem::path() : keptIn_) || keptIn_.empty()) return;
  // The file is written beside the frames that follow, from the atlas, which stays as it is meanwhile.
  writing_ = true;
  keeping_ = std::async(std::launch::async, [this, done = completions_.SenderFor(written_)] {
    Keep(engine::SpriteAtlasFile::Payload(sprites_), keptIn_);
    done.Post([this] { writing_ = false; });
  });
}
