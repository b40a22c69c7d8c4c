#pragma once

namespace engine {
class GlyphAtlas;
class SpriteAtlas;
}  // namespace engine

// All of the game's art for one window: the HUD's, the field's and the balls' sprites in the sprite
// atlas, and the text's glyphs, both rasterised for the window's pixels so that neither is stretched.
class GameArt {
 public:
  // A new paint scale waits this long (real seconds) without changing before the art is painted for
  // it, so that dragging a window's edge does not repaint at every step of the drag.
  static constexpr double kSettleSeconds = 0.2;

  // Paints and packs every sprite at `scale` output pixels per logical pixel, and sets the glyphs to
  // rasterise at it; nothing happens when both atlases are already painted at that scale. Throws
  // std::runtime_error when the sprites do not fit a page.
  static void PaintAt(float scale, engine::SpriteAtlas& sprites, engine::GlyphAtlas& glyphs);

  // Paints the art at the window's first scale.
  GameArt(float scale, engine::SpriteAtlas& sprites, engine::GlyphAtlas& glyphs);
  // Once a frame: the window's paint scale now, and the real time (seconds). A window that changed
  // size (F11, a resize) gets its art painted again once its size has settled.
  void Follow(float scale, double realSeconds);

 private:
  engine::SpriteAtlas& sprites_;
  engine::GlyphAtlas& glyphs_;
  float waiting_ = 0;  // the scale waiting to settle
  double since_ = 0;   // when it came
};
