#pragma once
#include <string>
#include <vector>

namespace engine {
class SpriteAtlas;
}

// The twelve boss figures (block kinds bluemon ... cookiemon): cute candy monsters two cells wide and
// tall, each an outline, a body and two faces (normal "_00", hurt "_01") drawn over the body.
class BossArt {
 public:
  static constexpr int kBosses = 12;
  static constexpr float kSize = 148;  // logical pixels: two 74-unit cells
  // Adds every boss sprite at the atlas's paint scale; the caller builds the atlas.
  static void Paint(engine::SpriteAtlas& atlas);
  static std::vector<std::string> SpriteNames();
  // Monster `index` 0..11 (block kind minus 32): its body, outline and face (hurt = the "_01" face).
  static std::string BodyName(int index);
  static std::string EdgeName(int index);
  static std::string FaceName(int index, bool hurt);
};
