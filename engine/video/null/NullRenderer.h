#pragma once
#include "engine/video/Renderer.h"

namespace engine {

// The renderer of headless runs (bots, servers, tests): draws nothing and asks for no DrawList.
class NullRenderer final : public Renderer {
 public:
  void Render(const DrawList& list, const SpriteAtlas& sprites, const GlyphAtlas& glyphs) override;
  bool WantsDrawList() const override { return false; }
};

}  // namespace engine
