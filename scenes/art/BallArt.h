#pragma once
#include <string>

namespace engine {
class SpriteAtlas;
}

// The balls' looks: the 24 character balls (each its own colour, pattern and little face) and the
// gacha machine's balls, painted into the sprite atlas under the names the catalogs use.
class BallArt {
 public:
  static constexpr int kCharacterBalls = 24;
  static constexpr int kGachaBalls = 20;
  // Adds every ball sprite; the caller builds the atlas.
  static void Paint(engine::SpriteAtlas& atlas);
  static std::string CharacterBallName(int slot);
  // The same ball big, for a character shown up close (the collection's showcase).
  static std::string CharacterPortraitName(int slot);
  static constexpr float kPortraitSize = 200;
  static std::string GachaBallName(int row);
};
