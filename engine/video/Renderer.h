#pragma once
#include "engine/video/DrawList.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/Image.h"
#include "engine/video/SpriteAtlas.h"

namespace engine {

// Puts a frame's DrawList on screen (or nowhere, for headless runs).
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws and presents one frame; the atlases' pages are (re)uploaded when their versions change.
  virtual void Render(const DrawList& list, const SpriteAtlas& sprites, const GlyphAtlas& glyphs) = 0;
  // False when frames go nowhere (headless, a hidden or minimised window), so callers skip building the
  // DrawList altogether.
  virtual bool WantsDrawList() const = 0;
  // The last rendered frame at output resolution (letterbox bars left out); false when there is none.
  virtual bool Screenshot(Image& out) {
    (void)out;
    return false;
  }
};

}  // namespace engine
