#pragma once

namespace engine {
class SpriteAtlas;
}

// The shooting mode's looks: the cannon (base, barrel, muzzle flash, lamp), the upgrade buttons and
// their icons, the money gem, and the field's window frame, painted into the sprite atlas.
class ShootingArt {
 public:
  // Adds every shooting sprite (names "sh_…"); the caller builds the atlas.
  static void Paint(engine::SpriteAtlas& atlas);
};
