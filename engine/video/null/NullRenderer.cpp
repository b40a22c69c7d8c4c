/*
 * Satisfies the Renderer interface with an empty body that reads no argument.
 */
#include "engine/video/null/NullRenderer.h"

namespace engine {

void NullRenderer::Render(const DrawList&, const SpriteAtlas&, const GlyphAtlas&) {}

}  // namespace engine
