#pragma once
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

// One glyph of laid-out text: where it samples the glyph atlas page and where it goes on screen.
struct GlyphQuad {
  Rect uv;       // 0..1 of the glyph page, x, y at the top-left corner
  Rect box;      // world units relative to the text's anchor, y up (x, y is the lower-left corner)
  bool outline;  // part of the outline drawn under the fill, tinted with the outline colour
};

// A block of text ready to draw: outline quads (if any) first, then the fill quads.
struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  Vec2 size;  // the block's width and height in world units
  int lines = 0;
};

}  // namespace engine
