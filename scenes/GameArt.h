#pragma once

namespace engine {
class GlyphAtlas;
class SpriteAtlas;
}  // namespace engine

// All of the game's art for one window: the HUD's, the field's and the balls' sprites in the sprite
// atlas, and the text's glyphs, both rasterised for the window's pixels so that neither is stretched.
class GameArt {
 public:
  // Paints and packs every sprite at `scale` output pixels per logical pixel, and sets the glyphs to
  // rasterise at it; nothing happens when both atlases are already painted at that scale (a window
  // that kept its size). Throws std::runtime_error when the sprites do not fit a page.
  static void PaintAt(float scale, engine::SpriteAtlas& sprites, engine::GlyphAtlas& glyphs);
};
