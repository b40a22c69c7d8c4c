#pragma once
#include <string>
#include <vector>

namespace engine {
class SpriteAtlas;
}

// The brick field's looks: brick bodies and outlines (light greys, so that the colour table's tint gives
// them their colour), glow frames and hit flashes, the special blocks' pictures and overlays, the items,
// the field's effects and particles, the danger warning, and (through BossArt) the boss figures, painted
// into the sprite atlas under the names the field's code uses.
class FieldArt {
 public:
  static constexpr int kBreakSkins = 24;  // one break-effect particle per character ball
  // Adds every field sprite at the atlas's paint scale; the caller builds the atlas.
  static void Paint(engine::SpriteAtlas& atlas);
  // Every sprite name Paint() adds, boss figures included.
  static std::vector<std::string> SpriteNames();
  // The break-effect particle of ball skin `skin` (0..kBreakSkins-1).
  static std::string BreakParticleName(int skin);
};
