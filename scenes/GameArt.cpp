/*
 * Repaints the sprite atlas and rescales the glyphs when the window's paint scale has changed and
 * then held still.
 */
#include "scenes/GameArt.h"

#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/BallArt.h"
#include "scenes/FieldArt.h"
#include "scenes/IngameArt.h"
#include "scenes/LobbyArt.h"

void GameArt::PaintAt(float scale, engine::SpriteAtlas& sprites, engine::GlyphAtlas& glyphs) {
  glyphs.SetPaintScale(scale);  // a new scale rasterises the glyphs again as they are drawn
  // Version 0 counts as not built yet, so a first call paints even at a matching scale.
  if (sprites.Version() != 0 && sprites.PaintScale() == scale) return;
  sprites.Clear();
  sprites.SetPaintScale(scale);
  IngameArt::Paint(sprites);
  FieldArt::Paint(sprites);
  BallArt::Paint(sprites);
  LobbyArt::Paint(sprites);
  sprites.Build();
}

GameArt::GameArt(float scale, engine::SpriteAtlas& sprites, engine::GlyphAtlas& glyphs)
    : sprites_(sprites), glyphs_(glyphs), waiting_(scale) {
  PaintAt(scale, sprites_, glyphs_);
}

void GameArt::Follow(float scale, double realSeconds) {
  if (scale != waiting_) {
    waiting_ = scale;
    since_ = realSeconds;
  }
  // This stays true on later frames too; PaintAt's early return keeps them from repainting.
  if (realSeconds - since_ >= kSettleSeconds) PaintAt(scale, sprites_, glyphs_);
}
